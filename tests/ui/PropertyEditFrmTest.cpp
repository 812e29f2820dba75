/*
 * Behaviour tests for the main property window: moving between records, captions, menus and
 * toolbar, adding, refusing, deleting, leave-tab saves, charges totals, late-fee controls, the
 * tenant lookup, reminders, the picture, sorting, the getting-started frame, and failure at
 * start-up. SetUp seeds two tenants and three properties, A1, B2 and C3. Each test opens a window
 * over the test company's folder and globals, with ScriptedDialogs recording each message text and
 * answering with what plan() set. Assertions find widgets by object name and read saved records
 * back through the test company.
 */
#include "ui/PropertyEditFrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/InsertPictureFrame.h"
#include "ui/PropertyDefinedFrm.h"
#include "ui/ReminderViewFrm.h"
#include "ui/SetBillingDefaults.h"
#include "ui/TenantFrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "properties/PropertyDetails.h"
#include "store/DateText.h"
#include "store/RecordFile.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

class PropertyEditFrmTest : public ::testing::Test {
protected:
    // Three properties give the arrows a middle record; A1 and C3 share tenant T1, which the sort
    // test relies on.
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able"), TestCompany::tenant("T2", "Bob Baker")});
        tc.setProperties({TestCompany::property("A1", "Harbour View", "T1", 450, 10),
                          TestCompany::property("B2", "Hill Top", "T2"),
                          TestCompany::property("C3", "Lake Side", "T1")});
    }

    // The window is never shown here, so isVisible stays false throughout; later checks use
    // isHidden to test whether a control was hidden on purpose.
    std::unique_ptr<PropertyEditFrm> open() {
        auto w = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs);
        EXPECT_TRUE(w->started());
        return w;
    }
    template <class W> W* find(const QWidget& w, const QString& name) const {
        W* found = w.findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name.toStdString();
        return found;
    }
    QLineEdit* box(const QWidget& w, const QString& name) const { return find<QLineEdit>(w, name); }
    QString text(const QWidget& w, const QString& name) const { return box(w, name)->text(); }
    void click(const QWidget& w, const QString& name) const { find<QPushButton>(w, name)->click(); }
    QString position(const QWidget& w) const { return text(w, QStringLiteral("txtPAGE_NO")); }
    // Tests read results right after this call, so the window reacts while setCurrentIndex runs,
    // with no event loop needed.
    void showTab(const QWidget& w, int tab) const {
        find<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(tab);
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(PropertyEditFrmTest, OpensOnTheFirstPropertyAndMovesWithTheArrows) {
    auto w = open();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("View Properties"));
    // The position text is compared with its exact leading spaces and padded numbers.
    EXPECT_EQ(position(*w), QStringLiteral("   Record  1 of  3"));
    EXPECT_EQ(find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->count(), 3);
    EXPECT_EQ(find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->currentText(), QStringLiteral("A1"));
    EXPECT_EQ(text(*w, QStringLiteral("txtDESCRIPTION")), QStringLiteral("Harbour View"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblTenantName"))->text(), QStringLiteral("Ann Able"));
    EXPECT_EQ(text(*w, QStringLiteral("CompanyNameTxt")), QStringLiteral("MyBus"));
    auto* previous = find<QPushButton>(*w, QStringLiteral("cmdPrevious"));
    auto* next = find<QPushButton>(*w, QStringLiteral("cmdNext"));
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    // Two clicks take record 1 to record 3, the last one, where Next turns off and Previous turns
    // on.
    next->click();
    next->click();
    EXPECT_EQ(position(*w), QStringLiteral("   Record  3 of  3"));
    EXPECT_EQ(text(*w, QStringLiteral("txtDESCRIPTION")), QStringLiteral("Lake Side"));
    EXPECT_TRUE(previous->isEnabled());
    EXPECT_FALSE(next->isEnabled());

    // Choosing a code in the list shows that property.
    auto* codes = find<QComboBox>(*w, QStringLiteral("cboPropertyId"));
    codes->setCurrentIndex(1);
    // QComboBox emits activated only on user interaction, not from setCurrentIndex, so the test
    // emits it to stand for the user's choice.
    Q_EMIT codes->activated(1);
    EXPECT_EQ(position(*w), QStringLiteral("   Record  2 of  3"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblTenantName"))->text(), QStringLiteral("Bob Baker"));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PropertyEditFrmTest, CaptionsFollowTheCompanyWords) {
    LandlordRecord company = tc.landlord();
    company.PropertyWord = QStringLiteral("Unit");
    company.TenantWord = QStringLiteral("Renter");
    tc.setLandlord(company);
    auto w = open();
    EXPECT_EQ(find<QTabWidget>(*w, QStringLiteral("SSTab1"))->tabText(0), QStringLiteral("Unit Details"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblCode_1"))->text(), QStringLiteral("Unit Code"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("Label1_2"))->text(), QStringLiteral("Unit Name"));
    // Label1_3 keeps "Other", showing that not every caption takes the company words.
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("Label1_3"))->text(), QStringLiteral("Other"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("Label1_6"))->text(), QStringLiteral("Renter Code"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("Label1_7"))->text(), QStringLiteral("Unit Description"));
}

TEST_F(PropertyEditFrmTest, LaterScreensAreDisabledAndHelpAndExitWork) {
    auto w = open();
    // The FAQ and web page actions start disabled; every action in the next list must be enabled.
    for (const char* name : {"mnuFAQ", "mnuWebPage"}) {
        auto* action = w->findChild<QAction*>(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        EXPECT_FALSE(action->isEnabled()) << name;
    }
    for (const char* name :
         {"BtnTenants",   "BtnReceipts",      "BtnExpenses",       "BtnLedger",         "mnuLedger",
          "BtnReminders", "BtnBilling",       "BtnReports",        "mnuBackup",         "mnuRestore",
          "mnuEXIT",      "mnuAdd",           "mnuDeleteProperty", "mnuSortProperties", "mnuTenant",
          "mnuReminder",  "mnuGlobalMessage", "mnuChangeMessage",  "mnuConfigure",      "mnuHelpMenu",
          "mnuAbout",     "mnuExport",        "mnuImport",         "mnuGetStarted",     "mnuSetupWizard"})
        EXPECT_TRUE(w->findChild<QAction*>(QString::fromLatin1(name))->isEnabled()) << name;

    w->findChild<QAction*>(QStringLiteral("mnuAbout"))->trigger();
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains(QStringLiteral("Quorvia " QUORVIA_VERSION)));

    // A Yes to the backup question opens BackUpfrm2 as a modal; once it closes, programEnding must
    // have fired exactly once.
    QSignalSpy ending(w.get(), &PropertyEditFrm::programEnding);
    dialogs.plan(Answer::Yes);
    EXPECT_TRUE(
        test::withModal<BackUpfrm2>([&] { click(*w, QStringLiteral("ExitCmd")); }, [](BackUpfrm2&) {}));
    EXPECT_EQ(dialogs.texts().last(), QStringLiteral("Do you wish to Backup before exiting?"));
    EXPECT_EQ(ending.count(), 1);
}

TEST_F(PropertyEditFrmTest, ToolbarMenusAndButtonsOpenTheirScreens) {
    auto w = open();
    auto trigger = [&](const char* name) {
        // Each closure captures w by reference and the literal name by value, so it triggers the
        // action only when withModal runs it.
        return [&w, name] { w->findChild<QAction*>(QString::fromLatin1(name))->trigger(); };
    };
    auto none = [](auto&) {};
    EXPECT_TRUE(test::withModal<TenantFrm>(trigger("BtnTenants"), none));
    // Opening tenants from the first property leaves gSelectedRecord at 1.
    EXPECT_EQ(tc.globals().gSelectedRecord, 1);
    EXPECT_TRUE(test::withModal<TenantFrm>(trigger("mnuTenant"), none));
    EXPECT_TRUE(test::withModal<ReminderViewFrm>(trigger("BtnReminders"), none));
    EXPECT_TRUE(test::withModal<ReminderViewFrm>(trigger("mnuReminder"), none));
    EXPECT_TRUE(test::withModal<SetBillingDefaults>(trigger("mnuBillHeadings"), none));
    // MoreCmd is pressed from tab 1 after moving to B2, so the pairs window must open on "Hill
    // Top".
    click(*w, QStringLiteral("cmdNext"));
    showTab(*w, 1);
    EXPECT_TRUE(test::withModal<PropertyDefinedFrm>(
        [&] { click(*w, QStringLiteral("MoreCmd")); },
        [](PropertyDefinedFrm& f) {
            EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("PropertyLbl"))
                            ->text()
                            .contains(QStringLiteral("Hill Top")));
        }));
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

TEST_F(PropertyEditFrmTest, MovingOnAfterAnEditAsksAndNoDropsTheChange) {
    auto w = open();
    box(*w, QStringLiteral("txtADDRESS2"))->setText(QStringLiteral("Unit 4"));
    dialogs.plan(Answer::No);
    click(*w, QStringLiteral("cmdNext"));
    // Moving away from an edited record asks "Save Changes ?" once; No still moves on, to record
    // 2.
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Save Changes ?")});
    EXPECT_EQ(position(*w), QStringLiteral("   Record  2 of  3"));
    EXPECT_TRUE(tc.properties()[0].Address2.trimmed().isEmpty());

    click(*w, QStringLiteral("cmdPrevious"));
    // Returning reloads A1 from the file, so the dropped edit is gone from the box as well.
    EXPECT_TRUE(text(*w, QStringLiteral("txtADDRESS2")).isEmpty());

    // Yes keeps it.
    box(*w, QStringLiteral("txtADDRESS2"))->setText(QStringLiteral("Unit 5"));
    dialogs.plan(Answer::Yes);
    click(*w, QStringLiteral("cmdNext"));
    EXPECT_EQ(tc.properties()[0].Address2.trimmed(), QStringLiteral("Unit 5"));
    EXPECT_EQ(position(*w), QStringLiteral("   Record  2 of  3"));
}

TEST_F(PropertyEditFrmTest, AddAndSaveWithTheRefusalsOnTheWay) {
    auto w = open();
    // Yes to AddQuestion clears the code and name, ready for a new record.
    dialogs.plan(Answer::Yes);
    click(*w, QStringLiteral("AddPropertyCmd"));
    EXPECT_EQ(dialogs.texts(), QStringList{propertytext::AddQuestion});
    EXPECT_TRUE(find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->currentText().isEmpty());
    EXPECT_TRUE(text(*w, QStringLiteral("txtDESCRIPTION")).isEmpty());

    struct Case {
        const char* code;
        const char* name;
        QStringList messages;
    };
    // Every refused save first reports the empty tenant code and then only the first code or name
    // fault. An empty code and name gives NoCode, not NoName, and " A1 " matches the existing A1,
    // so codes are trimmed before the duplicate check.
    const Case refused[] = {
        {"", "", {propertytext::NoTenantCode, propertytext::NoCode}},
        {"D4", "", {propertytext::NoTenantCode, propertytext::NoName}},
        {" A1 ", "Copy", {propertytext::NoTenantCode, propertytext::CodeInUse}},
    };
    for (const Case& c : refused) {
        // Only the messages added by this save are sliced off and compared.
        const qsizetype before = dialogs.texts().size();
        find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->setEditText(QString::fromLatin1(c.code));
        box(*w, QStringLiteral("txtDESCRIPTION"))->setText(QString::fromLatin1(c.name));
        click(*w, QStringLiteral("cmdSAVE1"));
        EXPECT_EQ(dialogs.texts().mid(before), c.messages) << c.code;
        // No refusal writes a record; the file keeps its three properties.
        EXPECT_EQ(tc.properties().size(), 3u) << c.code;
    }

    find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->setEditText(QStringLiteral("D4"));
    box(*w, QStringLiteral("txtTenCode_Tab1"))->setText(QStringLiteral("T2"));
    box(*w, QStringLiteral("txtDESCRIPTION"))->setText(QStringLiteral("Dune Rise"));
    const qsizetype before = dialogs.texts().size();
    click(*w, QStringLiteral("cmdSAVE1"));
    // With a tenant code, a new code and a name, the save raises no message and appends D4 as
    // record 4, which the position text, the combo and the tenant label then show.
    EXPECT_EQ(dialogs.texts().size(), before);
    ASSERT_EQ(tc.properties().size(), 4u);
    EXPECT_EQ(tc.properties()[3].PropertyCode.trimmed(), QStringLiteral("D4"));
    EXPECT_EQ(position(*w), QStringLiteral("   Record  4 of  4"));
    EXPECT_EQ(find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->count(), 4);
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblTenantName"))->text(), QStringLiteral("Bob Baker"));
}

TEST_F(PropertyEditFrmTest, ACodeLongerThanTenIsCut) {
    auto w = open();
    auto* code = find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->lineEdit();
    code->clear();
    // keyClicks types all eleven characters; the eleventh is refused with one MaximumLength
    // message, and the text keeps the first ten.
    QTest::keyClicks(code, QStringLiteral("ABCDEFGHIJK"));
    EXPECT_EQ(dialogs.texts(), QStringList{propertytext::MaximumLength});
    EXPECT_EQ(code->text(), QStringLiteral("ABCDEFGHIJ"));
}

TEST_F(PropertyEditFrmTest, DeleteWithYesShowsTheFirstProperty) {
    auto w = open();
    // Record 2 (B2) is deleted after Yes. The file keeps A1 and C3, the window goes back to record
    // 1, and B2 leaves the combo.
    click(*w, QStringLiteral("cmdNext"));
    dialogs.plan(Answer::Yes);
    click(*w, QStringLiteral("DelPropertyCmd"));
    EXPECT_EQ(dialogs.texts(), QStringList{propertytext::DeleteQuestion});
    ASSERT_EQ(tc.properties().size(), 2u);
    EXPECT_EQ(tc.properties()[1].PropertyCode.trimmed(), QStringLiteral("C3"));
    EXPECT_EQ(position(*w), QStringLiteral("   Record  1 of  2"));
    auto* codes = find<QComboBox>(*w, QStringLiteral("cboPropertyId"));
    EXPECT_EQ(codes->findText(QStringLiteral("B2")), -1);
    EXPECT_EQ(codes->currentText(), QStringLiteral("A1"));

    // No keeps it.
    click(*w, QStringLiteral("DelPropertyCmd"));
    EXPECT_EQ(tc.properties().size(), 2u);
}

TEST_F(PropertyEditFrmTest, ChargesTabTotalsFollowTheBoxes) {
    auto w = open();
    click(*w, QStringLiteral("cmdNext")); // B2 has no charges
    showTab(*w, 2);
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("Label1_12"))->text(), QStringLiteral("Hill Top"));
    box(*w, QStringLiteral("txtCHARGES1"))->setText(QStringLiteral("100"));
    // Entering a charge fills an empty rate with 0.
    EXPECT_EQ(text(*w, QStringLiteral("txtPERCENT1")), QStringLiteral("0"));
    box(*w, QStringLiteral("txtPERCENT1"))->setText(QStringLiteral("10"));
    // Worked example: 100 at 10 percent gives tax 10.00, a line total of 110.00, a gross of 100.00
    // and a net of 110.00.
    EXPECT_EQ(text(*w, QStringLiteral("txtTOTAL1")), QStringLiteral("110.00"));
    EXPECT_EQ(text(*w, QStringLiteral("txtTAX_TOTAL")), QStringLiteral("10.00"));
    EXPECT_EQ(text(*w, QStringLiteral("txtGROSS_TOTAL")), QStringLiteral("100.00"));
    EXPECT_EQ(text(*w, QStringLiteral("txtNET_TOTAL")), QStringLiteral("110.00"));

    // "&Cancel" drops the edit, "&Save" keeps it.
    click(*w, QStringLiteral("Command5"));
    EXPECT_EQ(text(*w, QStringLiteral("txtCHARGES1")), QStringLiteral("0"));
    EXPECT_TRUE(text(*w, QStringLiteral("txtTOTAL1")).isEmpty());
    box(*w, QStringLiteral("txtCHARGES1"))->setText(QStringLiteral("100"));
    box(*w, QStringLiteral("txtPERCENT1"))->setText(QStringLiteral("10"));
    click(*w, QStringLiteral("cmdSave3"));
    // Box txtCHARGES1 is stored at index 1 of ChargeAmount and TaxPercent, so box numbers and
    // array indexes match.
    EXPECT_EQ(tc.properties()[1].ChargeAmount[1], 100.0f);
    EXPECT_EQ(tc.properties()[1].TaxPercent[1], 10.0f);
    EXPECT_EQ(text(*w, QStringLiteral("txtTOTAL1")), QStringLiteral("110.00"));
}

TEST_F(PropertyEditFrmTest, SwitchingTabsSavesTheTabLeft) {
    auto w = open();
    box(*w, QStringLiteral("txtDESCRIPTION"))->setText(QStringLiteral("Harbour Lights"));
    showTab(*w, 1);
    // Only switching the tab saved the new name; no save button was clicked.
    EXPECT_EQ(tc.properties()[0].PropertyName.trimmed(), QStringLiteral("Harbour Lights"));
    EXPECT_EQ(find<QLabel>(*w, QStringLiteral("LblTenantName2"))->text(), QStringLiteral("Ann Able"));

    box(*w, QStringLiteral("txtDueDate"))->setText(QStringLiteral("1st of month"));
    showTab(*w, 2);
    EXPECT_EQ(tc.properties()[0].PaymentDueText.trimmed(), QStringLiteral("1st of month"));
    // 495.00 fits 450 plus 10 percent, the two numbers A1 was seeded with.
    EXPECT_EQ(text(*w, QStringLiteral("txtTOTAL1")), QStringLiteral("495.00"));

    box(*w, QStringLiteral("txtCHARGES1"))->setText(QStringLiteral("500"));
    showTab(*w, 0);
    EXPECT_EQ(tc.properties()[0].ChargeAmount[1], 500.0f);
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // The Companies tab turns the File and Edit menus off, and back on when left.
    showTab(*w, 3);
    EXPECT_FALSE(w->findChild<QMenu*>(QStringLiteral("mnuFile"))->menuAction()->isEnabled());
    EXPECT_FALSE(w->findChild<QMenu*>(QStringLiteral("mnuEdit"))->menuAction()->isEnabled());
    showTab(*w, 0);
    EXPECT_TRUE(w->findChild<QMenu*>(QStringLiteral("mnuFile"))->menuAction()->isEnabled());
}

TEST_F(PropertyEditFrmTest, LateFeeControlsFollowTheTickBox) {
    auto w = open();
    showTab(*w, 1);
    auto* controls = find<QWidget>(*w, QStringLiteral("LateFeeControls"));
    auto* tick = find<QCheckBox>(*w, QStringLiteral("ChkLateFee"));
    EXPECT_FALSE(tick->isChecked());
    // The late-fee controls start hidden when the tick box is off.
    EXPECT_TRUE(controls->isHidden());

    tick->setChecked(true);
    EXPECT_FALSE(controls->isHidden());
    find<QRadioButton>(*w, QStringLiteral("OptionGroupCharge1"))->setChecked(true);
    // The charge rules are mutually exclusive: rule 1 enables LateFeeAmountTxt only, and rule 2
    // enables LateFeeAmount2Txt and LateFeeDateCb instead.
    EXPECT_TRUE(box(*w, QStringLiteral("LateFeeAmountTxt"))->isEnabled());
    EXPECT_FALSE(box(*w, QStringLiteral("LateFeeAmount2Txt"))->isEnabled());
    box(*w, QStringLiteral("LateFeeAmountTxt"))->setText(QStringLiteral("5"));
    box(*w, QStringLiteral("LateFeePeriodTxt"))->setText(QStringLiteral("7"));
    click(*w, QStringLiteral("CmdSave2"));
    const PropertyRecord saved = tc.properties()[0];
    // The tick is stored twice, as the text "yes" and as -1 in LateFeeEnabled; after the save the
    // amount is shown back as 5.00.
    EXPECT_EQ(saved.LateFeeFlag.trimmed(), QStringLiteral("yes"));
    EXPECT_EQ(saved.LateFeeEnabled, -1);
    EXPECT_EQ(saved.LateFeeAmount.trimmed(), QStringLiteral("5"));
    EXPECT_EQ(saved.LateFeeDays.trimmed(), QStringLiteral("7"));
    EXPECT_FALSE(controls->isHidden());
    EXPECT_EQ(text(*w, QStringLiteral("LateFeeAmountTxt")), QStringLiteral("5.00"));

    find<QRadioButton>(*w, QStringLiteral("OptionGroupCharge2"))->setChecked(true);
    EXPECT_FALSE(box(*w, QStringLiteral("LateFeeAmountTxt"))->isEnabled());
    EXPECT_TRUE(box(*w, QStringLiteral("LateFeeAmount2Txt"))->isEnabled());
    EXPECT_TRUE(find<QComboBox>(*w, QStringLiteral("LateFeeDateCb"))->isEnabled());

    tick->setChecked(false);
    // Unticking hides the controls and clears the amount.
    EXPECT_TRUE(controls->isHidden());
    EXPECT_TRUE(text(*w, QStringLiteral("LateFeeAmountTxt")).isEmpty());
}

TEST_F(PropertyEditFrmTest, AnEmptyCompanyOpensAddingItsFirstProperty) {
    tc.setProperties({});
    auto w = open();
    // With no records the position reads "1 of 0" and Next is off; a save with a code, a tenant
    // and a name creates the first record without asking the Add question.
    EXPECT_EQ(position(*w), QStringLiteral("   Record  1 of  0"));
    EXPECT_EQ(find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->count(), 0);
    EXPECT_TRUE(text(*w, QStringLiteral("txtDESCRIPTION")).isEmpty());
    EXPECT_FALSE(find<QPushButton>(*w, QStringLiteral("cmdNext"))->isEnabled());

    find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->setEditText(QStringLiteral("N1"));
    box(*w, QStringLiteral("txtTenCode_Tab1"))->setText(QStringLiteral("T1"));
    box(*w, QStringLiteral("txtDESCRIPTION"))->setText(QStringLiteral("New One"));
    click(*w, QStringLiteral("cmdSAVE1"));
    ASSERT_EQ(tc.properties().size(), 1u);
    EXPECT_EQ(position(*w), QStringLiteral("   Record  1 of  1"));
}

TEST_F(PropertyEditFrmTest, AnUnknownTenantCodeOffersTheTenantScreen) {
    auto w = open();
    auto* tenantCode = box(*w, QStringLiteral("txtTenCode_Tab1"));
    tenantCode->clear();
    // keyClicks marks the box as edited. editingFinished is emitted by hand because the unshown
    // window never gets the focus change that would emit it.
    QTest::keyClicks(tenantCode, QStringLiteral("T9"));
    dialogs.plan(Answer::Yes);
    Q_EMIT tenantCode->editingFinished();
    EXPECT_EQ(dialogs.texts(), QStringList{propertytext::EnterTenantNow});
    // Yes opens TenantFrm as a visible child window with the unknown code already filled in.
    auto* tenants = w->findChild<TenantFrm*>();
    ASSERT_NE(tenants, nullptr);
    EXPECT_TRUE(tenants->isVisible());
    EXPECT_EQ(find<QComboBox>(*tenants, QStringLiteral("cboTenantCode"))->currentText(),
              QStringLiteral("T9"));

    // Leaving the box again without typing does not ask again; a known code never asks.
    Q_EMIT tenantCode->editingFinished();
    tenantCode->clear();
    QTest::keyClicks(tenantCode, QStringLiteral("T2"));
    Q_EMIT tenantCode->editingFinished();
    // Only the first question was asked: leaving the box again unedited and entering the known T2
    // both stay silent.
    EXPECT_EQ(dialogs.texts().size(), 1);
}

TEST_F(PropertyEditFrmTest, ReminderListShowsWhatFallsDue) {
    ReminderRecord due = ReminderRecord::newRecord();
    due.ReminderDate = dateToSerial(QDate(2026, 12, 15));
    due.ReminderMessage = QStringLiteral("Pay council rates");
    due.DaysAhead = 5;
    due.ReminderProperty = QStringLiteral("A1");
    ReminderRecord later = due;
    later.ReminderDate = dateToSerial(QDate(2027, 2, 1));
    // The reminders are written later-first, so the December one is record 2; that is why the
    // double-click below must select row 1.
    ASSERT_TRUE(RecordStore<ReminderRecord>(tc.file(QStringLiteral("reminder.dat")))
                    .replaceAll({later, due}, tc.file(QStringLiteral("reminder.work")))
                    .ok());
    auto w = open();
    auto* list = find<QListWidget>(*w, QStringLiteral("ReminderLst"));
    // Only the December reminder is listed; the February one is not.
    ASSERT_EQ(list->count(), 1);
    EXPECT_TRUE(list->item(0)->text().startsWith(QStringLiteral("A1  -  3 Days (Tue) to Pay council rates")));
    EXPECT_FALSE(list->isHidden());

    // A double-click opens the reminder list on that reminder (record 2).
    int selected = -1;
    EXPECT_TRUE(test::withModal<ReminderViewFrm>(
        [&] { Q_EMIT list->itemDoubleClicked(list->item(0)); },
        [&](ReminderViewFrm& view) {
            selected = view.findChild<QListWidget*>(QStringLiteral("List1"))->currentRow();
        }));
    EXPECT_EQ(selected, 1);
}

TEST_F(PropertyEditFrmTest, ThePictureIsShownChosenAndRemoved) {
    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::blue);
    ASSERT_TRUE(QDir().mkpath(tc.folder().file(QStringLiteral("pics"))));
    ASSERT_TRUE(image.save(tc.folder().file(QStringLiteral("pics/house.bmp"))));
    // notes.jpg holds text, not image data, so it cannot be loaded as a picture.
    tc.folder().write(QStringLiteral("pics/notes.jpg"), "not a picture");
    std::vector<PropertyRecord> all = tc.properties();
    all[0].PicturePath = QStringLiteral("pics/notes.jpg");
    tc.setProperties(all);

    auto w = open();
    auto* image1 = find<QLabel>(*w, QStringLiteral("Image1"));
    // A bad picture path leaves the label empty and writes the name of the picture check to
    // QV.log.
    EXPECT_TRUE(image1->pixmap().isNull());
    const QString log = QString::fromLatin1(tc.folder().read(QStringLiteral("QV.log")));
    EXPECT_TRUE(log.contains(QStringLiteral("PropertyEditFrm_CheckCorrectPicture")));

    // No picture shown: the button opens the chooser.
    click(*w, QStringLiteral("CmdInsertPicture"));
    auto* chooser = w->findChild<InsertPictureFrame*>(QStringLiteral("FrmInsertPicture"));
    ASSERT_NE(chooser, nullptr);
    EXPECT_FALSE(chooser->isHidden());
    chooser->showFolder(tc.folder().file(QStringLiteral("pics")));
    auto* files = find<QListWidget>(*chooser, QStringLiteral("FilFiles"));
    ASSERT_EQ(files->count(), 2);
    chooser->chooseFile(QStringLiteral("house.bmp"));
    click(*chooser, QStringLiteral("CmdOk2"));
    EXPECT_TRUE(chooser->isHidden());
    // Choosing a file stores its full path, not the relative one that was seeded.
    EXPECT_EQ(tc.properties()[0].PicturePath.trimmed(), tc.folder().file(QStringLiteral("pics/house.bmp")));
    EXPECT_FALSE(image1->pixmap().isNull());

    // A picture shown: the button removes it.
    click(*w, QStringLiteral("CmdInsertPicture"));
    // The same button removes a shown picture and clears the stored path.
    EXPECT_TRUE(image1->pixmap().isNull());
    EXPECT_TRUE(tc.properties()[0].PicturePath.trimmed().isEmpty());
}

TEST_F(PropertyEditFrmTest, SortFrameSortsByTheChosenKey) {
    auto w = open();
    w->findChild<QAction*>(QStringLiteral("mnuSortProperties"))->trigger();
    auto* frame = find<QGroupBox>(*w, QStringLiteral("frmSortSelect"));
    EXPECT_FALSE(frame->isHidden());
    // While the sort frame is open, Save and Next are disabled.
    EXPECT_FALSE(find<QPushButton>(*w, QStringLiteral("cmdSAVE1"))->isEnabled());
    EXPECT_FALSE(find<QPushButton>(*w, QStringLiteral("cmdNext"))->isEnabled());

    find<QRadioButton>(*w, QStringLiteral("Option2_2"))->setChecked(true);
    click(*w, QStringLiteral("cmdOk"));
    EXPECT_TRUE(frame->isHidden());
    QStringList codes;
    for (const PropertyRecord& p : tc.properties())
        codes << p.PropertyCode.trimmed();
    // A1, C3, B2 is in neither code order nor name order; it puts the two T1 properties ahead of
    // T2's.
    EXPECT_EQ(codes, (QStringList{"A1", "C3", "B2"}));
    // Sorting leaves Property.tmp in the company folder, and the window returns to record 1 with
    // the combo in the new order.
    EXPECT_TRUE(QFileInfo::exists(tc.file(QStringLiteral("Property.tmp"))));
    EXPECT_EQ(position(*w), QStringLiteral("   Record  1 of  3"));
    EXPECT_TRUE(find<QPushButton>(*w, QStringLiteral("cmdSAVE1"))->isEnabled());
    EXPECT_TRUE(find<QPushButton>(*w, QStringLiteral("cmdNext"))->isEnabled());
    EXPECT_EQ(find<QComboBox>(*w, QStringLiteral("cboPropertyId"))->itemText(1), QStringLiteral("C3"));
}

TEST_F(PropertyEditFrmTest, GettingStartedCanBeHiddenForGood) {
    auto w = open();
    auto* frame = find<QGroupBox>(*w, QStringLiteral("ShowGettingStartedFrm"));
    EXPECT_FALSE(frame->isHidden());
    find<QCheckBox>(*frame, QStringLiteral("Check1"))->setChecked(true);
    click(*frame, QStringLiteral("OkCmd"));
    EXPECT_TRUE(frame->isHidden());
    // Ticking and OK set ShowGettingStarted to 0 in the landlord record, so a window opened
    // afterwards starts with the frame hidden.
    EXPECT_EQ(tc.landlord().ShowGettingStarted, 0);

    auto again = open();
    EXPECT_TRUE(find<QGroupBox>(*again, QStringLiteral("ShowGettingStartedFrm"))->isHidden());
}

TEST_F(PropertyEditFrmTest, AStartUpFailureIsShownAndTheWindowDoesNotStart) {
    // Deleting the company folder makes start-up fail; the failure is reported as one message
    // naming the form, and started() returns false.
    ASSERT_TRUE(QDir(tc.company().folder()).removeRecursively());
    PropertyEditFrm w(tc.programFolder(), tc.globals(), dialogs);
    EXPECT_FALSE(w.started());
    EXPECT_EQ(dialogs.texts(), QStringList{QStringLiteral("Error in 'PropertyEditFrm/Form'")});
}

} // namespace
} // namespace qv::ui
