/*
 * Converts dates and times between QDate or QTime and the forms the store holds: fixed-width
 * short-date fields, typed short dates, time text that follows the locale, day serials, and a
 * float period key. A stored field is first tried by fixedFormKey, which reads the "nn/nn/nnnn"
 * shape straight from the bytes. Only a field of another shape is decoded and matched by
 * parseShortDate's pattern. Each caller passes the day-or-month order, and systemDateOrder
 * supplies it from the environment or the locale. The integer key year*10000+month*100+day serves
 * as an ordering value and, split back apart, builds a QDate without parsing again.
 */
#include "store/DateText.h"

#include "store/FieldCodec.h"

#include <QLocale>
#include <QRegularExpression>

#include <array>
#include <cmath>

namespace qv {
namespace {

// Day 0 of the serial count that dateToSerial and serialToDate share.
const QDate kEpoch(1899, 12, 30);

bool systemUsesTwelveHourClock() {
    const QString format = QLocale::system().timeFormat(QLocale::ShortFormat);
    // A short format holding "AP" in either case, or a lone lowercase 'a', counts as a 12-hour
    // clock.
    return format.contains(QLatin1String("AP"), Qt::CaseInsensitive) || format.contains(QLatin1Char('a'));
}

// Reads exactly two bytes, so p needs two readable bytes; the result is 0..99, or -1 when either
// byte is not an ASCII digit.
int twoDigits(const char* p) {
    if (p[0] < '0' || p[0] > '9' || p[1] < '0' || p[1] > '9')
        return -1;
    return (p[0] - '0') * 10 + (p[1] - '0');
}

} // namespace

namespace {

// The key of a field in the form every writer stores ("dd/mm/yyyy" or
// "mm/dd/yyyy"): 0 for an impossible date, -1 when the field has another form.
int fixedFormKey(const char* p, int width, DateOrder order) {
    // The width check comes before any byte is read, because p[9] is the last byte touched. Only
    // the first ten bytes are examined, so a wider field whose text runs past them still takes
    // this path.
    if (width < 10 || p[2] != '/' || p[5] != '/')
        return -1;
    const int first = twoDigits(p);
    const int second = twoDigits(p + 3);
    const int century = twoDigits(p + 6);
    const int rest = twoDigits(p + 8);
    if (first < 0 || second < 0 || century < 0 || rest < 0)
        return -1;
    const int day = order == DateOrder::DayFirst ? first : second;
    const int month = order == DateOrder::DayFirst ? second : first;
    const int year = century * 100 + rest;
    // A year below 100, or an impossible day such as "31/04/2024" read day first, gives 0 rather
    // than -1, so callers do not retry it with the pattern. For example, "05/06/2024" read day
    // first gives 20240605.
    return year >= 100 && QDate::isValid(year, month, day) ? dateKey(QDate(year, month, day)) : 0;
}

} // namespace

std::optional<QDate> storedDate(const char* p, int width, DateOrder order) {
    const int key = fixedFormKey(p, width, order);
    // The key splits back as 20240605/10000 = 2024, /100%100 = 6, %100 = 5.
    if (key > 0)
        return QDate(key / 10000, key / 100 % 100, key % 100);
    if (key == 0)
        return std::nullopt;
    // Any other shape, such as "5/6/24", is decoded and parsed.
    return parseShortDate(readText(p, width), order);
}

int storedDateKey(const char* p, int width, DateOrder order) {
    const int key = fixedFormKey(p, width, order);
    // Both a real key and 0 (right shape, impossible date) return here, so only -1 leads to
    // decoding the text.
    if (key >= 0)
        return key;
    const auto date = parseShortDate(readText(p, width), order);
    return date ? dateKey(*date) : 0;
}

DateOrder systemDateOrder() {
    const QByteArray forced = qgetenv("QUORVIA_DATE_ORDER").toLower();
    // The override is lowercased first, so "DMY" also works; any other value falls back to the
    // locale.
    if (forced == "dmy")
        return DateOrder::DayFirst;
    if (forced == "mdy")
        return DateOrder::MonthFirst;
    const QString format = QLocale::system().dateFormat(QLocale::ShortFormat);
    const qsizetype m = format.indexOf(QLatin1Char('M'));
    const qsizetype d = format.indexOf(QLatin1Char('d'));
    // Month first only when the format has both 'M' and 'd' with 'M' earlier. For example,
    // "M/d/yy" is month first and "dd.MM.yyyy" is day first, and a format lacking either letter is
    // day first.
    return (m >= 0 && d >= 0 && m < d) ? DateOrder::MonthFirst : DateOrder::DayFirst;
}

QString shortDate(const QDate& date, DateOrder order) {
    if (!date.isValid())
        return {};
    // A year outside 1..9999 cannot be written as four digits, so it goes through arg() padding
    // instead of the fixed ten characters.
    if (date.year() < 1 || date.year() > 9999) {
        const QString day = QStringLiteral("%1").arg(date.day(), 2, 10, QLatin1Char('0'));
        const QString month = QStringLiteral("%1").arg(date.month(), 2, 10, QLatin1Char('0'));
        const QString year = QStringLiteral("%1").arg(date.year(), 4, 10, QLatin1Char('0'));
        return order == DateOrder::DayFirst ? day + '/' + month + '/' + year : month + '/' + day + '/' + year;
    }
    const int first = order == DateOrder::DayFirst ? date.day() : date.month();
    const int second = order == DateOrder::DayFirst ? date.month() : date.day();
    const int year = date.year();
    // A valid date's day and month fit in two digits and this branch's year in four. For example,
    // 5 June 2024 read day first gives "05/06/2024".
    const char text[10] = {char('0' + first / 10),  char('0' + first % 10),      '/',
                           char('0' + second / 10), char('0' + second % 10),     '/',
                           char('0' + year / 1000), char('0' + year / 100 % 10), char('0' + year / 10 % 10),
                           char('0' + year % 10)};
    return QString::fromLatin1(text, 10);
}

std::optional<QDate> parseShortDate(const QString& text, DateOrder order) {
    // The form every writer stores, read without the pattern.
    if (text.size() == 10 && text.at(2) == QLatin1Char('/') && text.at(5) == QLatin1Char('/')) {
        char ascii[10];
        bool plain = true;
        // Copying stops at the first non-ASCII character, which leaves plain false and sends the
        // text to the pattern.
        for (int i = 0; i < 10 && plain; ++i) {
            const char16_t c = text.at(i).unicode();
            plain = c < 0x80;
            ascii[i] = static_cast<char>(c);
        }
        if (plain) {
            const int key = fixedFormKey(ascii, 10, order);
            if (key > 0)
                return QDate(key / 10000, key / 100 % 100, key % 100);
            // 0 means an impossible date in the stored form and gives nothing; -1 falls through to
            // the pattern.
            if (key == 0)
                return std::nullopt;
        }
    }
    // The pattern allows blanks around the date, one or two digits for the day and month, and up
    // to four digits for the year.
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d{1,2})/(\\d{1,2})/(\\d{1,4})\\s*$"));
    const auto match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const int first = match.captured(1).toInt();
    const int second = match.captured(2).toInt();
    int year = match.captured(3).toInt();
    // A year of one or two digits pivots at 30: "5/6/24" gives 2024, "5/6/75" gives 1975, and
    // "5/6/7" gives 2007. Three or four digits are kept as typed.
    if (match.captured(3).size() <= 2)
        year += year < 30 ? 2000 : 1900;
    const int day = order == DateOrder::DayFirst ? first : second;
    const int month = order == DateOrder::DayFirst ? second : first;
    const QDate date(year, month, day);
    // A typed year below 100, such as "099", gives nothing, matching fixedFormKey.
    if (!date.isValid() || year < 100)
        return std::nullopt;
    return date;
}

QString timeText(const QTime& time) {
    if (systemUsesTwelveHourClock())
        return QLocale(QLocale::English).toString(time, QStringLiteral("h:mm:ss AP"));
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString zeroDateText() {
    // Midnight gives "00:00:00", or "12:00:00 AM" on a 12-hour clock.
    return timeText(QTime(0, 0));
}

double dateToSerial(const QDate& date) {
    // Whole days only: 31 December 1899 gives 1.0, and dates before the epoch give negative
    // serials.
    return static_cast<double>(kEpoch.daysTo(date));
}

std::optional<QDate> serialToDate(double serial) {
    // The finiteness test runs first, so the range comparisons never see NaN. Truncation goes
    // toward zero: 1.75 gives 31 December 1899, -0.5 gives the epoch itself, and -1.5 gives 29
    // December 1899.
    if (!std::isfinite(serial) || serial < -657434.0 || serial >= 2958466.0)
        return std::nullopt;
    // The whole part counts days; the fraction is a time of day on either side of zero.
    return kEpoch.addDays(static_cast<qint64>(std::trunc(serial)));
}

float periodKey(const QDate& date) {
    // For example, 5 June 2024 gives 2024*12 + 6 + 0.05 = 24294.05. The day part stays below 0.32,
    // so it never reaches the next month's value.
    return static_cast<float>(date.year() * 12 + date.month() + date.day() / 100.0);
}

QString monthName(int month) {
    static const std::array<const char*, 12> names = {"January",   "February", "March",    "April",
                                                      "May",       "June",     "July",     "August",
                                                      "September", "October",  "November", "December"};
    // Any month outside 1..12 gives an empty string.
    return month >= 1 && month <= 12 ? QString::fromLatin1(names[static_cast<std::size_t>(month - 1)])
                                     : QString();
}

QString weekdayAbbreviation(int dayOfWeek) {
    static const std::array<const char*, 7> names = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    // Qt numbers the days Monday = 1 through Sunday = 7; any other value gives an empty string.
    return dayOfWeek >= 1 && dayOfWeek <= 7
               ? QString::fromLatin1(names[static_cast<std::size_t>(dayOfWeek - 1)])
               : QString();
}

} // namespace qv
