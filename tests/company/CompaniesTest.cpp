/*
 * Checks the company list, kept as CompanyN= and DefaultCompany= lines in the program folder's
 * settings file, and the details screen that edits a company's landlord record. Companies creates,
 * selects and removes entries and returns an outcome that is ok, Declined or Refused.
 * CompanyDetails loads the record, tracks which heading line may be edited, and saves the code and
 * heading lines. ScriptedDialogs answers planned questions and records each message with its
 * buttons, so the tests assert on the exact texts shown as well as on the settings lines, folders
 * and record bytes left behind.
 */
#include "company/Companies.h"
#include "company/CompanyDetails.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Access.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Rereads the settings file on every call; a file that cannot be read gives an empty list instead
// of failing here.
QStringList settingsLines(TestCompany& t) {
    return SettingsFile(t.programFolder()).lines().valueOr({});
}

// Gives "<missing>" for an absent key, so a key left present but empty, as Company2= is after a
// removal, compares as "" and stays distinct from one that is gone.
QString value(TestCompany& t, const QString& key) {
    return SettingsFile::firstValue(settingsLines(t), key).value_or(QStringLiteral("<missing>"));
}

// Subfolder names sorted by name, without . and .., used to prove that a refused code made no
// folder.
QStringList folders(TestCompany& t) {
    return QDir(t.programFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(Companies, TwoCompaniesDeleteTheFirst) {
    TestCompany t;
    ScriptedDialogs dialogs;
    Companies companies(t.globals(), dialogs);
    const QByteArray myBusRecord = t.folder().read("MyBus/landlord.dat");

    // Create copies MyBus's landlord.dat, makes empty Property.dat and Tenant.dat, writes
    // Company2= and DefaultCompany=, and switches gPath to the new folder, stored with a trailing
    // backslash.
    ASSERT_TRUE(companies.create(QStringLiteral("Second")).ok());
    EXPECT_EQ(t.globals().gPath, "Second\\");
    EXPECT_EQ(value(t, "Company2="), "Second\\");
    EXPECT_EQ(value(t, "DefaultCompany="), "Second\\");
    EXPECT_EQ(t.folder().read("Second/landlord.dat"), myBusRecord) << "copied from the first company";
    EXPECT_TRUE(t.folder().exists("Second/Property.dat"));
    EXPECT_TRUE(t.folder().exists("Second/Tenant.dat"));
    EXPECT_EQ(t.folder().read("Second/Property.dat").size(), 0);

    ASSERT_TRUE(companies.select(0).ok());
    EXPECT_EQ(t.globals().gPath, "MyBus\\");
    EXPECT_EQ(value(t, "DefaultCompany="), "MyBus\\") << "written at once, without Ok";

    dialogs.plan(Answer::Yes);
    // Removing the current company first asks Yes, No or Stop, then shows a notice that the folder
    // and its data are kept.
    ASSERT_TRUE(companies.removeCurrent(t.landlord()).ok());
    EXPECT_EQ(
        dialogs.texts(),
        QStringList({"Deleting MyBus, Are you sure? ",
                     "This will Remove MyBus from the list. The Folder and it's Data will not be deleted."}));
    EXPECT_EQ(dialogs.shown().first().buttons, Buttons::YesNoStop);
    // The remaining entry moves up from Company2= to Company1=, and Company2= stays as an empty
    // value. The default and gPath both follow to Second.
    EXPECT_EQ(value(t, "Company1="), "Second\\");
    EXPECT_EQ(value(t, "Company2="), "");
    EXPECT_EQ(value(t, "DefaultCompany="), "Second\\");
    EXPECT_EQ(t.globals().gPath, "Second\\");
    EXPECT_EQ(t.folder().read("MyBus/landlord.dat"), myBusRecord) << "the folder and its data stay";

    // Position 0 holds Second, and position 1 is a free slot named "Empty" with no path and both
    // flags false. Selecting that slot succeeds without switching company.
    auto buttons = companies.buttons();
    ASSERT_TRUE(buttons.ok());
    EXPECT_EQ((*buttons)[0], (CompanyButton{"Second", "Second\\", true, true}));
    EXPECT_EQ((*buttons)[1], (CompanyButton{"Empty", "", false, false}));
    EXPECT_TRUE(companies.select(1).ok()) << "a free position does nothing";
    EXPECT_EQ(t.globals().gPath, "Second\\");
}

// A No answer declines with only the question shown. A Yes on the sole company is refused with an
// OK/Cancel/Stop message, and the settings lines are unchanged afterwards.
TEST(Companies, TheLastCompanyStaysAndNoKeepsEverything) {
    TestCompany t;
    ScriptedDialogs dialogs;
    Companies companies(t.globals(), dialogs);
    const QStringList before = settingsLines(t);

    dialogs.plan(Answer::No);
    EXPECT_EQ(companies.removeCurrent(t.landlord()).kind, CompanyOutcome::Kind::Declined);
    EXPECT_EQ(dialogs.texts().size(), 1);

    dialogs.plan(Answer::Yes);
    const CompanyOutcome last = companies.removeCurrent(t.landlord());
    EXPECT_EQ(last.kind, CompanyOutcome::Kind::Refused);
    EXPECT_EQ(dialogs.texts().last(), "Cannot Delete. There MUST be at least 1 Company left in the system.");
    EXPECT_EQ(dialogs.shown().last().buttons, Buttons::OkCancelStop);
    EXPECT_EQ(settingsLines(t), before);
}

TEST(Companies, TheNinthIsAddedTheTenthRefused) {
    TestCompany t;
    SettingsValues eight;
    for (int n = 2; n <= 8; ++n)
        eight[QStringLiteral("Company%1=").arg(n)] = QStringLiteral("C%1\\").arg(n);
    ASSERT_TRUE(SettingsFile(t.programFolder()).replaceKeys(eight).ok());
    ScriptedDialogs dialogs;
    Companies companies(t.globals(), dialogs);

    EXPECT_TRUE(companies.mayAdd(t.landlord()));
    ASSERT_TRUE(companies.create(QStringLiteral("Ninth")).ok());
    EXPECT_EQ(value(t, "Company9="), "Ninth\\");
    // The ninth company goes into Company9=. From here both mayAdd and create show the same limit
    // message, which is why it appears twice, and no Tenth folder is made.
    EXPECT_EQ(*companies.count(), 9);

    EXPECT_FALSE(companies.mayAdd(t.landlord()));
    EXPECT_EQ(companies.create(QStringLiteral("Tenth")).kind, CompanyOutcome::Kind::Refused);
    EXPECT_EQ(dialogs.texts(), QStringList({"Maximum number of Companies exceeded ",
                                            "Maximum number of Companies exceeded "}));
    EXPECT_FALSE(t.folder().exists("Tenth"));
}

// Two companies are listed, Company1= and Company3=, so writing at position count+1 would land on
// Company3= and overwrite Third; create takes the lowest free line, Company2=, instead.
TEST(Companies, AddFillsTheFirstFreeLineSoNoListedCompanyIsOverwritten) {
    TestCompany t;
    // A gap left by hand: Company2= free, Company3= used.
    ASSERT_TRUE(SettingsFile(t.programFolder()).replaceKeys({{"Company3=", "Third\\"}}).ok());
    ScriptedDialogs dialogs;
    ASSERT_TRUE(Companies(t.globals(), dialogs).create(QStringLiteral("New")).ok());
    EXPECT_EQ(value(t, "Company2="), "New\\");
    EXPECT_EQ(value(t, "Company3="), "Third\\");
}

// Each bad code is refused with one OK/Cancel/Stop message giving its reason. None of them alters
// the settings lines, the folders or gPath, and the refusals leave the
// LandlordEditFrm_SaveCmd_Click name in QV.log.
TEST(Companies, CodesThatAreNotOnePlainFolderNameAreRefused) {
    TestCompany t;
    // Backup exists as a folder but is not listed, so "BACKUP" is refused for the folder alone;
    // "mybus" shows that the folder check ignores case.
    QDir(t.programFolder()).mkdir(QStringLiteral("Backup"));
    const QStringList before = settingsLines(t);
    const QStringList dirsBefore = folders(t);
    const QString inUse = QStringLiteral("Path or File access error!  Folder name may already be in use.");
    const QString slash =
        QStringLiteral("A company code cannot hold \"/\": it names one folder of the program folder.");
    const struct {
        QString code;
        QString message; // says why the code is refused
    } bad[] = {
        {QString(), companiestext::NoCode},
        {QStringLiteral("   "), companiestext::NoCode},
        {QStringLiteral("."), companiestext::CodeIsDots},
        {QStringLiteral(".."), companiestext::CodeIsDots},
        {QStringLiteral("../Escape"), slash},
        {QStringLiteral("a/b"), slash},
        {QStringLiteral("a\\b"),
         QStringLiteral("A company code cannot hold \"\\\": it names one folder of the program folder.")},
        {QStringLiteral("/tmp"), slash},
        {QStringLiteral("tab\there"),
         QStringLiteral("A company code cannot hold U+0009: it names one folder of the program folder.")},
        {QStringLiteral("bell\x07"),
         QStringLiteral("A company code cannot hold U+0007: it names one folder of the program folder.")},
        {QStringLiteral("ElevenChars"),
         QStringLiteral("The company code \"ElevenChars\" has 11 characters: at most 10 fit.")},
        {QStringLiteral("MyBus"), inUse},
        {QStringLiteral("mybus"), inUse},  // the same folder, found without regard to case
        {QStringLiteral("BACKUP"), inUse}, // an existing folder
    };
    // A code the settings file cannot store has the refusal every box gives
    // such text (StorableTextTest).
    for (const auto& [code, message] : bad) {
        // A fresh recorder for each code keeps texts() to that code's message alone.
        ScriptedDialogs dialogs;
        const CompanyOutcome outcome = Companies(t.globals(), dialogs).create(code);
        EXPECT_EQ(outcome.kind, CompanyOutcome::Kind::Refused) << code.toStdString();
        EXPECT_EQ(dialogs.texts(), QStringList{message}) << code.toStdString();
        ASSERT_FALSE(dialogs.shown().isEmpty());
        EXPECT_EQ(dialogs.shown().first().buttons, Buttons::OkCancelStop);
    }
    EXPECT_EQ(settingsLines(t), before);
    EXPECT_EQ(folders(t), dirsBefore);
    EXPECT_EQ(t.globals().gPath, "MyBus\\");
    EXPECT_TRUE(t.folder().read("QV.log").contains("LandlordEditFrm_SaveCmd_Click"));

    ScriptedDialogs dialogs;
    // " Ten-Chars_ " is 12 characters with its spaces and 10 once trimmed, within the limit that
    // refused the 11-character "ElevenChars"; the folder takes the trimmed name.
    EXPECT_TRUE(Companies(t.globals(), dialogs).create(QStringLiteral(" Ten-Chars_ ")).ok())
        << "trimmed, 10 long";
    EXPECT_TRUE(t.folder().exists("Ten-Chars_"));
}

// Company1= is pointed at a nested path that holds a real landlord record. Selecting it fails with
// PathFileAccess and changes neither gPath nor the settings, and a new company gets an empty
// landlord.dat instead of a copy of that record.
TEST(Companies, AListedNameLeadingOutOfTheProgramFolderIsNeitherSelectedNorCopiedFrom) {
    TestCompany t;
    ScriptedDialogs dialogs;
    Companies companies(t.globals(), dialogs);
    // Nested, so the test can put a record there; "..\\" is refused the same way.
    ASSERT_TRUE(SettingsFile(t.programFolder()).replaceKeys({{"Company1=", "Owners\\MyBus\\"}}).ok());
    t.folder().write("Owners/MyBus/landlord.dat", t.folder().read("MyBus/landlord.dat"));
    ASSERT_TRUE(SettingsFile(t.programFolder()).setOrAppend("Company2=", "Other\\").ok());
    const QStringList before = settingsLines(t);

    const Status s = companies.select(0);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, err::PathFileAccess);
    EXPECT_EQ(t.globals().gPath, "MyBus\\");
    EXPECT_EQ(settingsLines(t), before);

    // A new company takes the first company's record, but not from outside.
    ASSERT_TRUE(companies.create(QStringLiteral("Third")).ok());
    EXPECT_EQ(t.folder().read("Third/landlord.dat").size(), 0);
}

// With passwords active and ProtectEditing3 set to -1, both adding and removing are barred, and
// each shows kAccessDenied once.
TEST(Companies, APasswordBarStopsAddAndDelete) {
    TestCompany t;
    LandlordRecord rec = t.landlord();
    rec.ProtectEditing3 = -1;
    t.globals().gPasswordActive = true;
    ScriptedDialogs dialogs;
    Companies companies(t.globals(), dialogs);
    EXPECT_FALSE(companies.mayAdd(rec));
    EXPECT_EQ(companies.removeCurrent(rec).kind, CompanyOutcome::Kind::Refused);
    EXPECT_EQ(dialogs.texts(), QStringList({kAccessDenied, kAccessDenied}));
}

// A text is accepted only while every character lies from '0' to 'z'. '#', '/' and the space fall
// below '0', '{' comes just after 'z', and the empty text passes.
TEST(CompanyDetails, CodeBoxClearsOnACharacterOutsideZeroToLowerZ) {
    const struct {
        const char* text;
        bool accepted;
    } cases[] = {
        {"", true},    {"ab#", false}, {"AB0", true}, {"z", true},
        {"a{", false}, {"a/", false},  {"a ", false}, {"0", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CompanyDetails::codeKeyAccepted(QString::fromLatin1(c.text)), c.accepted) << c.text;
}

TEST(CompanyDetails, EditSavesTheCodeAndTheFiveLines) {
    TestCompany t;
    ScriptedDialogs dialogs;
    CompanyDetails details = CompanyDetails::forCurrent(t.globals(), dialogs);
    ASSERT_TRUE(details.loaded());
    EXPECT_EQ(details.companyName(), "MyBus");
    EXPECT_FALSE(details.newCompanyFrameVisible());
    EXPECT_EQ(details.lines()[0].text, "My Business Name (sample)");
    EXPECT_EQ(details.lines()[0].fontSize, 20);

    // Only the focused heading line is unlocked, and applyFont writes text and font to that line
    // alone. With the code box focused, every line is locked and applyFont returns false.
    details.focusLine(2);
    EXPECT_TRUE(details.lineLocked(0));
    EXPECT_FALSE(details.lineLocked(2));
    QFont courier(QStringLiteral("Courier New"));
    courier.setPointSize(14);
    ASSERT_TRUE(details.applyFont(QStringLiteral("Harbour Road"), courier));
    EXPECT_EQ(details.lines()[2], (HeadingLine{"Harbour Road", "Courier New", 14, false}));
    details.focusCode();
    EXPECT_FALSE(details.applyFont(QStringLiteral("x"), courier)) << "the code box locks every line";

    HeadingLines boxes = details.lines();
    boxes[0] = HeadingLine{"Acme Rentals", "Times New Roman", 18, true};
    ASSERT_TRUE(details.save(boxes).ok());
    const LandlordRecord rec = t.landlord();
    EXPECT_EQ(rec.Code, "MyBus");
    EXPECT_EQ(rec.Name, "Acme Rentals");
    EXPECT_EQ(rec.NameFont, "Times New Roman");
    EXPECT_EQ(rec.NameFontSize, 18);
    EXPECT_EQ(rec.NameItalic, "True");
    EXPECT_EQ(rec.Other1, "Harbour Road");
    EXPECT_FALSE(LandlordRecord::italic(rec.Other1Italic));
    EXPECT_EQ(rec.MoneySymbol, "$") << "the rest of the record stays";
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A new company's screen starts with the sample heading lines and Save and Exit disabled. Saving
// before createCompany succeeds but writes nothing, so the current record keeps its bytes.
TEST(CompanyDetails, ANewCompanyInheritsSettingsAndLeavesTheCurrentOneAlone) {
    TestCompany t;
    LandlordRecord current = t.landlord();
    current.MoneySymbol = QStringLiteral("EUR");
    current.Name = QStringLiteral("Current Owner");
    t.setLandlord(current);
    const QByteArray currentBytes = t.folder().read("MyBus/landlord.dat");

    ScriptedDialogs dialogs;
    CompanyDetails details = CompanyDetails::forNewCompany(t.globals(), dialogs);
    EXPECT_TRUE(details.newCompanyFrameVisible());
    EXPECT_FALSE(details.saveAndExitEnabled());
    EXPECT_EQ(details.lines()[0].text, "My Business Name (sample)");

    ASSERT_TRUE(details.save(details.lines()).ok()) << "nothing to save before the company exists";
    EXPECT_EQ(t.folder().read("MyBus/landlord.dat"), currentBytes);

    ASSERT_TRUE(details.createCompany(QStringLiteral("Harbour")).ok());
    EXPECT_FALSE(details.newCompanyFrameVisible());
    EXPECT_TRUE(details.saveAndExitEnabled());
    EXPECT_EQ(details.companyName(), "Harbour");
    ASSERT_TRUE(details.save(details.lines()).ok());

    // The new record takes its code from createCompany and its name from the screen's lines, not
    // the current "Current Owner". It still inherits MoneySymbol EUR from the current company.
    auto saved = RecordStore<LandlordRecord>(t.folder().file("Harbour/landlord.dat")).read(1);
    ASSERT_TRUE(saved.ok());
    EXPECT_EQ(saved->Code, "Harbour");
    EXPECT_EQ(saved->Name, "My Business Name (sample)");
    EXPECT_EQ(saved->NameItalic, "False");
    EXPECT_EQ(saved->MoneySymbol, "EUR");
    EXPECT_EQ(t.folder().read("MyBus/landlord.dat"), currentBytes);
}

// The welcome path opens MyBus with its code shown but locked, and it logs the form's opening in
// QV.log.
TEST(CompanyDetails, TheWelcomeButtonOpensMyBusWithItsCodeLocked) {
    TestCompany t;
    ScriptedDialogs dialogs;
    CompanyDetails details = CompanyDetails::forWelcome(t.globals(), dialogs);
    EXPECT_EQ(details.code(), "MyBus");
    EXPECT_TRUE(details.codeShown());
    EXPECT_TRUE(details.codeLocked());
    EXPECT_FALSE(details.newCompanyFrameVisible());
    EXPECT_EQ(details.companyName(), "MyBus");
    EXPECT_TRUE(t.folder().read("QV.log").contains("Open LandlordEditFrm_Form_Load"));
}

} // namespace
} // namespace qv
