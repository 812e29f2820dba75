/*
 * Tests the charges tab of the property navigator. The line and total arithmetic runs through
 * ChargesEditor::edited on a bare ChargesForm. Fill and save go through a PropertyNavigator opened
 * on a TestCompany that has one tenant and two properties. The fixture's open() must run before
 * filled(), because filled() dereferences nav. Saves are checked against the stored PropertyRecord
 * rows and the descriptions.dat lines. Refusals are checked against the unchanged bytes of
 * Property.dat and the texts that ScriptedDialogs collected.
 */
#include "properties/PropertyNavigator.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/TextFile.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class ChargesTest : public ::testing::Test {
protected:
    // A1 has tenant T1, the only tenant on file, with 450 at 12.5% on its first charge line. B2
    // names tenant T2, which has no tenant record, and has 300 at 0%.
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Jo Tenant")});
        tc.setProperties({TestCompany::property("A1", "Harbour View", "T1", 450, 12.5f),
                          TestCompany::property("B2", "Sea Breeze", "T2", 300, 0)});
    }
    // Each call builds a new navigator and drops the earlier one. EXPECT rather than ASSERT lets a
    // failed open still return the navigator.
    PropertyNavigator& open() {
        nav = std::make_unique<PropertyNavigator>(tc.globals(), dialogs);
        EXPECT_TRUE(nav->open().ok());
        return *nav;
    }
    // On a fill that yields no form, the failure is recorded and a default form is returned so the
    // test can go on comparing fields.
    ChargesForm filled() {
        ChargesOutcome out = nav->charges().fill();
        EXPECT_TRUE(out.form);
        return out.form.value_or(ChargesForm{});
    }
    // The lines are written through the d.tmp work file. An ASSERT inside a void helper returns
    // only from the helper, so the calling test keeps running after a failed write.
    void setDescriptions(const QStringList& lines) {
        ASSERT_TRUE(
            writeLines(tc.file(QStringLiteral("descriptions.dat")), tc.file(QStringLiteral("d.tmp")), lines));
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
    std::unique_ptr<PropertyNavigator> nav;
};

TEST_F(ChargesTest, LineTotalsRoundUpFromHalfACentAndFloorBelowZero) {
    const struct {
        const char* amount;
        const char* tax;
        const char* total;
        const char* taxShown; // the tax box after the edit
    } cases[] = {
        {"100", "10", "110.00", "10"}, {"33.33", "12.5", "37.50", "12.5"}, {"0.5", "", ".50", "0"},
        {"-10", "5", "-10.50", "5"},   {"12.5abc", "10", "13.75", "10"},   {"abc", "", ".00", ""},
    };
    for (const auto& c : cases) {
        ChargesForm f;
        f.rows[4].amount = QString::fromLatin1(c.amount);
        f.rows[4].tax = QString::fromLatin1(c.tax);
        ChargesEditor::edited(f, 4, true);
        EXPECT_EQ(f.rows[4].total, QString::fromLatin1(c.total)) << c.amount;
        EXPECT_EQ(f.rows[4].tax, QString::fromLatin1(c.taxShown)) << c.amount;
    }
}

// Gross adds the typed amounts as they are: 100 + 33.33 = 133.33.
TEST_F(ChargesTest, SumsAddAmountsUnroundedTaxAndShownTotals) {
    ChargesForm f;
    f.rows[1] = {QStringLiteral("Rent"), QStringLiteral("100"), QStringLiteral("10"), {}};
    f.rows[2] = {QStringLiteral("Rates"), QStringLiteral("33.33"), QStringLiteral("12.5"), {}};
    ChargesEditor::edited(f, 1, true);
    ChargesEditor::edited(f, 2, false);
    EXPECT_EQ(f.gross, QStringLiteral("133.33"));
    EXPECT_EQ(f.taxTotal, QStringLiteral("14.17")); // 10 + 4.16625
    EXPECT_EQ(f.net, QStringLiteral("147.50"));     // 110.00 + 37.50
}

TEST_F(ChargesTest, FillShowsRecordValuesAndBlankTotalsForEmptyLines) {
    open();
    const ChargesForm f = filled();
    EXPECT_EQ(f.propertyName, QStringLiteral("Harbour View"));
    EXPECT_EQ(f.tenantName, QStringLiteral("Jo Tenant"));
    EXPECT_EQ(f.moneySymbol, QStringLiteral("$"));
    EXPECT_EQ(f.rows[1].description, QStringLiteral("Rent"));
    EXPECT_EQ(f.rows[1].amount, QStringLiteral("450"));
    EXPECT_EQ(f.rows[1].tax, QStringLiteral("12.5"));
    EXPECT_EQ(f.rows[1].total, QStringLiteral("506.25"));
    EXPECT_EQ(f.rows[3].amount, QStringLiteral("0"));
    EXPECT_TRUE(f.rows[3].total.isEmpty());
    EXPECT_EQ(f.gross, QStringLiteral("450.00"));
    EXPECT_EQ(f.taxTotal, QStringLiteral("56.25"));
    EXPECT_EQ(f.net, QStringLiteral("506.25"));

    // After an edit a zero line shows .00; an amount into an empty tax box brings "0".
    ChargesForm e = f;
    for (int row = 1; row <= 6; ++row) {
        e.rows[static_cast<std::size_t>(row)].tax.clear();
        e.rows[static_cast<std::size_t>(row)].amount = QStringLiteral("20");
        ChargesEditor::edited(e, row, true);
        EXPECT_EQ(e.rows[static_cast<std::size_t>(row)].tax, QStringLiteral("0")) << row;
    }
    e.rows[3].amount = QStringLiteral("0");
    ChargesEditor::edited(e, 3, true);
    EXPECT_EQ(e.rows[3].total, QStringLiteral(".00"));
    e.rows[4].tax.clear();
    ChargesEditor::edited(e, 4, false);
    EXPECT_EQ(e.rows[4].total, QStringLiteral("20.00"));
}

// descriptions.dat starts unsorted and fill lists it in file order. The save adds the new "Water"
// once and rewrites the file sorted. "Gas", used on two lines, is not duplicated, and
// descriptionCount follows the file's line count from 2 to 3.
TEST_F(ChargesTest, SaveStoresTheLinesAndKeepsTheDescriptionListSorted) {
    setDescriptions({QStringLiteral("Rates"), QStringLiteral("Gas")});
    open();
    EXPECT_EQ(nav->state().descriptionCount, 2);
    ChargesForm f = filled();
    EXPECT_EQ(f.descriptionItems, (QStringList{"Rates", "Gas"}));
    // The total is left empty here; the refilled form shows it recomputed: 25.5 × 1.10 = 28.05.
    f.rows[4] = {QStringLiteral("Water"), QStringLiteral("25.5"), QStringLiteral("10"), {}};
    f.rows[5].description = QStringLiteral("Gas");
    f.rows[6].description = QStringLiteral("Gas");
    const ChargesOutcome out = nav->charges().save(f);
    ASSERT_TRUE(out.done);
    EXPECT_TRUE(out.messages.isEmpty());
    const PropertyRecord stored = tc.properties()[0];
    EXPECT_EQ(stored.ChargeDescription[4].trimmed(), QStringLiteral("Water"));
    EXPECT_EQ(stored.ChargeAmount[4], 25.5f);
    EXPECT_EQ(stored.TaxPercent[4], 10.0f);
    EXPECT_EQ(stored.ChargeAmount[1], 450.0f);
    EXPECT_EQ(tc.lines(QStringLiteral("descriptions.dat")), (QStringList{"Gas", "Rates", "Water"}));
    ASSERT_TRUE(out.form);
    EXPECT_EQ(out.form->descriptionItems, (QStringList{"Gas", "Rates", "Water"}));
    EXPECT_EQ(out.form->rows[4].total, QStringLiteral("28.05"));
    EXPECT_EQ(nav->state().descriptionCount, 3);

    // An empty one-time description joins the list once.
    ChargesForm again = *out.form;
    again.rows[5].description.clear();
    again.rows[6].description.clear();
    ASSERT_TRUE(nav->charges().save(again).done);
    EXPECT_EQ(tc.lines(QStringLiteral("descriptions.dat")), (QStringList{"", "Gas", "Rates", "Water"}));
}

// A description padded on the left to 33 characters is kept verbatim in the list and in the stored
// record.
TEST_F(ChargesTest, OlderRightAlignedDescriptionsShowWithTheirSpaces) {
    const QString old = QStringLiteral("Water").rightJustified(33, QLatin1Char(' '));
    setDescriptions({old});
    open();
    ChargesForm f = filled();
    EXPECT_EQ(f.descriptionItems, QStringList{old});
    for (std::size_t n = 4; n <= 6; ++n)
        f.rows[n].description = old;
    ASSERT_TRUE(nav->charges().save(f).done);
    EXPECT_EQ(tc.lines(QStringLiteral("descriptions.dat")), QStringList{old});
    EXPECT_EQ(tc.properties()[0].ChargeDescription[4], old);

    // Refilling shows the line trimmed to "Water". Saving that adds a second, plain entry, and the
    // leading spaces keep the padded one first.
    f = filled();
    EXPECT_EQ(f.rows[4].description, QStringLiteral("Water"));
    ASSERT_TRUE(nav->charges().save(f).done);
    EXPECT_EQ(tc.lines(QStringLiteral("descriptions.dat")), (QStringList{old, "Water"}));
}

// gCurrentProperty 0 means no current property. Fill and save each show NoData once, and
// Property.dat stays byte for byte as it was.
TEST_F(ChargesTest, NoCurrentPropertyShowsNoDataAndWritesNothing) {
    open();
    const ChargesForm f = filled();
    const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Property.dat"));
    tc.globals().gCurrentProperty = 0;
    EXPECT_FALSE(nav->charges().fill().form);
    EXPECT_FALSE(nav->charges().save(f).done);
    EXPECT_EQ(dialogs.texts(), (QStringList{propertytext::NoData, propertytext::NoData}));
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")), before);
}

TEST_F(ChargesTest, ChargesOfAnotherPropertyAreNeverStoredInTheCurrentOne) {
    open();
    ChargesForm f = filled(); // property A1
    f.rows[1].amount = QStringLiteral("999");
    (void)nav->choose(QStringLiteral("B2"));
    const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Property.dat"));

    // An implicit save of a form for another property is quietly not done and returns a form
    // refilled for the current property. The explicit save below shows OtherProperty instead.
    ChargesOutcome out = nav->charges().save(f, SaveTrigger::Implicit);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(out.messages.isEmpty());
    ASSERT_TRUE(out.form);
    EXPECT_EQ(out.form->propertyName, QStringLiteral("Sea Breeze"));

    out = nav->charges().save(f);
    EXPECT_EQ(out.messages, QStringList{propertytext::OtherProperty});
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")), before);

    // The refilled form saves normally.
    ChargesForm fresh = *out.form;
    fresh.rows[1].amount = QStringLiteral("310");
    ASSERT_TRUE(nav->charges().save(fresh).done);
    // The refilled form writes to B2, the second record, while A1 keeps its 450.
    EXPECT_EQ(tc.properties()[1].ChargeAmount[1], 310.0f);
    EXPECT_EQ(tc.properties()[0].ChargeAmount[1], 450.0f);
}

} // namespace
} // namespace qv
