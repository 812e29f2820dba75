/*
 * Drives ReminderList and ReminderEditor against a real reminder.dat written through RecordStore.
 * The fixture shares one ReminderSession between list and editor. Its selected field is a record
 * number counted from 1, with 0 meaning none; count tracks the number of records and adding marks
 * a new-reminder edit. Tests cover the fixed-width list lines and the row highlighted at opening,
 * delete and its selection rules, sorting, and the editor's defaults. They also cover saving and
 * DaysAhead parsing, including values that overflow and are only logged.
 */
#include "properties/ReminderList.h"
#include "properties/ReminderEditor.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/DateText.h"
#include "store/RecordFile.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Defaults are five days ahead, yearly repeat and property U3, so each test states only what it
// checks.
ReminderRecord reminder(const QDate& date, const QString& message, qint16 daysAhead = 5,
                        qint16 repeat = ReminderRecord::RepeatYearly,
                        const QString& property = QStringLiteral("U3")) {
    ReminderRecord r = ReminderRecord::newRecord();
    r.ReminderDate = dateToSerial(date);
    r.ReminderMessage = message;
    r.DaysAhead = daysAhead;
    r.RepeatType = repeat;
    r.ReminderProperty = property;
    return r;
}

class ReminderScreens : public ::testing::Test {
protected:
    // Replaces the whole file, using reminder.work as the scratch file, so each test starts from
    // exactly these records.
    void set(const std::vector<ReminderRecord>& records) {
        ASSERT_TRUE(store().replaceAll(records, tc.file(QStringLiteral("reminder.work"))).ok());
    }
    RecordStore<ReminderRecord> store() const {
        return RecordStore<ReminderRecord>(tc.file(QStringLiteral("reminder.dat")));
    }
    // Messages in file order; the delete and sort tests use them to see which records remain and
    // where.
    QStringList messages() const {
        QStringList out;
        const auto all = store().readAll();
        for (const ReminderRecord& r : *all)
            out << r.ReminderMessage;
        return out;
    }
    // The log writes into the program folder; the DaysAhead test reads QV.log from there
    // afterwards.
    ActivityLog log() { return ActivityLog(tc.programFolder(), tc.clock()); }

    TestCompany tc;
    ReminderSession session;
    ScriptedDialogs dialogs;
};

TEST_F(ReminderScreens, ListLinesAndTheLineSelectedAtOpening) {
    ReminderRecord suppressed =
        reminder(QDate(2026, 1, 31), QStringLiteral("A message much longer than thirty characters"), 120,
                 ReminderRecord::RepeatMonthly, QStringLiteral("ABCDEFGHIJKL"));
    suppressed.SuppressFlag = -1;
    ReminderRecord undated =
        reminder(QDate(2026, 1, 1), QStringLiteral("Undated"), -2, ReminderRecord::RemoveWhenPast);
    undated.ReminderDate = std::numeric_limits<double>::quiet_NaN();
    set({reminder(QDate(2020, 3, 15), QStringLiteral("Pay council rates")), suppressed, undated});

    // The session names record 2, which is list row 1 because rows count from 0.
    session.selected = 2;
    ReminderList list(tc.company(), session, log());
    ASSERT_TRUE(list.open().ok());
    ASSERT_EQ(list.lines().size(), 3u);
    // Property is cut to 10 characters and the message to 30. DaysAhead is right-aligned in three
    // columns, so "120" touches the message. A suppressed reminder ends with "-s", and a NaN date
    // leaves the date columns blank.
    EXPECT_EQ(list.lines()[0].text.toStdString(),
              " 15/03/2020    U3        Pay council rates               5    Repeat Annually   ");
    EXPECT_EQ(list.lines()[1].text.toStdString(),
              " 31/01/2026    ABCDEFGHIJA message much longer than thi120    Repeat Monthly  -s");
    EXPECT_EQ(list.lines()[2].text.toStdString(),
              "               U3        Undated                        -2    Delete if Past    ");
    // Each line carries its record number, counted from 1.
    EXPECT_EQ(list.lines()[2].record, 3);
    EXPECT_EQ(list.selectedRow(), 1);

    session.selected = 1; // the first line is never selected at opening
    ReminderList again(tc.company(), session, log());
    ASSERT_TRUE(again.open().ok());
    EXPECT_EQ(again.selectedRow(), -1);
    // No row is highlighted, yet edit() still returns record 1 from the session.
    EXPECT_EQ(again.edit(), 1);
}

TEST_F(ReminderScreens, DeleteSelectsTheLineBeforeAndTheLastDeleteLeavesAnEmptyFile) {
    set({reminder(QDate(2026, 1, 1), QStringLiteral("One")),
         reminder(QDate(2026, 2, 1), QStringLiteral("Two")),
         reminder(QDate(2026, 3, 1), QStringLiteral("Three"))});
    ReminderList list(tc.company(), session, log());
    ASSERT_TRUE(list.open().ok());
    // With nothing selected, delete reports success and removes nothing.
    ASSERT_TRUE(list.deleteSelected().ok()); // nothing selected: nothing removed
    EXPECT_EQ(messages(), QStringList({"One", "Two", "Three"}));

    list.click(1);
    // Clicking row 1 stores record 2 in the session.
    EXPECT_EQ(session.selected, 2);
    ASSERT_TRUE(list.deleteSelected().ok());
    EXPECT_EQ(messages(), QStringList({"One", "Three"}));
    // After deleting "Two", the line before it (row 0, record 1) becomes selected and the count
    // drops to 2.
    EXPECT_EQ(list.selectedRow(), 0);
    EXPECT_EQ(session.selected, 1);
    EXPECT_EQ(session.count, 2);

    ASSERT_TRUE(list.deleteSelected().ok());
    // Deleting the first line has no line before it, so nothing is selected and the session falls
    // back to 0.
    EXPECT_EQ(list.selectedRow(), -1);
    EXPECT_EQ(session.selected, 0);
    list.click(0);
    ASSERT_TRUE(list.deleteSelected().ok());
    // Deleting the last record leaves a zero-byte file rather than none, and no reminder.tmp
    // remains.
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/reminder.dat")).size(), 0);
    EXPECT_TRUE(list.lines().empty());
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/reminder.tmp")));
}

TEST_F(ReminderScreens, SortRewritesTheFileAndKeepsTheSelectedLineNumber) {
    ReminderRecord first = reminder(QDate(2020, 3, 5), QStringLiteral("March 2020"));
    first.ReminderReserved1 = 77; // carried with its record
    set({first, reminder(QDate(2030, 1, 2), QStringLiteral("January 2030"))});
    ReminderList list(tc.company(), session, log());
    ASSERT_TRUE(list.open().ok());
    list.click(1);
    // MonthDay ignores the year, so 2 January 2030 sorts before 5 March 2020.
    ASSERT_TRUE(list.sort(ReminderSortKey::MonthDay).ok());
    EXPECT_EQ(messages(), QStringList({"January 2030", "March 2020"}));
    EXPECT_EQ(store().read(2)->ReminderReserved1, 77);
    // The selected row number stays 1 even though a different record now sits there.
    EXPECT_EQ(list.selectedRow(), 1);
    ASSERT_TRUE(list.sort(ReminderSortKey::YearMonth).ok());
    EXPECT_EQ(messages(), QStringList({"March 2020", "January 2030"}));
    // Leaving the list clears the session's selection.
    list.exit();
    EXPECT_EQ(session.selected, 0);
}

TEST_F(ReminderScreens, EditorAddsANewReminderWithItsDefaults) {
    // " U2 " is stored with spaces, but the editor's code list trims them. gCurrentProperty 2
    // picks U2 as the default property.
    tc.setProperties({TestCompany::property("U1", "One"), TestCompany::property(" U2 ", "Two")});
    tc.globals().gCurrentProperty = 2;
    set({reminder(QDate(2026, 1, 1), QStringLiteral("Existing"))});
    ReminderList list(tc.company(), session, log());
    ASSERT_TRUE(list.open().ok());
    list.add();

    ReminderEditor editor(tc.globals(), session, dialogs);
    ASSERT_TRUE(editor.open().ok());
    EXPECT_EQ(editor.propertyCodes(), QStringList({"U1", "U2"}));
    ReminderForm form = editor.form();
    EXPECT_EQ(form.cboPropertyId, QStringLiteral("U2"));
    EXPECT_EQ(form.ReminderDateTxt, tc.clock().today());
    EXPECT_EQ(form.repeatType, ReminderRecord::RepeatYearly);
    EXPECT_EQ(form.DaysAheadTxt, QStringLiteral("5"));
    EXPECT_FALSE(form.Check1);

    form.ReminderDateTxt.reset();
    // With no date the save button is disabled. A direct save returns the message and writes
    // nothing, as the unchanged file shows.
    EXPECT_FALSE(ReminderEditor::saveEnabled(form));
    EXPECT_EQ(editor.save(form).message, QStringLiteral("Illegal or No Date entered"));
    EXPECT_EQ(messages(), QStringList({"Existing"}));

    form.ReminderDateTxt = QDate(2027, 7, 1);
    form.ReminderMessageTxt = QStringLiteral("  Renew lease  ");
    form.repeatType = ReminderRecord::RemoveWhenPast;
    form.Check1 = true;
    // The message is trimmed, and a ticked Check1 is stored as SuppressFlag -1. DaysAhead keeps
    // its default of 5 and the property stays U2.
    ASSERT_TRUE(editor.save(form).done);
    ASSERT_TRUE(list.refill().ok());
    EXPECT_EQ(list.lines().size(), 2u);
    const ReminderRecord added = *store().read(2);
    EXPECT_EQ(added.ReminderMessage, QStringLiteral("Renew lease"));
    EXPECT_EQ(added.ReminderDate, dateToSerial(QDate(2027, 7, 1)));
    EXPECT_EQ(added.DaysAhead, 5);
    EXPECT_EQ(added.RepeatType, ReminderRecord::RemoveWhenPast);
    EXPECT_EQ(added.SuppressFlag, -1);
    EXPECT_EQ(added.ReminderProperty, QStringLiteral("U2"));
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/reminder.dat")).mid(110 + 106, 4), QByteArray(4, '\0'));
    // A completed save ends adding mode and raises the session count to 2.
    EXPECT_FALSE(session.adding);
    EXPECT_EQ(session.count, 2);
}

TEST_F(ReminderScreens, EditorDaysAheadTextAndEditingInPlace) {
    const struct {
        const char* text;
        qint16 stored;
        const char* message;
    } cases[] = {
        {" 7.5 ", 8, ""},           {"6.5", 6, ""},   {"-3", -3, ""}, {"abc", 9, "Illegal Date ! "},
        {"", 9, "Illegal Date ! "}, {"99999", 9, ""}, // too large: logged, the stored value stays
    };
    for (const auto& c : cases) {
        ReminderRecord stored = reminder(QDate(2026, 4, 1), QStringLiteral("Rates"), 9);
        stored.ReminderReserved1 = 12;
        set({reminder(QDate(2026, 1, 1), QStringLiteral("First")), stored});
        // A fresh session per case, so selection and count from the previous case do not carry
        // over.
        session = ReminderSession{};
        ReminderList list(tc.company(), session, log());
        ASSERT_TRUE(list.open().ok());
        list.click(1);
        // Editing row 1 opens record 2.
        ASSERT_EQ(list.edit(), 2);

        ScriptedDialogs local;
        ReminderEditor editor(tc.globals(), session, local);
        ASSERT_TRUE(editor.open().ok());
        ReminderForm form = editor.form();
        EXPECT_EQ(form.ReminderMessageTxt, QStringLiteral("Rates"));
        EXPECT_EQ(form.DaysAheadTxt, QStringLiteral("9"));
        form.DaysAheadTxt = QString::fromLatin1(c.text);
        form.ReminderMessageTxt = QStringLiteral("Rates due");
        const ReminderOutcome outcome = editor.save(form);
        EXPECT_TRUE(outcome.done) << c.text;
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message)) << c.text;

        EXPECT_EQ(messages(), QStringList({"First", "Rates due"})) << c.text;
        EXPECT_EQ(store().read(2)->DaysAhead, c.stored) << c.text;
        EXPECT_EQ(store().read(2)->ReminderReserved1, 12) << c.text;
    }
    // The overflow from "99999" is written to QV.log under the editor's save routine rather than
    // shown as a message.
    const QByteArray logText = tc.folder().read(QStringLiteral("QV.log"));
    EXPECT_TRUE(logText.contains("ReminderEditFrmNew_cmdSave_Click"));
    EXPECT_TRUE(logText.contains("Overflow"));
}

} // namespace
} // namespace qv
