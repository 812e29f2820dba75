/*
 * Drives billing and the message screens from the property edit window. ScriptedDialogs records
 * each message shown, and TestCompany holds the tenant, property, landlord and ledger records that
 * the windows read and write. Every test first calls open(), which starts the window and steps to
 * the second of three properties, so the tests can check which property is current after a billing
 * screen has moved through others. Modal windows go through test::withModal, which runs the
 * triggering action, then runs the given checks on the window of that type while it is up, and
 * returns whether it appeared.
 */
#include "ui/BillsPostfrm.h"
#include "ui/BillsSelectHowToFrm.h"
#include "ui/GlobalEditFrm.h"
#include "ui/PropertyEditFrm.h"
#include "ui/frmChangeMessage.h"

#include "billing/BillingFixtures.h"
#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"

#include "store/Access.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// The main window's way into billing and the billing messages.
class BillingMainWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able"), TestCompany::tenant("T2", "Bob Baker")});
        // The third argument is the tenant code, so T1 rents A1 and C3 and T2 rents B2. The order
        // here is the order the window and the billing runs step through.
        tc.setProperties({test::examplePropertyRecord("A1", "T1"),
                          TestCompany::property("B2", "Hill Top", "T2", 300),
                          TestCompany::property("C3", "Lake Side", "T1", 200)});
        LandlordRecord landlord = tc.landlord();
        // -1 is the value the Updating Ledger notice leaves once its PostInfoWindow box is ticked,
        // as BillingWindowsTest shows. Set here, it lets the PostAll run finish without that modal
        // window.
        landlord.HideLedgerInfo = -1;
        tc.setLandlord(landlord);
    }

    // Uses EXPECT rather than ASSERT, since gtest's ASSERT cannot be used in a function that
    // returns a value. A window that failed to start is still handed back, and the caller's own
    // checks then fail.
    std::unique_ptr<PropertyEditFrm> open() {
        auto w = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs);
        EXPECT_TRUE(w->started());
        // The second property is the one shown.
        w->findChild<QPushButton*>(QStringLiteral("cmdNext"))->click();
        // gCurrentProperty counts from 1, so the second record, B2, gives 2.
        EXPECT_EQ(tc.globals().gCurrentProperty, 2);
        return w;
    }
    // A missing child is reported with its name before the caller uses the null result.
    template <class W> static W* find(const QObject& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void trigger(const QObject& w, const char* name) { find<QAction>(w, name)->trigger(); }
    static void click(const QObject& w, const char* name) { find<QPushButton>(w, name)->click(); }
    static QString text(const QObject& w, const char* name) { return find<QLineEdit>(w, name)->text(); }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(BillingMainWindowTest, BillingOpensTheSelectionAndThePropertyStaysCurrentAfterARun) {
    auto w = open();
    // Tab 2 is chosen first so that a later check can show the billing run moved the window back
    // to tab 0.
    find<QTabWidget>(*w, "SSTab1")->setCurrentIndex(2);
    const bool shown = test::withModal<BillsSelectHowToFrm>(
        [&] { trigger(*w, "BtnBilling"); },
        [](BillsSelectHowToFrm& select) {
            EXPECT_EQ(text(select, "txtBillingPeriod"), QStringLiteral("January  2027"));
            // optGroup_3 is the post-all choice, so no billing screen opens and only the update
            // message is shown.
            find<QRadioButton>(select, "optGroup_3")->click();
            click(select, "cmdProceed");
        });
    EXPECT_TRUE(shown);
    // Billing starts from the Property Details tab.
    EXPECT_EQ(find<QTabWidget>(*w, "SSTab1")->currentIndex(), 0);
    EXPECT_EQ(dialogs.texts(), QStringList({"Ledger has been Updated"}));
    // These are the entries one PostAll run adds: A1, built like P1 in BillingWindowsTest, posts
    // three charges and a marker, and B2 and C3 post one charge and a marker each.
    EXPECT_EQ(tc.ledger().size(), 4u + 2u + 2u);
    EXPECT_EQ(tc.globals().gCurrentProperty, 2);
    // The page label has fixed spacing, so the exact string is compared with its leading blanks.
    EXPECT_EQ(text(*w, "txtPAGE_NO"), QStringLiteral("   Record  2 of  3"));

    // The view-each run leaves the billing screen open beside the main window.
    test::withModal<BillsSelectHowToFrm>([&] { trigger(*w, "BtnBilling"); },
                                         [](BillsSelectHowToFrm& select) { click(select, "cmdProceed"); });
    // With no option clicked, the run is the view-each choice, and its screen is looked up as a
    // child of the main window.
    auto* screen = w->findChild<BillsPostfrm*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    // The billing screen starts on the first property and makes it current while it is open.
    EXPECT_EQ(tc.globals().gCurrentProperty, 1);
    click(*screen, "cmdNext");
    click(*screen, "cmdNext");
    // Trace: the two Next clicks take the screen from 1 to 2 to 3, and Exit then puts back 2, the
    // property the main window showed, not the last one billed.
    click(*screen, "cmdExit");
    EXPECT_EQ(tc.globals().gCurrentProperty, 2);
    // The main window saves its own property again, without a refusal.
    find<QLineEdit>(*w, "txtDESCRIPTION")->setText(QStringLiteral("Hill Top North"));
    click(*w, "cmdSAVE1");
    // properties() is indexed from 0, so [1] is B2; trimmed() drops any padding the stored name
    // carries.
    EXPECT_EQ(tc.properties()[1].PropertyName.trimmed(), QStringLiteral("Hill Top North"));
    // The one message is still the earlier ledger update, so the save raised no refusal.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(BillingMainWindowTest, BillingAndTheMessageButtonAreBarredWhileLocked) {
    LandlordRecord landlord = tc.landlord();
    landlord.ProtectBilling = -1;
    tc.setLandlord(landlord);
    auto w = open();
    // The flag is raised only after open(), so the window starts as usual and only the two later
    // actions meet the lock.
    tc.globals().gPasswordActive = true;
    trigger(*w, "BtnBilling");
    // Tab 1 is the one holding CmdChangeMessage.
    find<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    click(*w, "CmdChangeMessage");
    EXPECT_EQ(dialogs.texts(), QStringList({kAccessDenied, kAccessDenied}));
    // The refused button creates no message screen.
    EXPECT_EQ(w->findChild<frmChangeMessage*>(), nullptr);
}

TEST_F(BillingMainWindowTest, MessageScreensOpenFromTheEditMenuAndTheRentalTab) {
    auto w = open();
    // GlobalEditFrm opens modally from the Edit menu; the test only checks that it appeared.
    EXPECT_TRUE(
        test::withModal<GlobalEditFrm>([&] { trigger(*w, "mnuGlobalMessage"); }, [](GlobalEditFrm&) {}));

    find<QTabWidget>(*w, "SSTab1")->setCurrentIndex(1);
    click(*w, "CmdChangeMessage");
    auto* screen = w->findChild<frmChangeMessage*>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->isVisible());
    find<QLineEdit>(*screen, "txtMessage")->setText(QStringLiteral("Pay by the 5th"));
    // Saving writes both the main window's txtPropertyMessage and the stored record of the current
    // property, B2.
    click(*screen, "cmdSave3");
    EXPECT_EQ(text(*w, "txtPropertyMessage"), QStringLiteral("Pay by the 5th"));
    EXPECT_EQ(tc.properties()[1].PropertyMessage.trimmed(), QStringLiteral("Pay by the 5th"));
    click(*screen, "cmdExit3");

    // The Edit menu entry reaches the same non-modal message screen.
    trigger(*w, "mnuChangeMessage");
    EXPECT_NE(w->findChild<frmChangeMessage*>(), nullptr);
    // Neither message screen, nor the save, raised any message.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
} // namespace qv::ui
