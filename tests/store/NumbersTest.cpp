#include "store/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace qv {
namespace {

struct MoneyCase {
    double value;
    bool asSingle;
    const char* text;
};

class MoneyTextTest : public ::testing::TestWithParam<MoneyCase> {};

TEST_P(MoneyTextTest, FormatsTwoDecimals) {
    const MoneyCase& c = GetParam();
    const QString text = c.asSingle ? moneyText(static_cast<float>(c.value)) : moneyText(c.value);
    EXPECT_EQ(text.toStdString(), c.text) << c.value;
}

INSTANTIATE_TEST_SUITE_P(
    Values, MoneyTextTest,
    ::testing::Values(MoneyCase{0, false, ".00"}, MoneyCase{0.5, false, ".50"},
                      MoneyCase{1234.5, false, "1234.50"}, MoneyCase{-3, false, "-3.00"},
                      MoneyCase{-0.5, false, "-.50"},
                      // A single holding 2.675 is 2.67499995...; its 7-digit text form rounds up.
                      MoneyCase{2.675, true, "2.68"}, MoneyCase{12.345, true, "12.35"},
                      MoneyCase{37.49625, false, "37.50"}, MoneyCase{1234.567, false, "1234.57"},
                      MoneyCase{0.005, false, ".01"}, MoneyCase{0.004999, false, ".00"},
                      MoneyCase{-0.001, false, ".00"}, MoneyCase{99.995, false, "100.00"},
                      MoneyCase{-99.995, false, "-100.00"}, MoneyCase{1e7, true, "10000000.00"},
                      MoneyCase{123456789.125, false, "123456789.13"},
                      MoneyCase{1e30, false, "1000000000000000000000000000000.00"}));

TEST(MoneyText, DoubleAtFifteenDigitsDiffersFromSingleAtSeven) {
    // 1.0049999999 is 1.00 at fifteen digits but 1.01 once taken at seven.
    EXPECT_EQ(moneyText(1.0049999999), "1.00");
    EXPECT_EQ(moneyText(1.0049999999f), "1.01");
}

TEST(MoneyText, NonFiniteReadsAsZero) {
    EXPECT_EQ(moneyText(std::numeric_limits<float>::quiet_NaN()), ".00");
    EXPECT_EQ(moneyText(std::numeric_limits<double>::infinity()), ".00");
    EXPECT_EQ(moneyText(-std::numeric_limits<float>::infinity()), ".00");
}

TEST(MoneyText, ReadBackGivesTheRoundedFigure) {
    EXPECT_DOUBLE_EQ(moneyValue(2.675f), 2.68);
    EXPECT_DOUBLE_EQ(moneyValue(-0.5), -0.5);
}

TEST(LeadingNumber, TakesTheLongestNumericStart) {
    const std::pair<const char*, double> cases[] = {
        {"", 0},        {"abc", 0},    {"12.5", 12.5}, {"  42abc", 42},    {"-3.25x", -3.25}, {".5", 0.5},
        {"-.50", -0.5}, {"1e3", 1000}, {"1e", 1},      {"2.5e-1z", 0.25},  {"+7", 7},         {"1.2.3", 1.2},
        {"-", 0},       {".", 0},      {"1e999", 0},   {"1234.50", 1234.5}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(text)), value) << text;
}

TEST(LineTotal, RoundsHalfCentUpAndNegativesTowardsMinusInfinity) {
    EXPECT_DOUBLE_EQ(lineTotal(100, 10), 110.00);
    EXPECT_DOUBLE_EQ(lineTotal(100, 0), 100.00);
    EXPECT_DOUBLE_EQ(lineTotal(10.004, 0), 10.00);
    EXPECT_DOUBLE_EQ(lineTotal(33.333, 10), 36.67);
    EXPECT_DOUBLE_EQ(lineTotal(-10.001, 0), -10.00);
    EXPECT_DOUBLE_EQ(lineTotal(-10.011, 0), -10.01);
    EXPECT_DOUBLE_EQ(intFloor(-0.5), -1);
}

TEST(ShortestText, SinglesInTheirShortestForm) {
    EXPECT_EQ(shortestText(12.35f), "12.35");
    EXPECT_EQ(shortestText(450.0f), "450");
    EXPECT_EQ(shortestText(0.0f), "0");
    EXPECT_EQ(shortestText(std::numeric_limits<float>::quiet_NaN()), "0");
}

} // namespace
} // namespace qv
