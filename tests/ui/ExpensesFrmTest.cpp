/*
 * Drives the expenses window and the supplier list through their named child widgets against a
 * small company built in memory, then checks what the list shows, what lands in the company's
 * files and what gets printed. The fixture seeds three expenses on two properties, two suppliers
 * and an expense code file before each test, and `open()` shows a new window over those records.
 * The helpers fetch children by object name and flag a missing one as a failure. `ScriptedDialogs`
 * stands in for message boxes, so the tests can read every text shown and plan the answers.
 */
#include "ui/ExpensesFrm.h"
#include "ui/VendorList.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/RecordingPage.h"
#include "store/TextFile.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class ExpensesFrmTest : public ::testing::Test {
protected:
    // The three expenses are dated 15/01, 31/01 and 01/02/2026, so a date range ending 31/01 keeps
    // two of them. Their costs sum to 240.75, which the print test adds to.
    void SetUp() override {
        tc.setProperties({TestCompany::property("P1", "Harbour View"), TestCompany::property("P2", "Shop")});
        tc.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
                        TestCompany::expense("P2", "31/01/2026", "Gardening", 40, "Green Ltd"),
                        TestCompany::expense("P1", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes")});
        tc.setSuppliers({TestCompany::supplier("Acme Pipes"), TestCompany::supplier("Green Ltd")});
        // Two file names go to writeLines, the code file and a temporary one. The assertion stops
        // the test if the codes "Gardening" and "Plumbing" cannot be written.
        ASSERT_TRUE(writeLines(tc.file(files::ExpenseCodes), tc.file(QStringLiteral("codes.tmp")),
                               {"Gardening", "Plumbing"}));
    }

    std::unique_ptr<ExpensesFrm> open() {
        auto w = std::make_unique<ExpensesFrm>(tc.globals(), dialogs);
        w->show();
        return w;
    }
    // The check records a missing widget by name but still returns null, so a test that goes on to
    // use the result will crash at that point.
    template <class W> static W* find(const QObject& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // The label named EditHideFrm is the cover over the edit panel: visible means the boxes are
    // hidden and cannot be used.
    static bool covered(const QObject& w) { return find<QLabel>(w, "EditHideFrm")->isVisible(); }
    static int rows(const QObject& w) { return find<QListView>(w, "lstExpenses")->model()->rowCount(); }
    static void click(const QObject& w, const char* name) { find<QPushButton>(w, name)->click(); }
    static void trigger(const QObject& w, const char* name) { find<QAction>(w, name)->trigger(); }

    // The company's date is 20/03/2026, which the printed heading in the add-and-print test is
    // expected to show.
    TestCompany tc{QDate(2026, 3, 20)};
    ScriptedDialogs dialogs;
};

// Starting under the All view, the window lists every expense, keeps the panel covered and leaves
// the property box disabled. The Date view then narrows the list by period. A clicked line opens
// in the edit panel only under the By Property view.
TEST_F(ExpensesFrmTest, TheViewsMoveTheArrowAndTheCoversAndAClickedLineOpensOnlyUnderAll) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), "Expenses");
    EXPECT_EQ(rows(*w), 3);
    EXPECT_EQ(find<QListView>(*w, "lstExpenses")->model()->index(0, 0).data().toString(),
              w->screen().lineText(0));
    EXPECT_TRUE(covered(*w));
    EXPECT_TRUE(find<QLabel>(*w, "frmPeriodHide")->isVisible());
    EXPECT_FALSE(find<QComboBox>(*w, "cboProperty")->isEnabled());
    EXPECT_TRUE(find<QLabel>(*w, "lblArrow1")->isVisible());

    trigger(*w, "mnuDate");
    EXPECT_FALSE(find<QLabel>(*w, "frmPeriodHide")->isVisible());
    EXPECT_TRUE(find<QLabel>(*w, "lblArrow3")->isVisible());
    EXPECT_FALSE(find<QLabel>(*w, "lblArrow1")->isVisible());
    // The From box starts at the earliest expense date. Setting To 31/01/2026 leaves 15/01 and
    // 31/01, so two rows.
    EXPECT_EQ(find<QLineEdit>(*w, "PeriodFromTxt")->text(), "15/01/2026");
    find<QLineEdit>(*w, "PeriodToTxt")->setText("31/01/2026");
    click(*w, "cmdOk");
    EXPECT_EQ(rows(*w), 2);
    auto* list = find<QListView>(*w, "lstExpenses");
    // Under the date view a clicked line stays covered and shows the limited-view caption, with
    // Add disabled.
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_TRUE(covered(*w));
    EXPECT_TRUE(find<QLabel>(*w, "lblLimitedViewMode")->isVisible());
    EXPECT_EQ(find<QGroupBox>(*w, "PropExpEditfrm")->title(), expensetext::SelectAllCaption);
    EXPECT_FALSE(find<QPushButton>(*w, "AddCmd")->isEnabled());

    trigger(*w, "byProperty");
    EXPECT_TRUE(find<QComboBox>(*w, "cboProperty")->isEnabled());
    EXPECT_EQ(rows(*w), 3);
    // After By Property, row 1 is the P2 Gardening expense (40 on 31/01), and it opens uncovered
    // with its fields copied into the boxes.
    list->setCurrentIndex(list->model()->index(1, 0));
    EXPECT_FALSE(covered(*w));
    EXPECT_EQ(find<QComboBox>(*w, "cboPropertyId")->currentText(), "P2");
    EXPECT_EQ(find<QLineEdit>(*w, "txtPermCharges")->text(), "40.00");
    EXPECT_EQ(find<QDateEdit>(*w, "DTPicker1")->date(), QDate(2026, 1, 31));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// Codes of any length up to the ten characters a code may have keep every
// column under its heading, on screen and on paper.
TEST_F(ExpensesFrmTest, CodesOfTenCharactersKeepTheColumnsInPlace) {
    // Codes of ten characters, such as WAREHOUSE9 and HARBOURV10, must not push later columns
    // right.
    tc.setProperties({TestCompany::property("P1", "Harbour View"),
                      TestCompany::property("WAREHOUSE9", "Store"),
                      TestCompany::property("HARBOURV10", "Quay")});
    tc.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
                    TestCompany::expense("WAREHOUSE9", "31/01/2026", "Gardening", 40, "Green Ltd"),
                    TestCompany::expense("HARBOURV10", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes")});
    auto w = open();
    ASSERT_EQ(rows(*w), 3);
    const QString heading = find<QLabel>(*w, "Label4")->text();
    RecordingPage page;
    w->printTarget().setPage(&page);
    click(*w, "cmdPrint");
    for (int row = 0; row < 3; ++row) {
        const QString line = w->screen().lineText(row);
        SCOPED_TRACE(line.toStdString());
        EXPECT_EQ(line.size(), heading.size());
        // In "15/01/2026" the "/20" starts at offset 5, so +5 is the index just past the year.
        // "Date"+4 is the index just past the heading word. The two must match, so the date ends
        // under the end of "Date".
        EXPECT_EQ(line.indexOf(QStringLiteral("/20")) + 5, heading.indexOf(QStringLiteral("Date")) + 4);
        const qsizetype supplier =
            std::max(line.indexOf(QStringLiteral("Acme Pipes")), line.indexOf(QStringLiteral("Green Ltd")));
        EXPECT_EQ(supplier, heading.indexOf(QStringLiteral("Supplier")));
    }
    std::vector<qsizetype> dates;
    // Only printed runs holding "/2026  " are dates followed by column padding. Adding the run's
    // column to the offset inside the run gives the position on paper, and all three must be
    // equal.
    for (const RecordedText& run : page.textRuns())
        if (run.text.contains(QStringLiteral("/2026  ")))
            dates.push_back(run.column + run.text.indexOf(QStringLiteral("/2026  ")));
    ASSERT_EQ(dates.size(), 3u);
    EXPECT_EQ(std::count(dates.begin(), dates.end(), dates.front()), 3);
}

TEST_F(ExpensesFrmTest, AddAndSaveThroughTheBoxesThenPrintTheList) {
    auto w = open();
    click(*w, "AddCmd");
    EXPECT_FALSE(covered(*w));
    EXPECT_FALSE(find<QPushButton>(*w, "cmdExit")->isEnabled());
    find<QComboBox>(*w, "cboPropertyId")->setCurrentText("P2");
    find<QDateEdit>(*w, "DTPicker1")->setDate(QDate(2026, 3, 2));
    find<QComboBox>(*w, "cboExpense")->setEditText("Insurance");
    find<QComboBox>(*w, "cboPayTo")->setEditText("Safe Cover");
    find<QLineEdit>(*w, "txtPermCharges")->setText("55.10");
    // Save runs with no dialog shown, adds a fourth row and covers the panel again. "Insurance"
    // becomes a new code at index 2, after Gardening and Plumbing.
    click(*w, "cmdSave");
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    EXPECT_EQ(rows(*w), 4);
    EXPECT_TRUE(covered(*w));
    EXPECT_EQ(tc.expenses().back().PayTo.trimmed(), "Safe Cover");
    EXPECT_EQ(find<QComboBox>(*w, "cboExpenseCode")->findText("Insurance"), 2);

    RecordingPage page;
    w->printTarget().setPage(&page);
    click(*w, "cmdPrint");
    // The company date sits 13 spaces after the title. 295.85 is 120.50 + 40 + 80.25 + 55.10, the
    // total of all four expenses.
    EXPECT_TRUE(page.find("Expenses by Property" + QString(13, ' ') + "20/03/2026"));
    EXPECT_TRUE(page.find("295.85"));
}

// Enter saves a new expense; the covered panel then takes no keys, so typing
// on and pressing Enter again writes nothing (it once overwrote expense 1).
TEST_F(ExpensesFrmTest, ACoveredPanelTakesNoKeysAndNoSaveAfterASave) {
    auto w = open();
    w->activateWindow();
    // The window must be active, or the key clicks and Return below would not reach the cost box.
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.get()));
    click(*w, "AddCmd");
    find<QComboBox>(*w, "cboPropertyId")->setCurrentText("P2");
    auto* cost = find<QLineEdit>(*w, "txtPermCharges");
    cost->setFocus();
    QTest::keyClicks(cost, "55.10");
    QTest::keyClick(cost, Qt::Key_Return);
    ASSERT_EQ(tc.expenses().size(), 4u) << dialogs.texts().join('\n').toStdString();
    EXPECT_TRUE(covered(*w));
    EXPECT_FALSE(cost->isEnabled());
    EXPECT_FALSE(find<QPushButton>(*w, "cmdSave")->isEnabled());
    // After the save, focus moves to Add and the cost box and Save button are disabled.
    EXPECT_EQ(QApplication::focusWidget(), find<QPushButton>(*w, "AddCmd"));

    // The expense file's bytes are kept so the test can prove that the keys typed into the
    // disabled box changed nothing on disk.
    const QByteArray saved = tc.folder().read("MyBus/expenses.dat");
    QTest::keyClicks(cost, "999");
    QTest::keyClick(cost, Qt::Key_Return);
    EXPECT_EQ(tc.folder().read("MyBus/expenses.dat"), saved);
}

TEST_F(ExpensesFrmTest, TheSupplierListShowsEveryFieldAndLocksItsBoxes) {
    // Suppliers are stored Green Ltd first, yet the combo shows Acme Pipes first and selected,
    // with its contact Al.
    tc.setSuppliers({TestCompany::supplier("Green Ltd", "Gail"), TestCompany::supplier("Acme Pipes", "Al")});
    VendorList w(tc.globals(), dialogs);
    w.show();
    EXPECT_EQ(w.windowTitle(), "Supplier List");
    auto* names = find<QComboBox>(w, "cboVendor");
    ASSERT_EQ(names->count(), 2);
    EXPECT_EQ(names->currentText(), "Acme Pipes");
    EXPECT_EQ(find<QLineEdit>(w, "ContactTxt")->text(), "Al");
    EXPECT_TRUE(find<QLineEdit>(w, "ContactTxt")->isReadOnly());

    click(w, "EditCmd");
    EXPECT_FALSE(find<QLineEdit>(w, "ContactTxt")->isReadOnly());
    find<QLineEdit>(w, "PhoneTxt")->setText("555-0101");
    click(w, "SaveCmd");
    EXPECT_TRUE(find<QLineEdit>(w, "ContactTxt")->isReadOnly());
    EXPECT_EQ(tc.suppliers().front().Phone.trimmed(), "555-0101");

    // A planned Yes answers the delete question. Only that question is shown, one supplier is
    // left, and its contact Gail fills the box.
    dialogs.plan(Answer::Yes);
    click(w, "DeleteCmd");
    EXPECT_EQ(dialogs.texts(), QStringList{suppliertext::DeleteQuestion});
    EXPECT_EQ(names->count(), 1);
    EXPECT_EQ(find<QLineEdit>(w, "ContactTxt")->text(), "Gail");
}

} // namespace
} // namespace qv::ui
