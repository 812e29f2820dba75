/*
 * Tests the reminder rules that need no window. occurrenceDate finds the next yearly or monthly
 * occurrence on or after today, and mainWindowLine shows a reminder only within DaysAhead days of
 * that date. At the file level, mainWindowLines collects the lines with their record numbers.
 * cleanUpReminders drops past remove-when-past records and restores or creates reminder.dat, and
 * rebuildMainWindowList lists again after it. reminderSortOrder returns record numbers, counted
 * from 1, in sorted order. Hostile values (NaN, infinity, huge serials, odd repeat types, a
 * partial trailing record) must neither drop records nor stop the valid ones from showing.
 */
#include "properties/Reminders.h"

#include "support/TestCompany.h"

#include "store/DateText.h"
#include "store/RecordFile.h"

#include <QFile>

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using test::TestCompany;

// Taking a raw serial lets tests store NaN, infinity and values far outside any QDate.
ReminderRecord reminder(double serial, const QString& message, qint16 daysAhead = 5,
                        qint16 repeat = ReminderRecord::RepeatYearly,
                        const QString& property = QStringLiteral("U3")) {
    ReminderRecord r = ReminderRecord::newRecord();
    r.ReminderDate = serial;
    r.ReminderMessage = message;
    r.DaysAhead = daysAhead;
    r.RepeatType = repeat;
    r.ReminderProperty = property;
    return r;
}

ReminderRecord reminder(const QDate& date, const QString& message, qint16 daysAhead = 5,
                        qint16 repeat = ReminderRecord::RepeatYearly,
                        const QString& property = QStringLiteral("U3")) {
    return reminder(dateToSerial(date), message, daysAhead, repeat, property);
}

// Pads or truncates to 30 characters, the width of the message field in main-window lines.
QString pad30(const QString& s) {
    return s.leftJustified(30, QLatin1Char(' '), true);
}

void setReminders(TestCompany& tc, const std::vector<ReminderRecord>& records) {
    ASSERT_TRUE(RecordStore<ReminderRecord>(tc.file(QStringLiteral("reminder.dat")))
                    .replaceAll(records, tc.file(QStringLiteral("reminder.work")))
                    .ok());
}

// A failed read (for example a missing file) yields an empty list rather than an error.
std::vector<ReminderRecord> storedReminders(TestCompany& tc) {
    auto all = RecordStore<ReminderRecord>(tc.file(QStringLiteral("reminder.dat"))).readAll();
    return all ? *all : std::vector<ReminderRecord>{};
}

QStringList texts(const std::vector<ReminderLine>& lines) {
    QStringList out;
    for (const ReminderLine& l : lines)
        out << l.text;
    return out;
}

// Stored 15 March 2020 with five days ahead. On 9 March 2026 the occurrence is six days off, so
// nothing shows. On 10 March it is five days off, and on the 14th "1 Day" is singular. The weekday
// is that of the occurrence, a Sunday in 2026. The message is trimmed before padding.
TEST(ReminderLines, YearlyReminderAroundItsDay) {
    const ReminderRecord rates = reminder(QDate(2020, 3, 15), QStringLiteral(" Pay council rates "));
    const QString message = pad30(QStringLiteral("Pay council rates"));
    const struct {
        QDate today;
        std::optional<QString> line;
    } cases[] = {
        {QDate(2026, 3, 9), std::nullopt},
        {QDate(2026, 3, 10), "U3  -  5 Days (Sun) to " + message},
        {QDate(2026, 3, 12), "U3  -  3 Days (Sun) to " + message},
        {QDate(2026, 3, 14), "U3  -  1 Day (Sun) to " + message},
        {QDate(2026, 3, 15), "U3  -  Today is " + message},
        {QDate(2026, 3, 16), std::nullopt},
        {QDate(2019, 3, 12), std::nullopt}, // before the first occurrence: the stored date, far ahead
    };
    for (const auto& c : cases)
        EXPECT_EQ(mainWindowLine(rates, c.today), c.line) << c.today.toString(Qt::ISODate).toStdString();
    // The day after, the next occurrence moves to the following year.
    EXPECT_EQ(occurrenceDate(rates, QDate(2026, 3, 16)), QDate(2027, 3, 15));
}

TEST(ReminderLines, LeapDayAndMonthEnds) {
    // 29 February falls on the 28th in other years, on the 29th in leap years.
    const ReminderRecord leap = reminder(QDate(2020, 2, 29), QStringLiteral("Leap"), 10);
    // 2023 is not a leap year, so the occurrence is 28 February. Once that has passed, the next is
    // 29 February 2024.
    EXPECT_EQ(occurrenceDate(leap, QDate(2023, 2, 20)), QDate(2023, 2, 28));
    EXPECT_EQ(occurrenceDate(leap, QDate(2023, 3, 1)), QDate(2024, 2, 29));
    EXPECT_EQ(occurrenceDate(leap, QDate(2020, 2, 29)), QDate(2020, 2, 29));

    // The 31st in a 30-day month is the 1st of the next; in a 31-day month it
    // is the 31st, even after a short month has passed.
    const ReminderRecord monthly =
        reminder(QDate(2026, 1, 31), QStringLiteral("Water"), 10, ReminderRecord::RepeatMonthly);
    // On 26 February, "31 February" rolls over to 3 March, five days away. On 25 April, 31 April
    // becomes 1 May, six days away.
    const struct {
        QDate today;
        std::optional<QString> line;
    } cases[] = {
        {QDate(2026, 1, 31), "U3  -  Today is " + pad30("Water")},
        {QDate(2026, 2, 26), "U3  -  5 Days (Tue) to " + pad30("Water")}, // 3 March
        {QDate(2026, 3, 31), "U3  -  Today is " + pad30("Water")},
        {QDate(2026, 4, 25), "U3  -  6 Days (Fri) to " + pad30("Water")}, // 1 May
        {QDate(2026, 4, 30), "U3  -  1 Day (Fri) to " + pad30("Water")},
        {QDate(2026, 5, 1), "U3  -  Today is " + pad30("Water")},
        {QDate(2026, 5, 2), std::nullopt}, // 31 May is 29 days away
        {QDate(2026, 5, 31), "U3  -  Today is " + pad30("Water")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(mainWindowLine(monthly, c.today), c.line) << c.today.toString(Qt::ISODate).toStdString();
}

// The first occurrence on or after today, counting from the stored date one
// step at a time.
QDate firstOnOrAfter(const QDate& start, const QDate& today, bool monthly) {
    // Monthly dates start from the 1st of the stored month and add k months, then start.day()-1
    // days, so a 31st overflows into the next month as the cases above expect. Yearly uses
    // QDate::addYears, which turns 29 February into 28 February in other years.
    for (int k = 0;; ++k) {
        const QDate o = monthly ? QDate(start.year(), start.month(), 1).addMonths(k).addDays(start.day() - 1)
                                : start.addYears(k);
        if (o >= today)
            return o;
    }
}

// Gaps of more than a century must agree with stepping one period at a time, for month-end,
// leap-day and future start dates, in both repeat modes.
TEST(ReminderLines, LongGapsGiveTheSameDateAsOneStepAtATime) {
    const QDate starts[] = {QDate(1900, 1, 31), QDate(1904, 2, 29),  QDate(1998, 5, 30), QDate(2023, 8, 31),
                            QDate(2024, 2, 29), QDate(1950, 12, 15), QDate(2030, 6, 30)};
    const QDate todays[] = {QDate(2026, 2, 28), QDate(2026, 3, 1), QDate(2028, 2, 29), QDate(2026, 12, 31)};
    for (const QDate& s : starts)
        for (const QDate& t : todays)
            for (const bool monthly : {false, true}) {
                const ReminderRecord r =
                    reminder(s, QStringLiteral("x"), 5,
                             monthly ? ReminderRecord::RepeatMonthly : ReminderRecord::RepeatYearly);
                EXPECT_EQ(occurrenceDate(r, t), firstOnOrAfter(s, t, monthly))
                    << s.toString(Qt::ISODate).toStdString() << " " << t.toString(Qt::ISODate).toStdString()
                    << (monthly ? " monthly" : " yearly");
            }
}

// With zero days ahead, the day before shows nothing and only the day itself gives "Today is".
TEST(ReminderLines, DaysAheadZeroShowsOnlyOnTheDay) {
    const ReminderRecord r = reminder(QDate(2026, 6, 1), QStringLiteral("Inspect"), 0);
    EXPECT_FALSE(mainWindowLine(r, QDate(2026, 5, 31)));
    EXPECT_EQ(mainWindowLine(r, QDate(2026, 6, 1)), "U3  -  Today is " + pad30("Inspect"));
}

TEST(ReminderCleanUp, PastRemoveWhenPastRemindersGoAtStartUp) {
    // Today is fixed at 12 December 2026, so "Old yearly" next falls on 1 January 2027, 20 days
    // off, and stays hidden.
    TestCompany tc(QDate(2026, 12, 12));
    const QDate today = tc.clock().today();
    setReminders(tc,
                 {reminder(today.addDays(-1), QStringLiteral("Yesterday"), 5, ReminderRecord::RemoveWhenPast),
                  reminder(today, QStringLiteral("Today"), 5, ReminderRecord::RemoveWhenPast),
                  reminder(QDate(2020, 1, 1), QStringLiteral("Old yearly"), 5)});
    auto before = mainWindowLines(tc.company(), today);
    ASSERT_TRUE(before.ok());
    // The remove-when-past reminder dated today is not past, so it still shows, while yesterday's
    // no longer does.
    EXPECT_EQ(texts(*before), QStringList({"U3  -  Today is " + pad30("Today")}));
    EXPECT_EQ(before->at(0).record, 2);

    ReminderSession session;
    const ActivityLog log(tc.programFolder(), tc.clock());
    // Only the reminder from yesterday is removed. The remaining records close up, the count
    // becomes 2 and no reminder.tmp is left.
    ASSERT_TRUE(cleanUpReminders(tc.company(), today, session, log).ok());
    const auto kept = storedReminders(tc);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].ReminderMessage, QStringLiteral("Today"));
    EXPECT_EQ(kept[1].ReminderMessage, QStringLiteral("Old yearly"));
    EXPECT_EQ(session.count, 2);
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/reminder.tmp")));

    auto rebuilt = rebuildMainWindowList(tc.company(), today, session, log);
    ASSERT_TRUE(rebuilt.ok());
    // After the clean-up the "Today" reminder is record 1 instead of 2, so the rebuilt list must
    // be read afresh.
    EXPECT_EQ(rebuilt->at(0).record, 1);
    EXPECT_TRUE(session.lineShown);
    // Rebuilding marks a line as shown and writes ViewRecord.tmp.
    EXPECT_TRUE(tc.folder().exists(QStringLiteral("MyBus/ViewRecord.tmp")));
}

TEST(ReminderCleanUp, AMissingFileIsRestoredFromItsSafetyCopyOrCreatedEmpty) {
    TestCompany tc;
    const QDate today = tc.clock().today();
    setReminders(tc,
                 {reminder(today.addDays(2), QStringLiteral("Lease review")),
                  reminder(today.addDays(-9), QStringLiteral("Gone"), 5, ReminderRecord::RemoveWhenPast)});
    const QByteArray bytes = tc.folder().read(QStringLiteral("MyBus/reminder.dat"));
    // Only reminder.tmp holds the data now, including a remove-when-past record nine days old.
    ASSERT_TRUE(QFile::remove(tc.file(QStringLiteral("reminder.dat"))));
    tc.folder().write(QStringLiteral("MyBus/reminder.tmp"), bytes);

    ReminderSession session;
    const ActivityLog log(tc.programFolder(), tc.clock());
    ASSERT_TRUE(cleanUpReminders(tc.company(), today, session, log).ok());
    const auto restored = storedReminders(tc);
    // The file is restored from reminder.tmp and pruned in the same pass, so only "Lease review"
    // remains.
    ASSERT_EQ(restored.size(), 1u);
    EXPECT_EQ(restored[0].ReminderMessage, QStringLiteral("Lease review"));
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/reminder.tmp")));

    TestCompany fresh;
    // With neither file present, an empty reminder.dat is created and the count is 0.
    ASSERT_TRUE(cleanUpReminders(fresh.company(), today, session, log).ok());
    EXPECT_TRUE(fresh.folder().exists(QStringLiteral("MyBus/reminder.dat")));
    EXPECT_EQ(session.count, 0);
}

TEST(ReminderCleanUp, HostileRecordsAreKeptAndSkippedWhileTheRestStillShows) {
    TestCompany tc;
    const QDate today = tc.clock().today();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<ReminderRecord> records = {
        reminder(nan, QStringLiteral("NaN")),
        reminder(nan, QStringLiteral("NaN remove"), 5, ReminderRecord::RemoveWhenPast),
        reminder(std::numeric_limits<double>::infinity(), QStringLiteral("Infinite")),
        reminder(1e300, QStringLiteral("Far future")),
        reminder(-1e7, QStringLiteral("Before year 100")),
        reminder(-5.5, QStringLiteral("1899 yearly")), // a real date: 25 December 1899
        reminder(today, QStringLiteral("Negative ahead"), -3),
        reminder(dateToSerial(today) + 300, QStringLiteral("Huge ahead"), 32767),
        reminder(today.addDays(1), QStringLiteral("Odd repeat"), 5, 9),
        reminder(dateToSerial(QDate(9999, 12, 31)), QStringLiteral("Year 9999"), 32767,
                 ReminderRecord::RepeatMonthly),
    };
    // The file now holds these ten records, and the 60 extra bytes added next make an eleventh.
    setReminders(tc, records);
    // Half a record more: counted as one more, read as blank.
    tc.folder().write(QStringLiteral("MyBus/reminder.dat"),
                      tc.folder().read(QStringLiteral("MyBus/reminder.dat")) + QByteArray(60, 'x'));

    const ActivityLog log(tc.programFolder(), tc.clock());
    // Only three reminders fall in range. A negative DaysAhead still shows on the day itself.
    // 32767 days ahead shows one 300 days off. An unknown repeat type 9 still shows the next day.
    // Passing the log records the skipped records under PropertyEditFrm_NoSpecMessage.
    auto lines = mainWindowLines(tc.company(), today, &log);
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(texts(*lines),
              QStringList({"U3  -  Today is " + pad30("Negative ahead"),
                           "U3  -  300 Days (" + weekdayAbbreviation(today.addDays(300).dayOfWeek()) +
                               ") to " + pad30("Huge ahead"),
                           "U3  -  1 Day (" + weekdayAbbreviation(today.addDays(1).dayOfWeek()) + ") to " +
                               pad30("Odd repeat")}));
    EXPECT_TRUE(tc.folder().read(QStringLiteral("QV.log")).contains("PropertyEditFrm_NoSpecMessage"));

    ReminderSession session;
    ASSERT_TRUE(cleanUpReminders(tc.company(), today, session, log).ok());
    // Even the NaN remove-when-past record stays, because a NaN date is never found to be past.
    EXPECT_EQ(storedReminders(tc).size(), records.size() + 1)
        << "nothing is dropped but past remove-when-past";
    // Every kept record, blank ones included, still yields a non-empty list line.
    for (const ReminderRecord& r : storedReminders(tc))
        EXPECT_FALSE(reminderListLine(r).isEmpty());
}

TEST(ReminderSort, MonthDayIgnoresTheYearAndEqualKeysKeepTheirOrder) {
    const std::vector<ReminderRecord> records = {
        reminder(QDate(2020, 3, 5), QStringLiteral("A")), reminder(QDate(2030, 1, 2), QStringLiteral("B")),
        reminder(std::numeric_limits<double>::quiet_NaN(), QStringLiteral("C")),
        reminder(QDate(2019, 3, 5), QStringLiteral("D"))};
    // MonthDay puts B (2 January) first, then A and D, which both fall on 5 March and keep their
    // order, with NaN (C) last. YearMonth puts D (2019) before A (2020) and B (2030), again with C
    // last.
    EXPECT_EQ(reminderSortOrder(records, ReminderSortKey::MonthDay), std::vector<qint64>({2, 1, 4, 3}));
    EXPECT_EQ(reminderSortOrder(records, ReminderSortKey::YearMonth), std::vector<qint64>({4, 1, 2, 3}));
}

} // namespace
} // namespace qv
