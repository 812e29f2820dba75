/*
 * Exercises the tenant screen and the tenant user-field form against a company of three tenants,
 * one with a lower-case code, and one property rented by JONES. Helpers find controls by object
 * name and read or type into either an editable combo box or a line edit under that name, so the
 * code and name combos are handled like text fields. Each test acts through buttons, menu actions
 * or emitted signals, then checks the screen, the stored tenant records, the comments file and the
 * texts the scripted dialogs recorded. dialogs.plan queues the answer to the next question the
 * form asks.
 */
#include "ui/TenantFrm.h"
#include "ui/TenantDefinedFrm.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Trims each code so comparisons ignore padding around stored codes; the list keeps file order.
QStringList codesOf(const std::vector<TenantRecord>& tenants) {
    QStringList codes;
    for (const TenantRecord& t : tenants)
        codes << t.TenantCode.trimmed();
    return codes;
}

// Lists items in display order, so tests can check the combo's order after deletes and sorts.
QStringList itemsOf(const QComboBox* combo) {
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

class TenantFrmTest : public ::testing::Test {
protected:
    void SetUp() override {
        // adams is lower-case so the sorts can show byte order; only JONES rents a property, which
        // fills the property label when JONES is shown.
        tc.setTenants({TestCompany::tenant("SMITH", "John Smith"), TestCompany::tenant("JONES", "Mary Jones"),
                       TestCompany::tenant("adams", "ann adams")});
        tc.setProperties({TestCompany::property("U3", "Harbour View", "JONES")});
    }
    template <class W> W* find(const QWidget& w, const char* name) const {
        W* found = w.findChild<W*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Code and name are editable combo boxes, so the combo's current text is tried first, with a
    // line edit of that name as the fallback.
    QString text(const QWidget& w, const char* name) const {
        if (auto* combo = qobject_cast<QComboBox*>(w.findChild<QWidget*>(QString::fromLatin1(name))))
            return combo->currentText();
        return find<QLineEdit>(w, name)->text();
    }
    // setEditText changes only the combo's edit text, not which item is selected.
    void type(const QWidget& w, const char* name, const QString& value) const {
        if (auto* combo = qobject_cast<QComboBox*>(w.findChild<QWidget*>(QString::fromLatin1(name))))
            combo->setEditText(value);
        else
            find<QLineEdit>(w, name)->setText(value);
    }
    void click(const QWidget& w, const char* name) const { find<QPushButton>(w, name)->click(); }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(TenantFrmTest, ShowsTheFirstTenantAndMovesByButtonAndName) {
    TenantFrm frm(tc.globals(), dialogs);
    EXPECT_EQ(frm.objectName(), QStringLiteral("TenantFrm"));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Tenants"));
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("SMITH"));
    EXPECT_EQ(text(frm, "cboTenantName"), QStringLiteral("John Smith"));
    EXPECT_EQ(text(frm, "txtAddr1"), QStringLiteral("1 Test Street"));
    // The record counter leaves two spaces before each number.
    EXPECT_EQ(text(frm, "txtTENANT_NO"), QStringLiteral("Record  1 of  3"));
    EXPECT_EQ(itemsOf(find<QComboBox>(frm, "cboTenantCode")), QStringList({"SMITH", "JONES", "adams"}));
    EXPECT_FALSE(find<QPushButton>(frm, "cmdPreviousTenant")->isEnabled());
    EXPECT_TRUE(find<QAction>(frm, "mnuSort")->isEnabled());
    EXPECT_TRUE(find<QAction>(frm, "mnuBadDebt")->isEnabled());

    click(frm, "cmdNextTenant");
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("JONES"));
    EXPECT_EQ(find<QLabel>(frm, "Label1_13")->text(), QStringLiteral("Harbour View"));
    EXPECT_TRUE(find<QPushButton>(frm, "cmdPreviousTenant")->isEnabled());

    // A saved tenant's code cannot be typed over.
    QTest::keyClicks(find<QComboBox>(frm, "cboTenantCode")->lineEdit(), QStringLiteral("X"));
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("JONES"));

    // Emitting activated with index 2 picks the third name, adams, who rents nothing, so the
    // property label empties and Next is disabled on the last record.
    Q_EMIT find<QComboBox>(frm, "cboTenantName")->activated(2);
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("adams"));
    EXPECT_EQ(find<QLabel>(frm, "Label1_13")->text(), QString());
    EXPECT_EQ(text(frm, "txtTENANT_NO"), QStringLiteral("Record  3 of  3"));
    EXPECT_FALSE(find<QPushButton>(frm, "cmdNextTenant")->isEnabled());
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(TenantFrmTest, AddAndSaveWritesTheTenantAndItsComment) {
    TenantFrm frm(tc.globals(), dialogs);
    QSignalSpy changed(&frm, &TenantFrm::tenantsChanged);
    // The planned Yes answers the add prompt; the form then clears its fields and disables Exit
    // until the new tenant is saved.
    dialogs.plan(Answer::Yes);
    click(frm, "Command2");
    EXPECT_EQ(dialogs.texts(), QStringList({"Add a New Tenant?"}));
    EXPECT_EQ(text(frm, "cboTenantCode"), QString());
    EXPECT_EQ(text(frm, "txtAddr1"), QString());
    EXPECT_FALSE(find<QPushButton>(frm, "ExitCmd")->isEnabled());

    // BROWNING12 is stored as BROWNING, its first eight characters; the comment is split at the
    // comma into two comments.dat lines, each preceded by the code, with the space after the comma
    // dropped, and is shown again as two lines.
    type(frm, "cboTenantCode", QStringLiteral("BROWNING12"));
    type(frm, "cboTenantName", QStringLiteral("Ann Brown"));
    type(frm, "txtAddr1", QStringLiteral("4 High St"));
    type(frm, "txtSub", QStringLiteral("Eastwood"));
    type(frm, "txtBOND", QStringLiteral("800"));
    find<QPlainTextEdit>(frm, "txtTenantComments")
        ->setPlainText(QStringLiteral("Pays weekly, prefers email"));
    click(frm, "cmdSaveTen");

    const auto tenants = tc.tenants();
    ASSERT_EQ(tenants.size(), 4u);
    EXPECT_EQ(tenants[3].TenantCode.trimmed(), QStringLiteral("BROWNING"));
    EXPECT_EQ(tenants[3].TenantName.trimmed(), QStringLiteral("Ann Brown"));
    EXPECT_EQ(tenants[3].Bond.trimmed(), QStringLiteral("800"));
    EXPECT_EQ(tc.lines(QStringLiteral("comments.dat")),
              QStringList({"BROWNING", "Pays weekly", "BROWNING", "prefers email"}));
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("BROWNING"));
    EXPECT_EQ(find<QPlainTextEdit>(frm, "txtTenantComments")->toPlainText(),
              QStringLiteral("Pays weekly\nprefers email"));
    EXPECT_EQ(text(frm, "txtTENANT_NO"), QStringLiteral("Record  4 of  4"));
    EXPECT_EQ(find<QComboBox>(frm, "cboTenantName")->count(), 4);
    EXPECT_TRUE(find<QPushButton>(frm, "ExitCmd")->isEnabled());
    // tenantsChanged fires once for the single save.
    EXPECT_EQ(changed.count(), 1);
}

TEST_F(TenantFrmTest, RefusedSaveShowsTheFirstFailingCheckAndWritesNothing) {
    TenantFrm frm(tc.globals(), dialogs);
    dialogs.plan(Answer::Yes);
    click(frm, "Command2");
    // The code fails before the missing name and addresses are looked at.
    type(frm, "cboTenantCode", QStringLiteral("9LIVES"));
    click(frm, "cmdSaveTen");
    EXPECT_EQ(dialogs.texts(),
              QStringList({"Add a New Tenant?", "ERROR !   Tenant Code MUST Start with a Letter"}));
    // Nothing is written: the tenant count stays 3 and comments.dat is never created in the
    // company folder.
    EXPECT_EQ(tc.tenants().size(), 3u);
    EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/comments.dat")));
}

TEST_F(TenantFrmTest, EditingIsDisabledWhileThePasswordBarsIt) {
    // ProtectEditing2 with the password active disables Save and the whole Edit menu but leaves
    // navigation working; a second form built after gLevel1Granted is set has Save enabled again.
    LandlordRecord landlord = tc.landlord();
    landlord.ProtectEditing2 = -1;
    tc.setLandlord(landlord);
    tc.globals().gPasswordActive = true;
    TenantFrm frm(tc.globals(), dialogs);
    EXPECT_FALSE(find<QPushButton>(frm, "cmdSaveTen")->isEnabled());
    EXPECT_FALSE(find<QMenu>(frm, "mnuEdit")->menuAction()->isEnabled());
    EXPECT_TRUE(find<QPushButton>(frm, "cmdNextTenant")->isEnabled());

    tc.globals().gLevel1Granted = true;
    TenantFrm granted(tc.globals(), dialogs);
    EXPECT_TRUE(find<QPushButton>(granted, "cmdSaveTen")->isEnabled());
}

TEST_F(TenantFrmTest, DeleteWithYesRemovesTheShownTenant) {
    TenantFrm frm(tc.globals(), dialogs);
    // JONES, the second tenant, is deleted; the screen moves to the tenant that followed, now
    // record 2 of 2.
    click(frm, "cmdNextTenant");
    dialogs.plan(Answer::Yes);
    click(frm, "Command3");
    EXPECT_EQ(dialogs.texts(), QStringList({"Delete this Tenant?"}));
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"SMITH", "adams"}));
    EXPECT_EQ(itemsOf(find<QComboBox>(frm, "cboTenantCode")), QStringList({"SMITH", "adams"}));
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("adams"));
    EXPECT_EQ(text(frm, "txtTENANT_NO"), QStringLiteral("Record  2 of  2"));
}

TEST_F(TenantFrmTest, SortByCodeThenByNameRewritesTheFileInByteOrder) {
    TenantFrm frm(tc.globals(), dialogs);
    auto* options = find<QGroupBox>(frm, "TenantSortOptions");
    EXPECT_TRUE(options->isHidden());
    // The sort options box stays hidden until the Sort action shows it, and OK hides it again.
    find<QAction>(frm, "mnuSort")->trigger();
    EXPECT_FALSE(options->isHidden());
    find<QRadioButton>(frm, "Option1_0")->setChecked(true);
    click(frm, "OkCmd");
    // Byte order puts upper-case letters before lower-case ones, so JONES and SMITH both precede
    // adams.
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"JONES", "SMITH", "adams"}));
    EXPECT_TRUE(options->isHidden());
    // The tenant on screen stays on screen at its new place.
    EXPECT_EQ(text(frm, "cboTenantCode"), QStringLiteral("SMITH"));
    // SMITH was shown as record 1 before the sort and is now record 2.
    EXPECT_EQ(text(frm, "txtTENANT_NO"), QStringLiteral("Record  2 of  3"));

    find<QAction>(frm, "mnuSort")->trigger();
    find<QRadioButton>(frm, "Option1_1")->setChecked(true);
    click(frm, "OkCmd");
    // Every upper-case name comes before every lower-case one.
    EXPECT_EQ(codesOf(tc.tenants()), QStringList({"SMITH", "JONES", "adams"}));
    // Name order John Smith, Mary Jones, ann adams gives codes SMITH, JONES, adams, and SMITH
    // returns to record 1.
    EXPECT_EQ(itemsOf(find<QComboBox>(frm, "cboTenantName")),
              QStringList({"John Smith", "Mary Jones", "ann adams"}));
    EXPECT_EQ(text(frm, "txtTENANT_NO"), QStringLiteral("Record  1 of  3"));
}

TEST_F(TenantFrmTest, UserDefinedFieldsAreSavedToTheShownTenant) {
    // TenantEditor is used here without the tenant window; next moves it to JONES, and
    // TenantDefinedFrm edits whichever tenant the editor holds.
    TenantEditor editor(tc.globals(), dialogs);
    ASSERT_TRUE(editor.open().done);
    editor.next();
    TenantDefinedFrm fields(editor);
    EXPECT_EQ(fields.windowTitle(), QStringLiteral("Tenant Info."));
    EXPECT_EQ(find<QLabel>(fields, "TenantLbl")->text(), QStringLiteral("Mary Jones"));
    type(fields, "DescriptionTxt_0", QStringLiteral("Car"));
    type(fields, "DataTxt_0", QStringLiteral("Blue sedan"));
    click(fields, "SaveCmd");
    // Slot 0's label and data land on JONES at index 1 only, while SMITH's slot stays empty.
    const TenantRecord jones = tc.tenants()[1];
    EXPECT_EQ(jones.UserFieldLabel[0].trimmed(), QStringLiteral("Car"));
    EXPECT_EQ(jones.UserFieldData[0].trimmed(), QStringLiteral("Blue sedan"));
    EXPECT_EQ(tc.tenants()[0].UserFieldData[0].trimmed(), QString());
}

} // namespace
} // namespace qv::ui
