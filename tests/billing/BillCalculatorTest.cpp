/*
 * Checks how the bill calculator turns a property record, its tenant, the landlord settings and
 * the ledger history into the text fields of a printed bill. Each test loads a TestCompany with
 * property, tenant and ledger records, then reads the bill back through billForProperty and
 * compares fields as strings. The worked numbers show the rounding and blanking rules, the charge
 * and ledger arithmetic behind the totals, and the amount due. The tests also cover the marker
 * that splits old ledger history from activity since the last bill, the late-fee line, and what
 * the applyCharges flag does to the totals.
 */
#include "billing/BillCalculator.h"
#include "ledger/LedgerRules.h"

#include "billing/BillingFixtures.h"

#include "store/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace qv {
namespace {

using test::TestCompany;

// Fixture that owns one TestCompany; each test fills in only the records it needs before asking
// for a bill.
class BillCalculatorTest : public ::testing::Test {
protected:
    // Bills property `code` for the "May  2026" period, using 15 April 2026 as the bill date; the
    // period text keeps its two spaces and comes back unchanged in billingPeriod.
    Bill billOf(const QString& code = QStringLiteral("P1")) {
        auto bill = billForProperty(tc.company(), code, QStringLiteral("May  2026"), QDate(2026, 4, 15));
        EXPECT_TRUE(bill.ok());
        EXPECT_TRUE(bill.ok() && bill->has_value());
        // A failed read or an unknown property yields a default Bill, so the test goes on and
        // reports field mismatches instead of crashing on an empty result.
        return bill.ok() && bill->has_value() ? **bill : Bill{};
    }
    // The bill of a property with one charge in slot 1 and the given ledger.
    Bill oneCharge(float amount, float rate, const std::vector<HistoryRecord>& ledger = {}) {
        // Replaces the whole property list, so each call in a loop starts again from record 1 with
        // nothing left over from the previous case.
        tc.setProperties(
            {test::withCharge(TestCompany::property("P1", "Unit", "T1"), 1, "Rent", amount, rate)});
        tc.setLedger(ledger);
        return billOf();
    }

    TestCompany tc;
};

// Runs the shared example property and ledger through every field of the bill so that a change to
// any rounding or layout rule shows up here.
TEST_F(BillCalculatorTest, WorkedExampleFieldByField) {
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
    tc.setProperties({test::examplePropertyRecord()});
    tc.setLedger(test::exampleLedger());
    const Bill b = billOf();

    const struct {
        const char* description;
        const char* amount;
        const char* tax;
        const char* total;
    } lines[7] = {
        {"Rent", "500.00", "50.00", "550.00"},
        {"Water", "12.35", ".00", "12.35"},
        {"", "", "", ""},
        {"Repairs", "40.00", "4.00", "44.00"},
        {"", "", "", ""},
        {"", "", "", ""},
        {"", "", "", ""},
    };
    for (int n = 1; n <= 7; ++n) {
        const auto& want = lines[n - 1];
        EXPECT_EQ(b.line(n).description, QString::fromLatin1(want.description)) << n;
        EXPECT_EQ(b.line(n).amount, QString::fromLatin1(want.amount)) << n;
        EXPECT_EQ(b.line(n).tax, QString::fromLatin1(want.tax)) << n;
        EXPECT_EQ(b.line(n).total, QString::fromLatin1(want.total)) << n;
        // The money symbol goes with a line only when its amount text is shown, and the total's
        // symbol only when its total is shown.
        EXPECT_EQ(b.line(n).amountSymbol, *want.amount != '\0') << n;
        EXPECT_EQ(b.line(n).totalSymbol, *want.total != '\0') << n;
    }
    // 50.00 tax on Rent plus 4.00 on Repairs; Water carries ".00", so whole units print without a
    // leading zero.
    EXPECT_EQ(b.taxTotal, "54.00");
    EXPECT_EQ(b.appliedTax, "54.00");
    // 500.00 + 12.35 + 40.00 = 552.35, the sum of the shown amounts before tax.
    EXPECT_EQ(b.grossTotal, "552.35");
    EXPECT_EQ(b.appliedCharges, "552.35");
    // Net is gross plus tax: 552.35 + 54.00 = 606.35.
    EXPECT_EQ(b.netTotal, "606.35");
    EXPECT_EQ(b.previousBalance, "100.00");
    EXPECT_EQ(b.sincePaid, "80.00");
    // 606.35 + 100.00 previous balance - 80.00 paid since = 626.35.
    EXPECT_EQ(b.amountDue, "626.35");
    EXPECT_EQ(b.tenantName, "Jo Tenant");
    // With no zip code the suburb still carries its three-space gap after the name.
    EXPECT_EQ(b.tenantSuburb, "Testville   ");
    EXPECT_EQ(b.propertyCode, "P1");
    EXPECT_EQ(b.billingPeriod, "May  2026");
    EXPECT_EQ(b.propertyCodeCaption, "Property Code ");
    EXPECT_EQ(b.propertyAddressCaption, "Property Address ");
    EXPECT_EQ(b.taxHeading, "Tax");
    EXPECT_EQ(b.moneySymbol, "$");
    // An unset due date is twenty spaces, not an empty string.
    EXPECT_EQ(b.dueBy, QString(20, QLatin1Char(' ')));
    EXPECT_EQ(b.tenantRecord, 1);
    EXPECT_EQ(b.propertyRecord, 1);
}

TEST_F(BillCalculatorTest, ChargeLinesShowRoundedTextsAndBlankWhatIsZero) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Each row gives one charge in slot 1 and the texts it must show; an empty string means the
    // field stays blank, and `gross` is the bill's grossTotal.
    const struct {
        float amount;
        float rate;
        const char* shown;
        const char* tax;
        const char* total;
        const char* gross; // grossTotal: sums the shown amount
    } cases[] = {
        {0.004f, 10, "", "", "", ".00"},                  // no charge at all
        {12.345f, 10, "12.35", "1.24", "13.59", "12.35"}, // tax worked from 12.35
        {2.675f, 0, "2.68", ".00", "2.68", "2.68"},       // the single's text form rounds up
        {10, -100, "10.00", "", "", "10.00"},             // amount plus tax 0: no tax, no total
        {-10, 0, "-10.00", ".00", "-10.00", "-10.00"},    // a credit
        {0.5f, 0, ".50", ".00", ".50", ".50"},
        {nan, 10, "", "", "", ".00"}, // a damaged amount counts as none
    };
    for (const auto& c : cases) {
        // oneCharge resets the property and empties the ledger, so the only charge on the bill is
        // this one.
        const Bill b = oneCharge(c.amount, c.rate);
        const BillLine& l = b.line(1);
        EXPECT_EQ(l.amount, QString::fromLatin1(c.shown)) << c.amount;
        EXPECT_EQ(l.tax, QString::fromLatin1(c.tax)) << c.amount;
        EXPECT_EQ(l.total, QString::fromLatin1(c.total)) << c.amount;
        // When the amount is blank the whole line is blank, the description included.
        EXPECT_EQ(l.description, *c.shown ? QStringLiteral("Rent") : QString()) << c.amount;
        EXPECT_EQ(l.amountSymbol, *c.shown != '\0') << c.amount;
        EXPECT_EQ(l.totalSymbol, *c.total != '\0') << c.amount;
        // grossTotal adds the rounded text that is shown: 12.345 counts as 12.35, and a blank line
        // adds nothing, which leaves ".00".
        EXPECT_EQ(b.grossTotal, QString::fromLatin1(c.gross)) << c.amount;
    }
}

// With no bill marker in the ledger, every record goes into the previous balance and none counts
// as since the last bill.
TEST_F(BillCalculatorTest, WithoutMarkerTheWholeLedgerIsThePreviousBalance) {
    const QString d = QStringLiteral("01/03/2026");
    // The late fee is the last record of the file and still not line 7.
    const Bill b = oneCharge(100, 0,
                             {TestCompany::entry("P1", d, "Rent", 100, 10),
                              TestCompany::entry("P1", d, "Receipt", 0, 0, 25),
                              TestCompany::entry("P1", d, "Late Fee", 5, 0.5f)});
    // 100 + 10 tax - 25 receipt + 5 + 0.50 tax = 90.50.
    EXPECT_EQ(b.previousBalance, "90.50");
    EXPECT_EQ(b.sincePaid, ".00");
    EXPECT_EQ(b.line(7), BillLine{});
    // 100.00 for this bill's charge + 90.50 balance = 190.50.
    EXPECT_EQ(b.amountDue, "190.50");
}

TEST_F(BillCalculatorTest, LaterLateFeeIsLineSevenAndNeitherCountsAsPaid) {
    const QString d = QStringLiteral("01/03/2026");
    const Bill b = oneCharge(
        100, 10,
        {TestCompany::entry("P1", d, "Rent", 50), TestCompany::entry("P1", d, HistoryRecord::BillMarker),
         TestCompany::entry("P1", d, "Late Fee", 5, 0.5f), TestCompany::entry("P1", d, "Receipt", 0, 0, 20),
         TestCompany::entry("P2", d, "Receipt", 0, 0, 999), // another property
         TestCompany::entry("P1", d, "  Late Fee  ", 7, 0.7f)});
    // The description is trimmed, and the later of the two late fees wins; the 5.00 fee does not
    // count anywhere.
    EXPECT_EQ(b.line(7).description, "Late Fee");
    EXPECT_EQ(b.line(7).amount, "7.00");
    EXPECT_EQ(b.line(7).tax, ".70");
    EXPECT_EQ(b.line(7).total, "7.70");
    EXPECT_EQ(b.sincePaid, "20.00");
    // Only the Rent of 50 before the marker is carried forward.
    EXPECT_EQ(b.previousBalance, "50.00");
    // 100 in slot 1 plus the 7.00 late fee; tax is 10.00 + .70 = 10.70.
    EXPECT_EQ(b.appliedCharges, "107.00");
    EXPECT_EQ(b.appliedTax, "10.70");
    EXPECT_EQ(b.netTotal, "117.70");
    EXPECT_EQ(b.amountDue, "147.70"); // 107.00 + 10.70 + 50.00 - 20.00
}

// Each ledger value is rounded to cents before it is added, so three fees of .333 give .33 + .33 +
// .33 = .99 rather than 1.00.
TEST_F(BillCalculatorTest, PreviousBalanceRoundsEveryValueAndEveryStep) {
    const QString d = QStringLiteral("01/03/2026");
    const Bill b = oneCharge(
        0, 0,
        {TestCompany::entry("P1", d, "Fee", 0.333f), TestCompany::entry("P1", d, "Fee", 0.333f),
         TestCompany::entry("P1", d, "Fee", 0.333f), TestCompany::entry("P1", d, HistoryRecord::BillMarker)});
    EXPECT_EQ(b.previousBalance, ".99");
}

// Turning off applyCharges leaves only the carried balance to pay, and turning it back on restores
// the full amount.
TEST_F(BillCalculatorTest, UntickedCheck1LeavesOnlyTheBalance) {
    const QString d = QStringLiteral("01/03/2026");
    tc.setProperties({test::examplePropertyRecord()});
    tc.setLedger(
        {TestCompany::entry("P1", d, "Rent", 100), TestCompany::entry("P1", d, HistoryRecord::BillMarker),
         TestCompany::entry("P1", d, "Late Fee", 5, 0.5f), TestCompany::entry("P1", d, "Receipt", 0, 0, 80)});
    Bill b = billOf();
    EXPECT_EQ(b.amountDue, "631.85"); // 557.35 + 54.50 + 100 - 80

    b.applyCharges = false;
    CalculateTotals(b);
    // The applied fields become a bare "0", not a money text.
    EXPECT_EQ(b.appliedCharges, "0");
    EXPECT_EQ(b.appliedTax, "0");
    EXPECT_EQ(b.netTotal, "0");
    // 100.00 previous balance - 80.00 paid = 20.00.
    EXPECT_EQ(b.amountDue, "20.00");
    EXPECT_EQ(b.grossTotal, "557.35"); // the table keeps its totals
    b.applyCharges = true;
    CalculateTotals(b);
    EXPECT_EQ(b.amountDue, "631.85");

    // Unticked from the start, the table totals are those of lines 1-6.
    auto settings = readBillSettings(tc.company(), {}, QDate(2026, 4, 15));
    ASSERT_TRUE(settings.ok());
    const PropertyLedger part = LedgerSummary::read(tc.file("History.dat"))->of("P1");
    // Builds the bill straight from settings, the property record and this property's slice of the
    // ledger, with applyCharges false from the start.
    const Bill fresh = calculateBill(*settings, test::examplePropertyRecord(), 1, nullptr, 0, &part, false);
    EXPECT_EQ(fresh.grossTotal, "552.35");
    EXPECT_EQ(fresh.taxTotal, "54.00");
    EXPECT_EQ(fresh.amountDue, "20.00");
}

// Without any ledger records the balance fields are blank rather than ".00", and the amount due is
// just 100 + 10 tax.
TEST_F(BillCalculatorTest, EmptyLedgerLeavesBalanceFieldsBlank) {
    const Bill b = oneCharge(100, 10);
    EXPECT_EQ(b.previousBalance, "");
    EXPECT_EQ(b.sincePaid, "");
    EXPECT_EQ(b.amountDue, "110.00");
}

// Landlord wording and flags feed the captions, the tax flag and the logo note; tenant lookup is
// by code and uses 1-based record numbers.
TEST_F(BillCalculatorTest, TenantFieldsAndCaptions) {
    LandlordRecord landlord = tc.landlord();
    landlord.PropertyWord = QStringLiteral("Unit");
    landlord.TaxApplicable = 0;
    landlord.ShowLogo = -1;
    tc.setLandlord(landlord);
    TenantRecord t = TestCompany::tenant("T1", "Jo Tenant");
    t.MailAddress3 = QStringLiteral("  Testville ");
    t.ZipCode = QStringLiteral(" 4000");
    // A blank tenant code matches no tenant, not even a blank tenant record.
    tc.setTenants({TestCompany::tenant("", "Nobody"), t});
    tc.setProperties({TestCompany::property("P1", "Unit 1", "T1", 100),
                      TestCompany::property("P2", "Unit 2", "", 100),
                      TestCompany::property("P3", "Unit 3", "ZZ", 100)});
    const Bill b = billOf("P1");
    // Suburb and zip are each trimmed and joined with three spaces.
    EXPECT_EQ(b.tenantSuburb, "Testville   4000");
    // T1 is the second tenant record because the blank-coded record comes first.
    EXPECT_EQ(b.tenantRecord, 2);
    // The landlord's PropertyWord replaces "Property" in both captions, which then carry no
    // trailing space.
    EXPECT_EQ(b.propertyCodeCaption, "Unit Code");
    EXPECT_EQ(b.propertyAddressCaption, "Unit Name");
    EXPECT_FALSE(b.taxApplicable);
    EXPECT_EQ(b.logoNote, Bill::LogoNote);
    for (const char* code : {"P2", "P3"}) {
        const Bill none = billOf(QString::fromLatin1(code));
        EXPECT_FALSE(none.tenantFound()) << code;
        EXPECT_EQ(none.tenantName, "") << code;
        EXPECT_EQ(none.tenantSuburb, "") << code;
        // A bill with no tenant still totals its charges.
        EXPECT_EQ(none.amountDue, "100.00") << code;
    }
    auto missing = billForProperty(tc.company(), "P9", {}, QDate(2026, 4, 15));
    ASSERT_TRUE(missing.ok());
    // An unknown property code is not an error: the result is ok and holds no bill.
    EXPECT_FALSE(missing->has_value());
}

} // namespace
} // namespace qv
