/*
 * Tests the income report window against a company with one property, one tenant, a rent charge
 * and a receipt, with saved settings for receipts and a November date range. The window builds its
 * report on a worker thread, so tests wait in `built` before reading lines. The expected text
 * comes from building a separate `ReportIncomeScreen` in one go, so each check compares the
 * window's threaded result with the plain build. The tests cover opening on saved options, how
 * options lock each other, OK saving the choices, refusing a start after the end, and printing per
 * tab.
 */
#include "ui/ReportIncomefrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/RecordingPage.h"
#include "store/SettingsFile.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class ReportIncomefrmTest : public ::testing::Test {
protected:
    // One property, one tenant and two ledger lines give both the by-property and the by-tenant
    // report a row to show.
    void SetUp() override {
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1")});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith")});
        HistoryRecord rent = TestCompany::entry("P1", "01/11/2026", "Rent", 100, 10, 0);
        HistoryRecord paid = TestCompany::entry("P1", "05/11/2026", "Receipt", 0, 0, 50);
        // Chained assignment ties both the charge and the receipt to tenant T1.
        rent.TenantCode = paid.TenantCode = "T1";
        tc.setLedger({rent, paid});
        // Income by property, both boxes, November.
        ASSERT_TRUE(
            SettingsFile(tc.programFolder())
                .replaceKeys(
                    {{"IncludeReceipts=", "yes"}, {"DateStart=", "01/11/2026"}, {"DateEnd=", "30/11/2026"}}));
    }

    // A missing widget is recorded as a failure that names it, but the helper still returns, so
    // the test goes on.
    template <class W> static W* find(const QObject& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static QString label(const QObject& w, const char* name) { return find<QLabel>(w, name)->text(); }
    // The window once its report is built on the worker thread.
    static ReportIncomefrm& built(ReportIncomefrm& w) {
        // The timer caps the wait at 10 seconds, so a build that never ends fails the check below
        // instead of hanging the run.
        QElapsedTimer waited;
        waited.start();
        while (w.isBuilding() && waited.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        EXPECT_FALSE(w.isBuilding());
        return w;
    }
    // The report as the screen's logic builds it in one go.
    QString expectedText(const ReportOptions& options) {
        // A second screen on the same globals and dialogs builds synchronously; its text is the
        // reference for the window's output.
        ReportIncomeScreen screen(tc.globals(), dialogs);
        EXPECT_TRUE(screen.build(options));
        return screen.form().report.text();
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(ReportIncomefrmTest, OpensOnTheSavedOptionsWithTheReportAndItsBoldHeadings) {
    ReportIncomefrm w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), "Transactions");
    EXPECT_EQ(label(w, "Label1"), "Income Report");
    EXPECT_EQ(label(w, "Label2"), "by Properties");
    EXPECT_EQ(label(w, "DateLbl"), "01/11/2026  To  30/11/2026");
    EXPECT_TRUE(find<QRadioButton>(w, "ReportOption1")->isChecked());
    EXPECT_TRUE(find<QRadioButton>(w, "PropertyOption_0")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(w, "ChargesChk")->isChecked());
    EXPECT_TRUE(find<QCheckBox>(w, "ReceiptsChk")->isChecked());
    // The third description option stays hidden in the by-property report; the next test shows it
    // appearing for ReportOption2.
    EXPECT_TRUE(find<QRadioButton>(w, "DescriptionOption_2")->isHidden());

    built(w);
    auto* view = find<QListView>(w, "RichTextBox1");
    // The list model holds one row per shown line.
    ASSERT_EQ(view->model()->rowCount(), w.shownLines().size());
    EXPECT_EQ(w.shownLines().wholeText().toStdString(),
              expectedText(w.screen().form().options).toStdString());
    EXPECT_TRUE(w.screen().form().report.lines.empty()); // the window keeps the lines in its book only
    // The property's heading is bold at 12 points.
    ASSERT_EQ(view->model()->index(1, 0).data().toString(), "      Harbour View");
    const std::vector<BoldSpan> bold = w.shownLines().bold(1);
    ASSERT_EQ(bold.size(), 1u);
    // The bold span starts at column 6, just past the indent.
    EXPECT_EQ(bold[0].from, 6);
    EXPECT_EQ(bold[0].points, 12);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Choosing tenants and then ReportOption3 unchecks and disables charges, keeps receipts checked
// and locked, and forces the property option back on and disabled.
TEST_F(ReportIncomefrmTest, TheOptionsFollowTheirRules) {
    ReportIncomefrm w(tc.globals(), dialogs);
    find<QRadioButton>(w, "TenantOption_1")->click();
    find<QRadioButton>(w, "ReportOption3")->click();
    EXPECT_FALSE(find<QCheckBox>(w, "ChargesChk")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(w, "ChargesChk")->isEnabled());
    EXPECT_TRUE(find<QCheckBox>(w, "ReceiptsChk")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(w, "ReceiptsChk")->isEnabled());
    EXPECT_TRUE(find<QRadioButton>(w, "PropertyOption_0")->isChecked());
    EXPECT_FALSE(find<QRadioButton>(w, "PropertyOption_0")->isEnabled());

    // ReportOption2 hides the tenant choice and shows the third description option, while charges
    // stay disabled.
    find<QRadioButton>(w, "ReportOption2")->click();
    EXPECT_TRUE(find<QRadioButton>(w, "TenantOption_1")->isHidden());
    EXPECT_FALSE(find<QRadioButton>(w, "DescriptionOption_2")->isHidden());
    EXPECT_FALSE(find<QCheckBox>(w, "ChargesChk")->isEnabled());
}

TEST_F(ReportIncomefrmTest, OkKeepsTheOptionsAndShowsTheNewReport) {
    ReportIncomefrm w(tc.globals(), dialogs);
    find<QRadioButton>(w, "TenantOption_1")->click();
    find<QPushButton>(w, "OkCmd")->click();
    // Label2 changes only after the rebuild that OK starts, so the check waits for it.
    EXPECT_EQ(label(built(w), "Label2"), "by Tenants");
    EXPECT_TRUE(w.shownLines().wholeText().contains("      Ann Smith"));
    // OK writes the chosen grouping to the settings file.
    const QStringList settings = SettingsFile(tc.programFolder()).lines().value();
    EXPECT_TRUE(settings.contains("LastReportBy=Tenant"));
    EXPECT_TRUE(settings.contains("Tenant=yes"));
}

TEST_F(ReportIncomefrmTest, AStartAfterTheEndIsRefused) {
    ReportIncomefrm w(tc.globals(), dialogs);
    find<QDateEdit>(w, "DTPickerStart")->setDate(QDate(2026, 12, 1));
    find<QPushButton>(w, "OkCmd")->click();
    // The only dialog is the start-after-end message, and no build runs, so no lines are shown.
    EXPECT_EQ(dialogs.texts(), QStringList({reporttext::StartAfterEnd}));
    EXPECT_FALSE(built(w).isBuilding());
    EXPECT_EQ(w.shownLines().size(), 0);
}

TEST_F(ReportIncomefrmTest, PrintPrintsTheReportOrTheChartOfTheTabShown) {
    ReportIncomefrm w(tc.globals(), dialogs);
    built(w);
    RecordingPage page;
    w.printTarget().setPage(&page);
    find<QPushButton>(w, "PrintCmd")->click();
    // On the report tab, printing puts the titled report text on the page with no drawings.
    EXPECT_NE(page.find("Income Report (by Properties)"), nullptr);
    EXPECT_TRUE(page.drawings().empty());

    auto* chartView = find<QChartView>(w, "ChartView");
    ASSERT_EQ(chartView->chart()->series().size(), 2);
    find<QTabWidget>(w, "ReportTabs")->setCurrentWidget(chartView);
    find<QPushButton>(w, "PrintCmd")->click();
    // Each print click ends one document, so the chart print is the second document and carries
    // the single drawing.
    EXPECT_EQ(page.endDocCount(), 2);
    EXPECT_NE(page.find(reporttext::ChartTitle), nullptr);
    ASSERT_EQ(page.drawings().size(), 1u);
    EXPECT_EQ(page.drawings()[0].document, 2);
}

} // namespace
} // namespace qv::ui
