/*
 * Tests the reminder editor and the reminder list window over reminder.dat, in a TestCompany with
 * properties U1 and U3. set() replaces the file's records and messages() reads back their trimmed
 * messages in file order. A ReminderSession shared with the windows carries whether a reminder is
 * being added and which record is selected. The editor tests check the defaults, the saved fields
 * and the refusal of an undated reminder. The list tests check the fixed-column lines, deletion,
 * sorting, and adding through the modal editor.
 */
#include "ui/ReminderEditFrmNew.h"
#include "ui/ReminderViewFrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/DateText.h"
#include "store/RecordFile.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Every reminder built here has DaysAhead 5 and belongs to U3. It repeats yearly unless another
// type is given.
ReminderRecord reminder(const QDate& date, const QString& message,
                        qint16 repeat = ReminderRecord::RepeatYearly) {
    ReminderRecord r = ReminderRecord::newRecord();
    // Dates are stored as serial numbers through dateToSerial.
    r.ReminderDate = dateToSerial(date);
    r.ReminderMessage = message;
    r.DaysAhead = 5;
    r.RepeatType = repeat;
    r.ReminderProperty = QStringLiteral("U3");
    return r;
}

class ReminderWindowsTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setProperties({TestCompany::property("U1", "One"), TestCompany::property("U3", "Three")});
    }
    void set(const std::vector<ReminderRecord>& records) {
        // replaceAll is handed reminder.work alongside the store and must succeed, or the test
        // stops.
        ASSERT_TRUE(store().replaceAll(records, tc.file(QStringLiteral("reminder.work"))).ok());
    }
    RecordStore<ReminderRecord> store() const {
        return RecordStore<ReminderRecord>(tc.file(QStringLiteral("reminder.dat")));
    }
    QStringList messages() const {
        QStringList out;
        const auto all = store().readAll();
        for (const ReminderRecord& r : *all)
            out << r.ReminderMessage.trimmed();
        return out;
    }
    template <class W> W* find(const QWidget& w, const char* name) const {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    void click(const QWidget& w, const char* name) const { find<QPushButton>(w, name)->click(); }
    QStringList listLines(const QWidget& w) const {
        QStringList out;
        auto* list = find<QListWidget>(w, "List1");
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    TestCompany tc;
    ReminderSession session;
    ScriptedDialogs dialogs;
};

TEST_F(ReminderWindowsTest, EditorAddsANewReminderFromItsDefaults) {
    // Current property 2 is U3, the second property, which the editor proposes for the new
    // reminder.
    tc.globals().gCurrentProperty = 2;
    set({reminder(QDate(2020, 3, 5), QStringLiteral("Existing"))});
    // With adding set, the editor starts from defaults instead of a stored record.
    session.adding = true;
    ReminderEditFrmNew editor(tc.globals(), dialogs, session);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Edit Reminders"));
    EXPECT_EQ(find<QComboBox>(editor, "cboPropertyId")->currentText(), QStringLiteral("U3"));
    EXPECT_EQ(find<QDateEdit>(editor, "ReminderDateTxt")->date(), QDate(2026, 12, 12));
    EXPECT_TRUE(find<QRadioButton>(editor, "Option1")->isChecked());
    EXPECT_EQ(find<QLineEdit>(editor, "DaysAheadTxt")->text(), QStringLiteral("5"));
    EXPECT_FALSE(find<QCheckBox>(editor, "Check1")->isChecked());

    find<QDateEdit>(editor, "ReminderDateTxt")->setDate(QDate(2027, 1, 31));
    find<QLineEdit>(editor, "ReminderMessageTxt")->setText(QStringLiteral("  Water bill  "));
    find<QRadioButton>(editor, "Option2")->setChecked(true);
    // The padding around 3 and around the message is trimmed before saving.
    find<QLineEdit>(editor, "DaysAheadTxt")->setText(QStringLiteral(" 3 "));
    find<QCheckBox>(editor, "Check1")->setChecked(true);
    click(editor, "cmdSave");

    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_TRUE(dialogs.texts().isEmpty());
    ASSERT_EQ(messages(), QStringList({"Existing", "Water bill"}));
    // The new reminder is appended as record 2, after Existing. Option2 is saved as monthly, and
    // the ticked Check1 as SuppressFlag -1.
    const ReminderRecord added = *store().read(2);
    EXPECT_EQ(added.ReminderDate, dateToSerial(QDate(2027, 1, 31)));
    EXPECT_EQ(added.RepeatType, ReminderRecord::RepeatMonthly);
    EXPECT_EQ(added.DaysAhead, 3);
    EXPECT_EQ(added.SuppressFlag, -1);
    EXPECT_EQ(added.ReminderProperty.trimmed(), QStringLiteral("U3"));
}

TEST_F(ReminderWindowsTest, EditorRefusesToSaveWithoutADate) {
    ReminderRecord undated = reminder(QDate(2020, 3, 5), QStringLiteral("Undated"));
    // A NaN date leaves the reminder undated.
    undated.ReminderDate = std::numeric_limits<double>::quiet_NaN();
    set({undated});
    const QByteArray before = tc.folder().read(QStringLiteral("MyBus/reminder.dat"));
    // Selected record 1 is opened for editing, as its message in the box shows.
    session.selected = 1;
    ReminderEditFrmNew editor(tc.globals(), dialogs, session);
    EXPECT_EQ(find<QLineEdit>(editor, "ReminderMessageTxt")->text(), QStringLiteral("Undated"));
    find<QLineEdit>(editor, "ReminderMessageTxt")->setText(QStringLiteral("Changed"));
    click(editor, "cmdSave");
    EXPECT_EQ(dialogs.texts(), QStringList({"Illegal or No Date entered"}));
    EXPECT_NE(editor.result(), QDialog::Accepted);
    // The refusal leaves reminder.dat unchanged byte for byte.
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/reminder.dat")), before);

    // Picking a date makes the reminder savable again.
    find<QDateEdit>(editor, "ReminderDateTxt")->setDate(QDate(2027, 2, 1));
    EXPECT_TRUE(find<QPushButton>(editor, "cmdSave")->isEnabled());
    click(editor, "cmdSave");
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(messages(), QStringList({"Changed"}));
}

TEST_F(ReminderWindowsTest, ListShowsEveryReminderAndDeletesTheSelectedOne) {
    // This reminder is the only suppressed one, and only its line ends in -s.
    ReminderRecord suppressed =
        reminder(QDate(2026, 1, 31), QStringLiteral("Gas"), ReminderRecord::RemoveWhenPast);
    suppressed.SuppressFlag = -1;
    set({reminder(QDate(2020, 3, 15), QStringLiteral("Pay council rates")),
         reminder(QDate(2025, 6, 1), QStringLiteral("Lease review"), ReminderRecord::RepeatMonthly),
         suppressed});
    // With session.selected set to 2, row 1 is current when the list opens.
    session.selected = 2;
    ReminderViewFrm view(tc.globals(), dialogs, session);
    QSignalSpy changed(&view, &ReminderViewFrm::remindersChanged);
    EXPECT_EQ(view.windowTitle(), QStringLiteral("Reminders"));
    EXPECT_TRUE(QFontInfo(find<QListWidget>(view, "List1")->font()).fixedPitch());
    const QStringList lines = listLines(view);
    ASSERT_EQ(lines.size(), 3);
    // Each line puts date, property, message, days ahead and repeat text in fixed-width columns,
    // which the fixed-pitch font keeps aligned.
    EXPECT_EQ(
        lines[0],
        QStringLiteral(" 15/03/2020    U3        Pay council rates               5    Repeat Annually   "));
    EXPECT_EQ(
        lines[1],
        QStringLiteral(" 01/06/2025    U3        Lease review                    5    Repeat Monthly    "));
    EXPECT_EQ(
        lines[2],
        QStringLiteral(" 31/01/2026    U3        Gas                             5    Delete if Past  -s"));
    EXPECT_EQ(find<QListWidget>(view, "List1")->currentRow(), 1);

    // Deleting removes Lease review from the file, moves the current row to 0 and emits
    // remindersChanged once.
    click(view, "cmdDelete");
    EXPECT_EQ(messages(), QStringList({"Pay council rates", "Gas"}));
    EXPECT_EQ(listLines(view).size(), 2);
    EXPECT_EQ(find<QListWidget>(view, "List1")->currentRow(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(view.changed());

    click(view, "EndCmd");
    EXPECT_EQ(view.result(), QDialog::Accepted);
    EXPECT_EQ(session.selected, 0);
}

TEST_F(ReminderWindowsTest, SortShowsItsOptionsAndSortsAtOnce) {
    set({reminder(QDate(2020, 3, 5), QStringLiteral("March 2020")),
         reminder(QDate(2030, 1, 2), QStringLiteral("January 2030")),
         reminder(QDate(2010, 12, 1), QStringLiteral("December 2010"))});
    ReminderViewFrm view(tc.globals(), dialogs, session);
    auto* sortFrame = find<QGroupBox>(view, "SortFrm");
    EXPECT_TRUE(sortFrame->isHidden());

    // cmdSort shows the sort options and already rewrites the file newest first.
    click(view, "cmdSort");
    EXPECT_FALSE(sortFrame->isHidden());
    EXPECT_EQ(messages(), QStringList({"January 2030", "March 2020", "December 2010"}));
    EXPECT_TRUE(listLines(view)[0].contains(QStringLiteral("January 2030")));

    // Option1_0 with CmdOk hides the options and sorts oldest first, both on file and in the list.
    find<QRadioButton>(view, "Option1_0")->setChecked(true);
    click(view, "CmdOk");
    EXPECT_TRUE(sortFrame->isHidden());
    EXPECT_EQ(messages(), QStringList({"December 2010", "March 2020", "January 2030"}));
    EXPECT_TRUE(listLines(view)[0].contains(QStringLiteral("December 2010")));
}

TEST_F(ReminderWindowsTest, AddFromTheListShowsTheNewReminder) {
    set({reminder(QDate(2020, 3, 5), QStringLiteral("Existing"))});
    ReminderViewFrm view(tc.globals(), dialogs, session);
    bool editorShown = false;
    // A zero-delay timer fires inside the modal editor's event loop started by cmdAdd, fills in a
    // message and saves. The click returns only after that has happened.
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<ReminderEditFrmNew*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        editorShown = true;
        editor->findChild<QLineEdit*>(QStringLiteral("ReminderMessageTxt"))
            ->setText(QStringLiteral("Insurance"));
        editor->findChild<QPushButton*>(QStringLiteral("cmdSave"))->click();
    });
    click(view, "cmdAdd");
    EXPECT_TRUE(editorShown);
    // The new reminder is appended to the file and shown as the second line.
    EXPECT_EQ(messages(), QStringList({"Existing", "Insurance"}));
    ASSERT_EQ(listLines(view).size(), 2);
    EXPECT_TRUE(listLines(view)[1].contains(QStringLiteral("Insurance")));
    EXPECT_TRUE(view.changed());
}

} // namespace
} // namespace qv::ui
