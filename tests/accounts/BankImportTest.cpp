/*
 * Tests the bank import screen end to end. The fixture builds a company whose properties, tenants
 * and March rent bills set up every matching case, and saves a CSV mapping named "Bank". Each test
 * writes a statement, opens it through BankImport, inspects or changes its matched lines, then
 * calls enter() and reads the ledger back. The order is always open(), then lines() or choose(),
 * then enter(). BankLinesFile's note in the company folder records which statement lines have been
 * entered, so later imports, a second screen and recovery after a cut write all see them.
 */
#include "accounts/BankImport.h"

#include "billing/Receipts.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QCryptographicHash>

namespace {

using qv::BankImport;
using qv::BankLine;
using qv::HistoryRecord;
using qv::MatchRule;
using qv::PropertyRecord;
using qv::test::ScriptedDialogs;
using qv::test::TestCompany;

// A Rent entry for a property. Its amount is what the amount-due rule compares a credit against,
// as the P3, P4 and P5 cases show.
HistoryRecord bill(const QString& code, const QString& date, float amount) {
    return TestCompany::entry(code, date, QStringLiteral("Rent"), amount);
}

// A company of tenanted properties with March's rent billed, and the CSV
// mapping "Bank": Date, Reference, Details, Amount.
class BankImportTest : public ::testing::Test {
protected:
    // Today is 15/04/2026, so both of P3's bills are in the past.
    BankImportTest() {
        PropertyRecord late = TestCompany::property("P9", "Late House", "T9");
        // The fee rule is switched on with -1, as the record stores it. The later test shows the
        // fee being charged.
        late.LateFeeEnabled = -1;
        late.LateFeeAmount = QStringLiteral("25");
        // The day is held as text. The late-fee test treats it as the 10th of the month.
        late.LateFeeDay = QStringLiteral("10th.");
        // P6 has no tenant, which gives the tenant-not-listed case. P7 and P8 share tenant T7, so
        // a match on T7 is ambiguous. P1 and P12 share a prefix, so codes must match as whole
        // words.
        co.setProperties(
            {TestCompany::property("P1", "Harbour View", "T1"),
             TestCompany::property("P12", "Sea Breeze", "T2"), TestCompany::property("P3", "Hill Top", "T3"),
             TestCompany::property("P4", "Four", "T4"), TestCompany::property("P5", "Five", "T5"),
             TestCompany::property("P6", "Vacant"), TestCompany::property("P7", "Seven", "T7"),
             TestCompany::property("P8", "Eight", "T7"), late});
        co.setTenants({TestCompany::tenant("T1", "Margaret Jones"), TestCompany::tenant("T2", "Chidi Okafor"),
                       TestCompany::tenant("T3", "Ana Lima"), TestCompany::tenant("T4", "Sam Lee"),
                       TestCompany::tenant("T5", "Kim Park"), TestCompany::tenant("T7", "Lee Wong"),
                       TestCompany::tenant("T9", "Otto Berg")});
        // P3 is billed twice, so 840 is due only from April. P4 and P5 both owe 300, so a credit
        // of 300 is ambiguous.
        co.setLedger({bill("P1", "01/03/2026", 500), bill("P12", "01/03/2026", 750),
                      bill("P3", "01/03/2026", 420), bill("P3", "01/04/2026", 420),
                      bill("P4", "01/03/2026", 300), bill("P5", "01/03/2026", 300),
                      bill("P9", "01/03/2026", 500)});
        qv::CsvMapping m;
        m.name = QStringLiteral("Bank");
        // set() returns an empty string on success and a message otherwise.
        for (const auto& [key, value] : {std::pair{"date", "Date"},
                                         {"reference", "Reference"},
                                         {"description", "Details"},
                                         {"amount", "Amount"}})
            EXPECT_EQ(m.set(key, value), QString());
        // The mapping is saved in the company folder so that open() can find it by name.
        EXPECT_TRUE(qv::CsvMappings(co.company()).save(m));
    }

    // A CSV statement of (date, reference, details, amount) lines, opened.
    std::unique_ptr<BankImport> open(const QString& name, const QList<QStringList>& rows) {
        // The header carries the captions the "Bank" mapping looks for.
        QByteArray text = "Date,Reference,Details,Amount\n";
        // Fields are joined without quoting, so a row's fields must not contain commas.
        for (const QStringList& r : rows)
            text += r.join(',').toUtf8() + '\n';
        co.folder().write(name, text);
        // Every screen shares the fixture's dialogs, so texts shown by earlier opens in the same
        // test stay in dialogs.texts().
        auto screen = std::make_unique<BankImport>(co.globals(), dialogs);
        // The mapping is asked for as "bank" though it was saved as "Bank", so the lookup is
        // case-insensitive.
        const qv::Status s = screen->open(co.folder().file(name), qv::StatementFormat::Csv, "bank");
        // A failed open is reported, but the screen is still returned to the caller.
        EXPECT_TRUE(s) << s.error().text().toStdString();
        return screen;
    }

    // Everything in the ledger except the fixture's Rent bills, which is what an import posted:
    // receipts and late fees, in ledger order.
    std::vector<HistoryRecord> receipts() {
        std::vector<HistoryRecord> out;
        for (const HistoryRecord& h : co.ledger())
            if (h.Description.trimmed() != QLatin1String("Rent"))
                out.push_back(h);
        return out;
    }

    TestCompany co{QDate(2026, 4, 15)};
    ScriptedDialogs dialogs;
};

// Each case is a one-line statement checked for its rule, property, status and tick.
TEST_F(BankImportTest, EachCreditIsMatchedByTheFirstRuleThatFindsOneProperty) {
    const struct {
        QStringList row;
        MatchRule rule;
        QString property;
        QString status;
    } cases[] = {
        {{"03/03/2026", "P1", "", "500"}, MatchRule::Code, "P1", "code"},
        {{"03/03/2026", "", "rent p12 march", "750"}, MatchRule::Code, "P12", "code"},
        {{"03/03/2026", "", "from t2", "10"}, MatchRule::Code, "P12", "code"},
        {{"03/03/2026", "", "P1X rent", "12.34"}, MatchRule::None, "", "no property matches"},
        {{"03/03/2026", "", "MARGARET JONES", "1"}, MatchRule::TenantName, "P1", "tenant name"},
        {{"03/03/2026", "", "transfer", "420"}, MatchRule::AmountDue, "P3", "amount due"},
        {{"02/04/2026", "", "transfer", "840"}, MatchRule::AmountDue, "P3", "amount due"},
        {{"03/03/2026", "", "transfer", "840"}, MatchRule::None, "", "no property matches"},
        {{"03/03/2026", "", "transfer", "300"}, MatchRule::None, "", "several properties match: P4, P5"},
        {{"03/03/2026", "", "T7 rent", "5"}, MatchRule::None, "", "several properties match: P7, P8"},
        {{"03/03/2026", "", "bank fee", "-20"}, MatchRule::None, "", "money out"},
        {{"03/03/2026", "P1", "correction", "0.00"}, MatchRule::None, "", "no amount"},
        {{"03/03/2026", "P6", "", "5"}, MatchRule::Code, "P6", qv::receipttext::TenantNotListed},
    };
    // Every case rewrites one.csv and opens a fresh screen, so no case sees an earlier one's
    // entries.
    for (const auto& c : cases) {
        // Covers codes found in the reference or in the details, case-insensitively and only as
        // whole words. "P1X" matches nothing, while "from t2" reaches P12 through its tenant code.
        SCOPED_TRACE(c.row.join(',').toStdString());
        // The amount-due rule uses the line's date. On 03/03 P3 owes 420, and on 02/04 it owes
        // 420+420=840, so 840 on 03/03 matches nothing.
        const auto screen = open("one.csv", {c.row});
        ASSERT_EQ(screen->lines().size(), 1u);
        const BankLine& line = screen->lines().front();
        EXPECT_EQ(line.rule, c.rule);
        EXPECT_EQ(line.property, c.property);
        EXPECT_EQ(line.status(), c.status);
        // A line starts ticked exactly when it can be entered. That excludes unmatched lines,
        // money out, a zero amount, and P6, which has a code match but no tenant.
        EXPECT_EQ(line.ticked, line.enterable());
        EXPECT_EQ(line.ticked, c.rule != MatchRule::None && c.property != "P6");
    }
}

TEST_F(BankImportTest, EnteringPostsReceiptsWithTheStatementsDateAndReference) {
    // The second line is matched by tenant name to P12. The third matches nothing and stays
    // unticked.
    const auto screen = open("march.csv", {{"03/03/2026", "P1", "", "500"},
                                           {"04/03/2026", "CHQ 12345678901234567", "Chidi Okafor", "700"},
                                           {"05/03/2026", "", "nobody", "3"}});
    // P12 owes 750 and the line pays 700, leaving 50.00, shown with two decimals.
    EXPECT_EQ(screen->lines()[1].balanceAfter, "50.00");
    const qv::BankEntered entered = screen->enter();
    ASSERT_FALSE(entered.error);
    EXPECT_EQ(entered.receipts, 2);
    // 500+700 gives the 1200.00 total.
    EXPECT_EQ(entered.summary(), "2 receipts entered, 1200.00 in all, 0 with a late fee.");
    const auto r = receipts();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].PropertyCode.trimmed(), "P1");
    EXPECT_EQ(r[0].EntryDate.trimmed(), "03/03/2026");
    EXPECT_EQ(r[0].Reference.trimmed(), "P1");
    EXPECT_EQ(r[0].Receipt, 500.0f);
    EXPECT_EQ(r[0].Description.trimmed(), qv::receipttext::Description);
    EXPECT_EQ(r[1].PropertyCode.trimmed(), "P12");
    // "CHQ 12345678901234567" is cut to its first 16 characters: "CHQ " plus 12 digits.
    EXPECT_EQ(r[1].Reference.trimmed(), "CHQ 123456789012") << "the ledger's reference holds 16 characters";
    EXPECT_TRUE(screen->lines()[0].enteredBefore) << "the screen shows what was entered";
    // After enter() the same screen marks the posted lines as entered, which changes their status
    // text.
    EXPECT_EQ(screen->lines()[1].status(), "entered before");
    EXPECT_EQ(screen->lines()[2].status(), "no property matches");
}

TEST_F(BankImportTest, AStatementImportedTwiceOrOverlappingEntersEachLineOnce) {
    const QList<QStringList> march{{"03/03/2026", "P1", "", "500"}, {"04/03/2026", "P12", "", "750"}};
    ASSERT_EQ(open("march.csv", march)->enter().receipts, 2);
    // Snapshot of the ledger after the first import, used to prove the refused second import
    // writes nothing.
    const QByteArray ledger = co.folder().read("MyBus/History.dat");

    // The same file gives the same line identities, so every line is recognised, marked and left
    // unticked.
    const auto again = open("march.csv", march);
    for (const BankLine& line : again->lines()) {
        EXPECT_TRUE(line.enteredBefore);
        EXPECT_FALSE(line.ticked);
    }
    const qv::BankEntered nothing = again->enter();
    // With no line ticked, enter() refuses with NothingTicked and leaves the ledger byte for byte
    // as it was.
    EXPECT_EQ(nothing.refusal, qv::banktext::NothingTicked);
    EXPECT_EQ(co.folder().read("MyBus/History.dat"), ledger);

    // Late March to mid April: one line seen, one new.
    const auto overlap =
        open("april.csv", {{"04/03/2026", "P12", "", "750"}, {"02/04/2026", "P3", "", "840"}});
    EXPECT_TRUE(overlap->lines()[0].enteredBefore);
    const qv::BankEntered entered = overlap->enter();
    EXPECT_EQ(entered.receipts, 1);
    const auto r = receipts();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[2].PropertyCode.trimmed(), "P3");
}

// Two screens over the same statement tick the same lines before either enters.
TEST_F(BankImportTest, ALineTickedHereButEnteredElsewhereMeanwhileIsSkipped) {
    const QList<QStringList> march{{"03/03/2026", "P1", "", "500"}, {"04/03/2026", "P12", "", "750"}};
    const auto first = open("march.csv", march);
    const auto second = open("march.csv", march);
    // The first screen posts both lines.
    ASSERT_EQ(first->enter().receipts, 2);
    // enter() checks the entered set again at the moment of writing, so the second screen posts
    // nothing and counts both lines as skippedSeen.
    const qv::BankEntered late = second->enter();
    EXPECT_EQ(late.receipts, 0);
    EXPECT_EQ(late.skippedSeen, 2);
    EXPECT_EQ(receipts().size(), 2u);
}

TEST_F(BankImportTest, TheLateFeeRuleAppliesAsOfEachLinesDate) {
    // P9 owes 500 with a fee of 25 from the 10th: none on the 5th, one on the 12th.
    const auto screen = open("late.csv", {{"05/03/2026", "P9", "", "250"}, {"12/03/2026", "P9", "", "250"}});
    // On the 5th no fee is due, so the line carries only its receipt: 500-250=250.00.
    EXPECT_EQ(screen->lines()[0].entries.size(), 1u);
    EXPECT_EQ(screen->lines()[0].balanceAfter, "250.00");
    // On the 12th the fee comes first, then the receipt: 250+25-250=25.00 across two entries.
    ASSERT_EQ(screen->lines()[1].entries.size(), 2u);
    EXPECT_EQ(screen->lines()[1].balanceAfter, "25.00");
    const qv::BankEntered entered = screen->enter();
    EXPECT_EQ(entered.lateFees, 1);
    const auto r = receipts();
    ASSERT_EQ(r.size(), 3u);
    // The fee is posted before its receipt and carries the line's own date.
    EXPECT_EQ(r[1].Description.trimmed(), qv::receipttext::LateFee);
    EXPECT_EQ(r[1].Charge, 25.0f);
    EXPECT_EQ(r[1].EntryDate.trimmed(), "12/03/2026");
    EXPECT_EQ(r[2].Receipt, 250.0f);
}

TEST_F(BankImportTest, ThePropertyBoxChangesOrClearsAMatch) {
    const auto screen =
        open("march.csv", {{"03/03/2026", "", "transfer", "300"}, {"03/03/2026", "P1", "", "500"}});
    // An unknown code is refused, and the returned text names it.
    EXPECT_EQ(screen->choose(0, "nowhere"), qv::banktext::NoSuchProperty.arg("nowhere"));
    // Lower-case "p4" is accepted and stored as P4 with rule Chosen, which ticks the line.
    EXPECT_EQ(screen->choose(0, "p4"), QString());
    EXPECT_EQ(screen->lines()[0].rule, MatchRule::Chosen);
    EXPECT_EQ(screen->lines()[0].property, "P4");
    EXPECT_TRUE(screen->lines()[0].ticked);
    // An empty choice clears the P1 match and unticks the line, so only P4 is entered.
    EXPECT_EQ(screen->choose(1, ""), QString());
    EXPECT_FALSE(screen->lines()[1].ticked);
    EXPECT_EQ(screen->enter().receipts, 1);
    ASSERT_EQ(receipts().size(), 1u);
    EXPECT_EQ(receipts()[0].PropertyCode.trimmed(), "P4");
}

TEST_F(BankImportTest, APendingBatchCountsOnlyWhenTheLedgerHoldsItsEntries) {
    const QByteArray ledger = co.folder().read("MyBus/History.dat");
    // Offset of the ledger's final record, whose bytes are hashed as the first pending batch's
    // contents.
    const qint64 last = ledger.size() - HistoryRecord::Length;
    const QByteArray hash = QCryptographicHash::hash(ledger.mid(last), QCryptographicHash::Sha1).toHex();
    const QByteArray seen = qv::BankLinesFile::hashOf("seen");
    const QByteArray landed = qv::BankLinesFile::hashOf("landed");
    const QByteArray lost = qv::BankLinesFile::hashOf("lost");
    // The note holds bare identity hashes (already entered), plus pending batches written as
    // start, end and SHA-1 of the bytes in between, each followed by "+" lines naming that batch's
    // identities. The first batch spans the final record and its hash matches. The second batch
    // runs one record past the end of the file.
    co.folder().write(
        "MyBus/BankLines.lst",
        seen + "\r\npending " + QByteArray::number(last) + ' ' + QByteArray::number(ledger.size()) + ' ' +
            hash + "\r\n+" + landed + "\r\npending " + QByteArray::number(ledger.size()) + ' ' +
            QByteArray::number(ledger.size() + HistoryRecord::Length) + ' ' + hash + "\r\n+" + lost + "\r\n");
    const auto entered = qv::BankLinesFile(co.company()).entered();
    ASSERT_TRUE(entered);
    // Only the bare line and the batch whose bytes the ledger holds count. "lost" does not.
    EXPECT_EQ(*entered, (QSet<QByteArray>{seen, landed}));
}

// An import killed in its ledger write left its note: P1's line whole, P9's
// late fee in without its receipt, P12's line not begun. The P9 line counts
// as entered only once finished; opening any statement finishes it, says so,
// and leaves P12's line to be entered.
TEST_F(BankImportTest, OpeningAStatementFinishesALineAnImportLeftCutThrough) {
    // Ledger size before the cut batch, where its entries begin.
    const qint64 before = co.folder().read("MyBus/History.dat").size();
    // Records are encoded whole, so record sizes add up to offsets. The sixth argument is the
    // receipt amount.
    const QByteArray p1 = TestCompany::entry("P1", "03/03/2026", "Receipt", 0, 0, 500).encode();
    const QByteArray p9 = TestCompany::entry("P9", "12/03/2026", "Late Fee", 25).encode() +
                          TestCompany::entry("P9", "12/03/2026", "Receipt", 0, 0, 250).encode();
    const QByteArray p12 = TestCompany::entry("P12", "04/03/2026", "Receipt", 0, 0, 750).encode();
    const QByteArray all = p1 + p9 + p12;
    // A batch note line: "+", the identity hash, the offset of its entries in the ledger, and
    // those entries in base64.
    auto noted = [](const char* identity, qint64 offset, const QByteArray& entries) {
        return "+" + qv::BankLinesFile::hashOf(identity) + ' ' + QByteArray::number(offset) + ' ' +
               entries.toBase64() + "\r\n";
    };
    // One pending batch covering all three lines, with each line's entries at consecutive offsets.
    co.folder().write("MyBus/BankLines.lst",
                      "pending " + QByteArray::number(before) + ' ' +
                          QByteArray::number(before + all.size()) + ' ' +
                          QCryptographicHash::hash(all, QCryptographicHash::Sha1).toHex() + "\r\n" +
                          noted("p1", before, p1) + noted("p9", before + p1.size(), p9) +
                          noted("p12", before + p1.size() + p9.size(), p12));
    // The ledger gets P1's record and P9's fee but not P9's receipt, as though the write stopped
    // mid-line.
    co.folder().write("MyBus/History.dat",
                      co.folder().read("MyBus/History.dat") + all.left(p1.size() + HistoryRecord::Length));

    const qv::BankLinesFile file(co.company());
    // Before finishing, only p1 counts, because p1 is the only line whose bytes are whole at its
    // offset.
    EXPECT_EQ(*file.entered(), QSet<QByteArray>{qv::BankLinesFile::hashOf("p1")});
    // Opening any statement writes P9's receipt from the note, shows Finished with a count of 1,
    // and drops the pending batch. P12's line, never begun, is not written.
    const auto screen = open("other.csv", {{"05/03/2026", "P3", "", "420"}});
    EXPECT_EQ(dialogs.texts(), QStringList{qv::banktext::Finished.arg(1)});
    EXPECT_EQ(co.folder().read("MyBus/History.dat").mid(before), p1 + p9) << "P9's receipt joins its fee";
    EXPECT_EQ(*file.entered(),
              (QSet<QByteArray>{qv::BankLinesFile::hashOf("p1"), qv::BankLinesFile::hashOf("p9")}));
    EXPECT_FALSE(co.folder().read("MyBus/BankLines.lst").contains("pending"));
    // The P3 line from other.csv posts as usual once recovery is done.
    EXPECT_EQ(screen->enter().receipts, 1);
    EXPECT_EQ(receipts().size(), 4u) << "P1's, P9's fee and receipt, P3's; P12's is entered by its statement";
}

TEST_F(BankImportTest, AFileThatCannotBeReadIsShownAndNothingIsKept) {
    co.folder().write("bad.csv", "Date,Reference,Details,Amount\n03/03/2026,P1,,500\n31/02/2026,P12,,750\n");
    BankImport screen(co.globals(), dialogs);
    // No format is passed. A date error anywhere refuses the whole file, so the valid first line
    // is not kept either.
    EXPECT_FALSE(screen.open(co.folder().file("bad.csv"), std::nullopt, "Bank"));
    EXPECT_TRUE(screen.lines().empty());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts().first().startsWith("Line 3: the date \"31/02/2026\" is no date"))
        << dialogs.texts().first().toStdString();
    EXPECT_TRUE(receipts().empty());
}

} // namespace
