#pragma once

#include "store/Error.h"

#include <QString>

#include <cmath>

#include <optional>

namespace qv {

// A stored number that is NaN or infinite is used as 0.
inline double finiteOr0(double v) {
    return (v - v == 0) ? v : 0.0;
}

// A stored amount or rate a single holds to the cent: finite, and at most
// 99999.99 either way (its 7-digit form keeps no cents beyond that).
inline bool holdsToTheCent(float v) {
    return std::isfinite(v) && std::fabs(double(v)) < 99999.995;
}

// "<file> record <n>, field <field>: <value> is not a number this program can
// hold to the cent." (error 13).
Error badNumberError(const QString& path, qint64 record, const QString& field, float value);

// Shortest decimal text that reads back as the same value (450, 12.5, 12.35);
// NaN and infinities read as 0.
QString shortestText(float v);
QString shortestText(double v);

// Two-decimal money text ("####.00"): halves away from zero, no thousands
// separator, no digit before the point when the whole part is 0 (".50"), a
// leading minus. A single is first taken at 7 significant digits (its text
// form), a double at 15, and the rounding works on that decimal form.
QString moneyText(float v);
QString moneyText(double v);

// The value of the money text, as a later step reads a shown figure back.
double moneyValue(float v);
double moneyValue(double v);

// The longest leading part of `text` that forms a decimal number; an empty or
// non-numeric text reads as 0. Leading blanks are skipped.
double leadingNumber(const QString& text);

// A decimal number as typed: digits with at most one point and an optional
// sign, blanks around; nothing when the text is anything else. `decimals`
// gets the count of digits after the point.
std::optional<double> typedNumber(const QString& text, int* decimals = nullptr);

// Largest whole number not above v.
double intFloor(double v);

// Total of a charge line with amount c and tax percentage p, rounded to cents
// towards minus infinity after adding half a cent.
double lineTotal(double c, double p);

// A whole number with its sign place: a space before a number that is not
// negative, as record positions and error numbers are shown.
QString basicStr(qint64 n);

} // namespace qv
