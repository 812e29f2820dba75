// The receipts screen's status line: what "Enter Receipt" posted, and nothing
// for a receipt that was refused.

#include "ui/ReceiptsFrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Builds a one-property company owing 800, then enters a receipt of 500 and a non-numeric amount
// through the same window. The status line starts empty and reads the posted amount and property
// code after the good receipt. It is emptied again when the second receipt is refused, and that
// refusal is the only dialog text.
TEST(ReceiptsStatusLineTest, SaysWhatWasPostedAndNothingForARefusal) {
    TestCompany tc{QDate(2026, 3, 9)};
    ScriptedDialogs dialogs;
    tc.setTenants({TestCompany::tenant("T1", "Ann Able")});
    tc.setProperties({TestCompany::property("OH101", "Harbour View", "T1")});
    tc.setLedger({TestCompany::entry("OH101", "01/03/2026", "Rent", 800)});
    ReceiptsFrm w(tc.globals(), dialogs);
    auto* status = w.findChild<QLabel*>(QStringLiteral("lblStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_TRUE(status->text().isEmpty());
    auto* amount = w.findChild<QLineEdit*>(QStringLiteral("RecAmountTxt"));
    auto* enter = w.findChild<QPushButton*>(QStringLiteral("cmdProcess"));

    // textEdited is emitted by hand, since setText does not emit it.
    amount->setText(QStringLiteral("500"));
    Q_EMIT amount->textEdited(amount->text());
    enter->click();
    EXPECT_EQ(status->text(), QStringLiteral("Receipt of 500.00 posted to OH101"));
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('|').toStdString();

    amount->setText(QStringLiteral("abc"));
    Q_EMIT amount->textEdited(amount->text());
    enter->click();
    EXPECT_EQ(dialogs.texts(), QStringList{receipttext::AmountNotNumber});
    EXPECT_TRUE(status->text().isEmpty());
}

} // namespace
} // namespace qv::ui
