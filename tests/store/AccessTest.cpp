/*
 * IsBarred bars level -1 only while a password is active and level one is not granted; level 0 is
 * never barred.
 */
#include "store/Access.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

TEST(IsBarred, OnlyALockedRunWithoutLevelOneHonoursTheBar) {
    Globals g;
    EXPECT_FALSE(IsBarred(g, -1)) << "protection off";
    g.gPasswordActive = true;
    EXPECT_TRUE(IsBarred(g, -1));
    EXPECT_FALSE(IsBarred(g, 0));
    g.gLevel1Granted = true;
    EXPECT_FALSE(IsBarred(g, -1)) << "administrator";
}

} // namespace
} // namespace qv
