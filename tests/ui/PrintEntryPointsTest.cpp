/*
 * Starts each printout the way a user does, by building its window over a test company and
 * clicking its buttons, and checks where the output goes. With printouts routed to a temporary
 * folder and no page given, each must leave exactly one PDF with the expected name. With a
 * recording page handed to the window's print target, every font face it names must come from the
 * font table and map to an installed family. Receipt sheets, whose window takes no page, have
 * their fonts checked by drawing the sheet directly.
 */
#include "ui/BillsPostfrm.h"
#include "ui/ExpensesFrm.h"
#include "ui/PropertyHistoryFrm.h"
#include "ui/ReceiptsFrm.h"
#include "ui/ReportIncomefrm.h"
#include "ui/ViewStatusfrm.h"

#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "billing/ReceiptPrinter.h"

#include "store/PageFonts.h"
#include "store/RecordingPage.h"
#include "store/SettingsFile.h"

#include <QChartView>
#include <QCheckBox>
#include <QDir>
#include <QFontDatabase>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// A failed lookup is reported with the name, and null is returned.
template <class W> W* find(const QObject& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

void click(const QObject& w, const char* name) {
    find<QPushButton>(w, name)->click();
}

// Tests draw on `page` when there is one; PDF files otherwise.
template <class W> void onPage(W& w, Page* page) {
    if (page)
        w.printTarget().setPage(page);
}

// Every printout a window offers, started as the user starts it. Offscreen
// there is no printer to ask, so each goes through the window's print target
// into a PDF file of the folder.
struct EntryPoint {
    const char* printout;
    // Builds the window, starts the printout and returns the window, so it stays alive until the
    // test has checked the output.
    std::function<std::unique_ptr<QWidget>(Globals&, Dialogs&, Page*)> print;
    // Expected PDF name in the output folder.
    QString file;
};

std::unique_ptr<QWidget> ledgerReport(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<PropertyHistoryFrm>(g, d);
    onPage(*w, page);
    click(*w, "Print2Cmd");
    return w;
}

std::unique_ptr<QWidget> copyReceipt(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<PropertyHistoryFrm>(g, d);
    onPage(*w, page);
    click(*w, "CopyReceiptCmd");
    auto* list = find<QListView>(*w, "lstHistory");
    const QModelIndexList receipts = list->model()->match(list->model()->index(0, 0), Qt::DisplayRole,
                                                          QStringLiteral("Receipt"), 1, Qt::MatchContains);
    EXPECT_EQ(receipts.size(), 1);
    // Moves the selection to another row first, so selecting the receipt is a real change even if
    // that row was already current; with the receipt at row 0 the detour is row 1.
    list->setCurrentIndex(list->model()->index(receipts.value(0).row() == 0 ? 1 : 0, 0));
    list->setCurrentIndex(receipts.value(0));
    click(*w, "PrintCmd");
    return w;
}

std::unique_ptr<QWidget> expenseReport(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<ExpensesFrm>(g, d);
    onPage(*w, page);
    click(*w, "cmdPrint");
    return w;
}

std::unique_ptr<QWidget> statusReport(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<ViewStatusfrm>(g, d);
    onPage(*w, page);
    click(*w, "cmdPrintReport");
    return w;
}

std::unique_ptr<QWidget> incomeReport(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<ReportIncomefrm>(g, d);
    onPage(*w, page);
    click(*w, "PrintCmd");
    return w;
}

std::unique_ptr<QWidget> incomeChart(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<ReportIncomefrm>(g, d);
    onPage(*w, page);
    // The same print button gives the chart printout when the chart tab is current.
    find<QTabWidget>(*w, "ReportTabs")->setCurrentWidget(find<QChartView>(*w, "ChartView"));
    click(*w, "PrintCmd");
    return w;
}

std::unique_ptr<QWidget> bill(Globals& g, Dialogs& d, Page* page) {
    auto w = std::make_unique<BillsPostfrm>(g, d, QString());
    onPage(*w, page);
    click(*w, "cmdPrint");
    return w;
}

// The receipts window keeps its target to itself: PDF files only.
std::unique_ptr<QWidget> receiptSheet(Globals& g, Dialogs& d, Page*) {
    auto w = std::make_unique<ReceiptsFrm>(g, d);
    // The check box toggles on each click, so it is clicked only when unchecked.
    if (!find<QCheckBox>(*w, "PrintChk")->isChecked())
        find<QCheckBox>(*w, "PrintChk")->click();
    find<QRadioButton>(*w, "PrintOption1")->click();
    find<QLineEdit>(*w, "RecAmountTxt")->setText(QStringLiteral("25"));
    click(*w, "cmdProcess");
    return w;
}

class PrintEntryPointsTest : public ::testing::TestWithParam<EntryPoint> {
protected:
    void SetUp() override {
        // One property and tenant, a rent entry and a receipt entry, one expense, and settings
        // that include receipts and limit the period, so every printout has something to draw.
        tc.setProperties({TestCompany::property("P1", "Harbour View", "T1", 100)});
        tc.setTenants({TestCompany::tenant("T1", "Ann Smith")});
        HistoryRecord rent = TestCompany::entry("P1", "01/11/2026", "Rent", 100, 10, 0);
        HistoryRecord paid = TestCompany::entry("P1", "05/11/2026", "Receipt", 0, 0, 50);
        rent.TenantCode = paid.TenantCode = QStringLiteral("T1");
        tc.setLedger({rent, paid});
        tc.setExpenses({TestCompany::expense("P1", "15/11/2026", "Plumbing", 120.5f, "Acme Pipes")});
        ASSERT_TRUE(
            SettingsFile(tc.programFolder())
                .replaceKeys(
                    {{"IncludeReceipts=", "yes"}, {"DateStart=", "01/11/2026"}, {"DateEnd=", "30/11/2026"}}));
    }

    // Only PDF files directly in the output folder count.
    QStringList pdfs() const { return QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files); }

    // The company's current date falls inside the report period set in SetUp.
    TestCompany tc{QDate(2026, 11, 20)};
    test::TempFolder out;
    // Routes printouts into the temporary folder out.
    test::ScopedEnv printTo{"QUORVIA_PRINT_TO", out.path().toUtf8()};
};

TEST_P(PrintEntryPointsTest, GoesThroughThePrintTargetIntoOnePdf) {
    ScriptedDialogs dialogs;
    // Four Yes answers cover the confirmation questions; if the file list does not match, the
    // texts of any messages shown are printed with the failure.
    for (int i = 0; i < 4; ++i)
        dialogs.plan(Answer::Yes); // "about to print" questions
    const std::unique_ptr<QWidget> w = GetParam().print(tc.globals(), dialogs, nullptr);
    // Joining the list means two files or none fail the comparison as well.
    ASSERT_EQ(pdfs().join('|').toStdString(), GetParam().file.toStdString())
        << dialogs.texts().join('|').toStdString();
    EXPECT_TRUE(out.read(GetParam().file).startsWith("%PDF"));
}

// Each face a printout names is one of the font table's, printed with an
// installed family; none is left to fontconfig's guess.
void expectFacesOfTheFontTable(const RecordingPage& page) {
    // A printout that drew no text would pass the face checks without checking anything, so text
    // is required.
    ASSERT_FALSE(page.textRuns().empty());
    const QStringList installed = QFontDatabase::families();
    QSet<QString> named;
    for (const RecordedText& run : page.textRuns())
        named.insert(run.font.name);
    for (const QString& face : named) {
        EXPECT_TRUE(inPageFaces(face)) << face.toStdString();
        // Each face must be in the table, and the family it is printed with must be one the font
        // database lists.
        EXPECT_TRUE(installed.contains(printedFamily(face))) << face.toStdString();
    }
}

using PrintoutFontsTest = PrintEntryPointsTest;

TEST_P(PrintoutFontsTest, NamesOnlyFacesOfTheFontTable) {
    ScriptedDialogs dialogs;
    for (int i = 0; i < 4; ++i)
        dialogs.plan(Answer::Yes);
    RecordingPage page;
    const std::unique_ptr<QWidget> w = GetParam().print(tc.globals(), dialogs, &page);
    expectFacesOfTheFontTable(page);
}

TEST(ReceiptSheetFontsTest, NamesOnlyFacesOfTheFontTable) {
    ReceiptSlip slip;
    slip.tenantName = QStringLiteral("Ann Smith");
    slip.amount = QStringLiteral("25");
    slip.date = QStringLiteral("20/11/2026");
    slip.companyName = QStringLiteral("Harbour Lets");
    for (const ReceiptLayout layout : {ReceiptLayout::OnePerSheet, ReceiptLayout::TwoPerSheet}) {
        RecordingPage page;
        // The two-per-sheet layout gets the same slip for both halves; one per sheet gets null for
        // the second.
        drawReceiptSheet(page, layout, slip, layout == ReceiptLayout::TwoPerSheet ? &slip : nullptr);
        expectFacesOfTheFontTable(page);
    }
}

// Expected names are each printout's title with the number 1, except the bill, named after its
// property code.
const EntryPoint kPrintouts[] = {
    {"LedgerReport", ledgerReport, QStringLiteral("Ledger 1.pdf")},
    {"CopyReceipt", copyReceipt, QStringLiteral("Receipt 1.pdf")},
    {"ExpenseReport", expenseReport, QStringLiteral("Expenses by Property 1.pdf")},
    {"StatusReport", statusReport, QStringLiteral("Ledger Status Report 1.pdf")},
    {"IncomeReport", incomeReport, QStringLiteral("Income Report 1.pdf")},
    {"IncomeChart", incomeChart, QStringLiteral("Income and Expenses by Month 1.pdf")},
    {"Bill", bill, QStringLiteral("P1.pdf")},
};

std::string printoutName(const ::testing::TestParamInfo<EntryPoint>& info) {
    return info.param.printout;
}

// The font suite runs the same printouts; the receipt sheet is left out because its window ignores
// the given page.
INSTANTIATE_TEST_SUITE_P(EveryPrintout, PrintoutFontsTest, ::testing::ValuesIn(kPrintouts), printoutName);

INSTANTIATE_TEST_SUITE_P(EveryPrintout, PrintEntryPointsTest, ::testing::ValuesIn(kPrintouts), printoutName);
INSTANTIATE_TEST_SUITE_P(ReceiptsWindow, PrintEntryPointsTest,
                         ::testing::Values(EntryPoint{"ReceiptSheet", receiptSheet,
                                                      QStringLiteral("Receipt 1.pdf")}),
                         printoutName);

} // namespace
} // namespace qv::ui
