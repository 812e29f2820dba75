#include "store/Cents.h"

#include <limits>

namespace qv {
namespace {

constexpr qint64 kMostCents = std::numeric_limits<qint64>::max();

// The count of cents a money text ("-1234.56", ".05") writes; a count beyond
// what qint64 holds is the end of its range.
Cents countOfMoneyText(const QString& text) {
    bool negative = false;
    qint64 count = 0;
    for (const QChar ch : text) {
        if (ch == QLatin1Char('-')) {
            negative = true;
            continue;
        }
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9'))
            continue;
        const int digit = ch.unicode() - u'0';
        if (count > (kMostCents - digit) / 10)
            return Cents(negative ? -kMostCents : kMostCents);
        count = count * 10 + digit;
    }
    return Cents(negative ? -count : count);
}

} // namespace

Cents Cents::fromText(float v) {
    return countOfMoneyText(moneyText(v));
}

Cents Cents::fromText(double v) {
    return countOfMoneyText(moneyText(v));
}

Cents Cents::nearestToSingle(float v) {
    if (!holdsToTheCent(v))
        return fromStored(v);
    return Cents(std::llround(double(v) * 100));
}

double Cents::toDouble() const {
    // Below 2^53 the count is an exact double and one division rounds
    // correctly; beyond it the text is read back as moneyValue reads it.
    constexpr qint64 kExactCount = qint64(1) << 53;
    if (n_ > -kExactCount && n_ < kExactCount)
        return static_cast<double>(n_) / 100;
    return leadingNumber(toText());
}

QString Cents::toText() const {
    const quint64 size = n_ < 0 ? 0 - static_cast<quint64>(n_) : static_cast<quint64>(n_);
    const quint64 whole = size / 100;
    const quint64 part = size % 100;
    return (n_ < 0 ? QStringLiteral("-") : QString()) + (whole ? QString::number(whole) : QString()) +
           QLatin1Char('.') + QStringLiteral("%1").arg(part, 2, 10, QLatin1Char('0'));
}

void RunningBalance::step(float charge, float tax, float receipt) {
    // Below a billion the double sum of cent values lies within a millionth
    // of the cent it stands for, so its rounding lands on the exact sum of the
    // counts: that sum is taken without the divisions of every step.
    constexpr qint64 kExactCents = 99999999900;
    const auto c = centsdetail::nearCentCount(charge);
    const auto t = centsdetail::nearCentCount(tax);
    const auto r = centsdetail::nearCentCount(receipt);
    const qint64 n = cents_.count();
    if (c && t && r && n > -kExactCents && n < kExactCents) {
        const qint64 sum = n + *c + *t - *r;
        if (sum > -kExactCents && sum < kExactCents) {
            cents_ = Cents(sum);
            return;
        }
    }
    cents_ = Cents::fromStored(toDouble() + Cents::fromStored(charge).toDouble() +
                               Cents::fromStored(tax).toDouble() - Cents::fromStored(receipt).toDouble());
}

void RunningBalance::add(double amount) {
    cents_ = Cents::fromStored(toDouble() + amount);
}

} // namespace qv
