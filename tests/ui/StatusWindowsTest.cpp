/*
 * Drives the property status report, its late-fee panel, printing and the bad-debt form through
 * their widgets, looking controls up by object name. Each test builds a window over the fixture's
 * company, acts on it, then reads back the stored properties, the ledger or the texts the scripted
 * dialogs recorded. Two tests reach the status and bad-debt windows from the report and tenant
 * screens through withModal, which runs an action and hands the modal window it opens to a check.
 */
#include "ui/BadDebtFrm.h"
#include "ui/PropertyEditFrm.h"
#include "ui/ReportIncomefrm.h"
#include "ui/TenantFrm.h"
#include "ui/ViewStatusfrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Access.h"
#include "store/RecordingPage.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStringListModel>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::tenantEntry;
using test::TestCompany;

class StatusWindowsTest : public ::testing::Test {
protected:
    // The two ledger entries give T1 charges of 100 + 50 = 150 plus the 10 on P1, which is the
    // 160.00 the bad-debt form and the unpaid list both show.
    void SetUp() override {
        // T1 rents P1 and P2; P3 is vacant.
        tc.setProperties({TestCompany::property("P1", "One", "T1", 100, 10),
                          TestCompany::property("P2", "Two", "T1", 50),
                          TestCompany::property("P3", "Three")});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith")});
        tc.setLedger({tenantEntry("P1", "T1", 100, 10), tenantEntry("P2", "T1", 50)});
    }

    // Flags a missing control as a nonfatal failure that names it, then returns whatever findChild
    // gave, so every helper below reports which object name was not found.
    template <class W> static W* find(const QObject& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString text(const QObject& w, const char* name) { return find<QLineEdit>(w, name)->text(); }
    static void click(const QObject& w, const char* name) { find<QPushButton>(w, name)->click(); }
    static bool shown(const QObject& w, const char* name) { return !find<QWidget>(w, name)->isHidden(); }
    // Reads the rows straight from the list view's model, which has to be a QStringListModel for
    // the cast to succeed.
    static QStringList lines(const ViewStatusfrm& w) {
        return qobject_cast<QStringListModel*>(find<QListView>(w, "lboPropReport")->model())->stringList();
    }
    // Emits clicked directly rather than simulating a mouse press, so the row handler runs without
    // the window being shown or laid out.
    static void clickLine(const ViewStatusfrm& w, int row) {
        auto* list = find<QListView>(w, "lboPropReport");
        Q_EMIT list->clicked(list->model()->index(row, 0));
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(StatusWindowsTest, TheStatusListAndItsLateFeePanel) {
    ViewStatusfrm w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), "Property Status Report");
    EXPECT_EQ(find<QLabel>(w, "lblBusName")->text(), "My Business Name (sample)");
    EXPECT_EQ(find<QLabel>(w, "lblDate")->text(), "12-December-2026");
    ASSERT_EQ(lines(w).size(), 5);
    // P2's row ends with its code padded to ten characters, a six-space gap and the amount
    // right-aligned in nine characters.
    EXPECT_TRUE(lines(w)[1].endsWith("P2        " + QString(6, ' ') + "    50.00"));
    EXPECT_TRUE(find<QRadioButton>(w, "ShowAllOpt")->isChecked());
    EXPECT_FALSE(shown(w, "LateFeePanel"));
    EXPECT_FALSE(shown(w, "Label5"));

    // Clicking P2's row opens the late-fee panel; applying 25 stores it in charge slot 4 of P2,
    // index 1 of the stored properties, and leaves P1 alone.
    clickLine(w, 1);
    EXPECT_TRUE(shown(w, "LateFeePanel"));
    find<QLineEdit>(w, "LateFee")->setText("25");
    find<QLineEdit>(w, "TaxPercent")->setText("10");
    click(w, "ApplyCmd");
    EXPECT_TRUE(shown(w, "Label5"));
    EXPECT_EQ(find<QLabel>(w, "Label6")->text(), "Ann Smith");
    EXPECT_FALSE(find<QPushButton>(w, "ApplyCmd")->isEnabled());
    EXPECT_EQ(tc.properties()[1].ChargeAmount[4], 25.0f);
    EXPECT_EQ(tc.properties()[0].ChargeAmount[4], 0.0f);

    // The dots line offers nothing; Cancel hides the panel.
    clickLine(w, 1);
    EXPECT_FALSE(shown(w, "Label5"));
    click(w, "CancelCmd");
    EXPECT_FALSE(shown(w, "LateFeePanel"));
    clickLine(w, 3);
    EXPECT_FALSE(shown(w, "LateFeePanel"));

    // Unpaid-only drops the list to four rows, the last ending with the 160.00 total.
    find<QRadioButton>(w, "ShowUnpaidOpt")->click();
    ASSERT_EQ(lines(w).size(), 4);
    EXPECT_TRUE(lines(w).last().endsWith("160.00"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(StatusWindowsTest, ALateFeeRefusedIsShownAndNothingChanges) {
    // With P1's charge slots 4 to 6 already nonzero, the window refuses the fee with
    // LimitExceeded, keeps the confirmation label hidden and leaves Apply enabled.
    auto properties = tc.properties();
    for (std::size_t n = 4; n <= 6; ++n)
        properties[0].ChargeAmount[n] = 1;
    tc.setProperties(properties);
    ViewStatusfrm w(tc.globals(), dialogs);
    clickLine(w, 0);
    find<QLineEdit>(w, "LateFee")->setText("10");
    click(w, "ApplyCmd");
    EXPECT_EQ(dialogs.texts(), QStringList({statustext::LimitExceeded}));
    EXPECT_FALSE(shown(w, "Label5"));
    EXPECT_TRUE(find<QPushButton>(w, "ApplyCmd")->isEnabled());
}

TEST_F(StatusWindowsTest, PrintDrawsTheReportAndSaysSo) {
    ViewStatusfrm w(tc.globals(), dialogs);
    // Printing goes to a RecordingPage, so the test can search what was drawn and count finished
    // documents.
    RecordingPage page;
    w.printTarget().setPage(&page);
    click(w, "cmdPrintReport");
    EXPECT_NE(page.find(statustext::PrintTitle), nullptr);
    EXPECT_EQ(page.endDocCount(), 1);
    EXPECT_EQ(dialogs.texts(), QStringList({statustext::DataSent}));
}

TEST_F(StatusWindowsTest, TheReportWindowsLedgerOptionOpensTheStatusReport) {
    PropertyEditFrm main(tc.programFolder(), tc.globals(), dialogs);
    ASSERT_TRUE(main.started());
    find<QAction>(main, "BtnReports")->trigger();
    // Held by a QPointer because choosing the ledger option may close or delete the report window;
    // the last check accepts either.
    QPointer<ReportIncomefrm> report = main.findChild<ReportIncomefrm*>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    EXPECT_FALSE(report->isModal());
    // A second click brings the same window forward.
    find<QAction>(main, "BtnReports")->trigger();
    EXPECT_EQ(main.findChildren<ReportIncomefrm*>().size(), 1);
    EXPECT_TRUE(test::withModal<ViewStatusfrm>([&] { find<QRadioButton>(*report, "ReportOption4")->click(); },
                                               [](ViewStatusfrm& w) { EXPECT_EQ(lines(w).size(), 5); }));
    EXPECT_TRUE(report.isNull() || !report->isVisible());
}

TEST_F(StatusWindowsTest, BadDebtShowsTheAmountsAndSaveWritesThemOff) {
    BadDebtFrm w(tc.globals(), dialogs, "T1");
    EXPECT_EQ(w.windowTitle(), "Bad Debt Form");
    EXPECT_EQ(text(w, "TenantCodeTxt"), "T1");
    EXPECT_EQ(text(w, "PropCodeTxt"), "P1");
    EXPECT_EQ(text(w, "TenantNameTxt"), "Ann Smith");
    EXPECT_EQ(text(w, "txtAddr1"), "1 Test Street");
    EXPECT_EQ(text(w, "WrittenOffTxt"), "160.00");
    EXPECT_EQ(text(w, "ChargesTxt"), "150.00");
    EXPECT_EQ(text(w, "TaxTxt"), "10.00");
    EXPECT_EQ(text(w, "DescTxt"), "Evicted");
    EXPECT_EQ(find<QLineEdit>(w, "DescTxt")->maxLength(), 10);
    EXPECT_TRUE(shown(w, "PartsLbl"));
    EXPECT_TRUE(find<QLabel>(w, "PartsLbl")->text().contains("P2: 50.00"));

    // QLineEdit::setText does not emit textEdited, so the signal is sent by hand to make the form
    // treat the description as typed before Save.
    auto* desc = find<QLineEdit>(w, "DescTxt");
    desc->setText("Left");
    Q_EMIT desc->textEdited("Left");
    click(w, "SaveCmd");
    const auto ledger = tc.ledger();
    // Saving adds four ledger entries to the original two, the first new one at index 2 carrying
    // the typed description.
    ASSERT_EQ(ledger.size(), 6u);
    EXPECT_EQ(ledger[2].Description, "Left .. Written Off ..");
    EXPECT_EQ(text(w, "WrittenOffTxt"), ".00");
    EXPECT_FALSE(find<QPushButton>(w, "SaveCmd")->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(StatusWindowsTest, TheTenantScreensBadDebtItemOpensItUnlessBarred) {
    TenantFrm tenants(tc.globals(), dialogs);
    EXPECT_TRUE(
        test::withModal<BadDebtFrm>([&] { find<QAction>(tenants, "mnuBadDebt")->trigger(); },
                                    [](BadDebtFrm& w) { EXPECT_EQ(text(w, "TenantCodeTxt"), "T1"); }));

    // With the password active and the ledger protected, the same menu item shows kAccessDenied
    // and opens no bad-debt window, so withModal returns false.
    LandlordRecord landlord = tc.landlord();
    landlord.PasswordActive = -1;
    landlord.ProtectLedger = -1;
    tc.setLandlord(landlord);
    tc.globals().gPasswordActive = true;
    EXPECT_FALSE(test::withModal<BadDebtFrm>([&] { find<QAction>(tenants, "mnuBadDebt")->trigger(); },
                                             [](BadDebtFrm&) {}));
    EXPECT_EQ(dialogs.texts(), QStringList({kAccessDenied}));
}

} // namespace
} // namespace qv::ui
