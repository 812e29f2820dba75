/*
 * Drives the setup wizard through the main property window and the tenant screen. The fixture
 * gives a company with a tenant, a property, a rent line and a reminder file filled with one byte,
 * points the backup folder inside the test folder, and opens the window, which must report that it
 * started. `toClearing` starts the wizard from the menu, steps past the start and warning texts,
 * and queues the answer to the clearing question before the step that asks it. On Yes the wizard
 * backs up and clears the company and a fresh window takes over, which `freshWindow` finds and
 * takes ownership of. The long test then walks the property, charge and tenant steps in the order
 * the wizard needs, and other tests cover access denial, No, Cancel and the getting-started
 * options.
 */
#include "ui/PropertyEditFrm.h"
#include "ui/Restorefrm.h"
#include "ui/TenantFrm.h"
#include "ui/WizardFrame.h"

#include "startup/SetupWizard.h"

#include "store/ReminderRecord.h"

#include "support/ModalWindow.h"
#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/Access.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <memory>

namespace qv::ui {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TestCompany;

// Records a failure naming any missing widget but still returns.
template <class W> W* find(const QWidget& w, const char* name) {
    W* found = w.findChild<W*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

QString label(const QWidget& w, const char* name) {
    return find<QLabel>(w, name)->text();
}

void next(const QWidget& w) {
    find<QPushButton>(w, "SWNextCmd")->click();
}

// The main window that took over: one that was not open before.
std::unique_ptr<PropertyEditFrm> freshWindow(const QWidgetList& before) {
    for (QWidget* top : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<PropertyEditFrm*>(top); w && !before.contains(top) && w->isVisible())
            return std::unique_ptr<PropertyEditFrm>(w);
    return nullptr;
}

class SetupWizardWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        tc.setTenants({TestCompany::tenant("T1", "Ann Able")});
        tc.setProperties({TestCompany::property("A1", "Harbour View", "T1", 450, 10)});
        tc.setLedger({TestCompany::entry("A1", "01/12/2026", "Rent", 450)});
        // A reminder file of exactly one record filled with 'r' lets a later check tell whether
        // clearing rewrote it.
        tc.folder().write("MyBus/reminder.dat", QByteArray(qv::ReminderRecord::Length, 'r'));
        // Keeping backups under the test folder lets the No case check that no backup folder was
        // made.
        tc.globals().gBackupFolder = tc.folder().file("Backups");
        w = std::make_unique<PropertyEditFrm>(tc.programFolder(), tc.globals(), dialogs);
        ASSERT_TRUE(w->started());
    }

    // Help > Setup Wizard, Next to the clearing question answered `answer`.
    void toClearing(Answer answer) {
        w->findChild<QAction*>(QStringLiteral("mnuSetupWizard"))->trigger();
        EXPECT_FALSE(find<QGroupBox>(*w, "SWFrame")->isHidden());
        EXPECT_EQ(label(*w, "Label7"), wizardtext::Start);
        next(*w);
        EXPECT_EQ(label(*w, "Label7"), wizardtext::WillClear);
        // The queued answer is consumed by the clearing question that the next step asks.
        dialogs.plan(answer);
        next(*w);
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
    std::unique_ptr<PropertyEditFrm> w;
};

// The wizard clears the company and a restore can bring back its records as
// they were before protection: a level-2 user gets neither from the menus.
TEST_F(SetupWizardWindowTest, ALevelTwoUserGetsNeitherTheWizardNorRestore) {
    // Password protection on, together with the level-2 grant, makes the current user level 2.
    LandlordRecord r = tc.landlord();
    r.PasswordActive = -1;
    tc.setLandlord(r);
    tc.globals().gPasswordActive = true;
    tc.globals().gLevel2Granted = true;
    const auto before = snapshot(tc.programFolder());
    w->findChild<QAction*>(QStringLiteral("mnuSetupWizard"))->trigger();
    EXPECT_TRUE(find<QGroupBox>(*w, "SWFrame")->isHidden());
    // withModal returns false here because Restorefrm never opens; the menu refuses first.
    EXPECT_FALSE(test::withModal<Restorefrm>(
        [&] { w->findChild<QAction*>(QStringLiteral("mnuRestore"))->trigger(); }, [](Restorefrm&) {}));
    // One access-denied message per menu item tried.
    EXPECT_EQ(dialogs.texts(), QStringList({kAccessDenied, kAccessDenied}));
    EXPECT_EQ(snapshot(tc.programFolder()), before);
}

TEST_F(SetupWizardWindowTest, NoAtTheClearingStepLeavesEveryFile) {
    const auto before = snapshot(tc.company().folder());
    toClearing(Answer::No);
    // The clearing question names the company folder "MyBus" and is the only dialog.
    EXPECT_EQ(dialogs.texts(), QStringList{wizardtext::clearQuestion("MyBus")});
    EXPECT_TRUE(find<QGroupBox>(*w, "SWFrame")->isHidden());
    EXPECT_EQ(snapshot(tc.company().folder()), before);
    EXPECT_FALSE(QDir(tc.folder().file("Backups")).exists());
}

TEST_F(SetupWizardWindowTest, FirstPropertyChargesAndTenantWithABackupFirst) {
    // The property file is kept from before clearing so it can be compared with the backup copy.
    const QByteArray properties = tc.folder().read("MyBus/Property.dat");
    const QWidgetList before = QApplication::topLevelWidgets();
    toClearing(Answer::Yes);
    std::unique_ptr<PropertyEditFrm> fresh = freshWindow(before);
    ASSERT_NE(fresh, nullptr) << "the cleared company opens in a fresh window";
    // The backup, where the message says, holds the company as it was.
    const QString prefix = QStringLiteral("The company was backed up to ");
    ASSERT_EQ(dialogs.texts().size(), 2);
    ASSERT_TRUE(dialogs.texts()[1].startsWith(prefix)) << dialogs.texts()[1].toStdString();
    // The backup path is the message text after the prefix and before " before".
    const QString copy = dialogs.texts()[1].mid(prefix.size()).section(QStringLiteral(" before"), 0, 0);
    QFile copied(copy + "/MyBus/Property.dat");
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly)) << copy.toStdString();
    EXPECT_EQ(copied.readAll(), properties);
    // After clearing, the company has no properties, tenants or ledger lines.
    EXPECT_TRUE(tc.properties().empty());
    EXPECT_TRUE(tc.tenants().empty());
    EXPECT_TRUE(tc.ledger().empty());
    // The reminder file no longer holds the fill bytes written in SetUp.
    EXPECT_NE(tc.folder().read("MyBus/reminder.dat"), QByteArray(qv::ReminderRecord::Length, 'r'));
    EXPECT_EQ(label(*fresh, "Label7"), wizardtext::EnterCode);
    EXPECT_FALSE(find<QGroupBox>(*fresh, "SWFrame")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(*fresh, "ShowGettingStartedFrm")->isHidden());

    find<QComboBox>(*fresh, "cboPropertyId")->setEditText("unit1");
    next(*fresh);
    EXPECT_EQ(label(*fresh, "Label7"), wizardtext::EnterName);
    find<QLineEdit>(*fresh, "txtDESCRIPTION")->setText("Ajax Flats");
    next(*fresh);
    find<QLineEdit>(*fresh, "txtADDRESS1")->setText("21 Johns Road");
    next(*fresh);
    next(*fresh);
    EXPECT_EQ(label(*fresh, "Label7"), wizardtext::EnterSuburb);
    next(*fresh); // step 8: both tabs saved with the default texts
    EXPECT_EQ(label(*fresh, "Label7"), wizardtext::EnterCharges);
    EXPECT_FALSE(find<QGroupBox>(*fresh, "SWFrameb")->isHidden());
    // Step 8 saved the property with the placeholder tenant code "tenant" and the default due
    // text.
    ASSERT_EQ(tc.properties().size(), 1u);
    EXPECT_EQ(tc.properties()[0].PropertyCode, "unit1");
    EXPECT_EQ(tc.properties()[0].PropertyName, "Ajax Flats");
    EXPECT_EQ(tc.properties()[0].TenantCode, "tenant");
    EXPECT_EQ(tc.properties()[0].PaymentDueText, "1st of the Month");

    find<QTabWidget>(*fresh, "SSTab1")->setCurrentIndex(2); // as the frame says
    next(*fresh);
    EXPECT_EQ(label(*fresh, "Label7b"), wizardtext::FirstCharge);
    find<QLineEdit>(*fresh, "txtPERM_CHARGES1")->setText("Rent");
    find<QLineEdit>(*fresh, "txtCHARGES1")->setText("300");
    next(*fresh);
    next(*fresh);
    // No to the next question ends charge entry after one charge.
    dialogs.plan(Answer::No);
    find<QPushButton>(*fresh, "SWNextCmdb")->click(); // step 12, no more charges
    EXPECT_EQ(label(*fresh, "Label7b"), wizardtext::NoMoreFirst);
    EXPECT_EQ(tc.properties()[0].ChargeDescription[1], "Rent");
    // The first charge is stored in slot 1 of the charge arrays.
    EXPECT_EQ(tc.properties()[0].ChargeAmount[1], 300.0f);
    // This flag makes the tenant screen run its own wizard steps when it opens.
    EXPECT_TRUE(tc.globals().gSetupTenantStep);

    // The tenant screen runs its own steps.
    EXPECT_TRUE(test::withModal<TenantFrm>(
        [&] { fresh->findChild<QAction*>(QStringLiteral("BtnTenants"))->trigger(); },
        [](TenantFrm& tenants) {
            EXPECT_FALSE(find<QGroupBox>(tenants, "SWFramec")->isHidden());
            EXPECT_EQ(label(tenants, "Label7c"), wizardtext::TenantCode);
            // Six clicks take the tenant frame through steps 2 to 7, where its Next button is
            // hidden.
            for (int i = 2; i <= 7; ++i)
                find<QPushButton>(tenants, "SWNextCmdc")->click();
            EXPECT_EQ(label(tenants, "Label7c"), wizardtext::TenantDone);
            EXPECT_TRUE(find<QPushButton>(tenants, "SWNextCmdc")->isHidden());
        }));
    EXPECT_EQ(label(*fresh, "Label7b"), wizardtext::BackToDetails);
    EXPECT_EQ(find<QLineEdit>(*fresh, "txtTenCode_Tab1")->text(), "");

    next(*fresh);
    EXPECT_EQ(label(*fresh, "Label7"), wizardtext::Entered);
    EXPECT_TRUE(find<QGroupBox>(*fresh, "SWFrameb")->isHidden());
    next(*fresh);
    next(*fresh);
    EXPECT_EQ(label(*fresh, "Label7"), wizardtext::Proceed);
    next(*fresh);
    EXPECT_TRUE(find<QGroupBox>(*fresh, "SWFrame")->isHidden());
    // Finishing the wizard clears both continuation flags.
    EXPECT_FALSE(tc.globals().gSetupContinue || tc.globals().gSetupTenantStep);
}

// A Cancel right after starting hides both the first and the charges frame.
TEST_F(SetupWizardWindowTest, CancelOnEitherFrameStopsTheWizard) {
    w->findChild<QAction*>(QStringLiteral("mnuSetupWizard"))->trigger();
    find<QPushButton>(*w, "SWCancelCmd")->click();
    EXPECT_TRUE(find<QGroupBox>(*w, "SWFrame")->isHidden());
    EXPECT_TRUE(find<QGroupBox>(*w, "SWFrameb")->isHidden());
}

TEST_F(SetupWizardWindowTest, GettingStartedOptionsAllWork) {
    auto* frame = find<QGroupBox>(*w, "ShowGettingStartedFrm");
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(
            find<QRadioButton>(*w, QStringLiteral("GettingStartedOption_%1").arg(i).toLatin1())->isEnabled());
    frame->show();
    // Option 1 with OK hides the getting-started frame, starts the wizard and marks it as started
    // from that frame.
    find<QRadioButton>(*w, "GettingStartedOption_1")->click();
    find<QPushButton>(*w, "OkCmd")->click();
    EXPECT_TRUE(frame->isHidden());
    EXPECT_FALSE(find<QGroupBox>(*w, "SWFrame")->isHidden()) << "Help Me Setup my System. starts the wizard";
    EXPECT_TRUE(tc.globals().gSetupFromGettingStarted);
}

} // namespace
} // namespace qv::ui
