/*
 * Tests TenantEditor, the tenant screen's logic, against a TestCompany folder, with
 * ScriptedDialogs giving planned answers and recording every message shown. Each fixture test
 * opens an editor on the company's globals, drives it through add, save, remove, sort, navigation
 * and user-field calls, then checks both the view state and the files on disk: Tenant.dat,
 * comments.dat and .cmt files. Add asks "Add a New Tenant?", so a Yes is planned before each add()
 * call. The other tests cover the comment-fragment helpers, the question for an unknown code, and
 * opening with no tenant file.
 */
#include "properties/TenantEditor.h"
#include "properties/TenantComments.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/RecordFile.h"
#include "store/ShownRecord.h"
#include "store/TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Builds a form with the four boxes the save checks require. Address and suburb default to
// non-blank values, so a case fails only on the box it blanks.
TenantForm form(const QString& code, const QString& name, const QString& addr1 = QStringLiteral("1 Main Rd"),
                const QString& suburb = QStringLiteral("Northside")) {
    TenantForm f;
    f.cboTenantCode = code;
    f.cboTenantName = name;
    f.txtAddr1 = addr1;
    f.txtSub = suburb;
    return f;
}

// Trimmed codes in file order, so spaces around stored codes don't affect comparisons.
QStringList codesOf(const std::vector<TenantRecord>& tenants) {
    QStringList codes;
    for (const TenantRecord& t : tenants)
        codes << t.TenantCode.trimmed();
    return codes;
}

class TenantEditorTest : public ::testing::Test {
protected:
    // Every fixture test starts with two tenants and property U3 rented to JONES. The code-clash
    // and rented-property checks rely on that property.
    void SetUp() override {
        tc.setTenants(
            {TestCompany::tenant("SMITH", "John Smith"), TestCompany::tenant("JONES", "Mary Jones")});
        tc.setProperties({TestCompany::property("U3", "Harbour View", "JONES")});
    }
    // A fresh screen, adding a new tenant.
    TenantEditor addingEditor() {
        TenantEditor editor(tc.globals(), dialogs);
        // EXPECT rather than ASSERT, because gtest's ASSERT macros can only be used in functions
        // returning void.
        EXPECT_TRUE(editor.open().done);
        // The Add question is answered from this plan, so it has to be queued before add() is
        // called.
        dialogs.plan(Answer::Yes);
        EXPECT_TRUE(editor.add());
        return editor;
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(TenantEditorTest, SaveChecksRefuseInTheirOrderAndWriteNothing) {
    // Each case breaks one box or clashes with stored data, and the expected message is the first
    // check that fails. The order is: code present, code starts with a letter, name, address,
    // suburb, code unique, name unique, code not a property code. For example, "1AB" with a blank
    // name reports the letter rule, not the missing name.
    const struct {
        TenantForm typed;
        const char* message;
    } cases[] = {
        {form("", ""), "Can't Save without a Tenant Code"},
        {form("   ", "Someone"), "Can't Save without a Tenant Code"},
        {form("1AB", ""), "ERROR !   Tenant Code MUST Start with a Letter"},
        {form("{AB", "Someone"), "ERROR !   Tenant Code MUST Start with a Letter"},
        {form("NEW", "", "", ""), "Can't Save without a Tenant Name"},
        {form("NEW", "Someone", " ", ""), "Can't Save without a Mail Address"},
        {form("NEW", "Someone", "1 Main Rd", ""), "Can't Save without a Suburb"},
        {form("SMITH", "Someone"), "Illegal Tenant Code, already in use or Blank. "},
        {form("NEW", "  Mary Jones "), "Illegal Tenant Name, already in use or Blank."},
        // Record 1's name is met before record 2's code.
        {form("JONES", "John Smith"), "Illegal Tenant Name, already in use or Blank."},
        {form("U3", "Someone"), "Illegal Code - ALREADY IN USE as Property Code. Select another code."},
    };
    // Bytes before any save. Every refused save must leave Tenant.dat byte-identical to this.
    const QByteArray before = tc.folder().read(QStringLiteral("MyBus/Tenant.dat"));
    for (const auto& c : cases) {
        // A fresh script per case, so texts() holds only the Add question and this case's refusal.
        ScriptedDialogs local;
        TenantEditor editor(tc.globals(), local);
        ASSERT_TRUE(editor.open().done);
        local.plan(Answer::Yes);
        ASSERT_TRUE(editor.add());
        const TenantOutcome outcome = editor.save(c.typed);
        EXPECT_FALSE(outcome.done) << c.message;
        EXPECT_EQ(outcome.message, QString::fromLatin1(c.message));
        // Exactly two messages: the refusal is shown once as a dialog as well as returned in the
        // outcome.
        EXPECT_EQ(local.texts(),
                  QStringList({QStringLiteral("Add a New Tenant?"), QString::fromLatin1(c.message)}));
        EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Tenant.dat")), before) << c.message;
        // A refused save while adding doesn't grow the editor's list.
        EXPECT_EQ(editor.count(), 2);
    }
}

TEST_F(TenantEditorTest, NewTenantIsSavedWithItsCodeCutCommentSplitAndFields) {
    // Existing comment lines for SMITH, which must survive behind the new tenant's lines.
    tc.folder().write(QStringLiteral("MyBus/comments.dat"), "SMITH\r\nPays early\r\n");
    TenantEditor editor = addingEditor();
    // While adding, exit is disabled and focus goes to the code box.
    EXPECT_FALSE(editor.exitEnabled());
    EXPECT_EQ(editor.view().focus, TenantFocus::Code);

    // The user-defined fields of a tenant not yet on file wait for its save.
    TenantUserFields fields;
    fields.DescriptionTxt[0] = QStringLiteral("Car");
    fields.DataTxt[0] = QStringLiteral("ABC 123");
    ASSERT_TRUE(editor.saveUserFields(fields).done);
    // The editor holds the fields for the tenant not yet on file; Tenant.dat still has 2 records
    // until the tenant save writes them with it.
    EXPECT_EQ(tc.tenants().size(), 2u);

    // Ten characters are typed; the stored code is cut to the first eight, "abcdefgh".
    TenantForm typed = form(QStringLiteral("abcdefghij"), QStringLiteral("Ann Lee"));
    typed.TxtPhone = QStringLiteral("555 0101");
    // Outer spaces are trimmed and the comma splits the text into fragments. The quoted part stays
    // one fragment: unquoted on screen, quoted in the file.
    typed.txtTenantComments = QStringLiteral("  Pays weekly, quiet tenant\n\"Keys: 2, fob: 1\"  ");
    const TenantOutcome outcome = editor.save(typed);
    ASSERT_TRUE(outcome.done) << outcome.message.toStdString();

    const auto tenants = tc.tenants();
    ASSERT_EQ(tenants.size(), 3u);
    EXPECT_EQ(tenants[2].TenantCode, QStringLiteral("abcdefgh"));
    EXPECT_EQ(tenants[2].Phone, QStringLiteral("555 0101"));
    EXPECT_EQ(tenants[2].UserFieldData[0], QStringLiteral("ABC 123"));
    EXPECT_EQ(editor.count(), 3);
    EXPECT_FALSE(editor.adding());
    EXPECT_TRUE(editor.exitEnabled());
    EXPECT_EQ(editor.view().positionText, QStringLiteral("Record  3 of  3"));
    EXPECT_EQ(editor.codes(), QStringList({"SMITH", "JONES", "abcdefgh"}));
    // A comma becomes a line break; a quoted comma stays inside its fragment.
    EXPECT_EQ(editor.view().form.txtTenantComments,
              QStringLiteral("Pays weekly\nquiet tenant\nKeys: 2, fob: 1"));
    // comments.dat holds code/fragment line pairs, one pair per fragment. The new tenant's pairs
    // come first, then the older pairs unchanged.
    EXPECT_EQ(tc.lines(QStringLiteral("comments.dat")),
              QStringList({"abcdefgh", "Pays weekly", "abcdefgh", "quiet tenant", "abcdefgh",
                           "\"Keys: 2, fob: 1\"", "SMITH", "Pays early"}));
}

// Another Quorvia adds a tenant with the same code between Add and Save:
// the code is checked again under the lock and the second one is refused.
TEST_F(TenantEditorTest, ACodeAddedElsewhereMeanwhileIsRefusedUnderTheLock) {
    TenantEditor editor = addingEditor();
    // Appends NEW1 straight to the file behind the editor, after Add and before Save.
    ASSERT_TRUE(RecordStore<TenantRecord>(tc.file(QStringLiteral("Tenant.dat")))
                    .append(TestCompany::tenant("NEW1", "From Elsewhere")));
    EXPECT_FALSE(editor.save(form("NEW1", "Typed Here")).done);
    // Only the record added outside is there; the editor's save wrote nothing.
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"SMITH", "JONES", "NEW1"}));
    EXPECT_TRUE(dialogs.texts().last().contains(QStringLiteral("Illegal Tenant Code, already in use")))
        << dialogs.texts().last().toStdString();
}

TEST_F(TenantEditorTest, RefusedSaveAfterAddNeverLetsALaterAddOverwriteARecord) {
    TenantEditor editor = addingEditor();
    // The code of the tenant shown when Add was chosen.
    EXPECT_FALSE(editor.save(form("SMITH", "Someone")).done);
    // After a refused save the editor is still adding and the form is back to its defaults.
    EXPECT_TRUE(editor.adding());
    EXPECT_EQ(editor.view().form, TenantForm{});

    // The next valid save appends NEW1 instead of writing over record 1, the tenant shown when Add
    // was chosen.
    ASSERT_TRUE(editor.save(form("NEW1", "First New")).done);
    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(editor.add());
    // A clash with SMITH's name is refused too. The save that follows must still append as record
    // 4.
    EXPECT_FALSE(editor.save(form("NEW2", "John Smith")).done);
    ASSERT_TRUE(editor.save(form("NEW2", "Second New")).done);

    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"SMITH", "JONES", "NEW1", "NEW2"}));
    EXPECT_EQ(editor.count(), 4);
    // The shared global tenant count follows the file.
    EXPECT_EQ(tc.globals().gTenantCount, 4);
}

TEST_F(TenantEditorTest, DeletingTheMiddleTenantKeepsTheOthersInOrderAndGoesOnAdding) {
    tc.setTenants({TestCompany::tenant("SMITH", "John Smith"), TestCompany::tenant("JONES", "Mary Jones"),
                   TestCompany::tenant("BROWN", "Bo Brown")});
    // JONES's comment file, which removing JONES must delete.
    tc.folder().write(QStringLiteral("JONES.cmt"), "old\r\n");
    // A .cmt file under a subfolder, used later to show that a code containing a slash doesn't
    // delete it.
    tc.folder().write(QStringLiteral("sub/x.cmt"), "not a tenant's\r\n");
    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    // Moves to record 2, JONES. Its rented property comes from U3, which names JONES as its
    // tenant.
    editor.next();
    ASSERT_EQ(editor.view().form.cboTenantCode, QStringLiteral("JONES"));
    EXPECT_EQ(editor.view().rentedProperty, QStringLiteral("Harbour View"));

    // A No to the delete question keeps the record and sends focus back to the code box.
    dialogs.plan(Answer::No);
    EXPECT_FALSE(editor.remove().done);
    EXPECT_EQ(editor.view().focus, TenantFocus::Code);
    dialogs.plan(Answer::Yes);
    ASSERT_TRUE(editor.remove().done);

    // The others keep their order, and no temp file from the rewrite is left.
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"SMITH", "BROWN"}));
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("JONES.cmt")));
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/Tenant.tmp")));
    EXPECT_EQ(editor.count(), 2);
    // After a delete the editor is in adding mode, yet it shows BROWN, which moved up from record
    // 3 to record 2.
    EXPECT_TRUE(editor.adding());
    EXPECT_EQ(editor.view().form.cboTenantCode, QStringLiteral("BROWN"));
    EXPECT_EQ(editor.view().positionText, QStringLiteral("Record  2 of  2"));

    // Saving the shown tenant is refused once, then edits it in place.
    TenantForm edited = editor.view().form;
    edited.TxtPhone = QStringLiteral("555 0199");
    // Because adding is still set, the first save treats BROWN's own code as a clash. That refusal
    // ends adding, so the repeated save edits record 2 in place.
    const TenantOutcome refused = editor.save(edited);
    EXPECT_EQ(refused.message, QStringLiteral("Illegal Tenant Code, already in use or Blank. "));
    EXPECT_FALSE(editor.adding());
    ASSERT_TRUE(editor.save(edited).done);
    const auto tenants = tc.tenants();
    ASSERT_EQ(tenants.size(), 2u);
    EXPECT_EQ(tenants[1].Phone, QStringLiteral("555 0199"));

    // An imported code naming a path never reaches outside the program folder.
    tc.setTenants({TestCompany::tenant("sub/x", "Path Person")});
    TenantEditor other(tc.globals(), dialogs);
    ASSERT_TRUE(other.open().done);
    dialogs.plan(Answer::Yes);
    // Removing the only tenant leaves Tenant.dat empty and sub/x.cmt untouched.
    ASSERT_TRUE(other.remove().done);
    EXPECT_TRUE(tc.folder().exists(QStringLiteral("sub/x.cmt")));
    EXPECT_EQ(tc.folder().read(QStringLiteral("MyBus/Tenant.dat")).size(), 0);
    // With no records left, both navigation buttons are disabled.
    EXPECT_FALSE(other.view().previousEnabled);
    EXPECT_FALSE(other.view().nextEnabled);
}

TEST_F(TenantEditorTest, SortByNameUsesByteOrderAndKeepsEqualNamesInFileOrder) {
    std::vector<TenantRecord> tenants;
    // Mixed-case names, so byte order (capitals before lower case) differs from a case-blind
    // order. T2 and T5 share "Zed" to test that equal names keep their order.
    for (const auto& [code, name] : std::vector<std::pair<const char*, const char*>>{
             {"T1", "bob"}, {"T2", "Zed"}, {"T3", "alice"}, {"T4", "Adam"}, {"T5", "Zed"}}) {
        TenantRecord t = TestCompany::tenant(QString::fromLatin1(code), QString::fromLatin1(name));
        // A field not shown on screen, to check that whole records move.
        t.UserFieldLabel[9] = QStringLiteral("reserved"); // carried through the sort
        tenants.push_back(t);
    }
    tc.setTenants(tenants);
    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    QList<qint64> progress;
    // The callback gets a 1-based position and the total of 5 for each record.
    ASSERT_TRUE(editor
                    .sort(TenantSortKey::Name,
                          [&](qint64 p, qint64 total) {
                              EXPECT_EQ(total, 5);
                              progress << p;
                          })
                    .done);

    const auto sorted = tc.tenants();
    EXPECT_EQ(codesOf(sorted), QStringList({"T4", "T2", "T5", "T3", "T1"}));
    EXPECT_EQ(sorted[0].UserFieldLabel[9], QStringLiteral("reserved"));
    EXPECT_EQ(progress, QList<qint64>({1, 2, 3, 4, 5}));
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/Tenant.tmp")));
    EXPECT_EQ(editor.names(), QStringList({"Adam", "Zed", "Zed", "alice", "bob"}));
    // The tenant on screen stays on screen, at its new place.
    EXPECT_EQ(editor.view().form.cboTenantName, QStringLiteral("bob"));
    // bob was record 1 on screen before the sort and is now record 5.
    EXPECT_EQ(editor.shownRecord(), 5);

    // Sorting by code restores T1 to T5. No progress callback is passed here.
    ASSERT_TRUE(editor.sort(TenantSortKey::Code).done);
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"T1", "T2", "T3", "T4", "T5"}));
}

TEST_F(TenantEditorTest, UserFieldsOfAStoredTenantAreWrittenAndNotUndoneByTheTenantSave) {
    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    // Opens the user-field view for the tenant on screen, SMITH.
    TenantUserFieldsView view = editor.openUserFields();
    EXPECT_EQ(view.TenantLbl, QStringLiteral("John Smith"));
    EXPECT_TRUE(view.saveEnabled);
    view.fields.DescriptionTxt[7] = QStringLiteral("Pet");
    view.fields.DataTxt[7] = QStringLiteral("Cat");
    // SMITH is already on file, so these fields are written to its record at once.
    ASSERT_TRUE(editor.saveUserFields(view.fields).done);
    EXPECT_EQ(tc.tenants()[0].UserFieldData[7], QStringLiteral("Cat"));

    TenantForm typed = editor.view().form;
    typed.txtBOND = QStringLiteral("800");
    ASSERT_TRUE(editor.save(typed).done);
    // The tenant save doesn't put back an older copy of the user fields, so field 7 still holds
    // "Cat".
    EXPECT_EQ(tc.tenants()[0].UserFieldData[7], QStringLiteral("Cat"));
    EXPECT_EQ(tc.tenants()[0].Bond, QStringLiteral("800"));
    // Both saves wrote in place; no record was added.
    EXPECT_EQ(tc.tenants().size(), 2u);
}

// Another Quorvia changes the tenant file while the screen is open: it
// changes the shown tenant's phone and comment, and adds a tenant at the end.
TEST_F(TenantEditorTest, ASaveKeepsWhatWasChangedElsewhereAndRefusesWhereItCollides) {
    // Makes three outside changes: SMITH's phone in record 1, a new BROWN at the end, and SMITH's
    // comment.
    const auto elsewhere = [&] {
        RecordStore<TenantRecord> store(tc.file(QStringLiteral("Tenant.dat")));
        TenantRecord smith = *store.read(1);
        smith.Phone = QStringLiteral("555 0101");
        ASSERT_TRUE(store.write(1, smith).ok());
        ASSERT_TRUE(store.append(TestCompany::tenant("BROWN", "Ann Brown")).ok());
        ASSERT_TRUE(
            TenantComments::save(tc.company(), QStringLiteral("SMITH"), QStringLiteral("Pays early")));
    };
    {
        SCOPED_TRACE("other boxes changed here");
        TenantEditor editor(tc.globals(), dialogs);
        ASSERT_TRUE(editor.open().done);
        elsewhere();
        // Only the bond differs from what was loaded, so the save keeps the outside phone and
        // comment instead of overwriting them.
        TenantForm typed = editor.view().form;
        typed.txtBOND = QStringLiteral("800");
        ASSERT_TRUE(editor.save(typed).done);
        const std::vector<TenantRecord> tenants = tc.tenants();
        EXPECT_EQ(codesOf(tenants), (QStringList{"SMITH", "JONES", "BROWN"}));
        EXPECT_EQ(tenants[0].Bond, QStringLiteral("800"));
        EXPECT_EQ(tenants[0].Phone, QStringLiteral("555 0101"));
        EXPECT_EQ(TenantComments::read(tc.company())->text(QStringLiteral("SMITH")),
                  QStringLiteral("Pays early"));

        // A new tenant goes after the one added elsewhere, never over it.
        dialogs.plan(Answer::Yes);
        ASSERT_TRUE(editor.add());
        ASSERT_TRUE(editor.save(form(QStringLiteral("GREEN"), QStringLiteral("Al Green"))).done);
        EXPECT_EQ(codesOf(tc.tenants()), (QStringList{"SMITH", "JONES", "BROWN", "GREEN"}));
    }
    // Resets the file and clears SMITH's comment, so the second block starts from the same state
    // as the first.
    tc.setTenants({TestCompany::tenant("SMITH", "John Smith"), TestCompany::tenant("JONES", "Mary Jones")});
    (void)TenantComments::save(tc.company(), QStringLiteral("SMITH"), QString());
    {
        SCOPED_TRACE("the comment changed here too");
        TenantEditor editor(tc.globals(), dialogs);
        ASSERT_TRUE(editor.open().done);
        elsewhere();
        TenantForm typed = editor.view().form;
        typed.txtBOND = QStringLiteral("800");
        // The comment box is changed here as well as outside. That collision makes the save refuse
        // as a whole.
        typed.txtTenantComments = QStringLiteral("Pays late");
        const TenantOutcome refused = editor.save(typed);
        EXPECT_FALSE(refused.done);
        EXPECT_EQ(refused.message, changetext::ChangedElsewhere);
        // The bond is still blank: none of the refused save's boxes were written.
        EXPECT_TRUE(tc.tenants()[0].Bond.trimmed().isEmpty()) << "nothing of the refused save is written";
        // The screen shows the tenant as it is now.
        EXPECT_EQ(editor.view().form.TxtPhone, QStringLiteral("555 0101"));
        EXPECT_EQ(editor.view().form.txtTenantComments, QStringLiteral("Pays early"));
        // The editor's code list now includes BROWN, added outside.
        EXPECT_EQ(editor.codes().size(), 3);
    }
}

TEST_F(TenantEditorTest, PasswordBarsDisableEditing) {
    LandlordRecord landlord = tc.landlord();
    // ProtectEditing2 at -1, with a password active, bars the main editing on this screen.
    landlord.ProtectEditing2 = -1;
    tc.setLandlord(landlord);
    tc.globals().gPasswordActive = true;

    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    EXPECT_TRUE(editor.editingBarred());
    EXPECT_FALSE(editor.openUserFields().saveEnabled);
    EXPECT_EQ(editor.save(editor.view().form).message, QStringLiteral("Access Denied - PassWord Protected"));
    // Add is refused outright while editing is barred.
    EXPECT_FALSE(editor.add());
    // Only ProtectEditing3 bars the user-defined fields' own save.
    EXPECT_TRUE(editor.saveUserFields(TenantUserFields{}).done);

    // With ProtectEditing3 also at -1, the user-field save is refused too.
    landlord.ProtectEditing3 = -1;
    tc.setLandlord(landlord);
    TenantEditor locked(tc.globals(), dialogs);
    ASSERT_TRUE(locked.open().done);
    EXPECT_FALSE(locked.saveUserFields(TenantUserFields{}).done);

    // gLevel1Granted lifts the bar for an editor opened afterwards.
    tc.globals().gLevel1Granted = true;
    TenantEditor administrator(tc.globals(), dialogs);
    ASSERT_TRUE(administrator.open().done);
    EXPECT_FALSE(administrator.editingBarred());
}

TEST_F(TenantEditorTest, CodeBoxOfASavedTenantCannotBeChangedAndLongCodesAreCut) {
    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    TenantForm typed = editor.view().form;
    typed.cboTenantCode = QStringLiteral("SMITHX");
    // For a record already on file, the code box is put back to the stored code.
    editor.codeEdited(typed);
    EXPECT_EQ(editor.view().form.cboTenantCode, QStringLiteral("SMITH"));

    dialogs.plan(Answer::Yes);
    // add() can take a code already typed. With one given, focus moves to the name box.
    ASSERT_TRUE(editor.add(QStringLiteral("LONGCODE99")));
    EXPECT_EQ(editor.view().focus, TenantFocus::Name);
    typed = editor.view().form;
    editor.codeEdited(typed); // while adding the code may change
    // Entering the name cuts the code to 8 characters and shows the length notice with OK, Cancel
    // and Stop buttons.
    editor.nameEntered(typed);
    EXPECT_EQ(editor.view().form.cboTenantCode, QStringLiteral("LONGCODE"));
    EXPECT_EQ(dialogs.shown().last().buttons, Buttons::OkCancelStop);
    EXPECT_EQ(dialogs.texts().last(),
              QStringLiteral("Maximum length of Tenant Code is 8. You can re-enter if required"));
}

TEST_F(TenantEditorTest, AnyCharactersInCodesNamesAndComments) {
    TenantEditor editor = addingEditor();
    // Code and name contain commas, quotes, a backslash and characters outside Latin-1, which must
    // come back unchanged.
    TenantForm typed = form(QStringLiteral("A,\"b\\"), QStringLiteral("Zoë \"Q\" €, Esq."));
    typed.txtTenantComments = QStringLiteral("first, second");
    ASSERT_TRUE(editor.save(typed).done);
    // Finding the record by the same code also brings back its comment, split at the comma.
    ASSERT_TRUE(editor.chooseCode(QStringLiteral("A,\"b\\")));
    EXPECT_EQ(editor.view().form.cboTenantName, QStringLiteral("Zoë \"Q\" €, Esq."));
    EXPECT_EQ(editor.view().form.txtTenantComments, QStringLiteral("first\nsecond"));
    // Choosing SMITH shows an empty comment; the previous tenant's comment isn't carried over.
    ASSERT_TRUE(editor.chooseName(QStringLiteral("John Smith")));
    EXPECT_EQ(editor.view().form.txtTenantComments, QString());
}

TEST(TenantCommentsFile, FragmentsFollowTheCommaFieldRules) {
    const struct {
        const char* text;
        QStringList fragments;
    } cases[] = {
        {"Pays weekly, quiet", {"Pays weekly", "quiet"}},
        {"  one\r\n\r\n two ,, three  ", {"one", "two", "three"}},
        {"\"a, b\", c", {"a, b", "c"}},
        {"   ", {}},
    };
    // Fragments are trimmed, and empty fragments and blank lines are dropped. A quoted part keeps
    // its comma, and all-space text gives no fragments.
    for (const auto& c : cases)
        EXPECT_EQ(splitCommentFragments(QString::fromUtf8(c.text)), c.fragments) << c.text;
}

TEST(TenantCommentsFile, OddAndLongFilesLoseNothingWhenAnotherTenantSaves) {
    TestCompany tc;
    // A 100000-character fragment line, to check that long lines are read and rewritten whole.
    const QString longLine(100000, QLatin1Char('x'));
    // Old data: an unquoted comma in a fragment line and a last code without its fragment.
    QStringList lines{"SMITH", "one, two", "JONES", longLine, "BROWN"};
    tc.folder().write(QStringLiteral("MyBus/comments.dat"), joinLines(lines));
    auto comments = TenantComments::read(tc.company());
    ASSERT_TRUE(comments.ok());
    EXPECT_EQ(comments->fragments(QStringLiteral("SMITH")), QStringList({"one", "two"}));
    EXPECT_EQ(comments->fragments(QStringLiteral("JONES")), QStringList({longLine}));
    // A last code without a fragment line reads as one empty fragment.
    EXPECT_EQ(comments->fragments(QStringLiteral("BROWN")), QStringList({""}));

    // Saving another tenant puts its pair first and rewrites the others unchanged. BROWN gains an
    // explicit empty fragment line.
    ASSERT_TRUE(TenantComments::save(tc.company(), QStringLiteral("LEE"), QStringLiteral("new")).ok());
    EXPECT_EQ(tc.lines(QStringLiteral("comments.dat")),
              QStringList({"LEE", "new", "SMITH", "one, two", "JONES", longLine, "BROWN", ""}));

    // A code with a line break keeps its pairs whole.
    ASSERT_TRUE(TenantComments::save(tc.company(), QStringLiteral("X\nY"), QStringLiteral("a")).ok());
    // The line break in the code is written as a space, so each pair stays two lines. Reading back
    // by the code with the line break still finds it.
    EXPECT_EQ(tc.lines(QStringLiteral("comments.dat")).mid(0, 4), QStringList({"X Y", "a", "LEE", "new"}));
    EXPECT_EQ(TenantComments::read(tc.company())->fragments(QStringLiteral("X\nY")), QStringList({"a"}));
    // No temp file is left after the rewrite.
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/comments.tmp")));
}

TEST(TenantCodeFlow, AsksOnlyForAnUnknownCode) {
    TestCompany tc;
    tc.setTenants({TestCompany::tenant("SMITH", "John Smith")});
    const struct {
        const char* typed;
        std::optional<Answer> answer; // nothing: no question
        bool open;
    } cases[] = {
        {"SMITH", std::nullopt, false}, {" SMITH ", std::nullopt, false}, {"  ", std::nullopt, false},
        {"NEW", Answer::Yes, true},     {"smith", Answer::No, false},
    };
    // A known code, with or without spaces, and blank input ask nothing and return false. An
    // unknown code asks once and returns true only on Yes. "smith" counts as unknown, so the
    // lookup is case-sensitive.
    for (const auto& c : cases) {
        ScriptedDialogs dialogs;
        if (c.answer)
            dialogs.plan(*c.answer);
        EXPECT_EQ(askEnterTenantDetails(tc.company(), dialogs, QString::fromLatin1(c.typed)), c.open)
            << c.typed;
        if (!c.answer) {
            EXPECT_TRUE(dialogs.shown().isEmpty()) << c.typed;
            continue;
        }
        ASSERT_EQ(dialogs.shown().size(), 1);
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Enter this Tenants Details now?  "));
        EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNoStop);
    }
}

TEST(TenantEditorEmpty, NoTenantOnFileStartsAddingAndTheFirstSaveMakesRecordOne) {
    TestCompany tc;
    // Leaves the company with no tenant file at all.
    QFile::remove(tc.file(QStringLiteral("Tenant.dat")));
    ScriptedDialogs dialogs;
    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    // With nothing on file the editor opens already adding and shows "Record  1 of  0".
    EXPECT_TRUE(editor.adding());
    EXPECT_EQ(editor.view().positionText, QStringLiteral("Record  1 of  0"));
    // No add() call or planned Yes is needed before this first save.
    ASSERT_TRUE(editor.save(form("ALPHA", "Al Pha")).done);
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"ALPHA"}));
    EXPECT_EQ(editor.view().positionText, QStringLiteral("Record  1 of  1"));
}

} // namespace
} // namespace qv
