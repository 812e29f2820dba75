/*
 * Runs the reminder add, edit and delete subcommands and the reminders listing end to end against
 * a TestCompany folder. Each test starts with one property and one reminder, which SetUp adds
 * through the command itself. For each refusal, the bytes of reminder.dat are compared with the
 * state before the run. Successful changes are checked through dumped, which reads records back
 * with dump --json.
 */
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// If the file is missing or can't be read, the result is an empty array.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A company with one property and one reminder, which the refusals must leave as it is.
class ReminderCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setProperties({TestCompany::property("A1", "Harbour View")});
        // Adding the first reminder through the command means record 1 exists and reminder.dat
        // already has its working size before any test runs.
        ASSERT_EQ(run({"reminder", "add", "ReminderDate=2027-03-01", "ReminderMessage=Gas check"}).status, 0);
    }
    CliRun run(const QStringList& args) { return runCli(tc.programFolder(), args); }
    QByteArray reminders() const { return bytesOf(tc.file("reminder.dat")); }
    // Record `n` of reminder.dat as `dump --json` gives it.
    QJsonObject dumped(int n) {
        const CliRun dump =
            run({"dump", QDir(tc.programFolder()).relativeFilePath(tc.file("reminder.dat")), "--json"});
        const QStringList lines = dump.out.split('\n', Qt::SkipEmptyParts);
        // value() gives an empty string for a record that isn't there, and that parses to an empty
        // object. A missing record therefore compares unequal instead of crashing.
        return QJsonDocument::fromJson(lines.value(n - 1).toUtf8()).object();
    }
    TestCompany tc;
};

TEST_F(ReminderCommandTest, RefusalsNameTheKeyAndChangeNothing) {
    // Status 2 marks argument-level errors (unknown key, missing '=', delete without --yes) and
    // status 1 marks values the command rejects. ReminderReserved2 is refused as a key even though
    // it sounds like a field.
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"reminder", "add", "ReminderDate=2027-03-01", "Colour=red"}, 2, "Unknown key: Colour"},
        {{"reminder", "add", "ReminderReserved2=x"}, 2, "Unknown key: ReminderReserved2"},
        {{"reminder", "add", "ReminderMessage"}, 2, "Not KEY=VALUE: ReminderMessage"},
        {{"reminder", "add", "ReminderDate=31/02/2027"}, 1, "ReminderDate: Illegal or No Date entered"},
        {{"reminder", "add", "ReminderDate="}, 1, "ReminderDate: Illegal or No Date entered"},
        {{"reminder", "add", "DaysAhead=soon"}, 1, "DaysAhead: Illegal Date !"},
        {{"reminder", "add", "DaysAhead=40000"}, 1, "DaysAhead: Overflow"},
        {{"reminder", "add", "RepeatType=3"}, 1, "RepeatType:"},
        {{"reminder", "add", "SuppressFlag=maybe"}, 1, "SuppressFlag:"},
        {{"reminder", "add", "ReminderProperty=ELEVENCHARS"}, 1, "ReminderProperty: At most 10"},
        {{"reminder", "add", QStringLiteral("ReminderMessage=") + QString(81, 'x')}, 1, "ReminderMessage:"},
        {{"reminder", "add", QStringLiteral("ReminderMessage=\u4e00")}, 1, "ReminderMessage"},
        {{"reminder", "edit", "2", "DaysAhead=3"}, 1, "No reminder has the number 2."},
        {{"reminder", "edit", "one", "DaysAhead=3"}, 1, "No reminder has the number one."},
        {{"reminder", "delete", "2", "--yes"}, 1, "No reminder has the number 2."},
        {{"reminder", "delete", "1"}, 2, "--yes"},
    };
    // One reminder from SetUp makes 110 bytes. The delete test below returns to the same size
    // after adding one reminder and deleting one.
    const QByteArray before = reminders();
    ASSERT_EQ(before.size(), 110);
    // Cases run in order against the same file, so every case is compared with the same snapshot.
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string what = c.args.join(' ').toStdString() + '\n' + r.err.toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << what;
        EXPECT_EQ(reminders(), before) << what;
    }
}

TEST_F(ReminderCommandTest, AddEditListAndDeleteGoThroughTheScreens) {
    // The date is given as DD/MM/YYYY here and as ISO in SetUp; both forms are accepted, and the
    // JSON returns the ISO form.
    const CliRun added = run({"reminder", "add", "ReminderDate=15/06/2027", "ReminderMessage=Lease review",
                              "DaysAhead=10", "RepeatType=1", "ReminderProperty=A1", "--json"});
    ASSERT_EQ(added.status, 0) << added.err.toStdString();
    const QJsonObject written = QJsonDocument::fromJson(added.out.toUtf8()).object();
    // Record 2, because SetUp's reminder is record 1.
    EXPECT_EQ(written, dumped(2));
    EXPECT_EQ(written.value("record").toInt(), 2);
    EXPECT_EQ(written.value("ReminderDate").toString(), "2027-06-15");
    EXPECT_EQ(written.value("DaysAhead").toInt(), 10);
    EXPECT_EQ(written.value("RepeatType").toInt(), 1);

    // Only the keys given change; the reminder keeps the rest.
    const CliRun edited = run({"reminder", "edit", "2", "SuppressFlag=yes", "DaysAhead=3"});
    ASSERT_EQ(edited.status, 0) << edited.err.toStdString();
    EXPECT_EQ(edited.out, "Reminder 2 saved\n");
    const QJsonObject now = dumped(2);
    // SuppressFlag=yes is stored as -1.
    EXPECT_EQ(now.value("SuppressFlag").toInt(), -1);
    EXPECT_EQ(now.value("DaysAhead").toInt(), 3);
    EXPECT_EQ(now.value("ReminderMessage").toString(), "Lease review");
    EXPECT_EQ(now.value("ReminderProperty").toString(), "A1");

    // Three days ahead of its monthly date, as the main window lists it.
    const CliRun listed = run({"reminders", "--date", "12/07/2027"});
    // The monthly date after 15/06 is 15/07, which is 3 days after 12/07, and DaysAhead is 3.
    EXPECT_TRUE(listed.out.contains("A1  -  3 Days")) << listed.out.toStdString();

    // Deleting record 1 moves Lease review up to record 1, and the file shrinks back to one
    // record.
    const CliRun deleted = run({"reminder", "delete", "1", "--yes"});
    ASSERT_EQ(deleted.status, 0) << deleted.err.toStdString();
    EXPECT_EQ(deleted.out, "Reminder 1 deleted\n");
    EXPECT_EQ(reminders().size(), 110);
    EXPECT_EQ(dumped(1).value("ReminderMessage").toString(), "Lease review");
}

} // namespace
