#include "store/Numbers.h"

#include <QByteArray>
#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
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

// Rounds |v| taken at `significant` digits to whole cents; returns the cent
// digits without leading zeros ("0" for nothing).
std::string centDigits(double v, int significant) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*e", significant - 1, std::fabs(v));
    std::string digits;
    const char* p = buf;
    for (; *p && *p != 'e'; ++p)
        if (*p >= '0' && *p <= '9')
            digits += *p;
    const int exponent = *p == 'e' ? std::atoi(p + 1) : 0;
    // value = 0.digits x 10^(exponent + 1); in cents, x 10^(exponent + 3)
    const long keep = static_cast<long>(exponent) + 3;
    std::string cents;
    bool roundUp = false;
    if (keep <= 0) {
        roundUp = keep == 0 && digits[0] >= '5';
        cents = "0";
    } else if (keep >= static_cast<long>(digits.size())) {
        cents = digits + std::string(static_cast<std::size_t>(keep) - digits.size(), '0');
    } else {
        cents = digits.substr(0, static_cast<std::size_t>(keep));
        roundUp = digits[static_cast<std::size_t>(keep)] >= '5';
    }
    if (roundUp) {
        int i = static_cast<int>(cents.size()) - 1;
        for (; i >= 0 && cents[static_cast<std::size_t>(i)] == '9'; --i)
            cents[static_cast<std::size_t>(i)] = '0';
        if (i < 0)
            cents.insert(cents.begin(), '1');
        else
            ++cents[static_cast<std::size_t>(i)];
    }
    const auto first = cents.find_first_not_of('0');
    return first == std::string::npos ? std::string("0") : cents.substr(first);
}

QString moneyTextAt(double v, int significant) {
    if (!std::isfinite(v))
        v = 0;
    std::string cents = centDigits(v, significant);
    const bool negative = v < 0 && cents != "0";
    if (cents.size() < 3)
        cents.insert(0, 3 - cents.size(), '0');
    std::string whole = cents.substr(0, cents.size() - 2);
    if (whole == "0")
        whole.clear();
    const std::string text = (negative ? "-" : "") + whole + "." + cents.substr(cents.size() - 2);
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace

bool holdsToTheCent(float v) {
    return std::isfinite(v) && std::fabs(double(v)) < 99999.995;
}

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
