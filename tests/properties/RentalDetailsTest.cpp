/*
 * Tests the rental details tab reached through PropertyNavigator. The fixture opens on A1 (tenant
 * T1, a lease start, rent and message) with B2 after it. RentalDetailsEditor's static helpers set
 * up the day list and the late-fee rule boxes, and nav->rental().save stores the form into
 * Property.dat and RentalComments.dat and returns the form as it is shown back. Other tests check
 * formatting when the tab is filled and comment splitting. They also check that a form filled for
 * one property is never saved into another after a sort or a delete.
 */
#include "properties/PropertyNavigator.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class RentalDetailsTest : public ::testing::Test {
protected:
    void SetUp() override {
        PropertyRecord a = TestCompany::property("A1", "Harbour View", "T1");
        a.LeaseStart = QStringLiteral("01/02/2026");
        a.CommencingRent = QStringLiteral("450");
        a.PropertyMessage = QStringLiteral("Rent rises in March");
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
        tc.setProperties({a, TestCompany::property("B2", "Sea Breeze")});
        nav = std::make_unique<PropertyNavigator>(tc.globals(), dialogs);
        EXPECT_TRUE(nav->open().ok());
    }
    RentalDetailsForm shown() {
        // Switching to tab 1 with no forms to carry over fills the rental form; value_or lets a
        // failed switch fail only this expectation.
        const TabSwitchOutcome out = nav->switchTab(1, {});
        EXPECT_TRUE(out.rental);
        return out.rental.value_or(RentalDetailsForm{});
    }
    // Index 0 is the first record in file order, so a sort changes what stored(0) returns.
    PropertyRecord stored(std::size_t i = 0) { return tc.properties()[i]; }

    TestCompany tc;
    ScriptedDialogs dialogs;
    std::unique_ptr<PropertyNavigator> nav;
};

TEST_F(RentalDetailsTest, DayTextsRunFromFirstToThirtyFirst) {
    const QStringList days = RentalDetailsEditor::dayTexts();
    ASSERT_EQ(days.size(), 31);
    // 11th to 13th take "th", while 21st to 23rd take the usual suffixes.
    EXPECT_EQ(days.mid(0, 4), (QStringList{"1st.", "2nd.", "3rd.", "4th."}));
    EXPECT_EQ(days.mid(10, 4), (QStringList{"11th.", "12th.", "13th.", "14th."}));
    EXPECT_EQ(days.mid(20, 4), (QStringList{"21st.", "22nd.", "23rd.", "24th."}));
    EXPECT_EQ(days.last(), QStringLiteral("31st."));
    EXPECT_TRUE(days.contains(RentalDetailsEditor::defaultDay()));
}

TEST_F(RentalDetailsTest, FillShowsTheRecordFormatted) {
    const RentalDetailsForm f = shown();
    EXPECT_EQ(f.leaseStart, QStringLiteral("01/02/2026"));
    // Stored "450" is shown with two decimals.
    EXPECT_EQ(f.commencingRent, QStringLiteral("450.00"));
    EXPECT_EQ(f.propertyMessage, QStringLiteral("Rent rises in March"));
    EXPECT_EQ(f.tenantName, QStringLiteral("Jo Tenant"));
    EXPECT_EQ(f.moneySymbol, QStringLiteral("$"));
    EXPECT_FALSE(f.lateFee);
    EXPECT_FALSE(f.lateFeeControlsShown);
    // Surrounding spaces are trimmed and no leading zero is kept, so " 0.5 " becomes ".50".
    // Non-numeric text is returned unchanged, and empty stays empty.
    EXPECT_EQ(formatStoredAmount(QStringLiteral(" 0.5 ")), QStringLiteral(".50"));
    EXPECT_EQ(formatStoredAmount(QStringLiteral("n/a")), QStringLiteral("n/a"));
    EXPECT_EQ(formatStoredAmount(QString()), QString());
}

TEST_F(RentalDetailsTest, LateFeeRulesAreStoredAndShownBack) {
    RentalDetailsForm f = shown();
    RentalDetailsEditor::chooseRule(f, LateFeeRule::EveryDays);
    RentalDetailsEditor::setLateFee(f, true);
    f.everyAmount = QStringLiteral("5");
    f.everyDays = QStringLiteral("7");
    RentalOutcome out = nav->rental().save(f);
    ASSERT_TRUE(out.done);
    PropertyRecord r = stored();
    // The tick is stored twice, as "yes" and as -1. The amount is stored as typed, and the unused
    // day field is left empty.
    EXPECT_EQ(r.LateFeeFlag, QStringLiteral("yes"));
    EXPECT_EQ(r.LateFeeEnabled, -1);
    EXPECT_EQ(r.LateFeeAmount, QStringLiteral("5"));
    EXPECT_EQ(r.LateFeeDays, QStringLiteral("7"));
    EXPECT_TRUE(r.LateFeeDay.isEmpty());
    ASSERT_TRUE(out.form);
    EXPECT_TRUE(out.form->lateFee && out.form->everyBoxesEnabled && !out.form->dayBoxesEnabled);
    EXPECT_EQ(out.form->rule, LateFeeRule::EveryDays);
    // The returned form shows the amount formatted, with only the chosen rule's boxes enabled.
    EXPECT_EQ(out.form->everyAmount, QStringLiteral("5.00"));

    f = *out.form;
    RentalDetailsEditor::chooseRule(f, LateFeeRule::DayOfMonth);
    f.dayAmount = QStringLiteral("12.5");
    f.day = QStringLiteral("21st.");
    out = nav->rental().save(f);
    r = stored();
    EXPECT_EQ(r.LateFeeAmount, QStringLiteral("12.5"));
    EXPECT_EQ(r.LateFeeDay, QStringLiteral("21st."));
    // Switching to DayOfMonth clears the stored day count, so only one rule is ever on file.
    EXPECT_TRUE(r.LateFeeDays.isEmpty());
    EXPECT_EQ(out.form->rule, LateFeeRule::DayOfMonth);
    EXPECT_EQ(out.form->dayAmount, QStringLiteral("12.50"));
    EXPECT_EQ(out.form->day, QStringLiteral("21st."));

    // Unticking stores "no" and 0 but keeps the rule's values.
    f = *out.form;
    f.lateFee = false;
    out = nav->rental().save(f);
    r = stored();
    EXPECT_EQ(r.LateFeeFlag, QStringLiteral("no"));
    EXPECT_EQ(r.LateFeeEnabled, 0);
    EXPECT_EQ(r.LateFeeAmount, QStringLiteral("12.5"));
    EXPECT_EQ(r.LateFeeDay, QStringLiteral("21st."));
    EXPECT_FALSE(out.form->lateFeeControlsShown);
}

// The enabled flag is -1, but a zero amount shows the late fee unticked. The rule is still taken
// from the stored day count.
TEST_F(RentalDetailsTest, AnAmountOfZeroShowsTheLateFeeOff) {
    PropertyRecord a = stored();
    a.LateFeeEnabled = -1;
    a.LateFeeAmount = QStringLiteral("0");
    a.LateFeeDays = QStringLiteral("7");
    ASSERT_TRUE(RecordStore<PropertyRecord>(tc.file(QStringLiteral("Property.dat"))).write(1, a));
    const RentalDetailsForm f = shown();
    EXPECT_FALSE(f.lateFee);
    EXPECT_EQ(f.rule, LateFeeRule::EveryDays);
    EXPECT_EQ(f.everyDays, QStringLiteral("7"));
}

TEST_F(RentalDetailsTest, ARuleWithoutItsDaysIsRefused) {
    RentalDetailsForm f = shown();
    f.lateFee = true;
    RentalDetailsEditor::chooseRule(f, LateFeeRule::EveryDays);
    f.everyAmount = QStringLiteral("5");
    // An empty, zero or non-numeric day count is each refused with the same message.
    for (const char* days : {"", "0", "x"}) {
        f.everyDays = QString::fromLatin1(days);
        const RentalOutcome out = nav->rental().save(f);
        EXPECT_FALSE(out.done) << days;
        EXPECT_EQ(out.messages, QStringList{propertytext::LateFeeDaysMissing});
    }
    RentalDetailsEditor::chooseRule(f, LateFeeRule::DayOfMonth);
    f.day.clear();
    EXPECT_EQ(nav->rental().save(f).messages, QStringList{propertytext::LateFeeDayMissing});
    // None of the refused saves wrote anything; the fee is still off on file.
    EXPECT_EQ(stored().LateFeeEnabled, 0);
}

TEST_F(RentalDetailsTest, UntickingEmptiesTheBoxesAndTickingKeepsTheChosenRule) {
    RentalDetailsForm f;
    f.rule = LateFeeRule::DayOfMonth;
    f.everyAmount = QStringLiteral("5");
    f.everyDays = QStringLiteral("7");
    f.dayAmount = QStringLiteral("3");
    f.day = QStringLiteral("10th.");
    // Ticking empties the boxes of the rule not chosen and enables only the chosen rule's boxes.
    RentalDetailsEditor::setLateFee(f, true);
    EXPECT_TRUE(f.everyAmount.isEmpty() && f.everyDays.isEmpty());
    EXPECT_EQ(f.dayAmount, QStringLiteral("3"));
    EXPECT_TRUE(f.dayBoxesEnabled && !f.everyBoxesEnabled);
    RentalDetailsEditor::chooseRule(f, LateFeeRule::EveryDays);
    EXPECT_EQ(f.dayAmount, QStringLiteral("3")); // choosing empties nothing
    RentalDetailsEditor::setLateFee(f, false);
    // Unticking empties every box and hides the controls.
    EXPECT_TRUE(f.dayAmount.isEmpty() && f.day.isEmpty() && !f.lateFeeControlsShown);
}

TEST_F(RentalDetailsTest, CommentsAreSplitTrimmedAndKeptPerProperty) {
    ASSERT_TRUE(saveRentalComment(tc.company(), QStringLiteral("Sea Breeze"), QStringLiteral("Pool")));
    RentalDetailsForm f = shown();
    // Commas and line breaks split the text. A quoted part keeps its comma, trailing spaces and
    // the carriage return are trimmed, and the blank last line is dropped.
    f.comments = QStringLiteral("Garden, shed\n\"Keys, two sets\"\nCafé \r\n  \t");
    ASSERT_TRUE(nav->rental().save(f).done);
    EXPECT_EQ(*readRentalComment(tc.company(), QStringLiteral("Harbour View")),
              QStringLiteral("Garden\nshed\nKeys, two sets\nCafé"));
    // Each fragment is stored as a pair of lines, property name then text; Sea Breeze's entry
    // written earlier is kept after them.
    EXPECT_EQ(tc.lines(QStringLiteral("RentalComments.dat")),
              (QStringList{"Harbour View", "Garden", "Harbour View", "shed", "Harbour View", "Keys, two sets",
                           "Harbour View", "Café", "Sea Breeze", "Pool"}));
    EXPECT_FALSE(QDir(tc.company().folder()).exists(QStringLiteral("RentalComments.tmp")));
    EXPECT_EQ(shown().comments, QStringLiteral("Garden\nshed\nKeys, two sets\nCafé"));
    // Splitting alone keeps an empty fragment between two commas.
    EXPECT_EQ(rentalCommentFragments(QStringLiteral("a,,b")), (QStringList{"a", "", "b"}));
}

TEST_F(RentalDetailsTest, TheReadOnlyMessageIsNotWrittenBack) {
    RentalDetailsForm f = shown();
    PropertyRecord a = stored();
    a.PropertyMessage = QStringLiteral("Changed on the message screen");
    ASSERT_TRUE(RecordStore<PropertyRecord>(tc.file(QStringLiteral("Property.dat"))).write(1, a));
    f.paymentDue = QStringLiteral("1st of the Month");
    ASSERT_TRUE(nav->rental().save(f).done);
    // Save never writes PropertyMessage, so a change made elsewhere after the form was filled
    // survives. Payment due is still written.
    EXPECT_EQ(stored().PropertyMessage, QStringLiteral("Changed on the message screen"));
    EXPECT_EQ(stored().PaymentDueText, QStringLiteral("1st of the Month"));
}

TEST_F(RentalDetailsTest, DetailsOfAnotherPropertyAreNeverStoredInTheCurrentOne) {
    RentalDetailsForm f = shown(); // Harbour View, record 1
    f.leaseEnd = QStringLiteral("31/12/2027");
    f.comments = QStringLiteral("Belongs to Harbour View");
    f.lateFee = true;
    RentalDetailsEditor::chooseRule(f, LateFeeRule::EveryDays);
    f.everyAmount = QStringLiteral("5");
    f.everyDays = QStringLiteral("7");

    // Sorting by tenant code puts Sea Breeze, which has no tenant, first.
    ASSERT_TRUE(nav->sort(PropertySortKey::TenantCode).done);
    ASSERT_EQ(stored(0).PropertyCode, QStringLiteral("B2"));
    const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Property.dat"));

    // After the sort the form's property is no longer current. The receipts path skips the save
    // without a message.
    RentalOutcome out = nav->afterReceipts(&f);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(out.messages.isEmpty());
    out = nav->rental().save(f);
    // A direct save is refused with OtherProperty. It returns B2's form, leaves Property.dat byte
    // for byte unchanged and writes no comment.
    EXPECT_EQ(out.messages, QStringList{propertytext::OtherProperty});
    ASSERT_TRUE(out.form);
    EXPECT_TRUE(out.form->comments.isEmpty()); // Sea Breeze's own comment, not the tenant's
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")), before);
    EXPECT_TRUE(tc.lines(QStringLiteral("RentalComments.dat")).isEmpty());

    // Leaving the tab after a delete skips the save too.
    (void)nav->choose(QStringLiteral("A1"));
    RentalDetailsForm a = shown();
    a.leaseEnd = QStringLiteral("stale");
    // The scripted Yes answers the delete confirmation.
    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(nav->details().deleteCurrent().done);
    // The rental form goes in the second slot. Its save is skipped because its record was deleted,
    // so "stale" never reaches the record now first in the file.
    const TabSwitchOutcome left = nav->switchTab(0, {nullptr, &a, nullptr});
    ASSERT_TRUE(left.rentalSave);
    EXPECT_FALSE(left.rentalSave->done);
    EXPECT_TRUE(stored(0).LeaseEnd.isEmpty());
}

} // namespace
} // namespace qv
