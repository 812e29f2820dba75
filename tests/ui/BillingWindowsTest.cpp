/*
 * Tests the billing run choice window (BillsSelectHowToFrm) and the billing screen (BillsPostfrm)
 * on their own, without the main window. The fixture's three properties cover three cases: a full
 * bill (P1, from the example record and ledger), a tenant code that matches no tenant (P2), and a
 * one-time charge with a once-only message (P3). The choice window proposes a period and a
 * RunKind. runChoice() then either returns a billing screen for ViewEach, or carries out PrintAll
 * or PostAll itself and reports the counts through outcome(). Printed bills go to PDF files in the
 * folder named by QUORVIA_PRINT_TO, or into a RecordingPage set on the screen's print target.
 */
#include "ui/BillsPostfrm.h"
#include "ui/BillsSelectHowToFrm.h"

#include "billing/BillingFixtures.h"
#include "support/ModalWindow.h"
#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"

#include "store/Access.h"
#include "store/RecordingPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// P1: the worked example (tenant T1); P2: a tenant code nobody has; P3: tenant
// T3 with a one-time charge and a once-only message.
class BillingWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant"), TestCompany::tenant("T3", "Al Renter")});
        // withCharge adds P3's Keys charge, which the runs later post beside its rent.
        PropertyRecord p3 =
            test::withCharge(TestCompany::property("P3", "Sea Breeze", "T3", 300, 0), 5, "Keys", 20, 0);
        // Mode 1 makes the message last one billing only: once the PrintAll test has posted P3,
        // its PropertyMessage is empty.
        p3.PropertyMessageMode = 1;
        p3.PropertyMessage = QStringLiteral("Welcome");
        // The order fixes indices 0 to 2 in properties(), and also the order in which the billing
        // screen and the runs step through the properties.
        tc.setProperties(
            {test::examplePropertyRecord(), TestCompany::property("P2", "Empty Lot", "NOBODY", 50), p3});
        // The example ledger starts with 3 entries, the base that every ledger-size check below
        // adds to.
        tc.setLedger(test::exampleLedger());
    }

    template <class W> static W* find(const QWidget& w, const QString& name) {
        W* found = w.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    // Reads a QLabel or QLineEdit by name. Any other widget, or none at all (qobject_cast of a
    // null pointer gives null), yields a marker string, so a mismatch shows in the failure output
    // rather than as a null dereference.
    static QString text(const QWidget& w, const QString& name) {
        const QWidget* field = w.findChild<QWidget*>(name);
        EXPECT_NE(field, nullptr) << name.toStdString();
        if (auto* l = qobject_cast<const QLabel*>(field))
            return l->text();
        if (auto* e = qobject_cast<const QLineEdit*>(field))
            return e->text();
        return QStringLiteral("<not a text field>");
    }
    static void click(const QWidget& w, const QString& name) { find<QPushButton>(w, name)->click(); }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(BillingWindowsTest, SelectionProposesNextMonthAndViewEach) {
    BillsSelectHowToFrm w(tc.globals(), dialogs);
    // opened() is false when the window refuses to show, as in the locked case below.
    ASSERT_TRUE(w.opened());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Select Process"));
    // Next month's period is proposed, with two spaces between the month and the year.
    EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("txtBillingPeriod"))->text(),
              QStringLiteral("January  2027"));
    // QLineEdit cuts typed text at 23 characters.
    EXPECT_EQ(find<QLineEdit>(w, QStringLiteral("txtBillingPeriod"))->maxLength(), 23);
    EXPECT_EQ(text(w, QStringLiteral("lblBillingPeriod")), QStringLiteral("Rental Period"));
    EXPECT_EQ(find<QGroupBox>(w, QStringLiteral("frmPrintBills"))->title(),
              QStringLiteral("Select Required Option"));

    // Each option's object name, its caption, and the RunKind that clicking it selects.
    const struct {
        const char* name;
        const char* caption;
        RunKind kind;
    } options[] = {
        {"optGroup_1", "Print ALL Bills with Option to Update Ledger.", RunKind::PrintAll},
        {"optGroup_2", "View each Bill with Option to Print and Update Ledger.", RunKind::ViewEach},
        {"optGroup_3", "Enter All Bills to Ledger without Printing.", RunKind::PostAll},
    };
    // View each is the preset choice before any click.
    EXPECT_TRUE(find<QRadioButton>(w, QStringLiteral("optGroup_2"))->isChecked());
    EXPECT_EQ(w.kind(), RunKind::ViewEach);
    // Clicking in table order leaves PostAll selected at the end; the window is never run.
    for (const auto& o : options) {
        auto* option = find<QRadioButton>(w, QString::fromLatin1(o.name));
        EXPECT_EQ(option->text(), QString::fromLatin1(o.caption));
        EXPECT_FALSE(option->toolTip().isEmpty());
        option->click();
        EXPECT_EQ(w.kind(), o.kind) << o.name;
    }
    // The & marks the mnemonic letter of each button caption.
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("cmdProceed"))->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(find<QPushButton>(w, QStringLiteral("cmdExit"))->text(), QStringLiteral("&Cancel"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// The lock is set on the landlord and in the globals before construction, because the window makes
// its check while being built.
TEST_F(BillingWindowsTest, SelectionIsRefusedWhileBillingIsBarred) {
    LandlordRecord landlord = tc.landlord();
    landlord.ProtectBilling = -1;
    tc.setLandlord(landlord);
    tc.globals().gPasswordActive = true;
    BillsSelectHowToFrm w(tc.globals(), dialogs);
    EXPECT_FALSE(w.opened());
    // One refusal message, and opened() is false.
    EXPECT_EQ(dialogs.texts(), QStringList({kAccessDenied}));
}

TEST_F(BillingWindowsTest, BillingScreenShowsTheWorkedExampleAndPages) {
    // The third argument is the period text that appears in lblPeriodCommencing.
    BillsPostfrm w(tc.globals(), dialogs, QStringLiteral("May  2026"));
    EXPECT_EQ(w.windowTitle(), QStringLiteral("   Billing Screen  "));
    const struct {
        const char* name;
        const char* shown;
    } fields[] = {
        {"lblPermCharges1", "Rent"},
        {"lblCHARGES1", "500.00"},
        {"lblPercent1", "50.00"},
        {"lblTOTAL1", "550.00"},
        {"lblCHARGES2", "12.35"},
        {"lblPercent2", ".00"},
        {"lblTOTAL2", "12.35"},
        {"lblOneTimeCharges1", "Repairs"},
        {"lblCharges4", "40.00"},
        {"lblTOTAL4", "44.00"},
        {"lblCHARGES3", ""},
        {"txtSymbol1", "$"},
        {"txtSymbol3", ""},
        {"txtSymbol7", "$"},
        {"lblLateFeeCharge", ""},
        {"lblTAX_TOTAL2", "54.00"},
        {"lblGROSS_TOTAL2", "552.35"},
        {"lblPrevBal", "100.00"},
        {"SincePaidLbl", "80.00"},
        {"txtAmountDue", "626.35"},
        {"lblPropertyId", "P1"},
        {"txtTenantName", "Jo Tenant"},
        {"lblPeriodCommencing", "May  2026"},
        {"lblPropertyCode", "Property Code "},
    };
    for (const auto& f : fields)
        EXPECT_EQ(text(w, QString::fromLatin1(f.name)), QString::fromLatin1(f.shown)) << f.name;
    EXPECT_TRUE(find<QCheckBox>(w, QStringLiteral("Check1"))->isChecked());
    EXPECT_EQ(text(w, QStringLiteral("HowManyPagesToPrintTxt")), QStringLiteral("1"));
    // The list holds one entry per property, P2 included, although its tenant code matches no
    // tenant.
    EXPECT_EQ(find<QComboBox>(w, QStringLiteral("cboTenants"))->count(), 3);

    auto* previous = find<QPushButton>(w, QStringLiteral("cmdPrevious"));
    auto* next = find<QPushButton>(w, QStringLiteral("cmdNext"));
    // Previous starts disabled on the first bill, and Next ends disabled on the last.
    EXPECT_FALSE(previous->isEnabled());
    next->click();
    next->click();
    EXPECT_EQ(text(w, QStringLiteral("lblPropertyId")), QStringLiteral("P3"));
    EXPECT_EQ(text(w, QStringLiteral("txtPropertyMessage")), QStringLiteral("Welcome"));
    // The list shows the tenant code of the bill in view.
    EXPECT_EQ(find<QComboBox>(w, QStringLiteral("cboTenants"))->currentText(), QStringLiteral("T3"));
    EXPECT_FALSE(next->isEnabled());
    EXPECT_TRUE(previous->isEnabled());

    // Choosing from the list; then Check1 unticked leaves only the balance due.
    auto* list = find<QComboBox>(w, QStringLiteral("cboTenants"));
    // setCurrentIndex does not emit activated, which Qt sends only on a user's choice, so the test
    // emits it itself to stand in for picking P1.
    list->setCurrentIndex(0);
    Q_EMIT list->activated(0);
    EXPECT_EQ(text(w, QStringLiteral("lblPropertyId")), QStringLiteral("P1"));
    find<QCheckBox>(w, QStringLiteral("Check1"))->click();
    // Trace: 100.00 previous balance less 80.00 paid since = 20.00.
    EXPECT_EQ(text(w, QStringLiteral("txtAmountDue")), QStringLiteral("20.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    click(w, QStringLiteral("cmdExit"));
    // When the screen is opened alone, Exit leaves gCurrentProperty at 0.
    EXPECT_EQ(tc.globals().gCurrentProperty, 0);
}

TEST_F(BillingWindowsTest, UpdateLedgerPostsOncePerDisplay) {
    BillsPostfrm w(tc.globals(), dialogs, QStringLiteral("May  2026"));
    auto* post = find<QPushButton>(w, QStringLiteral("cmdPost"));
    EXPECT_EQ(post->text(), QStringLiteral("Update Ledger"));
    post->click();
    // The button is disabled right after posting, so a bill on display cannot be posted twice.
    EXPECT_FALSE(post->isEnabled());
    // Rent, water, repairs and the marker; the status line names the bill's total.
    EXPECT_EQ(tc.ledger().size(), 3u + 4u);
    // The status line quotes the net total label, with its padding trimmed.
    EXPECT_EQ(
        text(w, QStringLiteral("lblStatus")),
        QStringLiteral("Bill of %1 posted to P1").arg(text(w, QStringLiteral("lblNET_TOTAL")).trimmed()));
    // Index 4 holds P1's Repairs one-time charge, which posting clears in the record.
    EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 0.0f);

    click(w, QStringLiteral("cmdNext"));
    // Moving to another bill enables the button again.
    EXPECT_TRUE(post->isEnabled());
    click(w, QStringLiteral("cmdPrevious"));
    // Back on P1, the posted 626.35 is now the previous balance, and the cleared Repairs line
    // shows empty.
    EXPECT_EQ(text(w, QStringLiteral("lblPrevBal")), QStringLiteral("626.35"));
    EXPECT_EQ(text(w, QStringLiteral("lblCharges4")), QString());
}

TEST_F(BillingWindowsTest, BillingScreenPrintsTheShownBillToTheFolder) {
    test::TempFolder out;
    // ScopedEnv sets QUORVIA_PRINT_TO for this test only, pointing printing at a temporary folder.
    test::ScopedEnv env("QUORVIA_PRINT_TO", out.path().toUtf8());
    // An empty period is accepted for printing.
    BillsPostfrm w(tc.globals(), dialogs, QString());
    click(w, QStringLiteral("cmdPrint"));
    EXPECT_EQ(dialogs.texts(), QStringList({"Bill Sent to Printer "}));
    // The file is named after the property code and is checked to be a PDF by its %PDF header.
    EXPECT_TRUE(out.read(QStringLiteral("P1.pdf")).startsWith("%PDF"));
    // Printing writes nothing to the ledger.
    EXPECT_EQ(tc.ledger().size(), 3u);
}

TEST_F(BillingWindowsTest, BillingScreenPrintsTheShownBillOnItsPrintTarget) {
    BillsPostfrm w(tc.globals(), dialogs, QString());
    RecordingPage page;
    // Printing is routed into a RecordingPage, which keeps the drawn text and counts finished
    // documents.
    w.printTarget().setPage(&page);
    click(w, QStringLiteral("cmdNext"));
    // Two Next clicks bring P3 into view.
    click(w, QStringLiteral("cmdNext"));
    click(w, QStringLiteral("cmdPrint"));
    EXPECT_EQ(dialogs.texts(), QStringList({"Bill Sent to Printer "}));
    EXPECT_EQ(page.endDocCount(), 1);
    EXPECT_FALSE(page.findContaining(QStringLiteral("Al Renter")).empty());
    // Only the bill in view is printed: P3's tenant appears and P1's does not.
    EXPECT_TRUE(page.findContaining(QStringLiteral("Jo Tenant")).empty());
}

TEST_F(BillingWindowsTest, PrintAllWritesOnePdfPerBillAndPostsAfterEach) {
    test::TempFolder out;
    test::ScopedEnv env("QUORVIA_PRINT_TO", out.path().toUtf8());
    BillsSelectHowToFrm select(tc.globals(), dialogs);
    find<QRadioButton>(select, QStringLiteral("optGroup_1"))->click();
    // Free text is accepted as the period.
    find<QLineEdit>(select, QStringLiteral("txtBillingPeriod"))->setText(QStringLiteral("Summer"));
    // Proceed only records the choice; the run itself starts at runChoice() below.
    click(select, QStringLiteral("cmdProceed"));
    // The answer is queued before runChoice() because the question is asked during the run.
    dialogs.plan(Answer::Yes); // "Update Ledger when Printed? "

    BillsPostfrm* screen = nullptr;
    const bool notice =
        test::withModal<UpdatingLedgerInfoFrm>([&] { screen = select.runChoice(); },
                                               [&](UpdatingLedgerInfoFrm& w) {
                                                   EXPECT_EQ(w.windowTitle(), "Updating Ledger");
                                                   // Ticking PostInfoWindow is what sets the landlord's
                                                   // HideLedgerInfo to -1, which is checked at the end.
                                                   find<QCheckBox>(w, "PostInfoWindow")->click();
                                                   click(w, QStringLiteral("OkCmd"));
                                               });
    EXPECT_TRUE(notice);
    // PrintAll returns no screen.
    EXPECT_EQ(screen, nullptr);
    // P2's tenant code matches no tenant, so it gets a message and neither a PDF nor a posting.
    // That leaves 2 printed and 2 posted.
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Update Ledger when Printed? ", "No Tenant for Empty Lot. No Bill will be printed",
                           "Bills have been sent to Printer and Ledger Updated"}));
    EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), QStringList({"P1.pdf", "P3.pdf"}));
    EXPECT_EQ(select.outcome().printed, 2);
    EXPECT_EQ(select.outcome().posted, 2);
    // P1: three charges and a marker; P3: rent, keys and a marker.
    EXPECT_EQ(tc.ledger().size(), 3u + 4u + 3u);
    EXPECT_EQ(tc.properties()[2].PropertyMessage.trimmed(), QString());
    EXPECT_EQ(tc.landlord().HideLedgerInfo, -1);
    // A finished run leaves no property current.
    EXPECT_EQ(tc.globals().gCurrentProperty, 0);
}

TEST_F(BillingWindowsTest, ViewEachOpensTheBillingScreenAndPostAllPostsWithoutPrinting) {
    LandlordRecord landlord = tc.landlord();
    // With HideLedgerInfo set, the Updating Ledger notice is not shown, so the PostAll part below
    // needs no withModal.
    landlord.HideLedgerInfo = -1;
    tc.setLandlord(landlord);
    {
        // The inner scope destroys this choice window and its screen before the second run starts.
        BillsSelectHowToFrm select(tc.globals(), dialogs);
        click(select, QStringLiteral("cmdProceed"));
        // The test takes ownership of the returned screen.
        std::unique_ptr<BillsPostfrm> screen(select.runChoice());
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->isVisible());
        EXPECT_EQ(text(*screen, QStringLiteral("lblPeriodCommencing")), QStringLiteral("January  2027"));
        // Opening the view-each screen posts nothing by itself.
        EXPECT_EQ(tc.ledger().size(), 3u);
    }
    BillsSelectHowToFrm select(tc.globals(), dialogs);
    find<QRadioButton>(select, QStringLiteral("optGroup_3"))->click();
    click(select, QStringLiteral("cmdProceed"));
    EXPECT_EQ(select.runChoice(), nullptr);
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Ledger has been Updated"));
    // P2 is skipped again, so only 2 bills are posted.
    EXPECT_EQ(select.outcome().posted, 2);
    EXPECT_EQ(tc.ledger().size(), 3u + 4u + 3u);
}

} // namespace
} // namespace qv::ui
