/*
 * Tests the reminders command, which lists the reminders due on a given date. Each test writes
 * reminder.dat directly through RecordStore and compares the printed lines exactly. The tests
 * cover record order, yearly and monthly repetition, one-off reminders whose date has passed, a
 * record whose date is NaN, choosing the company from the settings file, and refusals. The listing
 * must leave the file byte-for-byte unchanged.
 */
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/DateText.h"
#include "store/RecordFile.h"
#include "store/ReminderRecord.h"
#include "store/SettingsFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

#include <limits>

namespace {

using qv::ReminderRecord;
using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

ReminderRecord reminder(const QDate& date, const QString& message, qint16 daysAhead, qint16 repeat,
                        const QString& property) {
    // Starts from a new record and stores the date in the serial form that the file holds.
    ReminderRecord r = ReminderRecord::newRecord();
    r.ReminderDate = qv::dateToSerial(date);
    r.ReminderMessage = message;
    r.DaysAhead = daysAhead;
    r.RepeatType = repeat;
    r.ReminderProperty = property;
    return r;
}

void setReminders(const QString& path, const std::vector<ReminderRecord>& records) {
    // replaceAll writes through a ".work" file next to the target.
    ASSERT_TRUE(qv::RecordStore<ReminderRecord>(path).replaceAll(records, path + ".work").ok());
}

TEST(RemindersCommand, LinesOfTheGivenDateInRecordOrderWithoutChangingTheFile) {
    TestCompany tc;
    std::vector<ReminderRecord> records = {
        reminder(QDate(2020, 3, 15), "Pay council rates", 5, ReminderRecord::RepeatYearly, "U3"),
        reminder(QDate(2026, 3, 1), "Gone by now", 5, ReminderRecord::RemoveWhenPast, "U1"),
        reminder(QDate(2026, 3, 12), "Lease review", 0, ReminderRecord::RemoveWhenPast, "U1"),
        reminder(QDate(2026, 1, 1), "Broken", 5, ReminderRecord::RepeatYearly, "U9"),
    };
    // A NaN date must be skipped without the command failing.
    records[3].ReminderDate = std::numeric_limits<double>::quiet_NaN();
    setReminders(tc.file("reminder.dat"), records);
    const QByteArray before = tc.folder().read("MyBus/reminder.dat");

    CliRun run = runCli({"--home", tc.programFolder(), "reminders", "--date", "12/03/2026"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The yearly date of 15/03/2020 becomes 15/03/2026, a Sunday 3 days after 12/03, which is
    // within 5 days. "Gone by now" is past and is left out. "Lease review" falls on the day
    // itself. Lines are padded to a fixed width.
    EXPECT_EQ(run.out, QStringLiteral("U3  -  3 Days (Sun) to Pay council rates             \n"
                                      "U1  -  Today is Lease review                  \n"));

    // --date also takes the ISO form.
    run = runCli({"--home", tc.programFolder(), "reminders", "--json", "--date", "2026-03-12"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject second = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    // record is the position in the file, so it counts the skipped record 2.
    EXPECT_EQ(second["record"].toInt(), 3);
    EXPECT_EQ(second["line"].toString(), QStringLiteral("U1  -  Today is Lease review                  "));

    EXPECT_EQ(tc.folder().read("MyBus/reminder.dat"), before);
    // No working file may be left behind by a listing.
    EXPECT_FALSE(tc.folder().exists("MyBus/ViewRecord.tmp"));
}

TEST(RemindersCommand, CurrentCompanyFromTheSettingsFile) {
    TestCompany tc;
    QDir().mkpath(tc.folder().file("Other"));
    ASSERT_TRUE(qv::SettingsFile(tc.programFolder()).replaceKeys({{"DefaultCompany=", "Other\\"}}).ok());
    setReminders(tc.folder().file("Other/reminder.dat"),
                 {reminder(QDate(2026, 7, 1), "Other company", 3, ReminderRecord::RepeatMonthly, "B2")});
    const CliRun run = runCli({"--home", tc.programFolder(), "reminders", "--date", "30/06/2026"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("B2  -  1 Day (Wed) to Other company                 \n"));

    // No reminder.dat yet: nothing due.
    const CliRun empty = runCli({"--home", tc.programFolder(), "reminders", "--date", "30/06/2026"});
    EXPECT_EQ(empty.status, 0);
}

TEST(RemindersCommand, RefusalsGoToStderr) {
    TestCompany tc;
    const QStringList cases[] = {
        {"reminders", "--date", "31/02/2026"},
        {"reminders", "--date"},
        {"reminders", "extra"},
    };
    for (const QStringList& args : cases) {
        // Bad dates, a missing date value and a stray argument must all fail, with output only on
        // stderr.
        const CliRun run = runCli(QStringList{"--home", tc.programFolder()} + args);
        EXPECT_NE(run.status, 0) << args.join(' ').toStdString();
        EXPECT_FALSE(run.err.isEmpty());
        EXPECT_TRUE(run.out.isEmpty());
    }
    ASSERT_TRUE(qv::SettingsFile(tc.programFolder()).replaceKeys({{"DefaultCompany=", "Missing\\"}}).ok());
    const CliRun run = runCli({"--home", tc.programFolder(), "reminders"});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains("53")) << run.err.toStdString();
}

} // namespace
