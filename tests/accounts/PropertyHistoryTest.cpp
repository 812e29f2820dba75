/*
 * Tests the property history parts that work on plain data. historyLine and alignedHistoryHeading
 * lay out one ledger entry, or the heading, in fixed columns. listLedger turns a LedgerSnapshot
 * and a LedgerSelection into lines with running balances, totals and an amount width. saveEntry
 * and deleteEntry change the history file, and the helpers read that file back as a snapshot or as
 * raw bytes. This lets the edit tests show that refusals write nothing and that a save rewrites
 * only its own record.
 */
#include "accounts/PropertyHistory.h"

#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using test::TestCompany;

// Wraps TestCompany::entry, then sets the tenant and reference that the receipt and column cases
// need.
HistoryRecord entry(const QString& code, const QString& tenant, const QString& date,
                    const QString& description, float charge, float tax, float receipt,
                    const QString& reference = {}) {
    HistoryRecord h = TestCompany::entry(code, date, description, charge, tax, receipt);
    h.TenantCode = tenant;
    h.Reference = reference;
    return h;
}

// Opens a snapshot of the history file; a failed open fails the test and an empty snapshot is
// returned.
LedgerSnapshot snapshot(const TestCompany& tc) {
    auto s = LedgerSnapshot::open(tc.file(files::History));
    EXPECT_TRUE(s.ok());
    return s ? *s : LedgerSnapshot();
}

// Raw file bytes, to show that nothing changed or that only one record did.
QByteArray bytesOf(const TestCompany& tc) {
    QFile f(tc.file(files::History));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return f.readAll();
}

TEST(HistoryLine, ColumnsAsTheScreenShowsThem) {
    // Pairs an entry and the balance passed in with the exact line expected.
    struct Case {
        HistoryRecord entry;
        double balance;
        QString line;
    };
    const Case cases[] = {
        // 9 + 10 + 10 + 1 + 27 columns, then four amounts of 10.
        {entry("P1", "T1", "05/03/2024", "Rent", 100, 10, 0), 110,
         "      P1       T1  05/03/2024 Rent  .....................    100.00     10.00       .00    110.00"},
        // A 10-character code keeps its last 8 characters and the space.
        {entry("ABCDEFGHIJ", "TENANT1234", "05/03/2024", "Rent", 0, 0, 0), 0,
         "CDEFGHIJ NANT1234  05/03/2024 Rent  .....................       .00       .00       .00       .00"},
        // A receipt shows its reference in 16 columns after "..".
        {entry("P1", "T1", "05/03/2024", "Receipt", 0, 0, 25, "CHQ 123"), -25,
         "      P1       T1  05/03/2024 Receipt  ..CHQ 123  .......       .00       .00     25.00    -25.00"},
        // A blank reference (or a stored "0") gives two spaces and 14 dots.
        {entry("P1", "T1", "05/03/2024", "Receipt", 0, 0, 25, "0"), 0,
         "      P1       T1  05/03/2024 Receipt  ..  ..............       .00       .00     25.00       .00"},
        // A description of 30 characters is cut to 27; a balance too wide
        // for its column is shown whole, a space before it all the same.
        {entry("P1", "", "5/3/2024", "ABCDEFGHIJKLMNOPQRSTUVWXYZ1234", 0, 0, 0), 12345678.5,
         "      P1             5/3/2024 ABCDEFGHIJKLMNOPQRSTUVWXYZ1       .00       .00       "
         ".00 12345678.50"},
    };
    for (const Case& c : cases) {
        // historyLine formats the balance it is given; in the first case 110 is the charge of 100
        // plus the tax of 10.
        const QString line = historyLine(c.entry, c.balance);
        EXPECT_EQ(line, c.line);
    }
    // Columns widened for a list whose amounts need it keep every amount in line.
    EXPECT_EQ(historyLine(cases[4].entry, cases[4].balance, LineStyle::Ledger, 13),
              "      P1             5/3/2024 ABCDEFGHIJKLMNOPQRSTUVWXYZ1          .00          .00          "
              ".00  12345678.50");
    // A heading widened to 13 puts Receipts and Balance right-aligned in 13 columns each.
    EXPECT_EQ(alignedHistoryHeading("Property", "Tenant", 13).right(26), "     Receipts      Balance");
    // The Archive style differs only in the tax column, which is 9 wide ("    10.00") against 10
    // in the Ledger style.
    const QString archived = historyLine(cases[0].entry, 110, LineStyle::Archive);
    EXPECT_EQ(
        archived,
        "      P1       T1  05/03/2024 Rent  .....................    100.00    10.00       .00    110.00");
}

// Each heading word ends where its column's values end (Description starts with its column).
TEST(HistoryLine, AlignedHeadingSitsOverTheColumns) {
    const QString heading = alignedHistoryHeading(QStringLiteral("Unit"), QStringLiteral("Renter"));
    const QString line = historyLine(entry("OH101", "JONES", "13/12/2026", "Rent", 1250, 12.5f, 7), 1255.5);
    // Gives the index just past the first occurrence of word, so each check says that a heading
    // word and its value end in the same column.
    const auto endOf = [](const QString& text, const QString& word) {
        return text.indexOf(word) + word.size();
    };
    EXPECT_EQ(endOf(heading, "Unit"), endOf(line, "OH101"));
    EXPECT_EQ(endOf(heading, "Renter"), endOf(line, "JONES"));
    EXPECT_EQ(endOf(heading, "Date"), endOf(line, "13/12/2026"));
    EXPECT_EQ(heading.indexOf("Description"), line.indexOf("Rent"));
    EXPECT_EQ(endOf(heading, "Charges"), endOf(line, "1250.00"));
    EXPECT_EQ(endOf(heading, "Tax"), endOf(line, "12.50"));
    EXPECT_EQ(endOf(heading, "Receipts"), endOf(line, "7.00"));
    EXPECT_EQ(endOf(heading, "Balance"), line.size());
}

TEST(LedgerListing, RunningBalanceTotalsAndSelection) {
    TestCompany tc;
    // P1 charges 100 + 10 tax, P2 charges 200, P1 receives 25.50, and P1 charges 100 + 10 tax
    // again.
    tc.setLedger({entry("P1", "T1", "01/03/2026", "Rent", 100, 10, 0),
                  entry("P2", "T2", "15/03/2026", "Rent", 200, 0, 0),
                  entry("P1", "T1", "31/03/2026", "Receipt", 0, 0, 25.5f, "A1"),
                  entry("P1", "T1", "01/04/2026", "Rent", 100, 10, 0)});
    const LedgerSnapshot ledger = snapshot(tc);

    // "All" without a period: entry n is line n, the balance mixes properties.
    const LedgerListing all = listLedger(ledger, {});
    ASSERT_EQ(all.lines.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(all.lines[i].record, qint64(i + 1));
    // Worked: 110 + 200 - 25.5 + 110 = 394.5.
    EXPECT_DOUBLE_EQ(all.lines[3].balance, 394.5);
    // Charges 100 + 200 + 100 = 400, tax 20 and receipts 25.50 follow 57 spaces, the 9 + 10 + 10 +
    // 1 + 27 columns before the amounts.
    EXPECT_EQ(totalsLine(all), QString(57, ' ') + "    400.00     20.00     25.50");
    // Asking listingLine for index 4, one past the last 0-based entry, gives the totals line.
    EXPECT_EQ(listingLine(ledger, all, 4), totalsLine(all));

    // One property: its own balance.
    const LedgerListing p1 = listLedger(ledger, {QStringLiteral("P1"), std::nullopt, std::nullopt});
    ASSERT_EQ(p1.lines.size(), 3u);
    // P1 alone: 110 - 25.5 + 110 = 194.5.
    EXPECT_DOUBLE_EQ(p1.lines[2].balance, 194.5);

    // March: the 31st is in, 1 April is out; the balance starts at 0.
    LedgerSelection march{historytext::All, QDate(2026, 3, 1), QDate(2026, 3, 31)};
    const LedgerListing m = listLedger(ledger, march);
    // Entries 1 to 3 fall in March; restricted to P1, only entries 1 and 3 remain.
    ASSERT_EQ(m.lines.size(), 3u);
    EXPECT_EQ(m.lines.back().record, 3);
    march.property = QStringLiteral("P1");
    EXPECT_EQ(listLedger(ledger, march).lines.size(), 2u);

    // The earliest entry date, 1 March, is returned rather than the 12 December passed in.
    EXPECT_EQ(earliestDate(ledger, QDate(2026, 12, 12)), QDate(2026, 3, 1));
    EXPECT_EQ(all.amountWidth, 10) << "a small ledger keeps the usual columns";
}

// Balances of ten million and more: the list's columns widen so that each
// amount has a space before it and the totals stay under their columns.
TEST(LedgerListing, LargeAmountsWidenTheColumns) {
    TestCompany tc;
    // Worked: 101 × 99999.99 = 10099998.99, which is 11 characters; with a space before it the
    // columns become 12 wide.
    tc.setLedger(std::vector<HistoryRecord>(101, entry("P1", "T1", "01/03/2026", "Rent", 99999.99f, 0, 0)));
    const LedgerSnapshot ledger = snapshot(tc);
    const LedgerListing all = listLedger(ledger, {});
    EXPECT_EQ(all.amountWidth, 12); // "10099998.99" and a space
    // Index 100 is the 101st entry; index 101 is the totals line.
    const QString last = listingLine(ledger, all, 100);
    EXPECT_TRUE(last.endsWith("    99999.99         .00         .00 10099998.99")) << last.toStdString();
    // The totals line also uses the 12-wide columns after the same 57 spaces.
    EXPECT_EQ(listingLine(ledger, all, 101), QString(57, ' ') + " 10099998.99         .00         .00");
}

TEST(LedgerListing, BadInputIsListedAndNamed) {
    TestCompany tc;
    // The second entry has both a NaN charge and a date that cannot be read.
    HistoryRecord nan =
        entry("P1", "T1", "not a date", "Rent", std::numeric_limits<float>::quiet_NaN(), 0, 0);
    tc.setLedger({entry("P1", "T1", "01/03/2026", "Rent", 100, 0, 0), nan});
    // A part record at the end counts as the count rounds it.
    QFile f(tc.file(files::History));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // 100 stray bytes after two records make the snapshot count three.
    f.write(QByteArray(100, 'X'));
    f.close();
    const LedgerSnapshot ledger = snapshot(tc);
    ASSERT_EQ(ledger.count(), 3);
    const LedgerListing all = listLedger(ledger, {});
    ASSERT_EQ(all.lines.size(), 3u);
    // badNumber names record 2, and the charges total only the 100 of entry 1.
    ASSERT_TRUE(all.badNumber.has_value());
    EXPECT_TRUE(all.badNumber->text().contains(QStringLiteral("record 2")));
    EXPECT_DOUBLE_EQ(all.charges, 100);
    // A date that cannot be read is in no period.
    const LedgerListing period = listLedger(ledger, {historytext::All, QDate(1900, 1, 1), QDate(2100, 1, 1)});
    // Only entry 1 has a readable date in this wide period, so just one line is listed.
    EXPECT_EQ(period.lines.size(), 1u);
}

TEST(LedgerEdit, SaveKeepsReservedFieldsAndRewritesOnlyTheEntry) {
    TestCompany tc;
    // The reserved fields SpareText and SpareAmount1 are set, so the save must carry them over.
    HistoryRecord late = entry("P1", "T1", "01/03/2026", "Late Fee", 5, 0, 0);
    late.SpareText = QStringLiteral("0");
    late.SpareAmount1 = 7;
    tc.setLedger({entry("P1", "T1", "01/02/2026", "Rent", 100, 0, 0), late});
    const QByteArray before = bytesOf(tc);

    // inputOf gives the panel text, showing the charge of 5 as "5.00".
    EntryInput in = inputOf(tc.ledger()[1]);
    EXPECT_EQ(in.charge, QStringLiteral("5.00"));
    in.charge = QStringLiteral("7.5");
    in.description = QStringLiteral("  Late Fee corrected ");
    in.date = QDate(2026, 3, 2);
    // Entries are numbered from 1, so 2 is the Late Fee.
    const EditOutcome out = saveEntry(tc.company(), 2, in);
    ASSERT_TRUE(out.done()) << out.refusal.toStdString();

    const QByteArray after = bytesOf(tc);
    // Same size and an unchanged first record: only record 2 is rewritten in place, with the
    // description trimmed and the date written zero-padded.
    ASSERT_EQ(after.size(), before.size());
    EXPECT_EQ(after.left(HistoryRecord::Length), before.left(HistoryRecord::Length));
    const HistoryRecord saved = tc.ledger()[1];
    EXPECT_EQ(saved.Charge, 7.5f);
    EXPECT_EQ(saved.Description, QStringLiteral("Late Fee corrected"));
    EXPECT_EQ(saved.EntryDate, QStringLiteral("02/03/2026"));
    EXPECT_EQ(saved.SpareText, QStringLiteral("0"));
    EXPECT_EQ(saved.SpareAmount1, 7.f);
    EXPECT_FALSE(QFile::exists(tc.file(files::HistoryRewriteWork)));
}

TEST(LedgerEdit, RefusalsWriteNothing) {
    TestCompany tc;
    tc.setLedger({entry("P1", "T1", "01/02/2026", "Rent", 100, 0, 0),
                  entry("P1", "T1", "01/02/2026", "Prev. Balance B/Fwd.", 50, 0, 0)});
    const QByteArray before = bytesOf(tc);
    const EntryInput good = inputOf(tc.ledger()[0]);
    // Each case sets one box of a valid input through a member pointer and expects that exact
    // refusal text.
    struct Case {
        QString EntryInput::*box;
        QString text;
        QString refusal;
    };
    const Case cases[] = {
        {&EntryInput::charge, "12,50", "Enter the Charges as a number, for example 125.50."},
        {&EntryInput::tax, "1.005", "The Tax can have at most two decimals."},
        {&EntryInput::receipt, "100000", "The Receipts is too large: at most 99999.99 can be entered."},
        {&EntryInput::charge, "nan", "Enter the Charges as a number, for example 125.50."},
        {&EntryInput::property, "ABCDEFGHIJK", "The Property ID can hold at most 10 characters."},
        {&EntryInput::reference, QString::fromUtf8("\u4e00"),
         QString::fromUtf8("The Reference holds characters that cannot be stored: \u4e00")},
    };
    for (const Case& c : cases) {
        EntryInput in = good;
        in.*c.box = c.text;
        EXPECT_EQ(saveEntry(tc.company(), 1, in).refusal, c.refusal);
    }
    // Entry 2 is a balance-forward line and cannot be edited; 4 lies beyond 3, the number an add
    // would take with two entries on file.
    EXPECT_EQ(saveEntry(tc.company(), 2, good).refusal, historytext::ForwardNotEditable);
    EXPECT_EQ(saveEntry(tc.company(), 4, good).refusal, historytext::NoSuchEntry.arg(4));
    EXPECT_EQ(bytesOf(tc), before);
}

TEST(LedgerEdit, AddAppendsOnlyOnSave) {
    TestCompany tc;
    tc.setLedger({entry("P1", "T1", "01/02/2026", "Rent", 100, 0, 0)});
    EntryInput in;
    in.property = QStringLiteral("P2");
    in.date = QDate(2026, 2, 3);
    in.description = QStringLiteral("Repairs");
    in.charge = QStringLiteral("40");
    // With one entry on file, number 2 is one past the last, so the save appends.
    ASSERT_TRUE(saveEntry(tc.company(), 2, in).done());
    const auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[1].PropertyCode, QStringLiteral("P2"));
    EXPECT_EQ(ledger[1].Charge, 40.f);
}

TEST(LedgerEdit, DeleteAsksThenRemovesThroughAWorkFile) {
    TestCompany tc;
    tc.setLedger({entry("P1", "T1", "01/02/2026", "A", 1, 0, 0),
                  entry("P1", "T1", "01/02/2026", "B", 2, 0, 0),
                  entry("P1", "T1", "01/02/2026", "C", 3, 0, 0)});
    test::ScriptedDialogs dialogs;
    // Answering No cancels the delete, leaves three entries and shows only the question.
    dialogs.plan(Answer::No);
    EXPECT_TRUE(deleteEntry(tc.company(), 2, dialogs).cancelled);
    EXPECT_EQ(tc.ledger().size(), 3u);
    EXPECT_EQ(dialogs.texts(), QStringList{historytext::DeleteQuestion});

    dialogs.plan(Answer::Yes);
    // Answering Yes removes B and keeps A and C in order.
    ASSERT_TRUE(deleteEntry(tc.company(), 2, dialogs).done());
    auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].Description, QStringLiteral("A"));
    EXPECT_EQ(ledger[1].Description, QStringLiteral("C"));

    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(deleteEntry(tc.company(), 2, dialogs).done());
    dialogs.plan(Answer::Yes);
    // Deleting the only entry left empties the file, sets closes and leaves no work file.
    const EditOutcome last = deleteEntry(tc.company(), 1, dialogs);
    EXPECT_TRUE(last.closes);
    EXPECT_EQ(QFile(tc.file(files::History)).size(), 0);
    EXPECT_FALSE(QFile::exists(tc.file(files::HistoryRewriteWork)));
}

} // namespace
} // namespace qv
