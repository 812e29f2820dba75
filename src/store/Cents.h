#pragma once

// Money as a whole number of cents, and the program's two ways of adding it up.
//
// Amounts are stored as singles (and worked in doubles), so every figure the
// program shows or totals is first taken to the cent. How that is done is
// named here, once:
// - Cents::fromStored: to the nearest cent as the money text shows the value
//   (moneyText, halves away from zero on its decimal form);
// - Cents::ifHeldToTheCent: the same, but an amount a single cannot hold to
//   the cent counts 0 (the income and expense report, which reports it);
// - Cents::nearestToSingle: the cent nearest the single's own value (the
//   expense list's total).
// Sums come in two kinds, both kept on purpose because the figures are
// compared against what landlords have on paper:
// - an exact sum of Cents (operator+): the report's and the expense list's
//   totals, the exact sum of the figures shown;
// - a RunningBalance: the balance rounded to the cent at each entry, in
//   double precision, as the billing screen's fields keep it.

#include "store/Numbers.h"

#include <QString>
#include <QtGlobal>

#include <cmath>
#include <compare>
#include <concepts>
#include <optional>

namespace qv {

namespace centsdetail {

// std::nearbyint in the default rounding mode for |x| below 2^52, where adding
// 2^52 leaves no fraction bits; without the library call every entry's
// amounts would pay for.
inline double nearestWhole(double x) {
    constexpr double kNoFraction = 4503599627370496.0; // 2^52
    return std::copysign((std::fabs(x) + kNoFraction) - kNoFraction, x);
}

// The whole number n of cents v lies so close to that its decimal form rounds
// to that cent too: n / 100 is then the cent's text read back. 0 for a value
// that is not finite; nothing when only the decimal form can tell.
inline std::optional<qint64> nearCentCount(double v, double limit, double tolerance) {
    if (!std::isfinite(v))
        return 0;
    if (std::fabs(v) >= limit)
        return std::nullopt;
    const double x = v * 100;
    const double n = nearestWhole(x);
    if (std::fabs(x - n) >= tolerance)
        return std::nullopt;
    return static_cast<qint64>(n);
}

// A single's 7-digit form keeps at least cents below 100000; within a tenth
// of a cent (0.4 cent where the form is cents) it cannot reach a half cent.
inline std::optional<qint64> nearCentCount(float v) {
    if (v == 0) // most entries leave tax or receipt at 0
        return 0;
    const double d = v;
    return nearCentCount(d, 1e5, std::fabs(d) >= 1e4 ? 0.4 : 0.1);
}

// A double's 15-digit form, below a billion.
inline std::optional<qint64> nearCentCount(double v) {
    return nearCentCount(v, 1e9, 0.1);
}

} // namespace centsdetail

class Cents {
public:
    constexpr Cents() = default;
    // A count of cents. Money from a float or double goes through one of the
    // named rules below instead.
    template <std::integral Count> constexpr explicit Cents(Count count) : n_(count) {}

    // The cent the value's money text shows: a single taken at 7 significant
    // digits, a double at 15, then rounded to the cent with halves away from
    // zero (moneyText). NaN and infinities are 0. A value whose text is beyond
    // what a count of cents holds (about 92 million billion) is the end of
    // that range.
    static Cents fromStored(float v) {
        if (const auto n = centsdetail::nearCentCount(v))
            return Cents(*n);
        return fromText(v);
    }
    static Cents fromStored(double v) {
        if (const auto n = centsdetail::nearCentCount(v))
            return Cents(*n);
        return fromText(v);
    }

    // fromStored for an amount a single holds to the cent (holdsToTheCent:
    // finite and within 99999.99 either way); anything else counts 0.
    static Cents ifHeldToTheCent(float v) { return holdsToTheCent(v) ? fromStored(v) : Cents(); }

    // Within 99999.99 either way, the cent nearest the single's exact value,
    // halves away from zero (1.005f, just below 1.005, is 1.00 here where its
    // money text shows 1.01); beyond that, as fromStored.
    static Cents nearestToSingle(float v);

    constexpr qint64 count() const { return n_; }
    // The value of the money text: count / 100, correctly rounded.
    double toDouble() const;
    float toFloat() const { return static_cast<float>(toDouble()); }
    // Two-decimal money text as moneyText writes it: no thousands separator,
    // no digit before the point when the whole part is 0 (".50"), a leading
    // minus. Exact at any count.
    QString toText() const;

    constexpr Cents operator-() const { return Cents(-n_); }
    constexpr Cents& operator+=(Cents c) {
        n_ += c.n_;
        return *this;
    }
    constexpr Cents& operator-=(Cents c) {
        n_ -= c.n_;
        return *this;
    }
    friend constexpr Cents operator+(Cents a, Cents b) { return a += b; }
    friend constexpr Cents operator-(Cents a, Cents b) { return a -= b; }
    friend constexpr bool operator==(Cents, Cents) = default;
    friend constexpr auto operator<=>(Cents, Cents) = default;

private:
    // The cents of the money text, for values near no cent or out of the
    // quick range.
    static Cents fromText(float v);
    static Cents fromText(double v);

    qint64 n_ = 0;
};

// A balance rounded to the cent at each entry, in double precision, as the
// billing screen's fields keep it: each step adds to the balance's value and
// takes the sum to the cent (Cents::fromStored). Because it is rounded as a
// double, a step can differ from the exact sum of the same Cents once the
// balance is beyond the double's 15 digits.
class RunningBalance {
public:
    RunningBalance() = default;
    explicit RunningBalance(Cents start) : cents_(start) {}

    // One entry of the bill's balance: Charge, Tax and Receipt each to the
    // cent, then the balance.
    void step(float charge, float tax, float receipt);
    // One amount added, then the balance to the cent.
    void add(double amount);

    Cents cents() const { return cents_; }
    double toDouble() const { return cents_.toDouble(); }

private:
    Cents cents_;
};

} // namespace qv
