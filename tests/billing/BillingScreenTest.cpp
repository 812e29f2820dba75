/*
 * Checks the bill display screen over a company of two properties, each with a tenant: paging
 * between bills, posting the bill on display, the bill-pages and apply-charges settings, and
 * asking for a printer. BillingScreen works on the company globals and the scripted dialogs.
 * load() must succeed before bill(), paging or posting is used. After exit(), gCurrentProperty
 * reads 0 and no printer is chosen.
 */
#include "billing/BillingScreen.h"

#include "billing/BillingFixtures.h"
#include "support/ScriptedDialogs.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class BillingScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant"), TestCompany::tenant("T2", "Al Renter")});
        tc.setProperties(
            {test::examplePropertyRecord(), TestCompany::property("P2", "Sea Breeze", "T2", 300, 0)});
        std::vector<HistoryRecord> ledger = test::exampleLedger();
        // P2 already has a March marker followed by an April late fee of 5, so a late-fee line
        // belongs on P2's bill alone.
        ledger.push_back(TestCompany::entry("P2", "01/03/2026", HistoryRecord::BillMarker));
        ledger.push_back(TestCompany::entry("P2", "01/04/2026", "Late Fee", 5, 0.5f));
        tc.setLedger(ledger);
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(BillingScreenTest, PagingShowsEachBillAndTheLateFeeOnlyWhereItBelongs) {
    BillingScreen screen(tc.globals(), dialogs);
    // Loading at 15 April starts on property 1, whose amount due of 626.35 comes from the example
    // property and ledger.
    ASSERT_TRUE(screen.load(QStringLiteral("May  2026"), QDate(2026, 4, 15)));
    // The pick list shows tenant codes, one for each property.
    EXPECT_EQ(screen.propertyList(), QStringList({"T1", "T2"}));
    EXPECT_EQ(screen.current(), 1);
    EXPECT_EQ(screen.bill().amountDue, "626.35");
    EXPECT_EQ(screen.bill().billingPeriod, "May  2026");
    EXPECT_FALSE(screen.previousEnabled());
    EXPECT_TRUE(screen.nextEnabled());

    screen.next();
    EXPECT_EQ(screen.current(), 2);
    EXPECT_EQ(screen.bill().line(7).amount, "5.00");
    screen.previous();
    EXPECT_EQ(screen.bill().line(7), BillLine{});
    // A further previous at the first bill shows "Beginning of File!" and stays on bill 1.
    screen.previous();
    EXPECT_EQ(dialogs.texts(), QStringList({"Beginning of File!"}));
    EXPECT_EQ(screen.current(), 1);

    // Choosing a tenant code jumps to that tenant's property.
    EXPECT_TRUE(screen.choose(QStringLiteral("T2")));
    EXPECT_EQ(screen.bill().propertyCode, "P2");
    screen.exit();
    EXPECT_EQ(tc.globals().gCurrentProperty, 0);
}

TEST_F(BillingScreenTest, OneDisplayPostsOnceAndTheNextDisplayPostsThePermanentCharges) {
    BillingScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load({}, QDate(2026, 4, 15)));
    const PostOutcome first = screen.post();
    // Posting P1 writes four entries and disables Post for this display; moving to another bill
    // enables it again.
    EXPECT_EQ(first.entriesWritten, 4);
    EXPECT_FALSE(screen.postEnabled());
    EXPECT_TRUE(tc.globals().gUpdateLedger);

    screen.next();
    EXPECT_TRUE(screen.postEnabled());
    screen.previous();
    // The new marker closes the bill just posted.
    EXPECT_EQ(screen.bill().previousBalance, "626.35");
    EXPECT_EQ(screen.bill().sincePaid, ".00");
    EXPECT_EQ(screen.bill().line(4).amount, "");
    // April is billed already: posting again is asked first, and No writes nothing.
    dialogs.plan(Answer::No);
    EXPECT_FALSE(screen.post().posted());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNoStop);
    EXPECT_EQ(dialogs.shown()[0].text,
              "The Ledger already holds a bill of Harbour View (P1) dated 15/04/2026, in "
              "April 2026. Post this bill again?");
    // The ledger holds 5 starting entries (three example, two for P2) plus P1's first 4; No added
    // none and left Post enabled.
    EXPECT_EQ(tc.ledger().size(), 5u + 4u);
    EXPECT_TRUE(screen.postEnabled());
    dialogs.plan(Answer::Yes);
    // Posting again writes three entries, since slot 4 is now zero.
    EXPECT_EQ(screen.post().entriesWritten, 3); // rent, water, marker
    EXPECT_EQ(tc.ledger().size(), 5u + 4u + 3u);
}

TEST_F(BillingScreenTest, Check1AndBillPages) {
    LandlordRecord landlord = tc.landlord();
    // A BillPages of 0 is raised to 1 on load and saved back, and the bill shows one copy.
    landlord.BillPages = 0;
    tc.setLandlord(landlord);
    BillingScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load({}, QDate(2026, 4, 15)));
    EXPECT_EQ(tc.landlord().BillPages, 1);
    EXPECT_EQ(screen.bill().copies, 1);
    // With charges unticked the amount due is 20.00, and the setting stays off when paging to P2.
    screen.setApplyCharges(false);
    EXPECT_EQ(screen.bill().amountDue, "20.00");
    screen.next();
    EXPECT_EQ(screen.bill().appliedCharges, "0"); // stays unticked while paging
}

TEST_F(BillingScreenTest, PrintAsksForThePrinterOncePerOpening) {
    BillingScreen screen(tc.globals(), dialogs);
    ASSERT_TRUE(screen.load({}, QDate(2026, 4, 15)));
    int asked = 0;
    QStringList printed;
    // Counts its calls and reports a cancel; printing still goes ahead.
    const auto choose = [&] {
        ++asked;
        return false; // cancelled: printing goes on
    };
    const auto print = [&](const Bill& b) {
        printed << b.propertyCode;
        return Status();
    };
    ASSERT_TRUE(screen.print(print, choose));
    screen.next();
    ASSERT_TRUE(screen.print(print, choose));
    // The chooser is asked only on the first print after opening, and each printed bill gets its
    // own notice.
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(printed, QStringList({"P1", "P2"}));
    EXPECT_EQ(dialogs.texts(), QStringList({"Bill Sent to Printer ", "Bill Sent to Printer "}));
    screen.exit();
    // exit() clears the chosen printer, so the next opening asks again.
    EXPECT_FALSE(screen.printerChosen());
}

} // namespace
} // namespace qv
