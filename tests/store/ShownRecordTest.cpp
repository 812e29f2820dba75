#include "store/PropertyRecord.h"
#include "store/ShownEdits.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// A property as a window showed it, as its user left it and as the file
// holds it now, differing in the fourth (one-time) charge line only, plus an
// edit of the name here and a change of the rent elsewhere in every case.
struct MergeCase {
    const char* what;
    float shown;
    float mine;
    float theirs;
    float written;
    bool collides;
};

PropertyRecord withCharge(const PropertyRecord& base, float amount) {
    PropertyRecord r = base;
    r.ChargeAmount[4] = amount;
    return r;
}

TEST(MergeChangedFieldsTest, KeepsWhatIsOnFileAndPutsOnlyTheUsersChangesOverIt) {
    const MergeCase cases[] = {
        {"late fee set elsewhere, line untouched here", 0, 0, 25, 25, false},
        {"one-time charge billed and cleared elsewhere", 80, 80, 0, 0, false},
        {"line changed here only", 0, 80, 0, 80, false},
        {"changed here and elsewhere to the same amount", 0, 80, 80, 80, false},
        {"changed here and elsewhere to different amounts", 0, 80, 25, 25, true},
        {"cleared here while changed elsewhere", 80, 0, 25, 25, true},
    };
    const PropertyRecord base = PropertyRecord::decode(PropertyRecord::newRecord().encode());
    for (const MergeCase& c : cases) {
        SCOPED_TRACE(c.what);
        const PropertyRecord shown = PropertyRecord::decode(withCharge(base, c.shown).encode());
        PropertyRecord mine = withCharge(shown, c.mine);
        mine.PropertyName = QStringLiteral("Harbour View");
        PropertyRecord theirs = withCharge(shown, c.theirs);
        theirs.ChargeAmount[1] = 450;
        theirs = PropertyRecord::decode(theirs.encode());

        const MergedRecord merged = mergeChangedFields(shown, mine, theirs);
        const PropertyRecord out = PropertyRecord::decode(merged.bytes);
        EXPECT_EQ(out.ChargeAmount[4], c.written);
        EXPECT_EQ(merged.collisions.size(), c.collides ? 1 : 0);
        EXPECT_EQ(out.PropertyName, QStringLiteral("Harbour View"));
        EXPECT_EQ(out.ChargeAmount[1], 450.0f);
    }
}

TEST(TypedOverTest, AFieldShownOtherwiseThanStoredIsNoChangeUntilItsBoxIsEdited) {
    PropertyRecord stored = PropertyRecord::newRecord();
    stored.PropertyName = QStringLiteral("   Harbour View"); // the form shows it stripped
    stored.LateFeeAmount = QStringLiteral("5");              // the form shows it as money
    const PropertyRecord shown = PropertyRecord::decode(stored.encode());
    auto put = [&](const QString& name, const QString& fee) {
        PropertyRecord r = shown;
        r.PropertyName = name;
        r.LateFeeAmount = fee;
        return r;
    };
    const PropertyRecord asShown = put(QStringLiteral("Harbour View"), QStringLiteral("5.00"));

    EXPECT_EQ(typedOver(shown, asShown, asShown).raw, shown.raw);
    const PropertyRecord feeTyped = typedOver(shown, asShown, put(QStringLiteral("Harbour View"), "7.50"));
    EXPECT_EQ(feeTyped.LateFeeAmount, QStringLiteral("7.50"));
    EXPECT_EQ(feeTyped.PropertyName, QStringLiteral("   Harbour View"));
}

} // namespace
} // namespace qv
