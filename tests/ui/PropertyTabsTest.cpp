/*
 * Tests three of the main window's tabs, each built on its own and driven by object name.
 * RentalDetailsTab and ChargesTab return an optional form from filledForm(). The tests check that
 * this form stays empty until showForm() has given the tab a property, and that it carries that
 * property's identity afterwards. PropertyDetailsTab is checked for how setSortLocked() holds back
 * the buttons that showView() would set.
 */
#include "ui/ChargesTab.h"
#include "ui/PropertyDetailsTab.h"
#include "ui/RentalDetailsTab.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// The main window's tabs on their own: what they show and what they hand back.

template <class W> W* find(const QWidget& w, const char* name) {
    // A missing child fails the test, with its name in the message.
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

// The identity is {record, "P" + record, 1}, so rentalOf(2) holds record 2 with code P2.
RentalDetailsForm rentalOf(qint64 record) {
    RentalDetailsForm f;
    f.identity = {record, QStringLiteral("P%1").arg(record), 1};
    f.leaseStart = QStringLiteral("01/07/2025");
    f.propertyMessage = QStringLiteral("Rent rises in July");
    return f;
}

TEST(RentalDetailsTabTest, LateFeeEditsKeepWhetherTheTabHoldsAProperty) {
    RentalDetailsTab tab;
    auto* tick = find<QCheckBox>(tab, "ChkLateFee");

    // With no property's form the tick box still works, but the tab must not
    // come to claim a property: a tab switch would save it.
    tick->setChecked(true);
    // Ticking the box shows the late-fee controls even when no form is held.
    EXPECT_FALSE(find<QWidget>(tab, "LateFeeControls")->isHidden());
    EXPECT_FALSE(tab.filledForm().has_value());

    tab.showForm(rentalOf(2));
    // Once a form is shown, edits come back from filledForm() together with the identity given to
    // showForm().
    tick->setChecked(true);
    find<QLineEdit>(tab, "txtSTART")->setText(QStringLiteral("02/07/2025"));
    const std::optional<RentalDetailsForm> f = tab.filledForm();
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->identity.record, 2);
    EXPECT_EQ(f->identity.code, QStringLiteral("P2"));
    EXPECT_TRUE(f->lateFee);
    EXPECT_EQ(f->leaseStart, QStringLiteral("02/07/2025"));
}

TEST(RentalDetailsTabTest, ASavedMessageShowsOnlyForThePropertyHeld) {
    RentalDetailsTab empty;
    // A message for record 2 is ignored by a tab that holds no form.
    empty.messageSaved(2, QStringLiteral("Pay by the 5th"));
    EXPECT_TRUE(find<QLineEdit>(empty, "txtPropertyMessage")->text().isEmpty());

    RentalDetailsTab tab;
    tab.showForm(rentalOf(2));
    // Record 3 is not the held record 2, so the form keeps its own message.
    tab.messageSaved(3, QStringLiteral("Another property's"));
    EXPECT_EQ(tab.filledForm()->propertyMessage, QStringLiteral("Rent rises in July"));
    tab.messageSaved(2, QStringLiteral("Pay by the 5th"));
    EXPECT_EQ(find<QLineEdit>(tab, "txtPropertyMessage")->text(), QStringLiteral("Pay by the 5th"));
    EXPECT_EQ(tab.filledForm()->propertyMessage, QStringLiteral("Pay by the 5th"));
}

TEST(ChargesTabTest, HandsBackAFormOnlyOnceFilledAndKeepsItsProperty) {
    ChargesForm f;
    f.identity = {4, QStringLiteral("D4"), 1};
    // Row 1 gets description Rent and amount 100, with its last two fields empty.
    f.rows[1] = {QStringLiteral("Rent"), QStringLiteral("100"), QString(), QString()};

    ChargesTab tab;
    // Before the logic filled it, leaving the tab must save nothing.
    EXPECT_FALSE(tab.filledForm().has_value());

    tab.showForm(f);
    // Editing the amount refills that row's percent with 0 and the gross total with 120.00.
    find<QLineEdit>(tab, "txtCHARGES1")->setText(QStringLiteral("120"));
    EXPECT_EQ(find<QLineEdit>(tab, "txtPERCENT1")->text(), QStringLiteral("0"));
    EXPECT_EQ(find<QLineEdit>(tab, "txtGROSS_TOTAL")->text(), QStringLiteral("120.00"));
    const std::optional<ChargesForm> shown = tab.filledForm();
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(shown->identity.code, QStringLiteral("D4"));
    EXPECT_EQ(shown->rows[1].description, QStringLiteral("Rent"));
    EXPECT_EQ(shown->rows[1].amount, QStringLiteral("120"));

    // Showing no form drops the held one, so filledForm() is empty again.
    tab.showForm(std::nullopt);
    EXPECT_FALSE(tab.filledForm().has_value());
}

TEST(PropertyDetailsTabTest, TheSortFrameHoldsNextBackUntilItCloses) {
    test::TestCompany tc;
    test::ScriptedDialogs dialogs;
    // Both values of nextEnabled are tried, so the unlock is seen to restore the view's own
    // setting rather than a fixed enabled state.
    for (const bool nextEnabled : {true, false}) {
        PropertyDetailsTab tab(tc.globals(), dialogs);
        auto* next = find<QPushButton>(tab, "cmdNext");
        PropertyView view;
        view.nextEnabled = nextEnabled;

        // The lock is set before showView, so it must win over what the view asks for Next.
        tab.setSortLocked(true);
        tab.showView(view);
        EXPECT_FALSE(next->isEnabled()) << nextEnabled;
        EXPECT_FALSE(find<QPushButton>(tab, "cmdSAVE1")->isEnabled());
        EXPECT_FALSE(find<QPushButton>(tab, "CmdCancel")->isEnabled());

        tab.setSortLocked(false);
        EXPECT_EQ(next->isEnabled(), nextEnabled);
        EXPECT_TRUE(find<QPushButton>(tab, "cmdSAVE1")->isEnabled());
        EXPECT_TRUE(find<QPushButton>(tab, "CmdCancel")->isEnabled());
    }
}

} // namespace
} // namespace qv::ui
