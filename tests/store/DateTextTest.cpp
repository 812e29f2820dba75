/*
 * Tests the date and time text helpers. They cover short dates in day-first or month-first order
 * and the parsing of such dates. They also cover day serials counted from 30 December 1899, a key
 * that orders dates by month, English month and weekday names, and a 24-hour time text.
 */
#include "store/DateText.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

TEST(ShortDate, WritesTwoDigitDayAndMonthAndFourDigitYear) {
    EXPECT_EQ(shortDate(QDate(2024, 3, 5), DateOrder::DayFirst), "05/03/2024");
    EXPECT_EQ(shortDate(QDate(2024, 3, 5), DateOrder::MonthFirst), "03/05/2024");
    // An invalid date gives empty text rather than zeros.
    EXPECT_EQ(shortDate(QDate(), DateOrder::DayFirst), "");
}

TEST(ShortDate, EnvironmentPinsTheOrder) {
    // The tests run with QUORVIA_DATE_ORDER=dmy.
    EXPECT_EQ(systemDateOrder(), DateOrder::DayFirst);
    // With the day-first order taken from the environment, the one-argument form writes 1 December
    // as 01/12.
    EXPECT_EQ(shortDate(QDate(2026, 12, 1)), "01/12/2026");
}

TEST(ParseShortDate, AcceptsShortFormsAndRefusesTheRest) {
    // The two-digit years 99 and 05 become 1999 and 2005, so the century for two-digit years
    // changes somewhere between those values.
    const std::pair<const char*, QDate> good[] = {{"05/03/2024", QDate(2024, 3, 5)},
                                                  {"5/3/2024", QDate(2024, 3, 5)},
                                                  {" 29/02/2024 ", QDate(2024, 2, 29)},
                                                  {"1/1/99", QDate(1999, 1, 1)},
                                                  {"1/1/05", QDate(2005, 1, 1)}};
    for (const auto& [text, date] : good)
        EXPECT_EQ(parseShortDate(QString::fromLatin1(text), DateOrder::DayFirst), date) << text;
    EXPECT_EQ(parseShortDate(QStringLiteral("03/05/2024"), DateOrder::MonthFirst), QDate(2024, 3, 5));

    // Refused inputs include an impossible 29 February 2023, month 13 in day-first order, an ISO
    // date, only two parts, and a time.
    const char* bad[] = {"",           "29/02/2023", "32/01/2024", "2024-03-05",
                         "05/13/2024", "abc",        "1/2",        "00:00:00"};
    for (const char* text : bad)
        EXPECT_FALSE(parseShortDate(QString::fromLatin1(text), DateOrder::DayFirst).has_value()) << text;
}

TEST(DateSerial, CountsDaysFrom30December1899) {
    EXPECT_EQ(dateToSerial(QDate(1899, 12, 30)), 0);
    // 1 January 1900 is 2 because day 0 is 30 December 1899.
    EXPECT_EQ(dateToSerial(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(dateToSerial(QDate(2024, 3, 15)), 45366);
    // The fraction of a serial is the time of day and is dropped. -1.5 gives 29 December, day -1,
    // so the whole part is taken toward zero.
    EXPECT_EQ(serialToDate(45366.75), QDate(2024, 3, 15));
    EXPECT_EQ(serialToDate(-1.5), QDate(1899, 12, 29));
    // NaN, the infinities and serials as far out as ±1e12 all give no date.
    EXPECT_FALSE(serialToDate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_FALSE(serialToDate(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(serialToDate(1e12));
    EXPECT_FALSE(serialToDate(-1e12));
}

TEST(PeriodKey, OrdersDatesWithinAndAcrossMonths) {
    // The key is year × 12 + month + day / 100, so 15 March 2024 is 24291.15. A 31st adds only
    // 0.31, which stays below the next month's step of 1.
    EXPECT_FLOAT_EQ(periodKey(QDate(2024, 3, 15)), 2024 * 12 + 3 + 0.15f);
    EXPECT_LT(periodKey(QDate(2024, 3, 31)), periodKey(QDate(2024, 4, 1)));
    EXPECT_LT(periodKey(QDate(2024, 12, 31)), periodKey(QDate(2025, 1, 1)));
}

TEST(Names, EnglishMonthsAndWeekdays) {
    EXPECT_EQ(monthName(1), "January");
    EXPECT_EQ(monthName(12), "December");
    EXPECT_EQ(monthName(13), "");
    // 16 March 2026 is a Monday, and dayOfWeek numbers Monday as 1 through Sunday as 7.
    EXPECT_EQ(weekdayAbbreviation(QDate(2026, 3, 16).dayOfWeek()), "Mon");
    EXPECT_EQ(weekdayAbbreviation(7), "Sun");
}

TEST(TimeText, TwentyFourHourClockInTheCLocale) {
    EXPECT_EQ(timeText(QTime(21, 7, 5)), "21:07:05");
    // The zero date reads as the midnight time text.
    EXPECT_EQ(zeroDateText(), "00:00:00");
}

} // namespace
} // namespace qv
