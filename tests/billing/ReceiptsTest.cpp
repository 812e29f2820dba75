/*
 * Tests the receipts screen and the ledger balance functions against a scratch company built by
 * TestCompany, with ScriptedDialogs recording each message in place of a user. The fixture seeds
 * two tenants and fixes today at 12 March 2026. Each test then sets properties and ledger entries,
 * opens a ReceiptsScreen through open(), drives it with setters and chooseProperty, calls enter()
 * or exit(), and checks the outcome, the form, the records read back and the raw file bytes.
 * Late-fee tests build properties with dayRule or daysRule. Printing tests pass a Printer whose
 * chooser hands out a RecordingPage or cancels. Balances are compared as formatted text, so
 * padding and rounding are tested along with the sums.
 */
#include "billing/Receipts.h"

#include "store/Access.h"
#include "store/RecordingPage.h"
#include "store/SettingsFile.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <limits>
#include <memory>

namespace {

using qv::HistoryRecord;
using qv::PropertyRecord;
using qv::ReceiptsScreen;
using qv::test::ScriptedDialogs;
using qv::test::TestCompany;
namespace text = qv::receipttext;

// Every entry is dated 01/03/2026 and described as Rent, and tax and receipt default to zero, so
// most cases give only a property code and a charge.
HistoryRecord entry(const QString& code, float charge, float tax = 0, float receipt = 0) {
    return TestCompany::entry(code, QStringLiteral("01/03/2026"), QStringLiteral("Rent"), charge, tax,
                              receipt);
}

// A property with the day-of-month late fee: `amount` when paid on or after `day`.
PropertyRecord dayRule(const QString& code, const QString& tenant, const QString& amount,
                       const QString& day = QStringLiteral("10th.")) {
    PropertyRecord p = TestCompany::property(code, code + QStringLiteral(" House"), tenant);
    // The flag starts at "no", so any "yes" a test sees afterwards was written by the screen.
    p.LateFeeEnabled = -1;
    p.LateFeeFlag = QStringLiteral("no");
    p.LateFeeAmount = amount;
    // The due day is text such as "10th." or "1st.", stored as it would be typed.
    p.LateFeeDay = day;
    return p;
}

// A property with the days late fee: `amount` for every `days` days late.
PropertyRecord daysRule(const QString& code, const QString& tenant, const QString& amount,
                        const QString& days) {
    PropertyRecord p = TestCompany::property(code, code + QStringLiteral(" House"), tenant);
    p.LateFeeEnabled = -1;
    p.LateFeeFlag = QStringLiteral("no");
    p.LateFeeAmount = amount;
    // Unlike dayRule, this sets LateFeeDays and leaves the due day alone; the step is text, and
    // "0" is used elsewhere to mean no step.
    p.LateFeeDays = days;
    return p;
}

class ReceiptsTest : public ::testing::Test {
protected:
    // T1 gets a second address line and T2 is a second tenant; properties and ledger are left to
    // each test.
    ReceiptsTest() {
        auto t = TestCompany::tenant(QStringLiteral("T1"), QStringLiteral("Margaret Jones"));
        t.MailAddress2 = QStringLiteral("Unit 4");
        co.setTenants({t, TestCompany::tenant(QStringLiteral("T2"), QStringLiteral("Chidi Okafor"))});
    }

    // A failed load is recorded as a non-fatal failure with its error text, and the screen is
    // still returned, so the test goes on and fails on the first check that depends on the loaded
    // form.
    std::unique_ptr<ReceiptsScreen> open() {
        auto screen = std::make_unique<ReceiptsScreen>(co.globals(), dialogs);
        const qv::Status s = screen->load();
        EXPECT_TRUE(s) << s.error().text().toStdString();
        return screen;
    }

    // Raw bytes let a test compare the files before and after an action, so any write is caught,
    // not only changes visible through the record fields.
    QByteArray ledgerBytes() { return co.folder().read(QStringLiteral("MyBus/History.dat")); }
    QByteArray landlordBytes() { return co.folder().read(QStringLiteral("MyBus/landlord.dat")); }

    // Today for every screen opened on this company; open() proposes it as the receipt date, and
    // day-of-month rules compare against it.
    TestCompany co{QDate(2026, 3, 12)};
    ScriptedDialogs dialogs;
};

// This is a plain TEST, so each case builds its own company and checks that propertyBalance and
// propertyBalances agree on P1. Example: a charge of 100 with tax 10, less a receipt of 25, gives
// "    85.00", right-aligned in nine characters. "P10" and " P1 " are other codes and do not
// count. A zero balance prints as ".00", with no leading 0.
TEST(ReceiptBalance, SumsChargeTaxLessReceiptInFileOrderToTheCent) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        const char* name;
        std::vector<HistoryRecord> entries;
        QString text;
    } cases[] = {
        {"no entries", {}, "      .00"},
        {"receipt after a taxed charge", {entry("P1", 100, 10), entry("P1", 0, 0, 25)}, "    85.00"},
        {"other properties do not count",
         {entry("P1", 100), entry("P10", 40), entry(" P1 ", 5)},
         "   105.00"},
        {"a credit", {entry("P1", 0, 0, 40)}, "   -40.00"},
        // Each amount is taken to the cent before it is added: 10.00 + 10.00, not 20.008.
        {"rounded step by step", {entry("P1", 10.004f), entry("P1", 10.004f)}, "    20.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TestCompany co;
        co.setLedger(c.entries);
        // The result must be checked before it is dereferenced; ASSERT_TRUE ends the case when the
        // read failed.
        const auto one = qv::propertyBalance(co.file("History.dat"), "P1");
        ASSERT_TRUE(one);
        EXPECT_EQ(qv::balanceText(*one), c.text);
        const auto all = qv::propertyBalances(co.file("History.dat"));
        ASSERT_TRUE(all);
        EXPECT_EQ(qv::balanceText(all->value("P1")), c.text);
    }
    // A damaged amount is never skipped: the balance is refused, naming the entry.
    TestCompany damaged;
    // Record 2 has a NaN tax and the P2 record a huge charge. The single-property call is refused
    // at the first damaged entry, the description gives the file, the record counted from 1, the
    // field and the value, and the all-properties call is refused too.
    damaged.setLedger({entry("P1", 100), entry("P1", 5, nan), entry("P2", 3e38f)});
    const auto one = qv::propertyBalance(damaged.file("History.dat"), "P1");
    ASSERT_FALSE(one);
    EXPECT_EQ(one.error().number, 13);
    EXPECT_TRUE(one.error().description.startsWith("History.dat record 2, field Tax: nan"))
        << one.error().text().toStdString();
    EXPECT_FALSE(qv::propertyBalances(damaged.file("History.dat")));

    TestCompany none;
    QFile::remove(none.file("History.dat"));
    // A missing ledger file gives a zero balance rather than an error; the dereference relies on
    // that.
    EXPECT_EQ(*qv::propertyBalance(none.file("History.dat"), "P1"), qv::Cents())
        << "a missing ledger owes nothing";
}

// Properties are listed ignoring case: b2, C3, A1 come back as A1, b2, C3, where a plain character
// order would put C3 before b2. The first property in that list is selected.
TEST_F(ReceiptsTest, OpeningShowsTheFirstPropertyAlphabeticallyWithItsBalanceProposed) {
    co.setProperties({TestCompany::property("b2", "B", "T2"), TestCompany::property("C3", "C", "T2"),
                      TestCompany::property("A1", "A", "T1")});
    // A1 owes 100 plus 10 tax, so the form shows "   110.00" as the balance and proposes "110.00"
    // as the amount.
    co.setLedger({entry("A1", 100, 10), entry("b2", 5)});
    auto landlord = co.landlord();
    // AlwaysPrintReceipts "yes" ticks print on opening, and PropertyWord replaces the word in the
    // select label.
    landlord.AlwaysPrintReceipts = "yes";
    landlord.PropertyWord = "Unit";
    co.setLandlord(landlord);

    auto screen = open();
    const qv::ReceiptsForm& f = screen->form();
    EXPECT_EQ(f.properties, QStringList({"A1", "b2", "C3"}));
    EXPECT_EQ(f.property, "A1");
    EXPECT_EQ(f.date, QDate(2026, 3, 12));
    EXPECT_EQ(f.selectLabel, "Select Unit");
    EXPECT_EQ(f.dateHeading, "Date");
    EXPECT_EQ(f.moneySymbol, "$");
    EXPECT_EQ(f.receivedFrom, "Margaret Jones");
    EXPECT_EQ(f.fromAddress1, "1 Test Street");
    EXPECT_EQ(f.accountBalance, "   110.00");
    EXPECT_EQ(f.amount, "110.00");
    EXPECT_TRUE(f.print);
    EXPECT_FALSE(f.lateFee.shown);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The settings file gains the receipts-per-page line at its end, once.
    const auto lines = qv::SettingsFile(co.programFolder()).lines();
    ASSERT_TRUE(lines);
    // Being last proves the line was added at the end; a count of one proves it was added once.
    EXPECT_EQ(lines->last(), "ReceiptsPerPage=1");
    EXPECT_EQ(lines->count("ReceiptsPerPage=1"), 1);

    // Choosing a property switches to its tenant and proposes that property's own balance, 5.00
    // for b2.
    screen->chooseProperty("b2");
    EXPECT_EQ(screen->form().receivedFrom, "Chidi Okafor");
    EXPECT_EQ(screen->form().amount, "5.00");

    // The new value is stored in the settings file: a freshly opened screen reads 2 back, the key
    // still appears once after two more opens, and the sheet queue takes two receipts per sheet.
    ASSERT_TRUE(screen->setReceiptsPerPage(2));
    EXPECT_EQ(open()->form().receiptsPerPage, 2);
    EXPECT_EQ(qv::SettingsFile(co.programFolder()).readKeyAll("ReceiptsPerPage=")->size(), 1);
    EXPECT_EQ(open()->sheets().receiptsPerSheet(), 2);
}

// mayOpen refuses with NoProperties while there are none. With a password active and receipts
// protected it refuses with kAccessDenied until level 1 is granted. The messages shown are checked
// in order.
TEST_F(ReceiptsTest, OpeningIsBarredOrRefusedWithoutProperties) {
    EXPECT_FALSE(ReceiptsScreen::mayOpen(co.globals(), dialogs));
    co.setProperties({TestCompany::property("P1", "A", "T1")});
    EXPECT_TRUE(ReceiptsScreen::mayOpen(co.globals(), dialogs));

    auto landlord = co.landlord();
    landlord.PasswordActive = -1;
    landlord.ProtectReceipts = -1;
    co.setLandlord(landlord);
    // The global password switch is set as well as the stored landlord fields before the denial is
    // checked.
    co.globals().gPasswordActive = true;
    EXPECT_FALSE(ReceiptsScreen::mayOpen(co.globals(), dialogs));
    co.globals().gLevel1Granted = true;
    EXPECT_TRUE(ReceiptsScreen::mayOpen(co.globals(), dialogs));
    EXPECT_EQ(dialogs.texts(), QStringList({text::NoProperties, qv::kAccessDenied}));
}

// Opening on P1 flags P1. Choosing P3 flags P3 as well, while P2, which has no rule, and P4, after
// the chosen property, keep "no".
TEST_F(ReceiptsTest, ShowingAPropertyFlagsTheLateFeesOfEveryPropertyUpToIt) {
    auto p1 = dayRule("P1", "T1", "5");
    auto p2 = TestCompany::property("P2", "B", "T1");
    p2.LateFeeFlag = "no";
    auto p3 = daysRule("P3", "T1", "5", "7");
    auto p4 = dayRule("P4", "T1", "5");
    co.setProperties({p1, p2, p3, p4});
    // Taken before opening, so the byte comparison below covers both the flagging on open and the
    // flagging on choosing P3.
    const QByteArray before = co.folder().read("MyBus/Property.dat");

    auto screen = open();
    // Reads the properties back through co on each call, so the flags are those stored in the
    // file, not the screen's copies.
    auto flags = [&] {
        QStringList f;
        for (const auto& p : co.properties())
            f << p.LateFeeFlag;
        return f;
    };
    EXPECT_EQ(flags(), QStringList({"yes", "no", "no", "no"}));
    screen->chooseProperty("P3");
    EXPECT_EQ(flags(), QStringList({"yes", "no", "yes", "no"}));

    // Only the three flag bytes of the two records changed.
    QByteArray after = co.folder().read("MyBus/Property.dat");
    // Copies back the three bytes at that offset in records 0 and 2 from the earlier copy; if any
    // other byte of the file had changed, the comparison below would fail.
    for (int record : {0, 2})
        after.replace(record * PropertyRecord::Length + 668, 3,
                      before.mid(record * PropertyRecord::Length + 668, 3));
    EXPECT_EQ(after, before);
}

// P1 has no entries, so it owes nothing: no amount is proposed, and no late fee is charged even
// though its 1st-of-month due day has passed by the 12th. P2 holds a credit of 40.
TEST_F(ReceiptsTest, ZeroAndCreditBalances) {
    co.setProperties({dayRule("P1", "T1", "10", "1st."), TestCompany::property("P2", "B", "T2")});
    co.setLedger({entry("P2", 0, 0, 40)});
    auto screen = open();
    // Paid up: nothing proposed, no late fee even past the due day.
    EXPECT_EQ(screen->form().amount, ".00");
    EXPECT_FALSE(screen->form().lateFee.shown);

    screen->chooseProperty("P2");
    EXPECT_EQ(screen->form().amount, "-40.00");
    // Paying out more than the credit is refused, and the message names the credit, 40.00.
    screen->setAmount("-50");
    EXPECT_FALSE(screen->enter().posted());
    EXPECT_EQ(dialogs.texts().last(), text::AmountBeyondCredit.arg("40.00"));

    screen->setAmount("-40.00");
    const auto out = screen->enter();
    ASSERT_TRUE(out.posted());
    ASSERT_EQ(out.entries.size(), 1u);
    // The receipt is stored as -40. The balance of 0 + 0 - 40 = -40 then becomes -40 - (-40) = 0,
    // shown as ".00".
    EXPECT_EQ(out.entries[0].Receipt, -40.0f);
    EXPECT_EQ(out.balance, ".00");
    EXPECT_EQ(screen->form().amount, ".00");
}

// The fee is charged from the due day itself. On the 9th the fee is "0", only the receipt is
// written and no label is shown. On the 10th and the 31st the fee is 10.00, two entries are
// written and PastDue is shown. Tax is offered only when a fee applies.
TEST_F(ReceiptsTest, DayOfMonthRuleChargesFromTheDueDay) {
    const struct {
        int day;
        QString fee;
        std::size_t entries;
        QString label;
    } cases[] = {{9, "0", 1, ""}, {10, "10.00", 2, text::PastDue}, {31, "10.00", 2, text::PastDue}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.day);
        // A local company shadows the fixture's, with today set to the case's day; it has no
        // fixture tenants, so T1 is set again below.
        TestCompany co(QDate(2026, 3, c.day));
        co.setProperties({dayRule("P1", "T1", "10", "10th.")});
        co.setTenants({TestCompany::tenant("T1", "Margaret Jones")});
        co.setLedger({entry("P1", 100)});
        ReceiptsScreen screen(co.globals(), dialogs);
        ASSERT_TRUE(screen.load());
        const qv::LateFeeFrame& f = screen.form().lateFee;
        EXPECT_TRUE(f.shown);
        EXPECT_EQ(f.rule, qv::LateFeeRule::DayOfMonth);
        EXPECT_FALSE(f.daysLateShown);
        EXPECT_EQ(f.fee, c.fee);
        EXPECT_EQ(f.daysLateLabel, c.label);
        EXPECT_EQ(f.taxShown, c.fee != "0");
        const auto out = screen.enter();
        EXPECT_EQ(out.entries.size(), c.entries);
        // The seeded rent entry plus the entries that enter() wrote.
        EXPECT_EQ(co.ledger().size(), 1 + c.entries);
        EXPECT_FALSE(screen.form().lateFee.shown) << "hidden once the receipt is entered";
    }
    // The date picker decides, not today.
    co.setProperties({dayRule("P1", "T1", "10", "10th.")});
    co.setLedger({entry("P1", 100)});
    auto screen = open();
    EXPECT_EQ(screen->form().lateFee.fee, "10.00");
    screen->setDate(QDate(2026, 4, 2));
    EXPECT_EQ(screen->form().lateFee.fee, "0");
}

// Posts on the due day with a 10% tax rate, so the fee of 10 shows as 11.00 and is posted as
// charge 10 and tax 1, followed by a receipt of 50. The balance then becomes 100 + 10 + 1 - 50 =
// 61.
TEST_F(ReceiptsTest, EntriesAreWrittenFieldByFieldWithOneAppend) {
    co.setProperties({dayRule("P1", "T1", "10", "10th.")});
    co.setLedger({entry("P1", 100)});
    const qint64 sizeBefore = ledgerBytes().size();
    auto screen = open();
    // Printing is switched off, so no sheet waits afterwards and the landlord record stores "no"
    // once the receipt is entered.
    ASSERT_TRUE(screen->setPrint(false));
    screen->setDate(QDate(2026, 3, 10));
    screen->setTaxRate("10");
    EXPECT_EQ(screen->form().lateFee.fee, "11.00");
    screen->setAmount("50");
    screen->setReference("  CHQ 1234 ");
    screen->setPaidTo("31/03/2026");
    const auto out = screen->enter();
    ASSERT_TRUE(out.posted());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    const auto ledger = co.ledger();
    ASSERT_EQ(ledger.size(), 3u);
    // The file grows by exactly two records, the fee and the receipt.
    EXPECT_EQ(ledgerBytes().size(), sizeBefore + 2 * HistoryRecord::Length);
    const HistoryRecord& fee = ledger[1];
    EXPECT_EQ(fee.PropertyCode, "P1");
    EXPECT_EQ(fee.TenantCode, "T1");
    EXPECT_EQ(fee.EntryDate, "10/03/2026");
    EXPECT_EQ(fee.Description, "Late Fee");
    EXPECT_EQ(fee.Charge, 10.0f);
    EXPECT_EQ(fee.Tax, 1.0f);
    EXPECT_EQ(fee.Receipt, 0.0f);
    EXPECT_EQ(fee.SpareAmount1, 0.0f);
    EXPECT_EQ(fee.SpareAmount2, 0.0f);
    // The reference is trimmed and written on both entries, while the paid-to date goes only on
    // the receipt, and SpareText is "0" on the fee and empty on the receipt.
    EXPECT_EQ(fee.Reference, "CHQ 1234");
    EXPECT_EQ(fee.PaidTo, "");
    EXPECT_EQ(fee.SpareText, "0");
    const HistoryRecord& receipt = ledger[2];
    EXPECT_EQ(receipt.PropertyCode, "P1");
    EXPECT_EQ(receipt.TenantCode, "T1");
    EXPECT_EQ(receipt.EntryDate, "10/03/2026");
    EXPECT_EQ(receipt.Description, "Receipt");
    EXPECT_EQ(receipt.Charge, 0.0f);
    EXPECT_EQ(receipt.Tax, 0.0f);
    EXPECT_EQ(receipt.Receipt, 50.0f);
    EXPECT_EQ(receipt.Reference, "CHQ 1234");
    EXPECT_EQ(receipt.PaidTo, "31/03/2026");
    EXPECT_EQ(receipt.SpareText, "");

    // The outcome's balance is unpadded, while the form pads it to nine characters. The new
    // balance is proposed as the next amount, the days-late and tax-rate fields are cleared, and
    // the ledger-update global is set.
    EXPECT_EQ(out.balance, "61.00");
    EXPECT_EQ(screen->form().accountBalance, "    61.00");
    EXPECT_EQ(screen->form().amount, "61.00");
    EXPECT_TRUE(screen->form().daysLate.isEmpty());
    EXPECT_TRUE(screen->form().taxRate.isEmpty());
    EXPECT_TRUE(co.globals().gUpdateLedger);
    EXPECT_EQ(co.landlord().PostReceiptsImmediately, "yes");
    EXPECT_EQ(co.landlord().AlwaysPrintReceipts, "no");
    EXPECT_EQ(screen->sheets().waiting(), 0) << "PrintChk unticked";
}

// The fee is the amount times the number of whole steps of days late. 29 days at a 30-day step
// gives 0, 30 gives one step (10.00), and 15 days at a 7-day step gives two steps (20.00). A 10%
// tax makes that 22.00 with 2 posted as tax, and 7.5% makes 21.50 with 1.5. Empty or zero days
// give no fee, so a tax rate alone adds nothing.
TEST_F(ReceiptsTest, DaysRuleChargesWholeStepsWithOptionalTax) {
    const struct {
        QString step, amount, days, tax, fee;
        float charge, taxPosted;
    } cases[] = {
        {"30", "10", "29", "", "0", 0, 0},
        {"30", "10", "30", "", "10.00", 10, 0},
        {"7", "10", "15", "", "20.00", 20, 0},
        {"7", "10", "15", "10", "22.00", 20, 2},
        {"7", "10", "15", "7.5", "21.50", 20, 1.5f},
        {"7", "10", "", "10", "0", 0, 0},
        {"7", "10", "0", "", "0", 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE((c.step + "/" + c.days + "/" + c.tax).toStdString());
        // Each case reuses the fixture company, replacing its property and ledger, and opens a
        // fresh screen on it.
        co.setProperties({daysRule("P1", "T1", c.amount, c.step)});
        co.setLedger({entry("P1", 100)});
        auto screen = open();
        EXPECT_TRUE(screen->form().lateFee.daysLateShown);
        EXPECT_EQ(screen->form().lateFee.daysLateLabel, text::DaysLate);
        screen->setTaxRate(c.tax);
        screen->setDaysLate(c.days);
        EXPECT_EQ(screen->form().lateFee.fee, c.fee);
        const auto out = screen->enter();
        ASSERT_TRUE(out.posted());
        // With no fee only the receipt is posted; otherwise the fee is the first entry, ahead of
        // the receipt.
        if (c.charge == 0) {
            EXPECT_EQ(out.entries.size(), 1u) << "no late-fee entry";
            continue;
        }
        ASSERT_EQ(out.entries.size(), 2u);
        EXPECT_EQ(out.entries[0].Charge, c.charge);
        EXPECT_EQ(out.entries[0].Tax, c.taxPosted);
    }
}

// A date in 1999 and a null date are both refused before anything is written; the two messages
// differ only in the error number shown. The ledger and landlord bytes stay the same, and the
// ledger-update global stays unset.
TEST_F(ReceiptsTest, DateBefore2000IsRefusedAndNothingIsWritten) {
    co.setProperties({dayRule("P1", "T1", "10")});
    co.setLedger({entry("P1", 100)});
    auto screen = open();
    const QByteArray ledger = ledgerBytes();
    const QByteArray landlord = landlordBytes();
    screen->setDate(QDate(1999, 12, 31));
    EXPECT_FALSE(screen->enter().posted());
    screen->setDate(QDate());
    EXPECT_FALSE(screen->enter().posted());
    EXPECT_EQ(dialogs.texts(), QStringList({"Error #  0. Possibly illegal Date format.",
                                            "Error #  13. Possibly illegal Date format."}));
    EXPECT_EQ(ledgerBytes(), ledger);
    EXPECT_EQ(landlordBytes(), landlord);
    EXPECT_FALSE(co.globals().gUpdateLedger);
}

// The balance is 110. Entering 50 proposes 60.00. Entering again without typing posts the proposed
// 60 and leaves ".00". The ledger then holds the charge and two receipts, and reading it back from
// the file gives a zero balance.
TEST_F(ReceiptsTest, TwoReceiptsInARowEachProposeTheBalanceLeft) {
    co.setProperties({TestCompany::property("P1", "A", "T1")});
    co.setLedger({entry("P1", 100, 10)});
    auto screen = open();
    screen->setAmount("50");
    ASSERT_TRUE(screen->enter().posted());
    EXPECT_EQ(screen->form().amount, "60.00");
    ASSERT_TRUE(screen->enter().posted());
    EXPECT_EQ(screen->form().amount, ".00");
    EXPECT_EQ(co.ledger().size(), 3u);
    EXPECT_EQ(qv::balanceText(*qv::propertyBalance(co.file("History.dat"), "P1")), "      .00");
}

TEST_F(ReceiptsTest, AnotherPropertyStartsWithoutTheLastPaymentsReferenceAndPaidTo) {
    co.setProperties({TestCompany::property("P1", "A", "T1"), TestCompany::property("P2", "B", "T2")});
    co.setLedger({entry("P1", 100, 10), entry("P2", 300)});
    auto screen = open();
    screen->setAmount("50");
    screen->setReference("CHQ 12");
    screen->setPaidTo("31/03/2026");
    ASSERT_TRUE(screen->enter().posted());

    // The same property again keeps what was typed.
    screen->chooseProperty(" P1 ");
    EXPECT_EQ(screen->form().reference, "CHQ 12");
    EXPECT_EQ(screen->form().paidTo, "31/03/2026");

    screen->setAmount("7");
    screen->setTaxRate("5");
    // Changing property clears the reference, the paid-to date and the tax rate, and replaces the
    // typed 7 with P2's own balance.
    screen->chooseProperty("P2");
    const qv::ReceiptsForm& f = screen->form();
    EXPECT_EQ(f.reference, "");
    EXPECT_EQ(f.paidTo, "");
    EXPECT_EQ(f.taxRate, "");
    EXPECT_EQ(f.amount, "300.00") << "proposed from P2's own balance";
    EXPECT_EQ(f.receivedFrom, "Chidi Okafor");

    ASSERT_TRUE(screen->enter().posted());
    const auto ledger = co.ledger();
    ASSERT_EQ(ledger.size(), 4u);
    // Fields are compared trimmed so that any padding in the stored fields does not matter.
    EXPECT_EQ(ledger[3].PropertyCode.trimmed(), "P2");
    EXPECT_EQ(ledger[3].Receipt, 300.0f);
    EXPECT_EQ(ledger[3].Reference.trimmed(), "");
    EXPECT_EQ(ledger[3].PaidTo.trimmed(), "");
}

// Every case must be refused with exactly one message, also returned as out.refusal, shown with Ok
// except the missing tenant, which offers OkCancelStop. The ledger and landlord bytes must not
// change. Limits seen here: 30 characters of reference is too many, "12.345" has too many
// decimals, and 100000 is too large. -5 is refused as negative because P1 owes 100 and holds no
// credit. 999999 days at a 7-day step makes the fee too large, and a step of "0" with days given
// is refused as missing days.
TEST_F(ReceiptsTest, BadInputIsRefusedWithNothingWritten) {
    const QString thirty(30, 'R');
    const struct {
        const char* name;
        PropertyRecord property;
        QString amount, reference, paidTo, days, tax;
        QString message;
        // Ok unless a case names other buttons; only the last case does.
        qv::Buttons buttons = qv::Buttons::Ok;
    } cases[] = {
        {"text amount", TestCompany::property("P1", "A", "T1"), "abc", "", "", "", "", text::AmountNotNumber},
        {"empty amount", TestCompany::property("P1", "A", "T1"), "", "", "", "", "", text::AmountNotNumber},
        {"amount with a symbol", TestCompany::property("P1", "A", "T1"), "$5", "", "", "", "",
         text::AmountNotNumber},
        {"three decimals", TestCompany::property("P1", "A", "T1"), "12.345", "", "", "", "",
         text::AmountDecimals},
        {"negative without credit", TestCompany::property("P1", "A", "T1"), "-5", "", "", "", "",
         text::AmountNegative},
        {"huge", TestCompany::property("P1", "A", "T1"), "100000", "", "", "", "", text::AmountTooLarge},
        {"30-character reference", TestCompany::property("P1", "A", "T1"), "5", thirty, "", "", "",
         text::ReferenceTooLong},
        {"long paid-to", TestCompany::property("P1", "A", "T1"), "5", "", "2026-03-31 am", "", "",
         text::PaidToTooLong},
        {"unstorable reference", TestCompany::property("P1", "A", "T1"), "5", QString::fromUtf8("\u65e5"), "",
         "", "", text::NotStorable.arg("Reference", QString::fromUtf8("\u65e5"))},
        {"text days", daysRule("P1", "T1", "10", "7"), "5", "", "", "x", "", text::DaysLateInvalid},
        {"negative days", daysRule("P1", "T1", "10", "7"), "5", "", "", "-3", "", text::DaysLateInvalid},
        {"text tax", daysRule("P1", "T1", "10", "7"), "5", "", "", "15", "ten", text::TaxRateInvalid},
        {"negative tax", dayRule("P1", "T1", "10", "1st."), "5", "", "", "", "-10", text::TaxRateInvalid},
        {"huge fee", daysRule("P1", "T1", "10", "7"), "5", "", "", "999999", "", text::LateFeeTooLarge},
        {"days rule without days", daysRule("P1", "T1", "10", "0"), "5", "", "", "15", "",
         text::LateFeeDaysMissing},
        {"no tenant", TestCompany::property("P1", "A", "NOBODY"), "5", "", "", "", "", text::TenantNotListed,
         qv::Buttons::OkCancelStop},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh recorder per case, shadowing the fixture's, so the count of messages shown
        // covers this case alone.
        ScriptedDialogs dialogs;
        co.setProperties({c.property});
        co.setLedger({entry("P1", 100)});
        const QByteArray ledger = ledgerBytes();
        const QByteArray landlord = landlordBytes();
        // A new screen per case, so the amounts and fields typed for one case do not carry into
        // the next.
        ReceiptsScreen screen(co.globals(), dialogs);
        ASSERT_TRUE(screen.load());
        screen.setAmount(c.amount);
        screen.setReference(c.reference);
        screen.setPaidTo(c.paidTo);
        screen.setDaysLate(c.days);
        screen.setTaxRate(c.tax);
        const auto out = screen.enter();
        EXPECT_FALSE(out.posted());
        EXPECT_EQ(out.refusal, c.message);
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, c.message);
        EXPECT_EQ(dialogs.shown()[0].buttons, c.buttons);
        EXPECT_EQ(ledgerBytes(), ledger);
        EXPECT_EQ(landlordBytes(), landlord);
    }
}

TEST_F(ReceiptsTest, AFailedAppendWritesNeitherEntryAndIsReported) {
    co.setProperties({dayRule("P1", "T1", "10", "1st.")});
    co.setLedger({entry("P1", 100)});
    auto screen = open();
    ASSERT_TRUE(screen->setPrint(true));
    // The ledger cannot be opened for writing any more.
    ASSERT_TRUE(QFile::remove(co.file("History.dat")));
    ASSERT_TRUE(QDir().mkdir(co.file("History.dat")));
    const auto out = screen->enter();
    EXPECT_FALSE(out.posted());
    ASSERT_TRUE(out.error.has_value());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].startsWith("The receipt could not be posted to the Ledger: "));
    // Printing was ticked, yet no sheet waits, the ledger-update global stays unset, and the
    // failure is logged under the handler's name.
    EXPECT_EQ(screen->sheets().waiting(), 0) << "an unposted receipt is not printed";
    EXPECT_FALSE(co.globals().gUpdateLedger);
    EXPECT_TRUE(co.folder().read("QV.log").contains("ReceiptsFrm_cmdProcess_Click"));
}

// The default company starts with printing unticked. Ticking stores "yes" at once. Unticking
// stores nothing until a receipt is entered, which then stores "no".
TEST_F(ReceiptsTest, PrintChkIsStoredInTheCompanyRecord) {
    co.setProperties({TestCompany::property("P1", "A", "T1")});
    auto screen = open();
    EXPECT_FALSE(screen->form().print);
    ASSERT_TRUE(screen->setPrint(true));
    EXPECT_EQ(co.landlord().AlwaysPrintReceipts, "yes");
    ASSERT_TRUE(screen->setPrint(false));
    EXPECT_EQ(co.landlord().AlwaysPrintReceipts, "yes") << "unticking alone stores nothing";
    ASSERT_TRUE(screen->enter().posted());
    EXPECT_EQ(co.landlord().AlwaysPrintReceipts, "no");
}

// Hands out a recording page, or cancels when told to.
struct Printer {
    // Every page handed out is this one recording page, so all printed documents collect in it.
    qv::RecordingPage page;
    int asked = 0;
    bool cancel = false;
    // The returned function captures this, so the Printer must outlive every use of the chooser.
    // Each call counts as a request, and nullptr stands for a cancelled dialog.
    qv::ReceiptSheetQueue::PageChooser chooser() {
        return [this]() -> qv::Page* {
            ++asked;
            return cancel ? nullptr : &page;
        };
    }
    // The amounts printed in document `doc`, in order.
    QStringList amounts(int doc) const {
        // Keeps only the Arial runs of the given document; these tests number documents from 1.
        QStringList out;
        for (const auto& run : page.textRuns())
            if (run.document == doc && run.font.name == "Arial")
                out << run.text;
        return out;
    }
};

// With two per sheet, the first receipt waits and the printer is not asked. The second fills a
// sheet and the printer is asked, but a cancel keeps both waiting and writes a log line. The third
// receipt prints the waiting pair, 11 and 22, and waits alone. On exit it is printed as a sheet of
// its own.
TEST_F(ReceiptsTest, TwoPerSheetPairsReceiptsKeepsThemOnCancelAndFlushesAtExit) {
    co.setProperties({TestCompany::property("P1", "A", "T1")});
    co.setLedger({entry("P1", 500)});
    auto screen = open();
    ASSERT_TRUE(screen->setPrint(true));
    ASSERT_TRUE(screen->setReceiptsPerPage(2));
    Printer printer;
    // The ASSERT inside the lambda ends only the lambda when it fails; the test goes on to its
    // later checks.
    auto enter = [&](const QString& amount) {
        screen->setAmount(amount);
        ASSERT_TRUE(screen->enter(printer.chooser()).posted());
    };

    enter("11");
    EXPECT_EQ(printer.asked, 0) << "the first receipt waits for its pair";
    printer.cancel = true;
    enter("22");
    EXPECT_EQ(printer.asked, 1);
    EXPECT_EQ(screen->sheets().waiting(), 2) << "a cancelled dialog keeps both";
    EXPECT_TRUE(co.folder().read("QV.log").contains("32755"));

    printer.cancel = false;
    enter("33");
    EXPECT_EQ(printer.page.endDocCount(), 1);
    EXPECT_EQ(printer.amounts(1), QStringList({"11", "22"}));
    EXPECT_EQ(screen->sheets().waiting(), 1);

    const auto closing = screen->exit(printer.chooser());
    EXPECT_TRUE(closing.status);
    EXPECT_EQ(closing.sheetsPrinted, 1);
    EXPECT_EQ(printer.page.endDocCount(), 2);
    EXPECT_EQ(printer.amounts(2), QStringList({"33"})) << "the lone receipt in the top box";
    EXPECT_EQ(screen->sheets().waiting(), 0);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// With one per sheet, each receipt prints as it is entered. The printed balance 489.00 is 500 -
// 11, taken after posting. The second receipt's print is cancelled, and because exit's chooser
// still cancels, exit announces one receipt not printed.
TEST_F(ReceiptsTest, OnePerSheetPrintsEachReceiptAndAnnouncesWhatExitCouldNotPrint) {
    co.setProperties({TestCompany::property("P1", "A", "T1")});
    co.setLedger({entry("P1", 500)});
    auto screen = open();
    ASSERT_TRUE(screen->setPrint(true));
    Printer printer;
    screen->setAmount("11");
    const auto out = screen->enter(printer.chooser());
    EXPECT_EQ(out.printing.sheetsPrinted, 1);
    EXPECT_EQ(printer.amounts(1), QStringList({"11"}));
    ASSERT_NE(printer.page.find("489.00"), nullptr) << "the balance after posting";

    printer.cancel = true;
    screen->setAmount("22");
    EXPECT_TRUE(screen->enter(printer.chooser()).printing.cancelled);
    (void)screen->exit(printer.chooser());
    EXPECT_EQ(dialogs.texts(), QStringList({qv::receiptprinttext::NotPrinted.arg(1)}));
}

} // namespace
