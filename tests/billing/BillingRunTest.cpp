/*
 * Exercises the billing runs (post-all, print-all, view-each), the proposed billing period and the
 * billing selection screen over a small temporary company. The fixture writes two tenants, three
 * properties and a three-entry ledger through TestCompany. Each test drives BillingRun with
 * scripted dialog answers and optional hooks. It then checks the outcome counts, the dialog texts
 * in the order shown, and the ledger and property files left behind. A question expected during a
 * run must be planned on the dialogs before the run starts.
 */
#include "billing/BillingRun.h"
#include "billing/BillingMessages.h"

#include "billing/BillingFixtures.h"
#include "support/ScriptedDialogs.h"

#include "store/Access.h"

#include <QDir>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Monthly charging counts even with a trailing blank in ChargedBy. The proposal is the month after
// the given date, written as the full month name, two blanks and the year. 30 April gives May, 12
// December rolls over to January of the next year, and 31 January gives February without the day
// overflowing. A weekly company gets an empty proposal.
TEST(ProposedBillingPeriod, NextMonthForMonthlyCompanies) {
    LandlordRecord monthly;
    monthly.ChargedBy = QStringLiteral("Month ");
    EXPECT_EQ(proposedBillingPeriod(monthly, QDate(2026, 4, 30)), "May  2026");
    EXPECT_EQ(proposedBillingPeriod(monthly, QDate(2026, 12, 12)), "January  2027");
    EXPECT_EQ(proposedBillingPeriod(monthly, QDate(2026, 1, 31)), "February  2026");
    LandlordRecord weekly;
    weekly.ChargedBy = QStringLiteral("Week");
    EXPECT_EQ(proposedBillingPeriod(weekly, QDate(2026, 4, 30)), "");
}

// Three properties: P1 (worked example, tenant T1), P2 without a tenant
// record, P3 (tenant T3, a once-only message).
class BillingRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // P2's tenant code NOBODY matches neither tenant, so every run skips P2.
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant"), TestCompany::tenant("T3", "Al Renter")});
        PropertyRecord p3 =
            test::withCharge(TestCompany::property("P3", "Sea Breeze", "T3", 300, 0), 5, "Keys", 20, 0);
        // A once-only message on P3 lets the tests see whether P3 was posted, because posting
        // empties it.
        p3.PropertyMessageMode = 1;
        p3.PropertyMessage = QStringLiteral("Welcome");
        tc.setProperties(
            {test::examplePropertyRecord(),
             test::withCharge(TestCompany::property("P2", "Empty Lot", "NOBODY", 50), 4, "Mowing", 15, 0),
             p3});
        // The example ledger holds three entries, so index 3 onwards, and any size above 3, is
        // what a run appended.
        tc.setLedger(test::exampleLedger());
    }

    // Every run bills "May  2026" dated 15 April 2026, so April is the month checked for an
    // earlier bill.
    BillingRunOutcome run(RunKind kind, BillingRunHooks hooks = {}) {
        BillingRun r(tc.globals(), dialogs, std::move(hooks));
        return r.run(kind, QStringLiteral("May  2026"), QDate(2026, 4, 15));
    }
    // A print hook that records each bill and the ledger length when it printed.
    BillingRunHooks printing() {
        BillingRunHooks hooks;
        // Returning success lets printing go on. The ledger size taken at each call shows whether
        // the previous bill's entries were written before this bill printed.
        hooks.print = [this](const Bill& b) {
            printed << b.propertyCode;
            ledgerAtPrint << static_cast<qint64>(tc.ledger().size());
            return Status();
        };
        return hooks;
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
    QStringList printed;
    QList<qint64> ledgerAtPrint;
};

// The post-all no-tenant notice pads the name to 40 characters: "Empty Lot" has 9, plus 31 blanks.
TEST_F(BillingRunTest, PostAllPostsEveryPropertyWithATenant) {
    const BillingRunOutcome out = run(RunKind::PostAll);
    EXPECT_TRUE(out.completed);
    EXPECT_EQ(out.posted, 2);
    EXPECT_EQ(out.skipped, 1);
    // The post-all run names the property as stored: 40 characters, blanks kept.
    EXPECT_EQ(dialogs.texts(),
              QStringList({"No Tenant for Empty Lot" + QString(31, ' ') + " No Bill will be printed",
                           "Ledger has been Updated"}));
    // From index 3, P1 adds Rent, Water, Repairs and its closing marker, then P3 adds Rent, Keys
    // and its marker; P2 adds nothing.
    const auto ledger = tc.ledger();
    QStringList got;
    for (std::size_t i = 3; i < ledger.size(); ++i)
        got << ledger[i].PropertyCode + ':' + ledger[i].Description;
    EXPECT_EQ(got, QStringList({"P1:Rent", "P1:Water", "P1:Repairs", "P1:..    Bill Processed", "P3:Rent",
                                "P3:Keys", "P3:..    Bill Processed"}));
    const auto props = tc.properties();
    // Posting zeroes P1's slot 4 (40 before the run) and P3's Keys in slot 5, and empties P3's
    // once-only message.
    EXPECT_EQ(props[0].ChargeAmount[4], 0.0f);
    EXPECT_EQ(props[1].ChargeAmount[4], 15.0f); // no tenant: neither posted nor cleared
    EXPECT_EQ(props[2].ChargeAmount[5], 0.0f);
    EXPECT_EQ(props[2].PropertyMessage, "");
    // A completed post sets gUpdateLedger and leaves gCurrentProperty back at 0.
    EXPECT_TRUE(tc.globals().gUpdateLedger);
    EXPECT_EQ(tc.globals().gCurrentProperty, 0);
}

// P3 has a bill dated in April already: one question for the run; No posts
// the others only and names P3, Yes posts every bill.
TEST_F(BillingRunTest, PostAllAsksOnceBeforeBillingAPeriodAgain) {
    auto ledger = tc.ledger();
    // A marker for P3 dated 2 April falls in April, the month of the 15 April bill date, so the
    // run must ask before billing P3 again.
    ledger.push_back(TestCompany::entry("P3", "02/04/2026", HistoryRecord::BillMarker));
    tc.setLedger(ledger);
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        // Measured per pass, because entries posted by the No pass are still there when the Yes
        // pass runs.
        const auto before = tc.ledger().size();
        dialogs.plan(answer);
        const BillingRunOutcome out = run(RunKind::PostAll);
        EXPECT_TRUE(out.completed);
        // Only the first dialog shown is the post-again question; it offers Yes, No and Stop.
        const std::string question = dialogs.shown().at(0).text.toStdString();
        EXPECT_EQ(dialogs.shown().at(0).buttons, Buttons::YesNoStop);
        if (answer == Answer::No) {
            EXPECT_EQ(question,
                      "The Ledger already holds a bill dated in April 2026 for 1 of the properties. "
                      "Post their bills again?\n\nNo posts the others only.");
            EXPECT_EQ(out.notPostedAgain, QStringList({"P3"}));
            EXPECT_EQ(out.posted, 1);
            // Four entries are appended for P1 alone, and P3's message is kept because P3 was not
            // posted.
            EXPECT_EQ(tc.ledger().size(), before + 4);                // P1 only
            EXPECT_EQ(tc.properties()[2].PropertyMessage, "Welcome"); // P3 untouched
        } else {
            // P1 was billed by the first run, so both are asked about now.
            EXPECT_NE(question.find("for 2 of the properties"), std::string::npos);
            EXPECT_TRUE(out.notPostedAgain.isEmpty());
            EXPECT_EQ(out.posted, 2);
        }
        // The reset makes shown().at(0) in the next pass that run's question rather than this
        // one's.
        dialogs = ScriptedDialogs();
    }
}

// A number that is none to the cent, in the property record or in its ledger:
// that bill is named and left out with its one-time charges kept; the other
// bills are posted and the run does not claim success.
TEST_F(BillingRunTest, PostAllLeavesOutABillWithADamagedNumber) {
    // Each case has a label for SCOPED_TRACE, a function that damages one stored number, and the
    // start of the expected error description.
    const struct {
        const char* name;
        std::function<void(TestCompany&)> damage;
        const char* message;
    } cases[] = {
        {"NaN charge",
         [](TestCompany& tc) {
             auto props = tc.properties();
             props[0].ChargeAmount[1] = std::numeric_limits<float>::quiet_NaN();
             tc.setProperties(props);
         },
         "Property.dat record 1, field ChargeAmount(1): nan"},
        {"tax rate of 1e30 %",
         [](TestCompany& tc) {
             auto props = tc.properties();
             props[0].TaxPercent[4] = 1e30f;
             tc.setProperties(props);
         },
         "Property.dat record 1, field TaxPercent(4): 1.00000002e+30"},
        {"ledger entry of 3e38",
         [](TestCompany& tc) {
             auto ledger = tc.ledger();
             // Appended after the three example entries, this becomes History.dat record 4, the
             // record the expected message cites.
             ledger.push_back(TestCompany::entry("P1", "06/03/2026", "Adjustment", 3e38f));
             tc.setLedger(ledger);
         },
         "History.dat record 4, field Charge: 3.00000001e+38"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp is called again so each case starts from the undamaged company rather than from
        // the previous case's result.
        SetUp();
        c.damage(tc);
        const std::size_t before = tc.ledger().size();
        // A fresh dialog script for each case keeps texts() to this case's messages.
        ScriptedDialogs d;
        const BillingRunOutcome out =
            BillingRun(tc.globals(), d)
                .run(RunKind::PostAll, QStringLiteral("May  2026"), QDate(2026, 4, 15));
        EXPECT_FALSE(out.completed);
        // Only P3 is posted: three entries are appended (P3's Rent, Keys and marker), P1's slot 4
        // keeps its 40, and P3's message is still cleared.
        EXPECT_EQ(out.posted, 1);
        ASSERT_TRUE(out.error.has_value());
        EXPECT_TRUE(out.error->description.startsWith(QString::fromLatin1(c.message)))
            << out.error->text().toStdString();
        // The damaged number is reported exactly once, and the success notice is withheld.
        EXPECT_TRUE(d.texts().filter(QString::fromLatin1(c.message)).size() == 1)
            << d.texts().join('|').toStdString();
        EXPECT_FALSE(d.texts().contains("Ledger has been Updated"));
        const auto ledger = tc.ledger();
        ASSERT_EQ(ledger.size(), before + 3);
        EXPECT_EQ(ledger.back().PropertyCode, "P3");
        EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 40.0f);
        EXPECT_EQ(tc.properties()[2].PropertyMessage, "");
    }
}

TEST_F(BillingRunTest, PrintAllAnsweredNoPrintsAndWritesNothing) {
    // Answering No to the opening question means print without updating the ledger.
    dialogs.plan(Answer::No);
    const qint64 before = test::fileSize(tc.file("History.dat"));
    const BillingRunOutcome out = run(RunKind::PrintAll, printing());
    EXPECT_TRUE(out.completed);
    // The print-all no-tenant notice has a full stop and no 40-character padding, unlike the
    // post-all one.
    EXPECT_EQ(printed, QStringList({"P1", "P3"}));
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Update Ledger when Printed? ", "No Tenant for Empty Lot. No Bill will be printed",
                           "Bills have been sent to Printer"}));
    // The opening question also offers Cancel, unlike the post-again question.
    EXPECT_EQ(dialogs.shown().first().buttons, Buttons::YesNoCancel);
    // An unchanged History.dat byte size proves nothing was appended, and P1's slot-4 charge is
    // not cleared.
    EXPECT_EQ(test::fileSize(tc.file("History.dat")), before);
    EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 40.0f);
}

TEST_F(BillingRunTest, PrintAllAnsweredYesPostsEachBillRightAfterPrintingIt) {
    dialogs.plan(Answer::Yes);
    const BillingRunOutcome out = run(RunKind::PrintAll, printing());
    EXPECT_EQ(out.posted, 2);
    // The ledger held 3 entries when P1 printed and 7 when P3 printed, so P1's four entries were
    // written between the two prints; P3's three bring it to 10.
    EXPECT_EQ(ledgerAtPrint, QList<qint64>({3, 7})); // P1's four entries came before P3 printed
    EXPECT_EQ(tc.ledger().size(), 10u);
    EXPECT_EQ(dialogs.texts().last(), "Bills have been sent to Printer and Ledger Updated");
}

TEST_F(BillingRunTest, CancelEndsTheRunBeforeAnything) {
    // Cancel on the opening question stops the run before any print and before any further dialog.
    dialogs.plan(Answer::Cancel);
    const BillingRunOutcome out = run(RunKind::PrintAll, printing());
    EXPECT_TRUE(out.cancelled);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(dialogs.texts(), QStringList({"Update Ledger when Printed? "}));
}

TEST_F(BillingRunTest, BillThatFailedToPrintIsNotPostedAndNoSuccessIsReported) {
    dialogs.plan(Answer::Yes);
    BillingRunHooks hooks;
    // Every print fails with DeviceUnavailable. The bill is then not posted: the ledger keeps its
    // three entries, P1's charge stays, and no closing notice follows.
    hooks.print = [](const Bill&) { return Status(Error::of(err::DeviceUnavailable)); };
    const BillingRunOutcome out = run(RunKind::PrintAll, hooks);
    EXPECT_TRUE(out.error.has_value());
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(tc.ledger().size(), 3u);
    EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 40.0f);
    EXPECT_EQ(dialogs.texts(), QStringList({"Update Ledger when Printed? "}));
}

TEST_F(BillingRunTest, FailedPostingStopsTheRunWithoutSuccess) {
    // A directory under the ledger's file name makes appending to History.dat fail.
    ASSERT_TRUE(QFile::remove(tc.file("History.dat")));
    ASSERT_TRUE(QDir().mkdir(tc.file("History.dat")));
    const BillingRunOutcome out = run(RunKind::PostAll);
    EXPECT_TRUE(out.error.has_value());
    EXPECT_FALSE(dialogs.texts().contains("Ledger has been Updated"));
    // P1's slot-4 charge is not cleared when its entries could not be written.
    EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 40.0f);
}

TEST_F(BillingRunTest, NoPropertiesOnFile) {
    // With an empty property file, both run kinds end unfinished on "No Properties on File!". A
    // "No Tenants on file" notice is also expected among the texts, and the print hook is never
    // called.
    tc.setProperties({});
    for (RunKind kind : {RunKind::PostAll, RunKind::PrintAll}) {
        ScriptedDialogs d;
        d.plan(Answer::Yes);
        BillingRun r(tc.globals(), d, printing());
        const BillingRunOutcome out = r.run(kind, {});
        EXPECT_FALSE(out.completed);
        EXPECT_TRUE(d.texts().endsWith("No Properties on File!"));
        EXPECT_TRUE(d.texts().contains("No Tenants on file"));
    }
    EXPECT_TRUE(printed.isEmpty());
}

TEST_F(BillingRunTest, UpdatingLedgerNoticeCanBeSwitchedOff) {
    int shown = 0;
    BillingRunHooks hooks;
    // The hook stands in for the notice window; returning true reports that showing it again was
    // declined.
    hooks.updatingLedgerNotice = [&] {
        ++shown;
        return true; // "Don't Show this Window again." ticked
    };
    EXPECT_TRUE(run(RunKind::ViewEach, hooks).viewEach);
    // That choice is saved as HideLedgerInfo -1 on the landlord record, so the second view-each
    // run skips the hook and shown stays 1.
    EXPECT_EQ(tc.landlord().HideLedgerInfo, -1);
    (void)run(RunKind::ViewEach, hooks);
    EXPECT_EQ(shown, 1);
}

TEST_F(BillingRunTest, SelectionScreenProposesThePeriodAndAnnouncesTheGlobalMessage) {
    // Starting with Global.dat absent, opening the selection creates the file and reads an empty
    // global message.
    ASSERT_TRUE(QFile::remove(tc.file("Global.dat")) || !QFile::exists(tc.file("Global.dat")));
    auto selection = openBillingSelection(tc.globals(), dialogs);
    ASSERT_TRUE(selection.has_value());
    EXPECT_EQ(selection->txtBillingPeriod, "January  2027"); // today is 12 December 2026
    // The selection defaults to the view-each run.
    EXPECT_EQ(selection->kind, RunKind::ViewEach);
    EXPECT_EQ(selection->globalMessage, "");
    EXPECT_TRUE(QFile::exists(tc.file("Global.dat")));

    // A message written to the global message file is read back on the next opening.
    ASSERT_TRUE(GlobalMessageFile(tc.company()).write("Happy holidays"));
    EXPECT_EQ(openBillingSelection(tc.globals(), dialogs)->globalMessage, "Happy holidays");

    LandlordRecord landlord = tc.landlord();
    // With billing protected (-1) and a password active, the selection does not open and the
    // access-denied text is the last one shown.
    landlord.ProtectBilling = -1;
    tc.setLandlord(landlord);
    tc.globals().gPasswordActive = true;
    EXPECT_FALSE(openBillingSelection(tc.globals(), dialogs).has_value());
    EXPECT_EQ(dialogs.texts().last(), kAccessDenied);
}

} // namespace
} // namespace qv
