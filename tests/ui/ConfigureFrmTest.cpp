/*
 * Tests the configuration window, which fills its four tabs from the landlord record and writes
 * them back on CmdApply. It also tests the password windows that ConfigureFrm and the property
 * edit window open. Apply checks the values first and writes nothing when one is refused. CmdExit
 * starts disabled and is enabled by a successful Apply, and endProgram() then reports whether the
 * program must stop, as it must once passwords have been set. The last test starts PropertyEditFrm
 * with passwords active, to show how the level granted for the run, kept in the globals, decides
 * what the main window offers.
 */
#include "ui/ConfigureFrm.h"
#include "ui/PassWordEnterFrm.h"
#include "ui/PassWordFrm.h"
#include "ui/PropertyEditFrm.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "company/Passwords.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeView>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

// Looks up a child of type W by object name. A missing or differently typed child is reported by
// name, and the lookup returns null.
template <class W> W* find(const QWidget& w, const QString& name) {
    W* found = w.findChild<W*>(name);
    EXPECT_NE(found, nullptr) << name.toStdString();
    return found;
}

// Each test gets a fresh fixture, with its own company and message recorder.
struct ConfigureFrmTest : ::testing::Test {
    TestCompany tc;
    ScriptedDialogs dialogs;
};

TEST_F(ConfigureFrmTest, FourTabsWithEveryControlFilledFromTheRecord) {
    // Values differing from the defaults are written first, so the checks below can tell that the
    // controls were filled from the record.
    LandlordRecord r = tc.landlord();
    r.ChargedBy = "Week";
    r.ProtectLedger = -1;
    r.TaxName = "GST";
    tc.setLandlord(r);
    ConfigureFrm w(tc.globals(), dialogs);

    EXPECT_EQ(w.windowTitle(), "Configuration");
    auto* tabs = find<QTabWidget>(w, "SSTab1");
    ASSERT_EQ(tabs->count(), 4);
    // Each lookup fails the test, naming the control, if it is missing or of another type; the
    // results themselves are not used.
    for (const char* name :
         {"txtBillDesc", "TxtMoneySymbol", "TxtBillingPeriod", "TaxDescTxt", "CompanyCbo", "txtLL_CODE",
          "LandlordName", "LandlordAddr", "LandlordOther1", "LandlordOther2", "LandlordOther3"})
        find<QLineEdit>(w, name);
    for (const char* name : {"cboPeriods", "DateFormatCbo", "DriveListBox1", "DrvDrive"})
        find<QComboBox>(w, name);
    for (const char* name : {"PostImmediateChk", "PrintReceiptChk", "PrintRemittanceChk", "DontBackupChk",
                             "DblWinEnvChk", "LogoShowChk", "cbPWord", "BillingCb", "ReceiptsCb", "LedgerCb",
                             "ExpensesCb", "ManagerCb", "PropertiesCb"})
        find<QCheckBox>(w, name);
    for (const char* name : {"AutoBackupOpt_0", "AutoBackupOpt_1", "HeadingOption_0", "HeadingOption_1",
                             "HeadingOption_2", "LogoDisplay_0", "LogoDisplay_1", "LogoDisplay_2"})
        find<QRadioButton>(w, name);
    for (const char* name :
         {"SetDefaults", "ManagerCmd", "SaveCmd2", "ExitCmd", "ChangeCb", "CmdApply", "CmdExit"})
        find<QPushButton>(w, name);
    find<QTreeView>(w, "DirListBox1");
    find<QTreeView>(w, "DirDirectory");
    find<QListWidget>(w, "FilFiles");
    find<QLabel>(w, "LogoNameLbl");

    EXPECT_EQ(find<QComboBox>(w, "cboPeriods")->currentText(), "Week");
    EXPECT_EQ(find<QLineEdit>(w, "TaxDescTxt")->text(), "GST");
    // ProtectLedger -1 shows as a ticked LedgerCb, while ProtectBilling, left as it was, shows
    // BillingCb unticked.
    EXPECT_TRUE(find<QCheckBox>(w, "LedgerCb")->isChecked());
    EXPECT_FALSE(find<QCheckBox>(w, "BillingCb")->isChecked());
    // Exit stays disabled until something has been applied.
    EXPECT_FALSE(find<QPushButton>(w, "CmdExit")->isEnabled());
    // The money symbol takes at most 5 characters, so EUR fits.
    EXPECT_EQ(find<QLineEdit>(w, "TxtMoneySymbol")->maxLength(), 5);

    find<QLineEdit>(w, "TxtMoneySymbol")->setText("EUR");
    find<QCheckBox>(w, "BillingCb")->setChecked(true);
    find<QPushButton>(w, "CmdApply")->click();
    EXPECT_TRUE(dialogs.texts().isEmpty()) << dialogs.texts().join('\n').toStdString();
    // Apply writes the new symbol and stores the ticked BillingCb as ProtectBilling -1, while
    // ChargedBy keeps the value loaded.
    EXPECT_EQ(tc.landlord().MoneySymbol, "EUR");
    EXPECT_EQ(tc.landlord().ProtectBilling, -1);
    EXPECT_EQ(tc.landlord().ChargedBy, "Week");
    EXPECT_TRUE(find<QPushButton>(w, "CmdExit")->isEnabled());
    find<QPushButton>(w, "CmdExit")->click();
    // Exit here does not end the program, as no password was changed.
    EXPECT_FALSE(w.endProgram());
}

TEST_F(ConfigureFrmTest, DisplayRulesAndRefusals) {
    ConfigureFrm w(tc.globals(), dialogs);
    auto* logoChooser = find<QWidget>(w, "LogoChooser");
    // LogoChooser stays hidden while LogoShowChk is unticked.
    EXPECT_TRUE(logoChooser->isHidden());
    find<QCheckBox>(w, "LogoShowChk")->setChecked(true);
    EXPECT_FALSE(logoChooser->isHidden());
    EXPECT_FALSE(find<QRadioButton>(w, "LogoDisplay_1")->isHidden());

    find<QCheckBox>(w, "DblWinEnvChk")->setChecked(true);
    // The double window setting hides HeadingOption_0 and moves the choice to HeadingOption_2.
    EXPECT_TRUE(find<QRadioButton>(w, "HeadingOption_0")->isHidden());
    EXPECT_TRUE(find<QRadioButton>(w, "HeadingOption_2")->isChecked());

    find<QCheckBox>(w, "DontBackupChk")->setChecked(true);
    // Turning backups off disables the automatic backup options.
    EXPECT_FALSE(find<QRadioButton>(w, "AutoBackupOpt_0")->isEnabled());

    // A logo box without a logo is refused and cleared; nothing is written.
    const QByteArray before = tc.folder().read("MyBus/landlord.dat");
    // Apply is pressed with LogoShowChk ticked but no logo chosen.
    find<QPushButton>(w, "CmdApply")->click();
    EXPECT_EQ(dialogs.texts(), QStringList{configtext::NoLogo});
    EXPECT_FALSE(find<QCheckBox>(w, "LogoShowChk")->isChecked());
    // With the logo box now cleared, a second Apply reaches the charging-period check, which
    // refuses Fortnight.
    find<QComboBox>(w, "cboPeriods")->setCurrentText("Fortnight");
    find<QPushButton>(w, "CmdApply")->click();
    EXPECT_EQ(dialogs.texts().last(), configtext::IllegalChargedBy);
    // Compared with the bytes kept before the first Apply, the file shows that neither refusal
    // wrote anything.
    EXPECT_EQ(tc.folder().read("MyBus/landlord.dat"), before);
}

TEST_F(ConfigureFrmTest, PasswordsSetFromTheScreenEndTheProgramAtExit) {
    ConfigureFrm w(tc.globals(), dialogs);
    auto* activate = find<QCheckBox>(w, "cbPWord");
    auto* change = find<QPushButton>(w, "ChangeCb");
    EXPECT_TRUE(change->isHidden());
    // Ticking cbPWord shows the ChangeCb button.
    activate->click();
    EXPECT_FALSE(change->isHidden());

    const bool shown = test::withModal<PassWordEnterFrm>(
        [&] { change->click(); },
        [&](PassWordEnterFrm& p) {
            auto* level1 = find<QLineEdit>(p, "TextLevel1");
            EXPECT_EQ(level1->echoMode(), QLineEdit::Password);
            // Each password box masks its input and is capped at kPasswordLength characters.
            EXPECT_EQ(level1->maxLength(), kPasswordLength);
            level1->setText("boss");
            find<QLineEdit>(p, "TextConfirm1")->setText("boss");
            find<QPushButton>(p, "Command1")->click();
            // Pressing Command1 with level 1 filled but level 2 empty is refused with BothBoxes.
            EXPECT_TRUE(p.isVisible()) << "one box filled: the window stays";
            find<QLineEdit>(p, "TextLevel2")->setText("clerk");
            find<QLineEdit>(p, "TextConfirm2")->setText("clrek");
            find<QPushButton>(p, "Command1")->click();
            // A confirm box that differs from its password is refused with Mismatch, naming Level
            // 2.
            EXPECT_TRUE(p.isVisible()) << "a typo in Confirm: the window stays";
            find<QLineEdit>(p, "TextConfirm2")->setText("clerk");
            find<QPushButton>(p, "Command1")->click();
            // With both levels entered and confirmed, the window closes.
            EXPECT_FALSE(p.isVisible());
        });
    ASSERT_TRUE(shown);
    EXPECT_EQ(dialogs.texts(), QStringList({passwordtext::BothBoxes, passwordtext::Mismatch.arg("Level 2")}));
    const LandlordRecord r = tc.landlord();
    // The password window writes the record itself, before any Apply: PasswordActive is -1, and
    // the level 2 password gives Restricted access.
    EXPECT_EQ(r.PasswordActive, -1);
    EXPECT_EQ(accessLevelFor(r, "clerk"), AccessLevel::Restricted);

    find<QPushButton>(w, "CmdApply")->click();
    find<QPushButton>(w, "CmdExit")->click();
    // Once passwords are set, Exit reports that the program must end, and WillExit is the last
    // message shown.
    EXPECT_TRUE(w.endProgram());
    EXPECT_EQ(dialogs.texts().last(), passwordtext::WillExit);
}

TEST_F(ConfigureFrmTest, LevelTwoStartHidesTheEditMenuAndAWrongPasswordEndsTheStart) {
    tc.setProperties({TestCompany::property("A1", "Harbour View")});
    LandlordRecord r = tc.landlord();
    // The passwords are placed in clear text, the form the check further down expects the start to
    // replace.
    r.PasswordActive = -1;
    r.PasswordLevel1 = "boss";
    r.PasswordLevel2 = "clerk";
    tc.setLandlord(r);

    // Each call builds a new PropertyEditFrm, which asks for the password in a modal PassWordFrm
    // during construction. The answer decides started() and the access level.
    auto startWith = [&](const QString& password) {
        // Each start is a run of its own, let in nowhere yet.
        tc.globals().gLevel1Granted = false;
        tc.globals().gLevel2Granted = false;
        std::unique_ptr<PropertyEditFrm> window;
        const bool asked = test::withModal<PassWordFrm>(
            [&] { window = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs); },
            [&](PassWordFrm& p) {
                EXPECT_EQ(p.windowTitle(), "Request Password");
                EXPECT_EQ(find<QLineEdit>(p, "PassWordTxt")->echoMode(), QLineEdit::Password);
                find<QLineEdit>(p, "PassWordTxt")->setText(password);
                find<QPushButton>(p, "Command1")->click();
            });
        EXPECT_TRUE(asked);
        return window;
    };

    // The landlord file is kept as bytes so the refused start can be shown to leave it untouched.
    const QByteArray before = tc.folder().read("MyBus/landlord.dat");
    auto refused = startWith("nope");
    EXPECT_FALSE(refused->started());
    EXPECT_EQ(dialogs.texts().last(), passwordtext::Illegal);
    // A wrong password neither starts the window nor rewrites the record.
    EXPECT_EQ(tc.folder().read("MyBus/landlord.dat"), before);

    auto clerk = startWith("clerk");
    ASSERT_TRUE(clerk->started());
    // Level 2 access hides the whole Edit menu.
    EXPECT_FALSE(find<QMenu>(*clerk, "mnuEdit")->menuAction()->isVisible());
    // The window is destroyed before the next start.
    clerk.reset();

    auto boss = startWith("boss");
    ASSERT_TRUE(boss->started());
    // Level 1 access keeps the Edit menu.
    EXPECT_TRUE(find<QMenu>(*boss, "mnuEdit")->menuAction()->isVisible());
    EXPECT_TRUE(tc.landlord().PasswordLevel1.isEmpty()) << "clear-text passwords were hashed";

    // The window opened again in the same run (after File > Import or File >
    // Restore) keeps the access given at the start: no second prompt.
    boss.reset();
    std::unique_ptr<PropertyEditFrm> again;
    // The granted flags are left set from the boss start; done(0) closes any prompt that does
    // appear.
    const bool askedAgain = test::withModal<PassWordFrm>(
        [&] { again = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs); },
        [](PassWordFrm& p) { p.done(0); });
    EXPECT_FALSE(askedAgain);
    ASSERT_TRUE(again->started());
    EXPECT_TRUE(find<QMenu>(*again, "mnuEdit")->menuAction()->isVisible());
}

} // namespace
} // namespace qv::ui
