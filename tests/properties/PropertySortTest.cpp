/*
 * Tests that sortPropertyFile reorders Property.dat by code, name or tenant code. It compares keys
 * byte by byte, keeps records with equal keys in their input order, and leaves the pre-sort bytes
 * in Property.tmp. The file keeps its size, so records are only moved. Further tests cover an
 * empty or single-record file, a rewrite failure reported by PropertyNavigator::sort through one
 * dialog with the file left whole, and a navigator sort that resets the window to the first
 * property whatever was chosen before.
 */
#include "properties/PropertyNavigator.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Picks one column per key; any key other than Name and TenantCode falls through to PropertyCode,
// which is how Code is read here.
QStringList fieldOf(const std::vector<PropertyRecord>& records, PropertySortKey key) {
    QStringList out;
    for (const PropertyRecord& p : records)
        out << (key == PropertySortKey::Name         ? p.PropertyName
                : key == PropertySortKey::TenantCode ? p.TenantCode
                                                     : p.PropertyCode);
    return out;
}

// Byte order puts capitals before lower case and digits before letters. So "U10" precedes "U2"
// (because '1' < '2') and "Zenith" precedes "harbour". In the tenant case P2 and P4 share T1 and
// keep their relative order, as do P1 and P3 under T2.
TEST(PropertySort, EachKeySortsByteByByteAndKeepsEqualKeysInOrder) {
    const struct {
        PropertySortKey key;
        std::vector<PropertyRecord> records;
        QStringList expected; // the key's values after the sort
        QStringList codes;    // the codes after the sort
    } cases[] = {
        {PropertySortKey::Code,
         {TestCompany::property("B1", "x"), TestCompany::property("A2", "y"),
          TestCompany::property("C3", "z")},
         {"A2", "B1", "C3"},
         {"A2", "B1", "C3"}},
        {PropertySortKey::Code,
         {TestCompany::property("u1", "x"), TestCompany::property("U2", "y"),
          TestCompany::property("U10", "z")},
         {"U10", "U2", "u1"},
         {"U10", "U2", "u1"}},
        {PropertySortKey::Name,
         {TestCompany::property("P1", "harbour"), TestCompany::property("P2", "Zenith"),
          TestCompany::property("P3", "Acacia")},
         {"Acacia", "Zenith", "harbour"},
         {"P3", "P2", "P1"}},
        {PropertySortKey::TenantCode,
         {TestCompany::property("P1", "a", "T2"), TestCompany::property("P2", "b", "T1"),
          TestCompany::property("P3", "c", "T2"), TestCompany::property("P4", "d", "T1")},
         {"T1", "T1", "T2", "T2"},
         {"P2", "P4", "P1", "P3"}},
    };
    for (const auto& c : cases) {
        TestCompany tc;
        tc.setProperties(c.records);
        // Captured before sorting so the two checks below can compare the scratch copy and the
        // size against the unsorted file.
        const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Property.dat"));
        ASSERT_TRUE(sortPropertyFile(tc.company(), c.key));
        const auto sorted = tc.properties();
        EXPECT_EQ(fieldOf(sorted, c.key), c.expected);
        EXPECT_EQ(fieldOf(sorted, PropertySortKey::Code), c.codes);
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.tmp")), before);
        // Same size means the sort only reordered records; none was added or lost.
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")).size(), before.size());
    }
}

// Zero records and one record both succeed, and both still leave a Property.tmp equal to the
// untouched file.
TEST(PropertySort, OneOrNoPropertySortsWithoutChange) {
    for (std::size_t n : {0u, 1u}) {
        TestCompany tc;
        std::vector<PropertyRecord> records;
        if (n == 1)
            records.push_back(TestCompany::property("A1", "Only"));
        tc.setProperties(records);
        const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Property.dat"));
        ASSERT_TRUE(sortPropertyFile(tc.company(), PropertySortKey::Name));
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")), before);
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.tmp")), before);
    }
}

TEST(PropertySort, AFailedRewriteLeavesTheFileWholeAndIsReported) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("B1", "x"), TestCompany::property("A2", "y")});
    const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Property.dat"));
    // A directory occupying the name PropSort.tmp inside the company folder must make the rewrite
    // fail, as the expectations below require.
    ASSERT_TRUE(QDir(tc.company().folder()).mkdir(QStringLiteral("PropSort.tmp")));
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    ASSERT_TRUE(nav.open().ok());
    const DetailsOutcome out = nav.sort(PropertySortKey::Code);
    EXPECT_FALSE(out.done);
    EXPECT_TRUE(out.error);
    // The failure is reported once through the dialogs, and Property.dat still holds its pre-sort
    // bytes.
    EXPECT_EQ(dialogs.texts().size(), 1);
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Property.dat")), before);
}

TEST(PropertySort, TheWindowShowsTheFirstPropertyAfterASort) {
    TestCompany tc;
    PropertyRecord b = TestCompany::property("B1", "x");
    // Only B1 is marked "yes" here. After the navigator's sort it is read back at index 1 with
    // "no", which the last check pins down.
    b.LateFeeFlag = QStringLiteral("yes");
    tc.setProperties({b, TestCompany::property("C3", "z"), TestCompany::property("A2", "y")});
    ScriptedDialogs dialogs;
    PropertyNavigator nav(tc.globals(), dialogs);
    ASSERT_TRUE(nav.open().ok());
    (void)nav.choose(QStringLiteral("C3"));
    // C3 was chosen just before. After the sort the selection does not follow it but goes to row
    // 0.
    const DetailsOutcome out = nav.sort(PropertySortKey::Code);
    ASSERT_TRUE(out.done);
    ASSERT_TRUE(out.list && out.view);
    EXPECT_EQ(out.list->codes, (QStringList{"A2", "B1", "C3"}));
    EXPECT_EQ(out.list->selected, 0);
    EXPECT_EQ(out.view->form.code, QStringLiteral("A2"));
    // gCurrentProperty counts records from 1, so row 0 corresponds to record 1.
    EXPECT_EQ(tc.globals().gCurrentProperty, 1);
    EXPECT_EQ(tc.properties()[1].LateFeeFlag, QStringLiteral("no"));
}

} // namespace
} // namespace qv
