/*
 * Runs the init command in an empty temporary home folder and checks the start-up it performs.
 * That start-up creates the sample company and its list files, reopens the company on a later run,
 * sends warnings and errors to stderr with the matching exit status, and prunes past reminders.
 * Each run is given --home so it works inside its own temporary folder. On success stdout holds
 * only the current company's folder name.
 */
#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"

#include "store/DateText.h"
#include "store/ReminderRecord.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;

TEST(InitCommand, EmptyFolderGetsTheSampleCompanyAndASecondInitOpensIt) {
    qv::test::TempFolder home;
    CliRun run = runCli({"--home", home.path(), "init"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("MyBus\n"));
    // Nothing went wrong and nothing was shown.
    EXPECT_FALSE(run.err.contains("warning") || run.err.contains("Error")) << run.err.toStdString();
    // Both the top-level list files and the sample company's data files must exist after the first
    // init.
    for (const char* name : {"Rprtdata.lst", "DefaultBillHeadings.lst", "BackupDrv.lst", "InstalledDrv.lst",
                             "MyBus/landlord.dat", "MyBus/Property.dat", "MyBus/History.dat"})
        EXPECT_TRUE(home.exists(QString::fromLatin1(name))) << name;
    // The property file's size must be an exact multiple of 1791.
    EXPECT_EQ(home.read("MyBus/Property.dat").size() % 1791, 0);

    // The second run opens the existing company instead of creating it again, and still prints its
    // name.
    run = runCli({"--home", home.path(), "init"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("MyBus\n"));
    // After two runs the log holds this form-load line exactly once.
    EXPECT_EQ(home.read("QV.log").count("Open FirstPageFrm_Form_Load"), 1);
}

TEST(InitCommand, WindowMessagesGoToStderrAndAFailedStartExitsNonZero) {
    qv::test::TempFolder home;
    // The first run creates the company that the later runs damage.
    ASSERT_EQ(runCli({"--home", home.path(), "init"}).status, 0);

    // A headings file one line short: the start-up's warning, and it goes on.
    home.write("DefaultBillHeadings.lst", "The Date the Bill is Printed=Date\r\nThe End\r\n");
    // A changed headings file only raises a warning on stderr, so the start-up still succeeds and
    // prints the company.
    CliRun run = runCli({"--home", home.path(), "init"});
    EXPECT_EQ(run.status, 0);
    EXPECT_TRUE(run.err.contains("The 'Default Heading' file has changed.")) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("MyBus\n"));

    // The current company's folder is gone.
    ASSERT_TRUE(QDir(home.file("MyBus")).removeRecursively());
    // With the current company's folder gone, init fails with a non-zero status, reports the form
    // error on stderr and prints no company name.
    run = runCli({"--home", home.path(), "init"});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains("Error in 'PropertyEditFrm/Form'")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());

    // An extra argument is a usage error with status 2.
    run = runCli({"--home", home.path(), "init", "extra"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.contains("usage"));
}

TEST(InitCommand, PastOneOffRemindersAreCleanedUp) {
    qv::test::TempFolder home;
    ASSERT_EQ(runCli({"--home", home.path(), "init"}).status, 0);
    // Builds the stored bytes of one reminder, with its date converted to the serial form the
    // record keeps.
    auto reminder = [](const QDate& date, qint16 repeat) {
        qv::ReminderRecord r = qv::ReminderRecord::newRecord();
        r.ReminderDate = qv::dateToSerial(date);
        r.ReminderMessage = QStringLiteral("Inspect smoke alarms");
        r.RepeatType = repeat;
        return r.encode();
    };
    // Both reminders are on the same past date and differ only in repeat type.
    home.write("MyBus/reminder.dat", reminder(QDate(2001, 5, 1), qv::ReminderRecord::RemoveWhenPast) +
                                         reminder(QDate(2001, 5, 1), qv::ReminderRecord::RepeatYearly));
    const CliRun run = runCli({"--home", home.path(), "init"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Only the yearly reminder survives. The file equals exactly its original encoding, so init
    // leaves that reminder's fields unchanged.
    EXPECT_EQ(home.read("MyBus/reminder.dat"), reminder(QDate(2001, 5, 1), qv::ReminderRecord::RepeatYearly));
}

} // namespace
