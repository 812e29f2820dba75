/*
 * Checks how a worked-out bill is posted: each charge shown on the bill becomes a ledger entry, a
 * bill marker closes the period, and the property record then loses its one-time charge and its
 * one-time message. The fixture computes the bill with billForProperty and hands it to postBill
 * along with the property record as the caller holds it, and the tests read History.dat and the
 * property file afterwards. Other tests cover when nothing is posted, how a failed write leaves
 * the property unchanged, what postedTax reads from the shown tax text, and the check on whether a
 * billing period was already posted.
 */
#include "billing/BillPosting.h"
#include "billing/BillCalculator.h"

#include "billing/BillingFixtures.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::TestCompany;

class BillPostingTest : public ::testing::Test {
protected:
    // Every test has tenant T1, so bills that name it find a tenant.
    void SetUp() override { tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")}); }

    // Works out the bill of record 1 and posts it as "Update Ledger" does.
    PostOutcome post(const PropertyRecord& p, bool updateLedger = true) {
        // Record 1 becomes this property, so the bill and the record handed to postBill describe
        // the same property.
        tc.setProperties({p});
        auto bill =
            billForProperty(tc.company(), p.PropertyCode, QStringLiteral("May  2026"), QDate(2026, 4, 15));
        EXPECT_TRUE(bill.ok() && bill->has_value());
        // Keeps the bill in the fixture so that the outcome refers to a bill that outlives this
        // call.
        bill_ = **bill;
        return postBill(tc.company(), bill_, updateLedger, p);
    }
    QString history() const { return tc.file(QStringLiteral("History.dat")); }

    TestCompany tc;
    Bill bill_;
};

// Posts charges in slots 1 and 4 with a one-time message, then checks the three new ledger entries
// and what is cleared on the property.
TEST_F(BillPostingTest, ChargesOneAndFourWriteThreeEntriesThenClearTheOneTimeCharge) {
    PropertyRecord p = TestCompany::property(" P1", "Harbour View", "T1 ");
    p = test::withCharge(p, 1, "Rent", 500, 10);
    p = test::withCharge(p, 4, "Carpet cleaning after the tenancy", 40.004f, 12.5f); // 33 characters
    p.PropertyMessageMode = 1;
    p.PropertyMessage = QStringLiteral("Thanks for a year with us");
    tc.setLedger({TestCompany::entry("P0", "01/03/2026", "Rent", 10)});
    // The size is taken first because each posted entry must add exactly one 170-byte record to
    // History.dat.
    const qint64 before = test::fileSize(history());

    const PostOutcome out = post(p);
    ASSERT_FALSE(out.error);
    EXPECT_EQ(out.entriesWritten, 3);
    EXPECT_EQ(test::fileSize(history()), before + 3 * 170);

    const auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 4u);
    const struct {
        const char* description;
        float charge;
        float tax;
    } want[] = {{"Rent", 500, 50}, {"Carpet cleaning after the tena", 40, 5}, {"..    Bill Processed", 0, 0}};
    for (int i = 0; i < 3; ++i) {
        // Entry 0 is the older P0 record, so new entries start at index 1.
        const HistoryRecord& h = ledger[static_cast<std::size_t>(i) + 1];
        // The codes are trimmed on posting: " P1" becomes "P1" and "T1 " becomes "T1".
        EXPECT_EQ(h.PropertyCode, "P1") << i;
        EXPECT_EQ(h.TenantCode, "T1") << i;
        // Each entry is dated with the bill date, written as day/month/year.
        EXPECT_EQ(h.EntryDate, "15/04/2026") << i;
        // The 33-character description is cut to 30 characters in the ledger.
        EXPECT_EQ(h.Description, QString::fromLatin1(want[i].description)) << i;
        // Posted amounts are the rounded ones: 40.004 is stored as 40, and its 12.5% tax as 5.
        EXPECT_EQ(h.Charge, want[i].charge) << i;
        EXPECT_EQ(h.Tax, want[i].tax) << i;
        EXPECT_EQ(h.Receipt, 0.0f) << i;
        EXPECT_EQ(h.SpareAmount1, 0.0f) << i;
        EXPECT_EQ(h.SpareAmount2, 0.0f) << i;
        EXPECT_EQ(h.Reference, "") << i;
        EXPECT_EQ(h.PaidTo, "") << i;
        EXPECT_EQ(h.SpareText, "") << i;
    }

    const PropertyRecord after = tc.properties().at(0);
    // Only slot 4 is cleared, and its description stays; slot 1 keeps its amount.
    EXPECT_EQ(after.ChargeAmount[4], 0.0f);
    EXPECT_EQ(after.TaxPercent[4], 0.0f);
    EXPECT_EQ(after.ChargeDescription[4], "Carpet cleaning after the tenancy");
    EXPECT_EQ(after.ChargeAmount[1], 500.0f);
    // Message mode 1 is a one-time message, so posting erases it and sets cleared.
    EXPECT_EQ(after.PropertyMessage, "");
    EXPECT_TRUE(out.cleared);
}

TEST_F(BillPostingTest, WhichChargesMakeEntries) {
    const struct {
        float amount;
        int entries; // with the marker
        float charge;
    } cases[] = {{0.003f, 1, 0}, {-10, 2, -10}, {2.675f, 2, 2.68f}, {0.006f, 2, 0.01f}};
    for (const auto& c : cases) {
        // The ledger is emptied first so that index 0 is this case's charge entry.
        tc.setLedger({});
        const PostOutcome out =
            post(test::withCharge(TestCompany::property("P1", "Unit", "T1"), 2, "Fee", c.amount, 0));
        EXPECT_EQ(out.entriesWritten, c.entries) << c.amount;
        const auto ledger = tc.ledger();
        ASSERT_EQ(static_cast<int>(ledger.size()), c.entries) << c.amount;
        if (c.entries == 2) {
            EXPECT_EQ(ledger[0].Charge, c.charge) << c.amount;
        }
        EXPECT_EQ(ledger.back().Description, HistoryRecord::BillMarker) << c.amount;
    }
}

// Message mode 2 keeps the message, and with no one-time charge nothing on the property is
// rewritten: one charge entry plus the marker.
TEST_F(BillPostingTest, PermanentMessageStaysAndNothingToClearWritesNothing) {
    PropertyRecord p = TestCompany::property("P1", "Unit", "T1", 100);
    p.PropertyMessageMode = 2;
    p.PropertyMessage = QStringLiteral("Office closed at Easter");
    const PostOutcome out = post(p);
    EXPECT_EQ(out.entriesWritten, 2);
    EXPECT_FALSE(out.cleared);
    EXPECT_EQ(tc.properties().at(0).PropertyMessage, "Office closed at Easter");
}

TEST_F(BillPostingTest, NoTenantCodeOrNoUpdatePostsNothing) {
    PropertyRecord p = test::withCharge(TestCompany::property("P1", "Unit", "  "), 4, "Repairs", 40, 10);
    // A tenant code of spaces counts as no tenant, so nothing is posted.
    EXPECT_FALSE(post(p).posted());
    p.TenantCode = QStringLiteral("T1");
    // With updateLedger false nothing is posted even though a tenant is found.
    EXPECT_FALSE(post(p, false).posted());
    EXPECT_TRUE(tc.ledger().empty());
    // A bill that is not posted does not clear slot 4.
    EXPECT_EQ(tc.properties().at(0).ChargeAmount[4], 40.0f);
}

// Making History.dat a directory forces the ledger write to fail, and the property file must then
// keep its bytes exactly.
TEST_F(BillPostingTest, FailedLedgerWriteLeavesThePropertyAsItWas) {
    PropertyRecord p = test::withCharge(TestCompany::property("P1", "Unit", "T1", 100), 4, "Repairs", 40, 10);
    p.PropertyMessageMode = 1;
    p.PropertyMessage = QStringLiteral("Once");
    tc.setProperties({p});
    auto bill = billForProperty(tc.company(), "P1", {}, QDate(2026, 4, 15));
    ASSERT_TRUE(bill.ok() && bill->has_value());
    // A byte copy taken before posting lets the test prove the property record was never
    // rewritten.
    const QByteArray propertyBytes = tc.folder().read(QStringLiteral("MyBus/Property.dat"));
    ASSERT_TRUE(QFile::remove(history()));
    ASSERT_TRUE(QDir().mkdir(history()));

    const PostOutcome out = postBill(tc.company(), **bill, true, p);
    ASSERT_TRUE(out.error.has_value());
    EXPECT_EQ(out.entriesWritten, 0);
    EXPECT_FALSE(out.cleared);
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")), propertyBytes);
}

// postBill gets a record for another property than the one the bill was worked out for, reports an
// error and writes no entries.
TEST_F(BillPostingTest, BillOfAnotherPropertyIsNotPostedOverIt) {
    const PropertyRecord p =
        test::withCharge(TestCompany::property("P1", "Unit", "T1", 100), 4, "Repairs", 40, 10);
    tc.setProperties({p});
    auto bill = billForProperty(tc.company(), "P1", {}, QDate(2026, 4, 15));
    ASSERT_TRUE(bill.ok() && bill->has_value());
    // Record 1 now holds another property (a sort in the main window).
    const PropertyRecord other =
        test::withCharge(TestCompany::property("Q7", "Other", "T1", 80), 4, "Paint", 60, 0);
    const PostOutcome out = postBill(tc.company(), **bill, true, other);
    EXPECT_TRUE(out.error.has_value());
    EXPECT_TRUE(tc.ledger().empty());
}

TEST(PostedTax, IsTheShownTax) {
    const struct {
        const char* field;
        double tax;
    } cases[] = {{"50.00", 50}, {"1.24", 1.24}, {"", 0}, {".00", 0}, {"-1.00", -1}, {".05", 0.05}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(postedTax(QString::fromLatin1(c.field)), c.tax) << c.field;
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The last bill's date against the new bill's date, by unit of billing.
TEST(PeriodAlreadyPosted, SameMonthWeekOrDayOfTheLastBill) {
    // Each row gives the billing unit, the date of the last bill marker, the new bill date and
    // whether that period counts as already posted.
    const struct {
        const char* unit;
        const char* lastBill; // "" for no bill marker
        QDate billDate;
        bool posted;
    } cases[] = {
        {"Month", "01/04/2026", QDate(2026, 4, 30), true},
        {"Month", "31/03/2026", QDate(2026, 4, 1), false},
        {"Month", "15/04/2025", QDate(2026, 4, 15), false}, // same month, another year
        {"Week", "13/04/2026", QDate(2026, 4, 19), true},   // Monday and Sunday of one week
        {"Week", "19/04/2026", QDate(2026, 4, 20), false},  // Sunday, then Monday
        {"Day", "15/04/2026", QDate(2026, 4, 15), true},
        {"Day", "14/04/2026", QDate(2026, 4, 15), false},
        {"Month", "", QDate(2026, 4, 15), false},
        {"Month", "99/99/2026", QDate(2026, 4, 15), false}, // unreadable date
    };
    for (const auto& c : cases) {
        PropertyLedger ledger;
        ledger.lastBillDate = QString::fromLatin1(c.lastBill);
        // periodAlreadyPosted returns a value only when the period is already posted.
        EXPECT_EQ(periodAlreadyPosted(ledger, QString::fromLatin1(c.unit), c.billDate).has_value(), c.posted)
            << c.unit << ' ' << c.lastBill;
    }
    // A weekly period is named by the Monday of its week: 15/04/2026 falls in the week starting
    // 13/04/2026.
    EXPECT_EQ(billingPeriodOf(QDate(2026, 4, 15), QStringLiteral("Week")), "the week of 13/04/2026");
}

} // namespace
} // namespace qv
