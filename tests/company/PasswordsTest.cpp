/*
 * Tests the password rules of company/Passwords on a temporary company folder. Most fixture tests
 * start from the TestCompany landlord record, sometimes first putting clear-text passwords into it
 * with protectInClearText. They then call enterPassword, enterPasswordOrRefuse, savePasswords or
 * accessLevelFor and check three things: the Globals flags, the decoded landlord fields and the
 * raw landlord.dat bytes. ScriptedDialogs keeps the texts the functions would show, so a test can
 * check which refusal appeared or that none did. The last two tests run passwordsConfirmed and
 * keepingAccess on their own, with hand-built Globals.
 */
#include "company/Passwords.h"

#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/FieldSpan.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// The bytes of landlord.dat outside the given fields.
QByteArray outside(QByteArray bytes, std::initializer_list<const char*> fields) {
    // Each named field's span is overwritten with '#' of the same width, so the array keeps its
    // length and every other byte keeps its place. Comparing two masked copies then shows that
    // only those fields differ. The bytes are taken by value, so the caller's array is left as it
    // was.
    for (const char* name : fields) {
        const FieldSpan span = fieldSpan<LandlordRecord>(name);
        bytes.replace(span.offset, span.width, QByteArray(span.width, '#'));
    }
    return bytes;
}

// The five landlord fields a password change may touch; every other byte of landlord.dat must come
// out identical.
const std::initializer_list<const char*> kPasswordFields = {
    "PasswordActive", "PasswordLevel1", "PasswordLevel2", "PasswordHash1", "PasswordHash2"};

struct PasswordsTest : ::testing::Test {
    TestCompany tc;
    ScriptedDialogs dialogs;
    // Declared after tc, so tc is built first and its folder and clock exist when the log is made.
    ActivityLog log{tc.programFolder(), tc.clock()};

    // Stores a protected record in clear text (PasswordActive -1) and sets gPasswordActive. The
    // first test expects this state to be hashed on the first right entry.
    void protectInClearText(const QString& one, const QString& two) {
        LandlordRecord r = tc.landlord();
        r.PasswordActive = -1;
        r.PasswordLevel1 = one;
        r.PasswordLevel2 = two;
        tc.setLandlord(r);
        tc.globals().gPasswordActive = true;
    }
    // Reads the raw file instead of decoding it, so a test can search the whole file for password
    // text.
    QByteArray landlordBytes() { return tc.folder().read("MyBus/landlord.dat"); }
};

TEST_F(PasswordsTest, ClearTextRecordIsHashedAtItsFirstRightEntryAndNothingElseChanges) {
    protectInClearText("boss", "clerk");
    const QByteArray before = landlordBytes();

    // The blanks around "boss" must be trimmed before comparing, and the administrator level sets
    // gLevel1Granted and clears gPasswordActive.
    const PasswordEntry entry = enterPassword(tc.globals(), "  boss  ", log);
    EXPECT_EQ(entry.level, AccessLevel::Administrator) << "entries compare trimmed";
    EXPECT_TRUE(entry.upgrade.ok());
    EXPECT_TRUE(tc.globals().gLevel1Granted);
    EXPECT_FALSE(tc.globals().gPasswordActive) << "no bar applies to the administrator's run";

    const QByteArray after = landlordBytes();
    // With the password fields masked, the rest of the record must be unchanged by the upgrade.
    EXPECT_EQ(outside(after, kPasswordFields), outside(before, kPasswordFields));
    const LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.PasswordActive, -1);
    EXPECT_TRUE(r.PasswordLevel1.isEmpty());
    EXPECT_TRUE(r.PasswordLevel2.isEmpty());
    EXPECT_TRUE(r.PasswordHash1.startsWith("$argon2id$")) << r.PasswordHash1.toStdString();
    // Searching the whole file shows that no clear text is left in any field.
    EXPECT_FALSE(after.contains("boss"));
    EXPECT_FALSE(after.contains("clerk"));

    // The hashes open the same levels as the clear text did.
    EXPECT_EQ(accessLevelFor(r, "boss"), AccessLevel::Administrator);
    EXPECT_EQ(accessLevelFor(r, "clerk"), AccessLevel::Restricted);
    // Comparison is case-sensitive, and an empty entry is refused while a stored password is set.
    EXPECT_EQ(accessLevelFor(r, "Boss"), AccessLevel::Refused);
    EXPECT_EQ(accessLevelFor(r, ""), AccessLevel::Refused);
}

TEST_F(PasswordsTest, WrongOrEmptyEntryWritesNothing) {
    protectInClearText("boss", "clerk");
    const auto before = test::snapshot(tc.programFolder() + "/MyBus");
    // A wrong word, an empty entry, and the right password followed by one more character; a
    // longer entry that merely starts with the password must not open.
    for (const QString& typed : {QString("wrong"), QString(), QString("boss1")}) {
        const PasswordEntry entry = enterPasswordOrRefuse(tc.globals(), dialogs, typed, log);
        EXPECT_EQ(entry.level, AccessLevel::Refused) << typed.toStdString();
        EXPECT_FALSE(tc.globals().gLevel1Granted || tc.globals().gLevel2Granted);
        EXPECT_TRUE(tc.globals().gPasswordActive);
    }
    // Snapshotting the whole MyBus folder shows that a refusal writes to none of its files.
    EXPECT_EQ(test::snapshot(tc.programFolder() + "/MyBus"), before);
    // Each refusal shows one Illegal message, so the three entries give three in all.
    EXPECT_EQ(dialogs.texts(), QStringList(3, passwordtext::Illegal));
}

TEST_F(PasswordsTest, LevelTwoEntryKeepsTheRunProtected) {
    protectInClearText("boss", "clerk");
    // A level-2 entry grants only level 2, and the run stays protected.
    EXPECT_EQ(enterPassword(tc.globals(), "clerk", log).level, AccessLevel::Restricted);
    EXPECT_TRUE(tc.globals().gLevel2Granted);
    EXPECT_FALSE(tc.globals().gLevel1Granted);
    EXPECT_TRUE(tc.globals().gPasswordActive);
}

TEST_F(PasswordsTest, BlankStoredPasswordIsOpenedByAnEmptyEntryOnly) {
    protectInClearText("", "clerk");
    // An entry of blanks trims to empty and matches the blank level-1 password; any other text is
    // refused.
    EXPECT_EQ(accessLevelFor(tc.landlord(), "  "), AccessLevel::Administrator);
    EXPECT_EQ(accessLevelFor(tc.landlord(), "x"), AccessLevel::Refused);
}

TEST_F(PasswordsTest, SaveRefusesOneBoxOrLongPasswordsAndWritesNothing) {
    const QByteArray before = landlordBytes();
    struct Case {
        QString one, two, message;
    };
    // One box empty, one box only blanks (which trims to empty), and a 65-character level-2
    // password, one over the limit. Texts pile up across cases, so only the last text is checked
    // each time.
    const Case cases[] = {{"", "clerk", passwordtext::BothBoxes},
                          {"boss", " ", passwordtext::BothBoxes},
                          {"boss", QString(65, 'c'), passwordtext::TooLong}};
    for (const Case& c : cases) {
        const PasswordsSaved saved = savePasswords(tc.globals(), dialogs, log, c.one, c.two);
        EXPECT_FALSE(saved.saved);
        EXPECT_EQ(dialogs.texts().last(), c.message);
    }
    // No refused save may change landlord.dat.
    EXPECT_EQ(landlordBytes(), before);
}

// Only hashes are kept, so a long password is as good as a short one.
TEST_F(PasswordsTest, PasswordsOfUpToSixtyFourCharactersOpenTheirLevels) {
    // Exactly 64 characters is accepted. The 63-character prefix being refused shows that the
    // whole entry is compared, not a cut-down one.
    const QString one = QString(64, 'b');
    const QString two = QStringLiteral("a clerk's much longer pass phrase");
    ASSERT_TRUE(savePasswords(tc.globals(), dialogs, log, one, two).saved);
    EXPECT_EQ(accessLevelFor(tc.landlord(), one), AccessLevel::Administrator);
    EXPECT_EQ(accessLevelFor(tc.landlord(), two), AccessLevel::Restricted);
    EXPECT_EQ(accessLevelFor(tc.landlord(), one.left(63)), AccessLevel::Refused);
}

TEST_F(PasswordsTest, SaveStoresOnlyHashesAndBothEmptySwitchesOffKeepingThem) {
    const QByteArray before = landlordBytes();
    // " boss " is saved, and "boss" then opens level 1, so the stored password is the trimmed one.
    ASSERT_TRUE(savePasswords(tc.globals(), dialogs, log, " boss ", "clerk").saved);
    EXPECT_TRUE(tc.globals().gPasswordActive);
    LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.PasswordActive, -1);
    EXPECT_EQ(accessLevelFor(r, "boss"), AccessLevel::Administrator);
    EXPECT_EQ(accessLevelFor(r, "clerk"), AccessLevel::Restricted);
    EXPECT_FALSE(landlordBytes().contains("boss"));
    EXPECT_EQ(outside(landlordBytes(), kPasswordFields), outside(before, kPasswordFields));

    // Both boxes empty means protection off: PasswordActive becomes 0 and gPasswordActive is
    // cleared, but the hashes stay in the record.
    ASSERT_TRUE(savePasswords(tc.globals(), dialogs, log, "", "").saved);
    EXPECT_FALSE(tc.globals().gPasswordActive);
    const LandlordRecord off = tc.landlord();
    EXPECT_EQ(off.PasswordActive, 0);
    EXPECT_EQ(off.PasswordHash1, r.PasswordHash1) << "the stored passwords stay";
    // Neither save showed any dialog.
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

} // namespace
} // namespace qv

namespace qv {
namespace {

// The refusal names the level whose confirm box differs, and that name is put into the Mismatch
// text with arg. Boxes are compared trimmed but case-sensitively, so "Boss" fails.
TEST(PasswordConfirmation, EachPasswordMustMatchItsConfirmBox) {
    const struct {
        const char* level1;
        const char* confirm1;
        const char* level2;
        const char* confirm2;
        const char* refusal; // nullptr: confirmed
    } cases[] = {
        {"boss", "boss", "clerk", "clerk", nullptr},
        {" boss", "boss ", "clerk", "clerk", nullptr}, // compared as they are stored: trimmed
        {"", "", "", "", nullptr},                     // switching protection off
        {"boss", "bos", "clerk", "clerk", "Level 1"},
        {"boss", "boss", "clerk", "", "Level 2"},
        {"boss", "Boss", "clerk", "clerk", "Level 1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.level1) + "/" + c.confirm1 + " " + c.level2 + "/" + c.confirm2);
        // A new dialogs object for each case, so its texts hold only that case's message.
        test::ScriptedDialogs dialogs;
        EXPECT_EQ(passwordsConfirmed(dialogs, c.level1, c.confirm1, c.level2, c.confirm2),
                  c.refusal == nullptr);
        EXPECT_EQ(dialogs.texts(), c.refusal
                                       ? QStringList{passwordtext::Mismatch.arg(QLatin1String(c.refusal))}
                                       : QStringList{});
    }
}

// keepingAccess(was, ask) returns a hook for a new Globals. When gPath is the same and was had
// been let in, the hook copies the earlier grant and skips ask. Otherwise it calls ask and returns
// its result. The cases cover all three outcomes.
TEST(PasswordOncePerRun, AWindowOpenedAgainOnTheSameCompanyKeepsItsAccess) {
    Globals before;
    before.gPath = "MyBus\\";
    before.gPasswordActive = true;
    before.gLevel2Granted = true;
    const struct {
        const char* name;
        QString gPath;
        bool letIn;
        bool asked;
    } cases[] = {
        {"same company, let in", "MyBus\\", true, false},
        {"another company", "Harbour\\", true, true},
        {"not let in before", "MyBus\\", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Globals was = before;
        was.gLevel2Granted = c.letIn;
        int asked = 0;
        const auto hook = keepingAccess(was, [&](Globals&) {
            ++asked;
            return false;
        });
        Globals now;
        now.gPath = c.gPath;
        now.gPasswordActive = true;
        EXPECT_EQ(hook(now), !c.asked);
        EXPECT_EQ(asked, c.asked ? 1 : 0);
        // Only the level granted before carries over, and gLevel1Granted is never set for a
        // level-2 run.
        EXPECT_EQ(now.gLevel2Granted, !c.asked) << "the level given before, nothing more";
        EXPECT_FALSE(now.gLevel1Granted);
        EXPECT_TRUE(now.gPasswordActive) << "a level-2 run stays barred";
    }
    // The administrator's run stays unbarred.
    Globals admin = before;
    admin.gLevel2Granted = false;
    admin.gLevel1Granted = true;
    admin.gPasswordActive = false;
    Globals now;
    now.gPath = "MyBus\\";
    now.gPasswordActive = true;
    // An empty ask is passed, because the same-company administrator case must not call it. The
    // hook carries over level 1 and clears gPasswordActive.
    EXPECT_TRUE(keepingAccess(admin, {})(now));
    EXPECT_TRUE(now.gLevel1Granted);
    EXPECT_FALSE(now.gPasswordActive);
}

} // namespace
} // namespace qv
