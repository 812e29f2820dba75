/*
 * Tests the bill messages. The global message is stored in Global.dat as one quoted line and read
 * back from it. The screens edit, show and delete that message. The property message editor saves
 * a message to one property chosen by code.
 */
#include "billing/BillingMessages.h"

#include "billing/BillingFixtures.h"
#include "support/ScriptedDialogs.h"

#include "store/TextFile.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

TEST(GlobalMessageFile, WritesOneQuotedLineAndReadsItBack) {
    TestCompany tc;
    const GlobalMessageFile file(tc.company());
    const struct {
        const char* message;
        const char* line; // as stored
        const char* read;
    } cases[] = {
        {"Office closed 24 Dec, reopens 2 Jan", "\"Office closed 24 Dec, reopens 2 Jan\"",
         "Office closed 24 Dec, reopens 2 Jan"},
        {"", "\"\"", ""},
        {"Say \"hi\"\r\nto all", "\"Say 'hi' to all\"", "Say 'hi' to all"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(file.write(QString::fromLatin1(c.message)));
        EXPECT_EQ(tc.lines("Global.dat"), QStringList({QString::fromLatin1(c.line)}));
        EXPECT_EQ(*file.read(), QString::fromLatin1(c.read));
    }
    // Written by hand: an unterminated quote runs to the end of the line; an empty file has no message.
    for (const auto& [bytes, read] : {std::pair{"\"Rent is due", "Rent is due"}, std::pair{"", ""},
                                      std::pair{"\r\n\"Late\",\"x\"\r\n", "Late"}}) {
        tc.folder().write(QStringLiteral("MyBus/Global.dat"), QByteArray(bytes));
        EXPECT_EQ(*file.read(), QString::fromLatin1(read)) << bytes;
    }
}

TEST(GlobalMessageScreens, EditSaveAndDelete) {
    TestCompany tc;
    ScriptedDialogs dialogs;
    GlobalMessageEditor editor(tc.globals(), dialogs);
    EXPECT_EQ(editor.open(), "");
    EXPECT_TRUE(QFile::exists(tc.file("Global.dat")));
    // A 90-character message comes back from the announcement as its first 80 characters.
    ASSERT_TRUE(editor.save(QString(90, 'x')));
    GlobalMessageAnnouncement announcement(tc.globals(), dialogs);
    EXPECT_EQ(announcement.open(), QString(80, 'x'));
    ASSERT_TRUE(announcement.deleteMessage());
    // Deleting leaves an empty quoted line, not an empty file.
    EXPECT_EQ(tc.lines("Global.dat"), QStringList({"\"\""}));
    EXPECT_EQ(announcement.open(), "");
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST(PropertyMessageEditor, SavesToTheChosenPropertyOnly) {
    TestCompany tc;
    ScriptedDialogs dialogs;
    PropertyRecord p1 = TestCompany::property("P1", "One", "T1");
    p1.PropertyMessageMode = 2;
    p1.PropertyMessage = QStringLiteral("  Keep off the grass ");
    // Two properties share code P2, so a save by code must pick one of them.
    tc.setProperties(
        {p1, TestCompany::property("P2", "Two", "T2"), TestCompany::property("P2", "Two again", "T3")});
    tc.globals().gCurrentProperty = 1;

    PropertyMessageEditor editor(tc.globals(), dialogs);
    const PropertyMessageView view = editor.open();
    EXPECT_EQ(view.codes, QStringList({"P1", "P2", "P2"}));
    EXPECT_EQ(view.code, "P1");
    // The message is shown trimmed, and mode 2 is not once-only.
    EXPECT_EQ(view.message, "Keep off the grass");
    EXPECT_FALSE(view.onceOnly);

    const auto saved = editor.save("P2", "Pay by the 1st", true);
    EXPECT_TRUE(saved.stored);
    // The save lands on the first P2 only, reported as record 2 counting from one. The second P2
    // keeps no message.
    EXPECT_EQ(saved.record, 2);
    EXPECT_FALSE(saved.currentProperty);
    const auto props = tc.properties();
    EXPECT_EQ(props[1].PropertyMessage, "Pay by the 1st");
    // Once-only is stored as mode 1.
    EXPECT_EQ(props[1].PropertyMessageMode, 1);
    EXPECT_EQ(props[2].PropertyMessage, "");
    EXPECT_EQ(props[0].PropertyMessage, "  Keep off the grass");
    EXPECT_TRUE(editor.choose("P2"));
    EXPECT_TRUE(editor.view().onceOnly);

    // P1 is the current property, and a permanent message sets mode 2.
    EXPECT_TRUE(editor.save("P1", "Permanent", false).currentProperty);
    EXPECT_EQ(tc.properties()[0].PropertyMessageMode, 2);

    // An unknown code stores nothing and tells the user once.
    EXPECT_FALSE(editor.save("P9", "Nowhere", true).stored);
    EXPECT_EQ(dialogs.texts(), QStringList({"No property has the code P9. The message was not saved."}));
}

} // namespace
} // namespace qv
