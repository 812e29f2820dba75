/*
 * Checks that moneyText formats zero with no digit before the point.
 */
#include "store/Numbers.h"

#include <gtest/gtest.h>

TEST(Smoke, MoneyTextOfZero) {
    EXPECT_EQ(qv::moneyText(0.0), ".00");
}
