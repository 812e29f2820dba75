#include "startup/WorkFiles.h"
#include "startup/Startup.h"

#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::snapshot;
using test::TestCompany;

// What a killed change can leave, what must stay, and what the next start does.
class WorkFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : leftOver)
            tc.folder().write(QStringLiteral("MyBus/") + name, "left by a kill");
        for (const char* name : kept)
            tc.folder().write(QStringLiteral("MyBus/") + name, "kept");
    }
    QStringList files() const {
        return QDir(tc.company().folder()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    }

    static constexpr const char* leftOver[] = {
        "TmpHistory.dat",
        "TmpExpenses.dat",
        "history.tmp",
        "Posting.tmp",
        "Restore.tmp",
        "Supplier.tmp",
        "Tenant.tmp",
        "expcodes.tmp",
        "PropSort.tmp",
        "PropNew.dat",
        // Copies of data files on their way into place, by this program and by an earlier copier.
        "History.dat.part",
        "tenant.DAT.part",
        "History.dat.Xa8Kq2",
    };
    static constexpr const char* kept[] = {
        "Property.tmp", // the unsorted properties a sort keeps
        "reminder.tmp", // the copy the reminders are brought back from
        "notes.txt",    "History.dat.bak", "History.dat.Xa8K", "Other.dat.part",
    };
    TestCompany tc;
};

TEST_F(WorkFilesTest, TheNextStartRemovesWhatAKilledChangeLeftAndLogsIt) {
    finishInterruptedSteps(tc.company(), [](const QString& label, const Error& e) {
        ADD_FAILURE() << label.toStdString() << ": " << e.text().toStdString();
    });
    const QStringList after = files();
    for (const char* name : leftOver)
        EXPECT_FALSE(after.contains(name)) << name;
    for (const char* name : kept)
        EXPECT_TRUE(after.contains(name)) << name;
    EXPECT_TRUE(after.contains("History.dat")) << "data files stay";
    const QByteArray log = tc.folder().read("QV.log");
    EXPECT_TRUE(log.contains("TmpHistory.dat")) << log.toStdString();
    EXPECT_TRUE(log.contains("History.dat.part")) << log.toStdString();
}

// A note still there means its finisher could not finish and needs its work
// files; a change in another Quorvia may be writing one right now.
TEST_F(WorkFilesTest, NothingGoesWhileANoteIsLeftOrAnotherQuorviaHoldsTheCompany) {
    const auto before = snapshot(tc.company().folder());
    tc.folder().write("MyBus/Other.jnl", "a note of an unfinished step");
    EXPECT_TRUE(removeLeftWorkFiles(tc.company()).ok());
    QFile::remove(tc.file("Other.jnl"));
    EXPECT_EQ(snapshot(tc.company().folder()), before);

    QProcess holder;
    holder.start("flock", {tc.file("Quorvia.lock"), "-c", "echo held; sleep 30"});
    ASSERT_TRUE(holder.waitForReadyRead(5000)) << "the lock is held";
    EXPECT_TRUE(removeLeftWorkFiles(tc.company()).ok());
    holder.kill();
    holder.waitForFinished();
    EXPECT_EQ(snapshot(tc.company().folder()), before);
}

} // namespace
} // namespace qv
