/*
 * Drives the property history window against a TestCompany with two properties and three ledger
 * entries, dated 9 March 2026. Each test opens the window, selects list rows, fills line edits or
 * triggers actions by object name, then checks the list model, the edit panel and the bytes of the
 * history file. The panel counts as open only while the txtHideEditHistory label is hidden, so
 * most checks go through covered(). The last two tests build the window without showing it, to
 * check the main window's progress bar and the refusal of an empty ledger.
 */
#include "ui/PropertyHistoryFrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "ui/FormBuilder.h"

#include "store/FileNames.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>

#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class PropertyHistoryFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // P1 has tenant T1 and P2 has none. The ledger holds, in file order, P2's balance brought
        // forward of 40, P1's rent of 100 with 10 in the next column, and P1's receipt of 60.
        tc.setProperties(
            {TestCompany::property("P1", "Harbour View", "T1"), TestCompany::property("P2", "Shop")});
        HistoryRecord rent = TestCompany::entry("P1", "01/03/2026", "Rent", 100, 10);
        // The rent entry carries tenant T1 as well as its property code.
        rent.TenantCode = QStringLiteral("T1");
        tc.setLedger({TestCompany::entry("P2", "01/01/2026", "Prev. Balance B/Fwd.", 40), rent,
                      TestCompany::entry("P1", "05/03/2026", "Receipt", 0, 0, 60)});
    }

    // The window is shown so that isVisible() on the covering label reflects the panel's real
    // state; in a hidden window every child reports invisible.
    std::unique_ptr<PropertyHistoryFrm> open() {
        auto w = std::make_unique<PropertyHistoryFrm>(tc.globals(), dialogs);
        w->show();
        return w;
    }
    // A missing child fails the current test, with its object name in the message.
    template <class W> static W* find(const QObject& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void select(const QObject& w, int row) {
        auto* list = find<QListView>(w, "lstHistory");
        list->setCurrentIndex(list->model()->index(row, 0));
    }
    static bool covered(const QObject& w) { return find<QLabel>(w, "txtHideEditHistory")->isVisible(); }
    static QString box(const QObject& w, const char* name) { return find<QLineEdit>(w, name)->text(); }
    // An empty array comes back when the history file cannot be opened, so the comparison still
    // works.
    QByteArray ledgerBytes() const {
        QFile f(tc.file(files::History));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // The company's today is 9 March 2026, which the add test expects as the new entry's date.
    TestCompany tc{QDate(2026, 3, 9)};
    ScriptedDialogs dialogs;
};

TEST_F(PropertyHistoryFrmTest, ListsEveryEntryAndOpensOnlyEditableOnesInThePanel) {
    auto w = open();
    ASSERT_TRUE(w->loaded());
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Property History"));
    auto* list = find<QListView>(*w, "lstHistory");
    // There are four rows: the three entries plus a totals line.
    ASSERT_EQ(list->model()->rowCount(), 4);
    // The totals line leaves 57 blank columns, then sums each amount column: 40 + 100 = 140.00,
    // then 10.00 and 60.00.
    EXPECT_EQ(list->model()->index(3, 0).data().toString(),
              QString(57, ' ') + "    140.00     10.00     60.00");
    // Row 2, the last entry, is current after opening, yet the panel stays covered.
    EXPECT_EQ(list->currentIndex().row(), 2);
    EXPECT_TRUE(covered(*w));
    EXPECT_TRUE(find<QAction>(*w, "mnuexport")->isEnabled());

    select(*w, 1);
    EXPECT_FALSE(covered(*w));
    EXPECT_EQ(box(*w, "txtPropId"), QStringLiteral("P1"));
    EXPECT_EQ(box(*w, "txtPermCharges"), QStringLiteral("100.00"));
    EXPECT_EQ(find<QGroupBox>(*w, "PropHistoryEditfrm")->title(), QString());

    // A balance brought forward cannot be edited here.
    select(*w, 0);
    EXPECT_TRUE(covered(*w));
    // Nor anything while one property is shown.
    auto* property = find<QComboBox>(*w, "cboProperty");
    // setCurrentText alone does not emit textActivated, so the signal is emitted by hand, as a
    // user's pick would emit it.
    property->setCurrentText(QStringLiteral("P1"));
    Q_EMIT property->textActivated(QStringLiteral("P1"));
    // Filtered to P1, the list holds P1's two entries plus the totals line.
    EXPECT_EQ(list->model()->rowCount(), 3);
    select(*w, 0);
    EXPECT_TRUE(covered(*w));
    // While a single property is shown, the group box carries the edit caption instead of an empty
    // title.
    EXPECT_EQ(find<QGroupBox>(*w, "PropHistoryEditfrm")->title(), historytext::EditCaption);
}

// Typing into the panel and clicking the line already selected brings the
// entry back as stored.
TEST_F(PropertyHistoryFrmTest, AClickOnTheSelectedLineOpensItAgain) {
    auto w = open();
    auto* list = find<QListView>(*w, "lstHistory");
    select(*w, 1);
    find<QLineEdit>(*w, "txtPermCharges")->setText(QStringLiteral("999"));
    // Row 1 is already current, so this click changes no selection. The test checks that the click
    // by itself reloads the stored 100.00 over the typed 999.
    const QRect line = list->visualRect(list->model()->index(1, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, line.center());
    EXPECT_EQ(list->currentIndex().row(), 1);
    EXPECT_EQ(box(*w, "txtPermCharges"), QStringLiteral("100.00"));
}

TEST_F(PropertyHistoryFrmTest, AddWritesNothingUntilSaveAndRefusalsKeepTheFile) {
    auto w = open();
    const QByteArray before = ledgerBytes();
    // Add only empties the panel. The history file's bytes must match the snapshot until a Save
    // succeeds.
    find<QAction>(*w, "mnuAdd")->trigger();
    EXPECT_FALSE(covered(*w));
    EXPECT_EQ(box(*w, "txtPropId"), QString());
    EXPECT_EQ(ledgerBytes(), before);
    find<QLineEdit>(*w, "txtPropId")->setText(QStringLiteral("P2"));
    find<QLineEdit>(*w, "txtDescription")->setText(QStringLiteral("Repairs"));
    // A charge with three decimals is refused with a dialog, and nothing is written.
    find<QLineEdit>(*w, "txtPermCharges")->setText(QStringLiteral("12.345"));
    find<QPushButton>(*w, "cmdSave")->click();
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("The Charges can have at most two decimals."));
    EXPECT_EQ(ledgerBytes(), before);
    find<QLineEdit>(*w, "txtPermCharges")->setText(QStringLiteral("12.50"));
    find<QPushButton>(*w, "cmdSave")->click();
    const auto ledger = tc.ledger();
    ASSERT_EQ(ledger.size(), 4u);
    // The fourth record holds 12.50 and is dated with the company's today.
    EXPECT_EQ(ledger[3].Charge, 12.5f);
    EXPECT_EQ(ledger[3].EntryDate, QStringLiteral("09/03/2026"));
    // There are five rows: four entries and the totals line.
    EXPECT_EQ(find<QListView>(*w, "lstHistory")->model()->rowCount(), 5);
}

TEST_F(PropertyHistoryFrmTest, BuildingTheListMovesTheMainWindowsProgressBar) {
    QWidget mainWindow;
    auto* bar = new QProgressBar(&mainWindow);
    // The bar is named so that the window, given mainWindow as its parent, can find it.
    bar->setObjectName(MainProgressBarName);
    PropertyHistoryFrm w(tc.globals(), dialogs, &mainWindow);
    ASSERT_TRUE(w.loaded());
    // The list is built: the bar stands at its end and is put away again.
    EXPECT_EQ(bar->maximum(), 3);
    EXPECT_EQ(bar->value(), 3);
    EXPECT_TRUE(bar->isHidden());
    EXPECT_EQ(find<QLabel>(w, "RetrievingRecordTxt")->text(), historytext::Retrieving);
    EXPECT_TRUE(find<QLabel>(w, "RecordNumTxt")->isHidden());
}

TEST_F(PropertyHistoryFrmTest, AnEmptyLedgerClosesTheScreen) {
    // With an empty ledger the constructor reports not loaded, and the empty-ledger message is the
    // only dialog text.
    tc.setLedger({});
    PropertyHistoryFrm w(tc.globals(), dialogs);
    EXPECT_FALSE(w.loaded());
    EXPECT_EQ(dialogs.texts(), QStringList{historytext::LedgerEmpty});
}

} // namespace
} // namespace qv::ui
