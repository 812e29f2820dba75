// The program folder is the user's alone: older files and folders lose group
// and other access at the start, links and what they point to are left alone,
// and QV.log notes it once.

#include "store/PrivateFiles.h"

#include "support/TempFolder.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// lstat reads a link's own mode rather than its target's. The 07777 mask drops the file-type bits.
// If the call fails, st stays zeroed and the result is 0.
mode_t modeOf(const QString& path) {
    struct stat st {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &st), 0) << path.toStdString();
    return st.st_mode & 07777;
}

// A fatal assertion here returns only from this helper, and the test goes on.
void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

TEST(PrivateFiles, OlderFilesAndFoldersAreTightenedOnceAndLinksLeftAlone) {
    qv::test::TempFolder home;
    qv::test::TempFolder elsewhere;
    home.write("Rprtdata.lst", "DefaultCompany=MyBus\\\r\n");
    home.write("MyBus/landlord.dat", "x");
    home.write("MyBus/History.dat", "y");
    elsewhere.write("victim.txt", "z");
    setMode(home.path(), 0755);
    setMode(home.file("MyBus"), 0775);
    setMode(home.file("Rprtdata.lst"), 0644);
    setMode(home.file("MyBus/landlord.dat"), 0666);
    setMode(home.file("MyBus/History.dat"), 0400);
    setMode(elsewhere.file("victim.txt"), 0644);
    ASSERT_TRUE(QFile::link(elsewhere.file("victim.txt"), home.file("MyBus/link.txt")));

    // History.dat at 0400 has no group or other bits to take off. The link is made inside the
    // program folder but points into another folder, whose file must stay 0644.
    qv::makeProgramFolderPrivate(home.path());
    const struct {
        QString path;
        mode_t mode;
    } expected[] = {{home.path(), 0700},
                    {home.file("MyBus"), 0700},
                    {home.file("Rprtdata.lst"), 0600},
                    {home.file("MyBus/landlord.dat"), 0600},
                    {home.file("MyBus/History.dat"), 0400},
                    {elsewhere.file("victim.txt"), 0644}};
    for (const auto& e : expected)
        EXPECT_EQ(modeOf(e.path), e.mode) << e.path.toStdString();
    const QByteArray log = home.read("QV.log");
    // The four are the folder itself, MyBus, Rprtdata.lst and landlord.dat. History.dat is not
    // counted, and neither is the link.
    EXPECT_TRUE(log.contains("access for other users taken off 4 files and folders")) << log.toStdString();

    qv::makeProgramFolderPrivate(home.path());
    // The log is compared whole, so a second call must add no line at all.
    EXPECT_EQ(home.read("QV.log"), log) << "a second start finds nothing to change";

    // What the program makes from now on is private too.
    QFile made(home.file("MyBus/new.dat"));
    ASSERT_TRUE(made.open(QIODevice::WriteOnly));
    made.close();
    // The file and folder below are made with default modes, and they still come out 0600 and
    // 0700.
    EXPECT_EQ(modeOf(made.fileName()), 0600);
    ASSERT_TRUE(QDir(home.path()).mkdir("Backup2"));
    EXPECT_EQ(modeOf(home.file("Backup2")), 0700);
}

} // namespace
