/*
 * Exercises Backup from a test company into folders on disk: which files are copied and where, the
 * progress and messages shown, refusal of folders inside the data, missing disks, copies that fail
 * part way, earlier copies that cannot be removed, and loading and changing the backup settings.
 * Backup is built from the company's globals and scripted dialogs and run with a folder and an
 * exit flag. Its outcome gives the kind, the files copied or failed, the message and whether the
 * program should end. ExitBackupFlow is tested on its own against the company record's two exit
 * flags.
 */
#include "transfer/Backup.h"

#include "support/FailingDevice.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/SettingsFile.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TestCompany;

// Plain and hidden files only, so sub-folders do not show. The name sort is case-sensitive, so
// capitalised names come before lowercase ones, as the expected lists assume.
QStringList entries(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

TEST(Backup, CompanyFilesGoToTheSubFolderAndSettingsToTheFolderItself) {
    TestCompany t;
    t.folder().write("MyBus/History.dat", QByteArray(170, 'h'));
    t.folder().write("MyBus/expenses.dat", "e");
    // A report work file in the company folder that must not be copied.
    t.folder().write("MyBus/DescTotals.lst", "report work file");
    // A settings-level file in the program folder; it must reach the root of the backup folder,
    // not the company sub-folder.
    t.folder().write("DefaultBillHeadings.lst", "\"Tax\"\r\n");
    ScriptedDialogs dialogs;
    QStringList progress;
    QList<int> percents;
    const QString folder = t.folder().file("Backup");

    const BackupOutcome outcome =
        Backup(t.globals(), dialogs).run(folder, false, [&](const QString& text, int p) {
            progress << text;
            percents << p;
        });
    ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
    EXPECT_EQ(t.folder().read("Backup/MyBus/History.dat"), QByteArray(170, 'h'));
    EXPECT_EQ(t.folder().read("Backup/Rprtdata.lst"), t.folder().read("Rprtdata.lst"));
    EXPECT_EQ(t.folder().read("Backup/DefaultBillHeadings.lst"), "\"Tax\"\r\n");
    // Exactly the listed company files that exist are copied; DescTotals.lst is not.
    EXPECT_EQ(entries(folder + "/MyBus"),
              QStringList({"DefaultBillHeadings.lst", "History.dat", "Property.dat", "Tenant.dat",
                           "expenses.dat", "landlord.dat"}))
        << "no Rprtdata.lst, no work files, nothing not on the list";
    const QString from = QStringLiteral(" from MyBus");
    // Progress names each file in copy order, which is the backup list's order rather than
    // alphabetical, with the completion line last at 100 percent.
    EXPECT_EQ(progress, QStringList({"  Backing up  landlord.dat" + from, "  Backing up  Property.dat" + from,
                                     "  Backing up  expenses.dat" + from, "  Backing up  Tenant.dat" + from,
                                     "  Backing up  History.dat" + from, "  Backing up  Rprtdata.lst" + from,
                                     "  Backing up  DefaultBillHeadings.lst" + from, " Backup Completed.."}));
    EXPECT_EQ(percents.last(), 100);
    EXPECT_EQ(dialogs.texts(), QStringList{" Backup from   MyBus  Completed.."});
    // A successful run stores the chosen folder in the company record, where the next backup finds
    // it.
    EXPECT_EQ(t.landlord().BackupFolder, folder);
    EXPECT_FALSE(outcome.endProgram);
}

TEST(Backup, BackUpAndExitReplacesAnOlderCopyFoundInOtherCapitals) {
    TestCompany t;
    t.folder().write("MyBus/History.dat", "new ledger");
    // The earlier copy differs from the company folder only in case; the backup must write into it
    // instead of making a second MyBus folder beside it.
    t.folder().write("Backup/mybus/history.dat", "old ledger");
    ScriptedDialogs dialogs;
    const BackupOutcome outcome = Backup(t.globals(), dialogs).run(t.folder().file("Backup"), true);
    ASSERT_TRUE(outcome.ok());
    EXPECT_TRUE(outcome.endProgram) << "after the completion message";
    EXPECT_EQ(dialogs.texts(), QStringList{" Backup from   MyBus  Completed.."});
    EXPECT_EQ(t.folder().read("Backup/mybus/history.dat"), "new ledger");
    EXPECT_FALSE(t.folder().exists("Backup/MyBus")) << "one copy of the company, not two";
}

TEST(Backup, IntoTheDataItselfIsRefusedBeforeAnythingIsCopied) {
    TestCompany t;
    QDir(t.programFolder()).mkpath(QStringLiteral("Other/Backups"));
    // Registers a second company whose folder is Other, so Other/Backups also lies inside a
    // company's data.
    ASSERT_TRUE(SettingsFile(t.programFolder()).replaceKeys({{"Company2=", "Other\\"}}).ok());
    // A link to the data folder; a backup folder reached through it must still be seen as inside
    // the data.
    ASSERT_TRUE(QFile::link(t.folder().file("MyBus"), t.folder().file("LinkToMyBus")));
    const QString cases[] = {
        t.folder().file("MyBus"),
        t.folder().file("MyBus/"),
        t.folder().file("MyBus/Backup"),
        t.folder().file("MyBus/Deeper/Still"),
        t.programFolder(), // its MyBus sub-folder is the data folder
        t.folder().file("LinkToMyBus/Backup"),
        t.folder().file("Other/Backups"),
    };
    // Taken before any run, so the comparisons below show that no refusal wrote, moved or deleted
    // anything.
    const auto before = snapshot(t.programFolder());
    const QStringList dirsBefore =
        QDir(t.folder().file("MyBus")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
    for (const QString& folder : cases) {
        ScriptedDialogs dialogs;
        const BackupOutcome outcome = Backup(t.globals(), dialogs).run(folder, true);
        EXPECT_EQ(outcome.kind, BackupOutcome::Kind::Refused) << folder.toStdString();
        EXPECT_FALSE(outcome.endProgram);
        EXPECT_EQ(dialogs.texts(), QStringList{backuptext::SameFolder}) << folder.toStdString();
    }
    auto after = snapshot(t.programFolder());
    // The log may gain lines while refusing; everything else must match.
    after.remove(t.folder().file("QV.log"));
    EXPECT_EQ(after, before);
    // The snapshot only lists files, so this also checks that no empty folder such as Backup or
    // Deeper was made inside the data folder.
    EXPECT_EQ(QDir(t.folder().file("MyBus")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), dirsBefore);
}

TEST(Backup, AMissingDiskIsReportedAndNotMadeUp) {
    TestCompany t;
    ScriptedDialogs dialogs;
    // The parent folder Absent does not exist.
    const BackupOutcome outcome = Backup(t.globals(), dialogs).run(t.folder().file("Absent/Backup"), false);
    EXPECT_EQ(outcome.kind, BackupOutcome::Kind::Refused);
    EXPECT_EQ(dialogs.texts(), QStringList{"Error 68. The backup Folder does not exist or Disk missing!!"});
    // Refusing must not create the missing folder or its parent.
    EXPECT_FALSE(t.folder().exists("Absent"));
}

TEST(Backup, ACopyThatFailsPartWayLeavesTheOldCopy) {
    test::TempFolder folder;
    folder.write("History.dat", "good copy of yesterday");
    // A 3 MiB source, 3145728 bytes, that fails once 1572864 have been read. Unbuffered sends each
    // read straight to readData, so the failure is not hidden behind a buffer.
    test::FailingDevice source(QByteArray(3 << 20, 'x'), (3 << 20) / 2);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly | QIODevice::Unbuffered));
    // The copy is written beside the target first, and only a complete one may take its place.
    const Status s = copyDeviceSafely(source, QStringLiteral("History.dat"), folder.file("History.dat"));
    EXPECT_FALSE(s.ok());
    EXPECT_EQ(folder.read("History.dat"), "good copy of yesterday");
    EXPECT_EQ(entries(folder.path()), QStringList{"History.dat"}) << "the work file is gone";
}

// Nothing of a backup that failed half way is kept: the earlier backup stays
// whole rather than becoming a mix of two.
TEST(Backup, AFileThatCannotBeReadIsNamedAndTheEarlierBackupStaysWhole) {
    TestCompany t;
    t.folder().write("Backup/MyBus/History.dat", "good old copy");
    // The real file goes first so a folder can take its name.
    QFile::remove(t.file("History.dat"));
    QDir(t.folder().file("MyBus")).mkdir(QStringLiteral("History.dat")); // exists, cannot be read as a file
    ScriptedDialogs dialogs;
    const BackupOutcome outcome = Backup(t.globals(), dialogs).run(t.folder().file("Backup"), true);
    EXPECT_EQ(outcome.kind, BackupOutcome::Kind::Failed);
    EXPECT_EQ(outcome.failed, QStringList{"History.dat"});
    // Nothing is reported as copied, since the partial backup is thrown away as a whole.
    EXPECT_TRUE(outcome.copied.isEmpty());
    EXPECT_FALSE(outcome.endProgram) << "the user sees the failure and decides";
    EXPECT_EQ(t.folder().read("Backup/MyBus/History.dat"), "good old copy");
    // Tenant.dat is readable and would be in the copy had the failed backup been kept.
    EXPECT_FALSE(t.folder().exists("Backup/MyBus/Tenant.dat"));
    // The staging folder of the failed run is removed too.
    EXPECT_FALSE(t.folder().exists("Backup/MyBus.new"));
    EXPECT_EQ(dialogs.texts(), QStringList{backuptext::notCompleted("MyBus\\", {"History.dat"})});
    // The failure is also written to QV.log under the BackUpfrm2_Bakup tag.
    EXPECT_TRUE(t.folder().read("QV.log").contains("BackUpfrm2_Bakup"));
}

// Keeps a file from being removed until the guard goes: immutable for the
// superuser (whom permissions do not stop), its folder read-only otherwise.
class Unremovable {
public:
    // A non-root user cannot remove a file from a folder without write permission, so the folder
    // keeps only owner read and search; root ignores that, so the file itself gets the immutable
    // flag.
    explicit Unremovable(const QString& file) : file_(file) {
        if (::geteuid() != 0) {
            folder_ = QFileInfo(file).absolutePath();
            held_ = QFile::setPermissions(folder_, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
            return;
        }
        held_ = setImmutable(true);
    }
    // Undone only when the hold took effect; the folder gets owner read, write and search back.
    ~Unremovable() {
        if (!held_)
            return;
        if (folder_.isEmpty())
            setImmutable(false);
        else
            QFile::setPermissions(folder_,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    bool held() const { return held_; }

private:
    // Reads the inode flags, sets or clears the immutable bit and writes them back. Returns false
    // when the file will not open or either ioctl fails, as on a file system without the flag.
    bool setImmutable(bool on) {
        const int fd = ::open(QFile::encodeName(file_).constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return false;
        int flags = 0;
        bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return ok;
    }

    QString file_;
    // Empty when the immutable flag is used, which tells the destructor which hold to undo.
    QString folder_;
    bool held_ = false;
};

TEST(Backup, AnEarlierCopyThatCannotBeRemovedIsNamedAndEveryBackupStillCompletes) {
    TestCompany t;
    t.folder().write("MyBus/History.dat", QByteArray(170, 'h'));
    // An earlier copy MyBus.old is already there, as a previous run would leave it.
    t.folder().write("Backup/MyBus.old/History.dat", "stuck");
    const Unremovable stuck(t.folder().file("Backup/MyBus.old/History.dat"));
    if (!stuck.held())
        GTEST_SKIP() << "this file system cannot keep a file from being removed";
    // The second run meets the stuck MyBus.old again and must still complete and report it.
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        // Each run writes different contents, 170 copies of '1' and then of '2', so the check
        // proves this run's copy is in place.
        t.folder().write("MyBus/History.dat", QByteArray(170, char('0' + run)));
        ScriptedDialogs dialogs;
        const BackupOutcome outcome = Backup(t.globals(), dialogs).run(t.folder().file("Backup"), false);
        ASSERT_TRUE(outcome.ok()) << outcome.message.toStdString();
        EXPECT_EQ(t.folder().read("Backup/MyBus/History.dat"), QByteArray(170, char('0' + run)));
        // The completion text comes first, followed by a note naming the earlier copy and the
        // reason it stayed.
        EXPECT_TRUE(outcome.message.startsWith(" Backup from   MyBus  Completed..\n\nThe earlier copy " +
                                               t.folder().file("Backup/MyBus.old") +
                                               " could not be removed ("))
            << outcome.message.toStdString();
        EXPECT_TRUE(outcome.message.endsWith("the new copy is in place. Remove the earlier one by hand."));
        // Only the stuck copy is left beside the backup; each run's own earlier copy went.
        EXPECT_EQ(QDir(t.folder().file("Backup")).entryList({"MyBus*"}, QDir::Dirs),
                  QStringList({"MyBus", "MyBus.old"}));
    }
}

TEST(Backup, LoadReadsTheFolderAndAddsAMissingBackupOption) {
    TestCompany t;
    // The trailing spaces after the folder must be trimmed on load.
    t.folder().write("BackupDrv.lst", "BackupDrive=/media/usb/Backup  \r\n");
    QStringList lines = SettingsFile(t.programFolder()).lines().valueOr({});
    // The settings without their backup option line, so load() has to add it.
    lines.removeAll(QStringLiteral("BackupOption=1"));
    ASSERT_TRUE(writeLines(t.folder().file("Rprtdata.lst"), t.folder().file("Rprtdata.tmp"), lines).ok());

    ScriptedDialogs dialogs;
    Backup backup(t.globals(), dialogs);
    BackupSetup setup = backup.load();
    EXPECT_EQ(setup.folder, "/media/usb/Backup");
    EXPECT_EQ(t.globals().gBackupFolder, "/media/usb/Backup");
    EXPECT_EQ(setup.option, 1);
    // load() appends a blank line, a [Backup] section and option 1 after the existing lines,
    // leaving those lines as they were.
    EXPECT_EQ(SettingsFile(t.programFolder()).lines()->mid(lines.size()),
              QStringList({" ", "[Backup]", "BackupOption=1"}));
    // The label joins the company folder name and the backup folder, dropping the trailing
    // backslash.
    EXPECT_EQ(backup.folderLabel(setup.folder), "MyBus  to  /media/usb/Backup");

    ASSERT_TRUE(backup.setOption(2).ok());
    ASSERT_TRUE(backup.changeFolder(t.folder().file("Elsewhere")).ok());
    setup = backup.load();
    EXPECT_EQ(setup.option, 2);
    EXPECT_EQ(setup.folder, t.folder().file("Elsewhere"));
    // Stored relative to the program folder, with a CRLF line end.
    EXPECT_EQ(t.folder().read("BackupDrv.lst"), "BackupDrive=Elsewhere\r\n") << "inside the program folder";
}

TEST(ExitBackupFlow, TheCompanyRecordDecidesWhetherToAsk) {
    // -1 means set for these flags. DontBackupOnExit set means no backup and no question;
    // otherwise AutoBackupOnExit set means a backup without asking; with both clear the answer
    // decides, Yes giving a backup.
    const struct {
        qint16 dont, automatic;
        std::optional<Answer> answer;
        bool backup;
        bool asked;
    } cases[] = {
        {-1, 0, std::nullopt, false, false}, {-1, -1, std::nullopt, false, false},
        {0, -1, std::nullopt, true, false},  {0, 0, Answer::Yes, true, true},
        {0, 0, Answer::No, false, true},
    };
    for (const auto& c : cases) {
        LandlordRecord rec;
        rec.DontBackupOnExit = c.dont;
        rec.AutoBackupOnExit = c.automatic;
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.plan(*c.answer);
        EXPECT_EQ(ExitBackupFlow(dialogs).offer(rec), c.backup) << c.dont << " " << c.automatic;
        if (c.asked) {
            // Exactly one Yes/No question, and only when both flags are clear.
            ASSERT_EQ(dialogs.shown().size(), 1);
            EXPECT_EQ(dialogs.shown()[0].text, "Do you wish to Backup before exiting?");
            EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNoQuestion);
        } else {
            EXPECT_TRUE(dialogs.shown().isEmpty());
        }
    }
}

} // namespace
} // namespace qv
