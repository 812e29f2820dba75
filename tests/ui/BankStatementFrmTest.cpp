/*
 * Tests BankStatementFrm, which reads a CSV bank statement into a grid through a saved column
 * mapping, matches each line to a property and enters the ticked lines as receipts. It is tested
 * both on its own and when opened modally from ReceiptsFrm. The fixture sets up two tenants, two
 * properties, one rent charge each, a mapping named Bank and a three-line statement file; read()
 * then loads that file as a user would.
 */
#include "ui/BankStatementFrm.h"
#include "ui/ReceiptsFrm.h"

#include "accounts/BankStatement.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Unlike a plain findChild, this records a test failure naming the widget when it is missing.
template <class W> W* find(const QObject& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// A1 and B2 rented and billed; the mapping "Bank"; a statement paying A1 by
// its code, money out and a credit nobody matches.
class BankStatementFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able"), TestCompany::tenant("T2", "Bob Baker")});
        tc.setProperties(
            {TestCompany::property("A1", "Harbour View", "T1"), TestCompany::property("B2", "Hill", "T2")});
        tc.setLedger({TestCompany::entry("A1", "01/03/2026", "Rent", 100),
                      TestCompany::entry("B2", "01/03/2026", "Rent", 300)});
        CsvMapping m;
        m.name = QStringLiteral("Bank");
        (void)m.set("date", "Date");
        (void)m.set("amount", "Amount");
        (void)m.set("description", "Details");
        ASSERT_TRUE(CsvMappings(tc.company()).save(m));
        // Three lines: 100 in with A1's code in the details, 2 out, and 40 in that nothing
        // matches.
        tc.folder().write("march.csv", "Date,Details,Amount\n03/03/2026,rent a1,100\n04/03/2026,fee,-2\n"
                                       "05/03/2026,someone,40\n");
    }

    void read(BankStatementFrm& w) {
        find<QLineEdit>(w, "txtFile")->setText(tc.folder().file("march.csv"));
        find<QComboBox>(w, "cboMapping")->setCurrentText("Bank");
        find<QPushButton>(w, "cmdRead")->click();
    }

    static QString cell(const BankStatementFrm& w, int row, int column) {
        return find<QTableWidget>(w, "grdLines")->item(row, column)->text();
    }

    TestCompany tc{QDate(2026, 3, 9)};
    ScriptedDialogs dialogs;
};

TEST_F(BankStatementFrmTest, ShowsEveryLineWithItsMatchAndEntersTheTickedOnes) {
    BankStatementFrm w(tc.globals(), dialogs);
    EXPECT_FALSE(find<QPushButton>(w, "cmdEnter")->isEnabled()) << "nothing read yet";
    read(w);
    auto* grid = find<QTableWidget>(w, "grdLines");
    ASSERT_EQ(grid->rowCount(), 3);
    EXPECT_EQ(cell(w, 0, BankStatementFrm::Property), "A1");
    EXPECT_EQ(cell(w, 0, BankStatementFrm::Rule), "code");
    // The balance after is 100 charged minus 100 paid, shown as .00.
    EXPECT_EQ(cell(w, 0, BankStatementFrm::BalanceAfter), ".00");
    EXPECT_EQ(grid->item(0, BankStatementFrm::Enter)->checkState(), Qt::Checked);
    EXPECT_EQ(cell(w, 1, BankStatementFrm::Rule), "money out");
    EXPECT_EQ(cell(w, 2, BankStatementFrm::Rule), "no property matches");

    // The property box matches the third line to B2.
    grid->selectRow(2);
    find<QComboBox>(w, "cboProperty")->setEditText("B2");
    find<QPushButton>(w, "cmdChoose")->click();
    EXPECT_EQ(cell(w, 2, BankStatementFrm::Rule), "chosen");
    EXPECT_EQ(cell(w, 2, BankStatementFrm::BalanceAfter), "260.00");

    // The two credits, 100 and 40, are added to the two rent entries, giving four ledger entries;
    // the money-out line is not entered. Afterwards row 0 reads entered before and Enter is
    // disabled.
    find<QPushButton>(w, "cmdEnter")->click();
    EXPECT_TRUE(w.entered());
    EXPECT_EQ(find<QLabel>(w, "lblSummary")->text(), "2 receipts entered, 140.00 in all, 0 with a late fee.");
    EXPECT_EQ(tc.ledger().size(), 4u);
    EXPECT_EQ(cell(w, 0, BankStatementFrm::Rule), "entered before");
    EXPECT_FALSE(find<QPushButton>(w, "cmdEnter")->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();
}

TEST_F(BankStatementFrmTest, TheReceiptsScreenOpensItAndShowsTheBalancesAfter) {
    ReceiptsFrm receipts(tc.globals(), dialogs);
    // withModal runs the click that opens BankStatementFrm and passes the window to the second
    // function, which reads the statement, enters it and accepts the window.
    const bool opened =
        test::withModal<BankStatementFrm>([&] { find<QPushButton>(receipts, "cmdBankStatement")->click(); },
                                          [&](BankStatementFrm& w) {
                                              read(w);
                                              find<QPushButton>(w, "cmdEnter")->click();
                                              w.accept();
                                          });
    EXPECT_TRUE(opened);
    // After the entry, the receipts screen's balance box shows .00.
    EXPECT_EQ(find<QLineEdit>(receipts, "AccntBalTxt")->text().trimmed(), ".00") << "A1 was paid";
}

} // namespace
} // namespace qv::ui
