/*
 * Tests PropertyHistoryScreen against a TestCompany with two properties and four ledger entries
 * stored out of date order, while ScriptedDialogs records every message. Each test loads the
 * screen and drives it through a mode (copy receipt, archive, add or edit) with select and the
 * action calls. The history file's bytes are compared before and after to show which actions
 * write. Two tests change the file behind the screen, by a sort or an append, and check that Save
 * neither overwrites a moved entry nor loses one appended meanwhile.
 */
#include "accounts/PropertyHistoryScreen.h"

#include "accounts/LedgerSort.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/ShownRecord.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Entries 1 to 4 on file: P1 on 1 April, P2 on 1 March, P1 on 1 March, and a P1 receipt of 80 on
// 10 March.
class PropertyHistoryScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setProperties(
            {TestCompany::property("P1", "One", "T1"), TestCompany::property("P2", "Two", "T2")});
        // Not in date order on file.
        tc.setLedger({TestCompany::entry("P1", "01/04/2026", "Rent", 100),
                      TestCompany::entry("P2", "01/03/2026", "Rent", 50),
                      TestCompany::entry("P1", "01/03/2026", "Rent", 100),
                      TestCompany::entry("P1", "10/03/2026", "Receipt", 0, 0, 80)});
    }
    // Raw history file bytes, or empty if the file cannot be opened, for byte-for-byte
    // comparisons.
    QByteArray ledgerBytes() const {
        QFile f(tc.file(files::History));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The company's today is 30 April 2026, the date Add puts in its panel.
    TestCompany tc{QDate(2026, 4, 30)};
    ScriptedDialogs dialogs;
};

TEST_F(PropertyHistoryScreenTest, CopyReceiptListsInDateOrderAndPrintsTheLineChosen) {
    PropertyHistoryScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    const QByteArray before = ledgerBytes();
    screen.startCopyReceipt();
    EXPECT_TRUE(screen.form().periodEnabled);
    EXPECT_EQ(screen.form().rePrintText, historytext::SelectReceipt);
    ASSERT_EQ(screen.listing().lines.size(), 4u);
    // Date order: entries 2, 3, 4, 1; the running balance follows it.
    EXPECT_EQ(screen.listing().lines[2].record, 4);
    screen.select(2);
    EXPECT_EQ(screen.selectedRecord(), 4);
    EXPECT_TRUE(screen.form().covered);
    const auto receipt = screen.copyReceipt();
    ASSERT_TRUE(receipt.ok());
    // These figures agree with P1's 100 charged on 1 March less the 80 received, giving 20 owing.
    EXPECT_EQ(receipt->amountDue, 100.f);
    EXPECT_EQ(receipt->owing, 20);
    screen.copyReceiptPrinted();
    // Once printed, the listing is back in file order, and the history file is unchanged.
    EXPECT_EQ(screen.listing().lines[0].record, 1);
    EXPECT_EQ(ledgerBytes(), before);
}

TEST_F(PropertyHistoryScreenTest, ArchivesThroughTheSelectedLineAndViewsTheArchive) {
    PropertyHistoryScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    screen.startArchive();
    screen.select(1);
    EXPECT_TRUE(screen.form().covered);
    ASSERT_TRUE(screen.archiveSelected());
    EXPECT_FALSE(screen.form().archiveSelecting);
    // Entries 1 and 2 archived: one balance line for each, in property-file
    // order, then entries 3 and 4.
    ASSERT_EQ(screen.listing().lines.size(), 4u);
    // A balance line starts with the property code right-aligned in 8 columns and a space.
    EXPECT_EQ(screen.lineText(0).left(9), QStringLiteral("      P1 "));
    EXPECT_TRUE(screen.lineText(0).contains(historytext::BalanceForward.left(20)));
    // Viewing the archive lists its two entries and disables the property choice; the next line
    // starts with 55 spaces.
    ASSERT_TRUE(screen.viewArchive());
    EXPECT_TRUE(screen.form().archiveViewing);
    EXPECT_FALSE(screen.form().propertyEnabled);
    EXPECT_EQ(screen.listing().lines.size(), 2u);
    EXPECT_TRUE(screen.lineText(2).startsWith(QString(55, ' ')));
}

TEST_F(PropertyHistoryScreenTest, AddThenCancelWritesNothingAndTheBarRefuses) {
    PropertyHistoryScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    const QByteArray before = ledgerBytes();
    // Add reserves entry 5, after the four on file, with today's date in an uncovered panel.
    screen.add();
    EXPECT_FALSE(screen.form().covered);
    EXPECT_EQ(screen.selectedRecord(), 5);
    EXPECT_EQ(screen.form().panel.date, QDate(2026, 4, 30));
    // Cancelling and then choosing a property must not write anything.
    screen.cancelEdit();
    ASSERT_TRUE(screen.chooseProperty(QStringLiteral("P1")));
    EXPECT_EQ(ledgerBytes(), before);

    // With ProtectLedger at -1 and the password active, mayOpen refuses and shows Access Denied.
    LandlordRecord l = tc.landlord();
    l.ProtectLedger = -1;
    tc.setLandlord(l);
    tc.globals().gPasswordActive = true;
    EXPECT_FALSE(PropertyHistoryScreen::mayOpen(tc.globals(), dialogs));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Access Denied - PassWord Protected"));
}

// The panel shows an entry; before Save, a sort elsewhere puts another entry
// at its number. The save is refused with what the entry now reads, nothing
// is written, and the list is read again.
TEST_F(PropertyHistoryScreenTest, TheEditPanelNeverWritesOverAnEntryChangedSinceItWasShown) {
    PropertyHistoryScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    screen.select(0);
    ASSERT_EQ(screen.selectedRecord(), 1);
    screen.edit();
    EntryInput typed = screen.form().panel;
    typed.description = QStringLiteral("Edited");

    // The date sort puts entry 2 (P2, 1 March) in first place, so the number held by the panel now
    // names a different entry.
    ASSERT_TRUE(sortLedger(tc.company(), SortKey::Date));
    const QByteArray sorted = ledgerBytes();
    // save returns true here; the refusal shows only in the dialog text and the unchanged bytes.
    EXPECT_TRUE(screen.save(typed));
    EXPECT_EQ(ledgerBytes(), sorted);
    ASSERT_FALSE(dialogs.texts().isEmpty());
    EXPECT_TRUE(dialogs.texts().last().startsWith(changetext::ChangedElsewhere))
        << dialogs.texts().last().toStdString();
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("Entry 1 now reads: 01/03/2026, Rent, P2")))
        << dialogs.texts().last().toStdString();
    // After the refusal the panel is covered and the list is read again, now with P2 first.
    EXPECT_TRUE(screen.form().covered);
    EXPECT_EQ(screen.lineText(0).left(9), QStringLiteral("      P2 "));
}

// Add begins an entry after the last; an entry appended elsewhere meanwhile
// stays, and the new one goes after it.
TEST_F(PropertyHistoryScreenTest, AnAddedEntryGoesAfterEntriesAppendedMeanwhile) {
    PropertyHistoryScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load());
    screen.add();
    ASSERT_EQ(screen.selectedRecord(), 5);
    EntryInput typed = screen.form().panel;
    typed.property = QStringLiteral("P2");
    typed.description = QStringLiteral("Added");
    typed.charge = QStringLiteral("5");

    // The append takes the fifth place the panel reserved, so the save must land after it as the
    // sixth entry.
    ASSERT_TRUE(RecordStore<HistoryRecord>(tc.file(files::History))
                    .append(TestCompany::entry("P1", "20/04/2026", "Elsewhere", 0, 0, 20)));
    EXPECT_TRUE(screen.save(typed));
    const auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 6u);
    EXPECT_EQ(ledger[4].Description.trimmed(), QStringLiteral("Elsewhere"));
    EXPECT_EQ(ledger[5].Description.trimmed(), QStringLiteral("Added"));
}

} // namespace
} // namespace qv
