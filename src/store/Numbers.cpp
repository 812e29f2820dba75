#include "store/Numbers.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace qv {
namespace {

template <class T> QString shortest(T v) {
    if (!std::isfinite(v))
        return QStringLiteral("0");
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, res.ptr - buf);
}

// The cent digits of |v| taken at `significant` digits and rounded half up to
// whole cents, without leading zeros ("0" for nothing), into `out`; returns
// their count. The digits come from a correctly rounded decimal form of the
// value (std::to_chars gives the same digits as printf's %.*e, without its
// cost), so the figures are those the program has always shown.
int centDigits(double v, int significant, char* out, int capacity) {
    char buf[400];
    const auto res = std::to_chars(buf, buf + sizeof buf - 1, std::fabs(v), std::chars_format::scientific,
                                   significant - 1);
    *res.ptr = '\0';
    char digits[64];
    int count = 0;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9' && count < static_cast<int>(sizeof digits))
            digits[count++] = *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // value = 0.digits x 10^(exponent + 1); in cents, x 10^(exponent + 3)
    const long keep = static_cast<long>(exponent) + 3;
    // One spare place in front for a carry that adds a digit.
    char* cents = out + 1;
    int size = 0;
    bool roundUp = false;
    if (keep <= 0) {
        roundUp = keep == 0 && digits[0] >= '5';
        cents[size++] = '0';
    } else {
        const long kept = std::min<long>(keep, capacity - 2);
        for (; size < kept; ++size)
            cents[size] = size < count ? digits[size] : '0';
        roundUp = keep < count && digits[keep] >= '5';
    }
    if (roundUp) {
        int i = size - 1;
        for (; i >= 0 && cents[i] == '9'; --i)
            cents[i] = '0';
        if (i < 0) {
            *--cents = '1';
            ++size;
        } else {
            ++cents[i];
        }
    }
    int first = 0;
    while (first < size - 1 && cents[first] == '0')
        ++first;
    size -= first;
    std::memmove(out, cents + first, static_cast<std::size_t>(size));
    return size;
}

QString moneyTextAt(double v, int significant) {
    if (!std::isfinite(v))
        v = 0;
    // A double's decimal form has at most 309 integer digits.
    char cents[400];
    int size = centDigits(v, significant, cents + 1, static_cast<int>(sizeof cents) - 1);
    const bool negative = v < 0 && !(size == 1 && cents[1] == '0');
    char text[420];
    int n = 0;
    if (negative)
        text[n++] = '-';
    const char* digits = cents + 1;
    // Whole units (none when they are 0), the point, two cent digits.
    if (size > 2) {
        std::memcpy(text + n, digits, static_cast<std::size_t>(size - 2));
        n += size - 2;
    }
    text[n++] = '.';
    text[n++] = size >= 2 ? digits[size - 2] : '0';
    text[n++] = digits[size - 1];
    return QString::fromLatin1(text, n);
}

// The value of a plain decimal ("-1234.56": sign, digits, point, digits; no
// exponent) of at most 15 digits. Its digits as a whole number and the power
// of ten below it are both exact doubles, and one division rounds correctly,
// so the result is the same double a full conversion gives, at a fraction of
// its cost. Longer or other forms are left to that conversion.
std::optional<double> shortDecimal(const QChar* p, qsizetype n) {
    static constexpr double kPowers[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    qsizetype i = 0;
    bool negative = false;
    if (i < n && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+')))
        negative = p[i++] == QLatin1Char('-');
    std::int64_t whole = 0;
    int digits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c == u'.' && !point) {
            point = true;
            continue;
        }
        if (c < u'0' || c > u'9' || ++digits > 15)
            return std::nullopt;
        whole = whole * 10 + (c - u'0');
        decimals += point;
    }
    const double v = static_cast<double>(whole) / kPowers[decimals];
    return negative ? -v : v;
}

} // namespace

Error badNumberError(const QString& path, qint64 record, const QString& field, float value) {
    const QString name = path.section(QLatin1Char('/'), -1);
    return Error::of(
        err::TypeMismatch, path,
        QStringLiteral("%1 record %2, field %3: %4 is not a number this program can hold to the cent.")
            .arg(name)
            .arg(record)
            .arg(field, QString::number(double(value), 'g', 9)));
}

QString shortestText(float v) {
    return shortest(v);
}
QString shortestText(double v) {
    return shortest(v);
}

QString moneyText(float v) {
    return moneyTextAt(v, 7);
}
QString moneyText(double v) {
    return moneyTextAt(v, 15);
}
double moneyValue(float v) {
    return leadingNumber(moneyText(v));
}
double moneyValue(double v) {
    return leadingNumber(moneyText(v));
}

double leadingNumber(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text.at(i) == QLatin1Char(' ') || text.at(i) == QLatin1Char('\t')))
        ++i;
    const qsizetype start = i;
    auto isDigit = [&](qsizetype k) {
        return k < n && text.at(k) >= QLatin1Char('0') && text.at(k) <= QLatin1Char('9');
    };
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    bool anyDigit = false;
    while (isDigit(i)) {
        ++i;
        anyDigit = true;
    }
    if (i < n && text.at(i) == QLatin1Char('.')) {
        ++i;
        while (isDigit(i)) {
            ++i;
            anyDigit = true;
        }
    }
    if (!anyDigit)
        return 0;
    qsizetype end = i;
    if (i < n && (text.at(i) == QLatin1Char('e') || text.at(i) == QLatin1Char('E'))) {
        qsizetype k = i + 1;
        if (k < n && (text.at(k) == QLatin1Char('-') || text.at(k) == QLatin1Char('+')))
            ++k;
        if (isDigit(k)) {
            while (isDigit(k))
                ++k;
            end = k;
        }
    }
    if (const auto exact = shortDecimal(text.constData() + start, end - start))
        return *exact;
    bool ok = false;
    const double v = text.mid(start, end - start).toLatin1().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

double intFloor(double v) {
    return std::floor(v);
}

double lineTotal(double c, double p) {
    const double t = c + c * p / 100;
    return intFloor((t + 0.005) * 100) / 100;
}

QString basicStr(qint64 n) {
    return n < 0 ? QString::number(n) : QLatin1Char(' ') + QString::number(n);
}

std::optional<double> typedNumber(const QString& text, int* decimals) {
    static const QRegularExpression re(QStringLiteral("^[-+]?(\\d+\\.?\\d*|\\.\\d+)$"));
    const QString t = text.trimmed();
    if (!re.match(t).hasMatch())
        return std::nullopt;
    if (decimals) {
        const qsizetype point = t.indexOf(QLatin1Char('.'));
        *decimals = point < 0 ? 0 : static_cast<int>(t.size() - point - 1);
    }
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    if (!ok || !std::isfinite(v))
        return std::nullopt;
    return v;
}

} // namespace qv
