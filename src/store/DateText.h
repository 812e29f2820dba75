#pragma once

#include <QDate>
#include <QString>
#include <QTime>

#include <optional>

namespace qv {

enum class DateOrder { DayFirst, MonthFirst };

// Day first unless the system locale writes the month first;
// QUORVIA_DATE_ORDER=dmy|mdy overrides.
DateOrder systemDateOrder();

// Short-date text: two-digit day and month, four-digit year, "/" between.
QString shortDate(const QDate& date, DateOrder order = systemDateOrder());

// Reads a short date; one-digit days and months and two-digit years are
// accepted. Anything else (or an impossible date) gives nothing.
std::optional<QDate> parseShortDate(const QString& text, DateOrder order = systemDateOrder());

// A date stored as short-date text in a record field of `width` bytes; the
// form every writer stores ("dd/mm/yyyy") is read without decoding the field.
std::optional<QDate> storedDate(const char* field, int width, DateOrder order = systemDateOrder());
// The same as year x 10000 + month x 100 + day, which orders dates; 0 when it
// is no date. The stored form is read without making a date.
int storedDateKey(const char* field, int width, DateOrder order = systemDateOrder());
inline int dateKey(const QDate& date) {
    return date.year() * 10000 + date.month() * 100 + date.day();
}

// Time text of the log and of the settings file: 24-hour "HH:mm:ss", or
// "h:mm:ss AM" when the system locale uses a 12-hour clock.
QString timeText(const QTime& time);

// The zero date as the settings file holds it: the time of midnight alone.
QString zeroDateText();

// Dates as days counted from 30 December 1899 (the fraction is the time of day).
double dateToSerial(const QDate& date);
// Nothing for NaN, infinities and values outside the years 100 to 9999.
std::optional<QDate> serialToDate(double serial);

// year x 12 + month + day / 100: orders dates and bounds period filters.
float periodKey(const QDate& date);

// "January" .. "December" for 1..12.
QString monthName(int month);
// "Mon" .. "Sun" for Qt's day of week 1..7.
QString weekdayAbbreviation(int dayOfWeek);

} // namespace qv
