/*
 * Drives three message windows through their named child widgets, with a test company supplying
 * files and globals and scripted dialogs catching any message shown. The global editor and the
 * announcement window share one message file, so what the editor saves the announcement shows. The
 * property window writes a message and its mode onto the chosen property record and signals the
 * save. Each test checks widget text, stored data and signals in the order a user would cause
 * them.
 */
#include "ui/GlobalEditFrm.h"
#include "ui/GlobalMessageAwareFrm.h"
#include "ui/frmChangeMessage.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class MessageWindowsTest : public ::testing::Test {
protected:
    // A missing child is reported as a test failure naming it, and null is returned.
    template <class W> static W* find(const QWidget& w, const char* name) {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    static void click(const QWidget& w, const char* name) { find<QPushButton>(w, name)->click(); }
    // Reads the message file straight from the company folder, so tests see what reached disk
    // rather than what a widget shows.
    QString globalFile() { return QString::fromLatin1(tc.folder().read("MyBus/Global.dat")); }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(MessageWindowsTest, GlobalEditorSavesTheMessageAndCancelOnlyEmptiesTheBox) {
    GlobalEditFrm w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Edit Global Message"));
    EXPECT_TRUE(tc.folder().exists("MyBus/Global.dat")); // created empty on opening
    auto* box = find<QPlainTextEdit>(w, "GlobalMessageTxt");
    EXPECT_TRUE(box->toPlainText().isEmpty());
    QSignalSpy changed(&w, &GlobalEditFrm::messageChanged);

    // A 90-character text comes back as 80, so the box caps the message length.
    box->setPlainText(QString(90, QLatin1Char('x')));
    EXPECT_EQ(box->toPlainText().size(), 80);
    box->setPlainText(QStringLiteral("Happy holidays"));
    click(w, "cmdSave");
    // The file holds the message in double quotes.
    EXPECT_EQ(globalFile().trimmed(), QStringLiteral("\"Happy holidays\""));

    // Cancel empties the box without touching the saved file, and still emits messageChanged, this
    // time with an empty string.
    click(w, "cmdCancel");
    EXPECT_TRUE(box->toPlainText().isEmpty());
    EXPECT_EQ(globalFile().trimmed(), QStringLiteral("\"Happy holidays\""));
    ASSERT_EQ(changed.size(), 2);
    EXPECT_EQ(changed[0][0].toString(), QStringLiteral("Happy holidays"));
    EXPECT_EQ(changed[1][0].toString(), QString());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(MessageWindowsTest, AnnouncementEditsAndDeletesTheMessage) {
    tc.folder().write("MyBus/Global.dat", "\"Rent rises in March\"\r\n");
    GlobalMessageAwareFrm w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Global Message"));
    EXPECT_EQ(find<QLabel>(w, "AnnounceLbl")->text(),
              QStringLiteral("This Global message is scheduled to be printed on all Bills."));
    auto* box = find<QPlainTextEdit>(w, "GlobalMessageTxt");
    EXPECT_TRUE(box->isReadOnly());
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Rent rises in March"));

    // "Edit Message": what the editor saves shows here too.
    EXPECT_TRUE(test::withModal<GlobalEditFrm>([&] { click(w, "EditCmd"); },
                                               [](GlobalEditFrm& editor) {
                                                   // The editor opens modally from EditCmd; this runs
                                                   // on it while it is open, and cmdExit2 closes it,
                                                   // after which the announcement's box must show the
                                                   // saved text.
                                                   find<QPlainTextEdit>(editor, "GlobalMessageTxt")
                                                       ->setPlainText(QStringLiteral("Rent rises in April"));
                                                   click(editor, "cmdSave");
                                                   click(editor, "cmdExit2");
                                               }));
    EXPECT_EQ(box->toPlainText(), QStringLiteral("Rent rises in April"));

    click(w, "DeleteCmd");
    EXPECT_TRUE(box->toPlainText().isEmpty());
    // Deleting writes an empty quoted message rather than removing the file.
    EXPECT_EQ(globalFile().trimmed(), QStringLiteral("\"\""));
}

TEST_F(MessageWindowsTest, PropertyMessageIsSavedForTheChosenProperty) {
    PropertyRecord b2 = TestCompany::property("B2", "Hill Top", "T2");
    b2.PropertyMessage = QStringLiteral("Keep forever");
    // Mode 2 shows as the permanent option checked; mode 1, set below through the once option, is
    // the one-off message.
    b2.PropertyMessageMode = 2;
    tc.setProperties({TestCompany::property("A1", "Harbour View", "T1"), b2});
    // A value of 2 makes B2, the second record, the property selected when the window opens.
    tc.globals().gCurrentProperty = 2;

    frmChangeMessage w(tc.globals(), dialogs);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Individual Billing Message"));
    auto* list = find<QComboBox>(w, "cboProperty");
    auto* box = find<QLineEdit>(w, "txtMessage");
    auto* once = find<QRadioButton>(w, "Option1_0");
    auto* permanent = find<QRadioButton>(w, "Option1_1");
    EXPECT_EQ(once->text(), QStringLiteral("Message Once Only"));
    EXPECT_EQ(permanent->text(), QStringLiteral("Make Message Permanent"));
    EXPECT_EQ(box->toolTip(), QStringLiteral("This message will be printed on next Bill for this property."));
    EXPECT_EQ(once->toolTip(), QStringLiteral("Make here for Message to be Printed on Next Bill Only."));
    EXPECT_EQ(permanent->toolTip(),
              QStringLiteral("Make here for Message to be Printed Every Month for this Prioperty"));
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->currentText(), QStringLiteral("B2"));
    EXPECT_EQ(box->text(), QStringLiteral("Keep forever"));
    EXPECT_TRUE(permanent->isChecked());
    EXPECT_EQ(box->maxLength(), 80);

    QSignalSpy saved(&w, &frmChangeMessage::messageSaved);
    list->setCurrentIndex(0);
    // setCurrentIndex alone does not emit activated, which Qt sends only for user choices, so the
    // test emits it to make the window load A1's empty message.
    Q_EMIT list->activated(0);
    EXPECT_TRUE(box->text().isEmpty());
    box->setText(QStringLiteral("Inspection on Monday"));
    once->click();
    click(w, "cmdSave3");
    EXPECT_EQ(tc.properties()[0].PropertyMessage.trimmed(), QStringLiteral("Inspection on Monday"));
    EXPECT_EQ(tc.properties()[0].PropertyMessageMode, 1);
    EXPECT_EQ(tc.properties()[1].PropertyMessage.trimmed(), QStringLiteral("Keep forever"));
    ASSERT_EQ(saved.size(), 1);
    // The first argument, 1, identifies A1, the first record.
    EXPECT_EQ(saved[0][0].toLongLong(), 1);
    EXPECT_FALSE(saved[0][2].toBool()); // not the property the main window shows

    // A code no property has stores nothing.
    list->setEditText(QStringLiteral("ZZ9"));
    // A code matching no property gives exactly one message and no messageSaved signal.
    click(w, "cmdSave3");
    EXPECT_EQ(dialogs.texts(), QStringList({"No property has the code ZZ9. The message was not saved."}));
    EXPECT_EQ(saved.size(), 1);

    // Cancel clears the box only; the saved message stays on the record.
    click(w, "cmdCancel2");
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_EQ(tc.properties()[0].PropertyMessage.trimmed(), QStringLiteral("Inspection on Monday"));
}

} // namespace
} // namespace qv::ui
