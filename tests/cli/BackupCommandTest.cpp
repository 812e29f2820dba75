/*
 * Tests the command-line program's backup and restore by running it through runCli on a
 * TestCompany's program folder, then checking the exit status, the text written to out and err,
 * and folder snapshots. After "company add", Harbour is the company that is backed up and
 * restored, and MyBus must come through untouched. A restore that would overwrite data is refused
 * unless --yes is given. With --yes, the overwritten data is kept in a BeforeRestore- folder.
 * Refusals exit with 1, and usage errors with 2.
 */
#include "cli/CliTestSupport.h"
#include "support/Snapshot.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::snapshot;

TEST(BackupCommand, TwoCompaniesKeptApartThroughBackupAndRestore) {
    qv::test::TestCompany t;
    const QString home = t.programFolder();
    t.folder().write("MyBus/History.dat", "MyBus ledger");
    const auto myBus = snapshot(t.folder().file("MyBus"));

    // Adding Harbour makes it the current company, so the backup below copies Harbour and not
    // MyBus.
    ASSERT_EQ(runCli(home, {"company", "add", "Harbour"}).status, 0);
    t.folder().write("Harbour/Tenant.dat", "Harbour tenants");
    qv::test::TempFolder backups;

    CliRun run = runCli(home, {"backup", "--to", backups.path()});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("  Backing up  Tenant.dat from Harbour")) << run.out.toStdString();
    EXPECT_TRUE(run.err.contains(" Backup from   Harbour  Completed..")) << run.err.toStdString();
    EXPECT_EQ(backups.read("Harbour/Tenant.dat"), "Harbour tenants");
    EXPECT_FALSE(backups.exists("MyBus")) << "only the current company";
    // The backup folder gets Rprtdata.lst alongside the company folder.
    EXPECT_TRUE(backups.exists("Rprtdata.lst"));

    // Damaged after the backup, so a restore can be seen to bring back the backed-up content. The
    // snapshots show that the refused restore changes neither side.
    t.folder().write("Harbour/Tenant.dat", "damaged");
    const auto harbour = snapshot(t.folder().file("Harbour"));
    const auto backedUp = snapshot(backups.path());
    run = runCli(home, {"restore", "--from", backups.path()});
    EXPECT_EQ(run.status, 1) << "overwriting needs --yes";
    EXPECT_TRUE(run.err.contains("About to Restore Data to Harbour  ONLY..")) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("--yes")) << run.err.toStdString();
    EXPECT_EQ(snapshot(t.folder().file("Harbour")), harbour);
    EXPECT_EQ(snapshot(backups.path()), backedUp) << "no safety copy either";

    run = runCli(home, {"restore", "--from", backups.path(), "--yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(t.folder().read("Harbour/Tenant.dat"), "Harbour tenants");
    // Exactly one BeforeRestore- folder is made, holding the damaged file it replaced, and its
    // full path is reported on err.
    const QStringList kept = QDir(home).entryList({"BeforeRestore-*"}, QDir::Dirs);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(t.folder().read(kept[0] + "/Harbour/Tenant.dat"), "damaged");
    EXPECT_TRUE(run.err.contains(QDir(home).filePath(kept[0]))) << run.err.toStdString();

    EXPECT_EQ(snapshot(t.folder().file("MyBus")), myBus) << "nothing of MyBus changed";
}

// A backup folder inside the company folder is refused as the same folder, and so is a restore
// from a missing folder; both exit 1. A missing folder argument or an extra one is a usage error,
// exiting 2. None of these change MyBus.
TEST(BackupCommand, RefusalsExitNonZero) {
    qv::test::TestCompany t;
    const QString home = t.programFolder();
    const auto before = snapshot(t.folder().file("MyBus"));
    const struct {
        QStringList args;
        const char* message;
        int status;
    } cases[] = {
        {{"backup", "--to", t.folder().file("MyBus/Backup")},
         "Source Folder and Backup Folder appear to be the same",
         1},
        {{"restore", "--from", t.folder().file("Nowhere")}, "The device to Restore from is unavailable.", 1},
        {{"restore"}, "usage", 2},
        {{"backup", "extra"}, "usage", 2},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(home, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    EXPECT_EQ(snapshot(t.folder().file("MyBus")), before);
}

TEST(BackupCommand, WithoutAFolderTheStoredOneIsUsed) {
    qv::test::TestCompany t;
    qv::test::TempFolder backups;
    // Without --to, the folder in the BackupDrive= line of BackupDrv.lst is used; MyBus is current
    // here because no company was added.
    t.folder().write("BackupDrv.lst", "BackupDrive=" + backups.path().toUtf8() + "\r\n");
    const CliRun run = runCli(t.programFolder(), {"backup"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(backups.exists("MyBus/landlord.dat"));
}

} // namespace
