#include "store/Cents.h"

#include "store/Numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace qv {
namespace {

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr qint64 kMost = std::numeric_limits<qint64>::max();

// A stored single and the cents of each rule.
struct SingleCase {
    float value;
    qint64 stored;  // fromStored
    qint64 held;    // ifHeldToTheCent
    qint64 nearest; // nearestToSingle
};

TEST(Cents, SinglesUnderEachRule) {
    const SingleCase cases[] = {
        {0.0f, 0, 0, 0},
        {-0.0f, 0, 0, 0},
        {12.34f, 1234, 1234, 1234},
        {-12.34f, -1234, -1234, -1234},
        // 0.005f is 0.0049999999...: its 7-digit text is 0.005000, which
        // rounds up; the value itself is nearer 0.
        {0.005f, 1, 1, 0},
        {-0.005f, -1, -1, 0},
        {1.005f, 101, 101, 100},
        {-1.005f, -101, -101, -100},
        {2.675f, 268, 268, 267},
        {0.004f, 0, 0, 0},
        {99999.99f, 9999999, 9999999, 9999999},
        {-99999.99f, -9999999, -9999999, -9999999},
        // Beyond 99999.99 a single keeps fewer than two decimals: 158066.41
        // is stored as 158066.40625, whose 7-digit text is 158066.4.
        {158066.41f, 15806640, 0, 15806640},
        {-158066.41f, -15806640, 0, -15806640},
        {1e7f, 1000000000, 0, 1000000000},
        {kNaN, 0, 0, 0},
        {kInf, 0, 0, 0},
        {-kInf, 0, 0, 0},
        {3e38f, kMost, 0, kMost},
        {-3e38f, -kMost, 0, -kMost},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(Cents::fromStored(c.value).count(), c.stored);
        EXPECT_EQ(Cents::ifHeldToTheCent(c.value).count(), c.held);
        EXPECT_EQ(Cents::nearestToSingle(c.value).count(), c.nearest);
    }
}

TEST(Cents, DoublesAreTakenAtFifteenDigits) {
    const struct {
        double value;
        qint64 stored;
    } cases[] = {
        {0.005, 1},
        {-0.005, -1},
        {0.004999, 0},
        {1.0049999999, 100}, // 1.01 as a single
        {99.995, 10000},
        {123456789.125, 12345678913},
        {158066.41, 15806641},
        // Fifteen digits keep no cent here.
        {10000000000000.01, 1000000000000000},
        {std::numeric_limits<double>::quiet_NaN(), 0},
        {-std::numeric_limits<double>::infinity(), 0},
        {1e300, kMost},
        {-1e300, -kMost},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cents::fromStored(c.value).count(), c.stored) << c.value;
}

// fromStored is the money text: its figure and its text read back are those
// of moneyText, whether the quick count or the text gave them.
TEST(Cents, FromStoredIsTheMoneyText) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> cents(-20'000'000, 20'000'000);
    std::uniform_real_distribution<double> any(-2e12, 2e12);
    for (int i = 0; i < 20000; ++i) {
        const double c = cents(random) / 100.0;
        const float f = static_cast<float>(i % 2 ? c : any(random) / 1e6);
        ASSERT_EQ(Cents::fromStored(f).toText(), moneyText(f)) << f;
        ASSERT_EQ(Cents::fromStored(f).toDouble(), moneyValue(f)) << f;
        const double d = i % 3 ? c + (i % 5) * 1e-9 : any(random);
        ASSERT_EQ(Cents::fromStored(d).toText(), moneyText(d)) << d;
        ASSERT_EQ(Cents::fromStored(d).toDouble(), moneyValue(d)) << d;
    }
    for (double d : {1e13 + 0.01, 9.87654321e15, 1.2345e16, -4.5e16})
        EXPECT_EQ(Cents::fromStored(d).toDouble(), moneyValue(d)) << d;
}

TEST(Cents, TextAndValues) {
    const struct {
        qint64 count;
        const char* text;
        double value;
    } cases[] = {
        {0, ".00", 0.0},
        {75, ".75", 0.75},
        {-1, "-.01", -0.01},
        {-50, "-.50", -0.5},
        {123450, "1234.50", 1234.5},
        {9999999, "99999.99", 99999.99},
        {15806641, "158066.41", 158066.41},
        {-15806641, "-158066.41", -158066.41},
        {kMost, "92233720368547758.07", 92233720368547758.07},
        {std::numeric_limits<qint64>::min(), "-92233720368547758.08", -92233720368547758.08},
    };
    for (const auto& c : cases) {
        const Cents cents(c.count);
        EXPECT_EQ(cents.toText(), QString::fromLatin1(c.text)) << c.count;
        EXPECT_EQ(cents.toDouble(), c.value) << c.count;
        EXPECT_EQ(cents.toFloat(), static_cast<float>(c.value)) << c.count;
    }
    EXPECT_FALSE(std::signbit(Cents::fromStored(-0.001).toDouble()));
}

TEST(Cents, Arithmetic) {
    const Cents a(1050);
    const Cents b(-275);
    EXPECT_EQ(a + b, Cents(775));
    EXPECT_EQ(a - b, Cents(1325));
    EXPECT_EQ(-b, Cents(275));
    Cents sum;
    sum += a;
    sum -= b;
    sum += b;
    EXPECT_EQ(sum, a);
    EXPECT_LT(b, Cents());
    EXPECT_GT(a, b);
    EXPECT_LE(a, Cents(1050));
    EXPECT_NE(a, b);
}

// The exact sum adds amounts each taken to the cent; the running balance
// adds the amount to the balance's value and takes that to the cent.
TEST(Cents, RunningBalanceRoundsAtEachEntryWhereTheExactSumAddsCents) {
    const struct {
        double start;
        double amount;
        qint64 running;
        qint64 exact;
    } cases[] = {
        {0.10, 0.25, 35, 35},
        {-0.01, 0.005, -1, 0}, // -0.005 rounds away from zero
        {0.01, -0.005, 1, 0},
        {1e13, 0.01, 1000000000000000, 1000000000000001}, // beyond 15 digits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        RunningBalance balance(Cents::fromStored(c.start));
        balance.add(c.amount);
        EXPECT_EQ(balance.cents().count(), c.running);
        EXPECT_EQ((Cents::fromStored(c.start) + Cents::fromStored(c.amount)).count(), c.exact);
    }
}

// The bill's step takes each amount to the cent, adds them in double
// precision in the order charge, tax, receipt, and takes the sum to the cent;
// its quick count must give the very same figure, also across a billion.
TEST(Cents, RunningBalanceBillStepIsTheRoundedDoubleSum) {
    const struct {
        double start;
        float charge, tax, receipt;
    } cases[] = {
        {0, 100.0f, 10.0f, 25.5f},   {12.34, 0.005f, 0.005f, 0},
        {-5, 2.675f, 0, 1.005f},     {0, 158066.41f, 0, 0},
        {999999999.99, 0.01f, 0, 0}, {999999990, 99999.99f, 0, 0},
        {1e9, 0, 0, 0.01f},          {1e13, 0.01f, 0, 0},
        {0, kNaN, kInf, -kInf},      {-999999999.99, 0, 0, 99999.99f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.start);
        const Cents start = Cents::fromStored(c.start);
        RunningBalance balance(start);
        balance.step(c.charge, c.tax, c.receipt);
        const double sum = start.toDouble() + Cents::fromStored(c.charge).toDouble() +
                           Cents::fromStored(c.tax).toDouble() - Cents::fromStored(c.receipt).toDouble();
        EXPECT_EQ(balance.cents(), Cents::fromStored(sum));
        EXPECT_EQ(balance.toDouble(), moneyValue(sum));
    }
    RunningBalance b;
    b.step(100.0f, 10.0f, 25.5f);
    b.step(0.005f, 0, 0);
    EXPECT_EQ(b.cents(), Cents(8451));
}

} // namespace
} // namespace qv
