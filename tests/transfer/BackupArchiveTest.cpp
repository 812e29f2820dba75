/*
 * Checks how backup and restore carry the ledger archive. A restore into a new company brings the
 * archive file along, a backup from before archiving takes the archive away with the ledger it
 * matches, and a backup holding no ledger leaves the archive alone. Helpers build a four-entry
 * ledger, back up and restore with scripted answers, and count archived entries.
 */
#include "transfer/Backup.h"
#include "transfer/Restore.h"

#include "accounts/LedgerArchive.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TempFolder;
using test::TestCompany;

// Four monthly rent entries; archiveThrough(company, 2) leaves two of them in the archive, as the
// tests check.
void makeLedger(TestCompany& t) {
    t.setProperties({TestCompany::property("P1", "One")});
    t.setLedger({TestCompany::entry("P1", "01/01/2026", "Rent", 100),
                 TestCompany::entry("P1", "01/02/2026", "Rent", 100),
                 TestCompany::entry("P1", "01/03/2026", "Rent", 100),
                 TestCompany::entry("P1", "01/04/2026", "Rent", 100)});
}

void backUp(TestCompany& t, const QString& folder) {
    ScriptedDialogs dialogs;
    // On failure the shown texts are printed, so the message that stopped the backup appears in
    // the test output.
    ASSERT_TRUE(Backup(t.globals(), dialogs).run(folder, false).ok())
        << dialogs.texts().join(" | ").toStdString();
}

void restore(TestCompany& t, const QString& folder) {
    ScriptedDialogs dialogs;
    // The one planned Ok answers Restore's question; without it the question would get its
    // fallback answer.
    dialogs.plan(Answer::Ok);
    ASSERT_TRUE(Restore(t.globals(), dialogs).run(folder).ok()) << dialogs.texts().join(" | ").toStdString();
}

qint64 archivedEntries(const TestCompany& t) {
    const auto archive = openArchive(t.company());
    EXPECT_TRUE(archive.ok());
    // -1 stands for an archive that would not open, on top of the failed expectation above.
    return archive ? archive->count() : -1;
}

TEST(BackupArchive, ARestoreIntoANewFolderKeepsTheArchivedEntries) {
    TempFolder backups;
    TestCompany first;
    makeLedger(first);
    ASSERT_TRUE(archiveThrough(first.company(), 2).done());
    backUp(first, backups.path());

    TestCompany fresh;
    restore(fresh, backups.path());
    // The archive file is copied byte for byte into the new company.
    EXPECT_EQ(fresh.folder().read("MyBus/history.old"), first.folder().read("MyBus/history.old"));
    EXPECT_EQ(archivedEntries(fresh), 2);
    EXPECT_EQ(fresh.ledger().size(), first.ledger().size());
}

// A backup made before an archive holds every entry in its ledger: restoring
// it takes the archive back too, so archiving again stores no entry twice.
TEST(BackupArchive, AnOlderBackupTakesTheArchiveBackWithItsLedger) {
    TempFolder backups;
    TestCompany t;
    makeLedger(t);
    backUp(t, backups.file("Before"));
    ASSERT_TRUE(archiveThrough(t.company(), 2).done());
    backUp(t, backups.file("After"));
    ASSERT_EQ(archivedEntries(t), 2);

    restore(t, backups.file("Before"));
    EXPECT_FALSE(t.folder().exists("MyBus/history.old"));
    EXPECT_EQ(t.ledger().size(), 4u);
    // The next backup holds the company as it now is, without the earlier copy's archive.
    backUp(t, backups.file("After"));
    // The reused After folder no longer holds the archive, so a backup replaces the earlier copy
    // rather than adding to it.
    EXPECT_FALSE(backups.exists("After/MyBus/history.old"));

    ASSERT_TRUE(archiveThrough(t.company(), 2).done());
    EXPECT_EQ(archivedEntries(t), 2);
}

// A backup without a ledger says nothing about the archive.
TEST(BackupArchive, ABackupWithoutALedgerLeavesTheArchiveAlone) {
    TempFolder backups;
    TestCompany t;
    makeLedger(t);
    ASSERT_TRUE(archiveThrough(t.company(), 2).done());
    // The backup holds only a tenant file, so the restore brings no ledger that could disagree
    // with the archive.
    backups.write("MyBus/Tenant.dat", "");
    restore(t, backups.path());
    EXPECT_EQ(archivedEntries(t), 2);
}

} // namespace
} // namespace qv
