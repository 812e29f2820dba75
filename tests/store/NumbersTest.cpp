/*
 * Checks the money and number helpers. moneyText formats a float or double with two decimals. It
 * rounds half up on the value's 7- or 15-significant-digit decimal form, drops a leading zero and
 * drops the sign of a zero result. moneyValue reads that rounded figure back, leadingNumber parses
 * the longest numeric prefix of a text, lineTotal applies a tax percent and rounds to cents, and
 * shortestText gives a float's shortest text. Two seeded random sweeps compare moneyText with
 * referenceMoneyText and leadingNumber with strtod bit for bit.
 */
#include "store/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace qv {
namespace {

// asSingle chooses the float overload, so the same value can be checked at seven digits.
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

// -0.001 gives ".00" with no sign, 99.995 carries into a new digit as "100.00", and 0.005 rounds
// up to ".01" while 0.004999 stays ".00".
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

// NaN and both infinities format as a zero amount.
TEST(MoneyText, NonFiniteReadsAsZero) {
    EXPECT_EQ(moneyText(std::numeric_limits<float>::quiet_NaN()), ".00");
    EXPECT_EQ(moneyText(std::numeric_limits<double>::infinity()), ".00");
    EXPECT_EQ(moneyText(-std::numeric_limits<float>::infinity()), ".00");
}

TEST(MoneyText, ReadBackGivesTheRoundedFigure) {
    // 2.675f is read back as the 2.68 its text shows, not as the stored 2.67499995.
    EXPECT_DOUBLE_EQ(moneyValue(2.675f), 2.68);
    EXPECT_DOUBLE_EQ(moneyValue(-0.5), -0.5);
}

// The money text worked out the plain way: printf's decimal form of the
// value at `significant` digits, rounded half up to cents on the digit string.
std::string referenceMoneyText(double v, int significant) {
    // Non-finite values become zero, matching moneyText.
    if (!std::isfinite(v))
        v = 0;
    char buf[400];
    // Scientific form of the magnitude with exactly `significant` digits; the sign is added at the
    // end. At 15 digits, 1234.567 gives "1.23456700000000e+03".
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    std::string digits;
    const char* p = buf;
    // Gathers the mantissa digits without the point, e.g. "123456700000000".
    for (; *p != 'e'; ++p)
        if (*p != '.')
            digits += *p;
    // Exponent 3 means four whole digits plus two cents, so keep is 6 and the kept digits are
    // "123456".
    const long keep = std::atol(p + 1) + 3; // digits before the cent point
    std::string cents =
        keep <= 0 ? "0" : digits.substr(0, std::size_t(std::min<long>(keep, long(digits.size()))));
    // Large values run out of significant digits before the cents, so zeros fill the gap; 1e30 at
    // 15 digits needs this.
    if (keep > long(digits.size()))
        cents.append(std::size_t(keep) - digits.size(), '0');
    // Half up is decided on the first dropped digit only: "123456" followed by 7 becomes "123457",
    // giving "1234.57".
    const bool up = keep >= 0 && keep < long(digits.size()) && digits[std::size_t(keep)] >= '5';
    if (up) {
        // The carry turns trailing 9s to 0; if it runs off the front a 1 is prepended, so 99.995
        // turns "9999" into "10000", i.e. "100.00".
        int i = int(cents.size()) - 1;
        for (; i >= 0 && cents[std::size_t(i)] == '9'; --i)
            cents[std::size_t(i)] = '0';
        if (i < 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[std::size_t(i)];
    }
    // Leading zeros are stripped but at least one character is kept.
    cents.erase(0, std::min(cents.find_first_not_of('0'), cents.size() - 1));
    // Padding to three characters guarantees one whole digit and two cent digits.
    while (cents.size() < 3)
        cents.insert(cents.begin(), '0');
    std::string whole = cents.substr(0, cents.size() - 2);
    // A zero whole part is dropped, giving ".50" rather than "0.50".
    if (whole == "0")
        whole.clear();
    // A minus is shown only when some digit is non-zero, so -0.001 prints ".00".
    const bool negative = v < 0 && cents.find_first_not_of('0') != std::string::npos;
    return (negative ? "-" : "") + whole + "." + cents.substr(cents.size() - 2);
}

TEST(MoneyText, AgreesWithThePlainRoundingOverEveryKindOfValue) {
    // A fixed seed makes every run repeat the same 50000 values.
    std::mt19937_64 rng(20261213);
    std::uniform_int_distribution<long long> cents(-100000000, 100000000);
    for (int i = 0; i < 50000; ++i) {
        // Raw bit patterns (every magnitude), cent amounts and half cents.
        const auto bits = rng();
        float f;
        double d;
        // The same random bits reinterpreted as a float and as a double reach NaNs, infinities,
        // subnormals and huge magnitudes.
        std::memcpy(&f, &bits, sizeof f);
        std::memcpy(&d, &bits, sizeof d);
        const double amount = double(cents(rng)) / 100;
        const double half = (double(cents(rng)) + 0.5) / 100;
        // Float inputs are checked at 7 digits, including amounts first narrowed to float; doubles
        // at 15, with amount * 1e6 reaching larger magnitudes.
        for (double x : {double(f), amount, half, double(float(amount)), double(float(half))})
            ASSERT_EQ(moneyText(float(x)).toStdString(), referenceMoneyText(float(x), 7)) << x;
        for (double x : {d, amount, half, amount * 1e6})
            ASSERT_EQ(moneyText(x).toStdString(), referenceMoneyText(x, 15)) << x;
    }
}

TEST(LeadingNumber, TakesTheLongestNumericStart) {
    // "1e" stops before the bare exponent, "1.2.3" at the second point, and "1e999" overflows and
    // gives 0.
    const std::pair<const char*, double> cases[] = {
        {"", 0},        {"abc", 0},    {"12.5", 12.5}, {"  42abc", 42},    {"-3.25x", -3.25}, {".5", 0.5},
        {"-.50", -0.5}, {"1e3", 1000}, {"1e", 1},      {"2.5e-1z", 0.25},  {"+7", 7},         {"1.2.3", 1.2},
        {"-", 0},       {".", 0},      {"1e999", 0},   {"1234.50", 1234.5}};
    for (const auto& [text, value] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromLatin1(text)), value) << text;
}

TEST(LeadingNumber, PlainDecimalsReadAsTheCorrectlyRoundedDouble) {
    // Short decimals take a quick path; every one must give strtod's double,
    // bit for bit, including -0 and the longest forms either side of it.
    std::mt19937_64 rng(1213);
    std::uniform_int_distribution<int> length(1, 17);
    std::uniform_int_distribution<int> digit(0, 9);
    for (int i = 0; i < 200000; ++i) {
        std::string text = rng() % 2 ? "-" : "";
        const int n = length(rng);
        // point ranges over 0..n; when it equals n no point is written and the text is a plain
        // integer.
        const int point = int(rng() % std::uint64_t(n + 1));
        for (int k = 0; k < n; ++k) {
            if (k == point)
                text += '.';
            text += char('0' + digit(rng));
        }
        const double expected = std::strtod(text.c_str(), nullptr);
        const double got = leadingNumber(QString::fromStdString(text));
        // memcmp compares bits, so -0 and +0 count as different.
        ASSERT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << text << " " << got << " " << expected;
    }
}

TEST(LineTotal, RoundsHalfCentUpAndNegativesTowardsMinusInfinity) {
    EXPECT_DOUBLE_EQ(lineTotal(100, 10), 110.00);
    EXPECT_DOUBLE_EQ(lineTotal(100, 0), 100.00);
    EXPECT_DOUBLE_EQ(lineTotal(10.004, 0), 10.00);
    // 33.333 plus 10 percent is 36.6663, shown as 36.67; the negative cases show -10.001 going to
    // -10.00 and -10.011 to -10.01.
    EXPECT_DOUBLE_EQ(lineTotal(33.333, 10), 36.67);
    EXPECT_DOUBLE_EQ(lineTotal(-10.001, 0), -10.00);
    EXPECT_DOUBLE_EQ(lineTotal(-10.011, 0), -10.01);
    // intFloor floors rather than truncates: -0.5 gives -1, not 0.
    EXPECT_DOUBLE_EQ(intFloor(-0.5), -1);
}

TEST(ShortestText, SinglesInTheirShortestForm) {
    EXPECT_EQ(shortestText(12.35f), "12.35");
    // Whole values lose their decimals entirely, and NaN reads as "0".
    EXPECT_EQ(shortestText(450.0f), "450");
    EXPECT_EQ(shortestText(0.0f), "0");
    EXPECT_EQ(shortestText(std::numeric_limits<float>::quiet_NaN()), "0");
}

} // namespace
} // namespace qv
