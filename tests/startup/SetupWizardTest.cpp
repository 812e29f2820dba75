/*
 * Drives SetupWizard through its numbered steps with scripted dialog answers, and checks what each
 * step tells the window to do, what it writes and which global flags it sets. The fixture seeds a
 * test company with one property, one tenant, one ledger entry and a set of extra data files, and
 * puts the backup folder inside the test folder. clearWith walks the wizard from its start to the
 * answer to the clearing question. SetupWizardSteps builds on that to reach the charge-entry step,
 * where the charge and tenant paths branch. TenantWizard is tested on its own, with no company and
 * no dialogs.
 */
#include "startup/SetupWizard.h"

#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include <QDir>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TestCompany;

class SetupWizardTest : public ::testing::Test {
protected:
    // Each named file gets its own content, "data of <name>", so a backup copy can be matched byte
    // for byte against its source and a deleted file can be told apart from an emptied one.
    void SetUp() override {
        tc.setProperties({TestCompany::property("unit1", "Unit One", "smith", 300)});
        tc.setTenants({TestCompany::tenant("smith", "Smith")});
        tc.setLedger({TestCompany::entry("unit1", "01/12/2026", "Rent", 300)});
        for (const char* name : {"comments.dat", "reminder.dat", "descriptions.dat", "chargesdesc.dat",
                                 "expcodes.dat", "Global.dat", "purchasers.dat", "expenses.dat",
                                 "Supplier.dat", "history.old", "RentalComments.dat", "paytocodes.dat"})
            tc.folder().write(QStringLiteral("MyBus/") + name, QByteArray("data of ") + name);
        // Backups sits inside the temporary folder, so the backup that a Yes makes can be listed
        // and read back, and the failing-backup test can point it somewhere else.
        tc.globals().gBackupFolder = tc.folder().file("Backups");
    }

    // Start and Next up to the clearing question, answered `answer`.
    WizardStep clearWith(SetupWizard& wizard, Answer answer) {
        // start(false) opens on the Start text. The first next() must not ask for an empty window;
        // only the answered clearing question does.
        wizard.start(false);
        EXPECT_EQ(wizard.frames().label7, wizardtext::Start);
        EXPECT_FALSE(wizard.next().reopenEmpty);
        EXPECT_EQ(wizard.frames().label7, wizardtext::WillClear);
        // The answer is queued before the next() that asks the clearing question, so the scripted
        // dialog has it ready when the question is shown.
        dialogs.plan(answer);
        return wizard.next();
    }

    TestCompany tc;
    ScriptedDialogs dialogs;
};

// No leaves the program folder byte-identical and ends the wizard. Exactly one Yes/No/Stop dialog
// is shown, and it names every file the clearing would touch.
TEST_F(SetupWizardTest, NoAtTheClearingQuestionChangesNothingAndEnds) {
    const auto before = snapshot(tc.programFolder());
    SetupWizard wizard(tc.globals(), dialogs);
    const WizardStep s = clearWith(wizard, Answer::No);
    EXPECT_TRUE(s.ended);
    EXPECT_FALSE(wizard.running());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::YesNoStop);
    EXPECT_EQ(dialogs.texts()[0], wizardtext::clearQuestion("MyBus"));
    // Each file is checked on its own, so a name missing from the question is reported by name.
    for (const char* named : {"Property.dat", "Tenant.dat", "History.dat", "history.old", "reminder.dat",
                              "comments.dat", "RentalComments.dat"})
        EXPECT_TRUE(dialogs.texts()[0].contains(named)) << named;
    EXPECT_EQ(snapshot(tc.programFolder()), before);
    // Once the wizard has ended, next() returns a step with no work flags set.
    EXPECT_FALSE(wizard.next().saveDetails) << "an ended wizard does nothing more";
}

// Yes first copies the company into a single new folder under Backups, then empties some files,
// deletes others and keeps the rest. The step asks for an empty window with the focus on the
// property code box.
TEST_F(SetupWizardTest, YesBacksUpThenClearsTheCompanysRecords) {
    // The file is read before the wizard runs, because the clearing empties it and the backup must
    // match the original.
    const QByteArray properties = tc.folder().read("MyBus/Property.dat");
    SetupWizard wizard(tc.globals(), dialogs);
    const WizardStep s = clearWith(wizard, Answer::Yes);
    EXPECT_TRUE(s.reopenEmpty);
    EXPECT_EQ(s.focus, WizardBox::PropertyCode);
    EXPECT_EQ(wizard.frames().label7, wizardtext::EnterCode);

    const QStringList backups =
        QDir(tc.folder().file("Backups")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    // Exactly one backup folder is expected; a second would mean the backup ran twice.
    ASSERT_EQ(backups.size(), 1);
    EXPECT_TRUE(backups[0].startsWith("BeforeSetupWizard-"));
    const QString copy = "Backups/" + backups[0] + "/MyBus/";
    EXPECT_EQ(tc.folder().read(copy + "Property.dat"), properties);
    EXPECT_EQ(tc.folder().read(copy + "reminder.dat"), "data of reminder.dat");
    EXPECT_EQ(dialogs.texts().last(), wizardtext::backedUp(tc.folder().file("Backups/" + backups[0])));

    // Property.dat and comments.dat are kept as empty files, not removed.
    EXPECT_EQ(tc.folder().read("MyBus/Property.dat"), "");
    EXPECT_EQ(tc.folder().read("MyBus/comments.dat"), "");
    // The old system's archived entries and property comments go with its ledger and properties.
    for (const char* gone :
         {"Tenant.dat", "History.dat", "history.old", "reminder.dat", "descriptions.dat", "chargesdesc.dat",
          "expcodes.dat", "Global.dat", "purchasers.dat", "RentalComments.dat"}) {
        EXPECT_FALSE(tc.folder().exists(QStringLiteral("MyBus/") + gone)) << gone;
        EXPECT_TRUE(tc.folder().exists(copy + gone)) << gone << " is in the backup";
    }
    // landlord.dat is not written in SetUp, yet it must still exist after the clearing, along with
    // the expense, supplier and pay-to files.
    for (const char* kept : {"expenses.dat", "Supplier.dat", "landlord.dat", "paytocodes.dat"})
        EXPECT_TRUE(tc.folder().exists(QStringLiteral("MyBus/") + kept)) << kept;
}

// When the backup cannot be made, the wizard ends without asking for an empty window, says why,
// and leaves the company folder as it was.
TEST_F(SetupWizardTest, ABackupThatFailsDeletesNothing) {
    // A plain file named plainfile makes it impossible to create plainfile/Backups as a folder, so
    // the backup fails.
    tc.folder().write("plainfile", "x");
    tc.globals().gBackupFolder = tc.folder().file("plainfile/Backups");
    const auto before = snapshot(tc.company().folder());
    SetupWizard wizard(tc.globals(), dialogs);
    const WizardStep s = clearWith(wizard, Answer::Yes);
    EXPECT_TRUE(s.ended);
    EXPECT_FALSE(s.reopenEmpty);
    EXPECT_TRUE(
        dialogs.texts().last().startsWith("The company could not be backed up, so nothing was deleted"));
    EXPECT_EQ(snapshot(tc.company().folder()), before);
}

// Steps 4 onwards, on the window the clearing left.
class SetupWizardSteps : public SetupWizardTest {
protected:
    // Answers Yes to the clearing, then steps through the property boxes to the suburb step. Next
    // comes the step that fills defaults, saves details and rental and shows the charges frame,
    // then the link-tenant step, and finally step eleven with the focus on the first charge's tax
    // box.
    void SetUp() override {
        SetupWizardTest::SetUp();
        (void)clearWith(wizard, Answer::Yes);
        // Four next() calls take the wizard through steps four to seven.
        for (int i = 4; i <= 7; ++i)
            (void)wizard.next();
        EXPECT_EQ(wizard.frames().label7, wizardtext::EnterSuburb);
        const WizardStep eight = wizard.next();
        EXPECT_TRUE(eight.fillDefaults && eight.saveDetails && eight.saveRental);
        EXPECT_TRUE(wizard.frames().charges);
        (void)wizard.next();
        EXPECT_EQ(wizard.frames().label7, wizardtext::LinkTenant);
        EXPECT_EQ(wizard.frames().label7b, wizardtext::FirstCharge);
        (void)wizard.next();
        const WizardStep eleven = wizard.next();
        EXPECT_EQ(eleven.focus, WizardBox::ChargeTax);
        EXPECT_EQ(eleven.focusLine, 1);
        // Assigning a fresh ScriptedDialogs keeps the object the wizard was given but drops the
        // dialogs shown so far, so each test sees only its own.
        dialogs = ScriptedDialogs();
    }

    // Built from the fixture's globals and dialogs before SetUp runs, so SetUp can drive it.
    SetupWizard wizard{tc.globals(), dialogs};
};

// Answering No to another charge saves the charges, jumps to step 22 and sets gSetupContinue and
// gSetupTenantStep. The remaining steps hide the charges frame, save the details again and end,
// clearing both flags.
TEST_F(SetupWizardSteps, NoMoreChargesJumpsToTheTenantSteps) {
    dialogs.plan(Answer::No);
    const WizardStep twelve = wizard.next();
    EXPECT_TRUE(twelve.saveCharges);
    EXPECT_EQ(dialogs.texts(), QStringList{wizardtext::AnotherCharge});
    EXPECT_EQ(wizard.step(), 22);
    EXPECT_EQ(wizard.frames().label7b, wizardtext::NoMoreFirst);
    EXPECT_TRUE(tc.globals().gSetupContinue);
    EXPECT_TRUE(tc.globals().gSetupTenantStep);

    (void)wizard.next();
    EXPECT_EQ(wizard.frames().label7b, wizardtext::ToDetailsTab);
    EXPECT_EQ(wizard.frames().label7, wizardtext::Entered);
    EXPECT_FALSE(wizard.frames().charges);
    EXPECT_TRUE(wizard.next().saveDetails);
    EXPECT_EQ(wizard.frames().label7, wizardtext::Outstanding);
    (void)wizard.next();
    EXPECT_EQ(wizard.frames().label7, wizardtext::Proceed);
    const WizardStep last = wizard.next();
    EXPECT_TRUE(last.ended && last.hideTenantFrame);
    EXPECT_FALSE(wizard.running());
    EXPECT_FALSE(tc.globals().gSetupContinue);
    EXPECT_FALSE(tc.globals().gSetupTenantStep);
}

TEST_F(SetupWizardSteps, ThreeChargesThenTheTenantSteps) {
    dialogs.plan(Answer::Yes);
    const WizardStep twelve = wizard.next();
    EXPECT_EQ(twelve.focus, WizardBox::ChargeDescription);
    EXPECT_EQ(twelve.focusLine, 2);
    EXPECT_EQ(wizard.frames().label7b, wizardtext::SecondCharge);
    (void)wizard.next();
    (void)wizard.next();
    dialogs.plan(Answer::Yes);
    EXPECT_EQ(wizard.next().focusLine, 3);
    EXPECT_EQ(wizard.frames().label7b, wizardtext::ThirdCharge);
    (void)wizard.next();
    const WizardStep seventeen = wizard.next();
    EXPECT_TRUE(seventeen.saveCharges);
    EXPECT_EQ(wizard.step(), 21);
    EXPECT_FALSE(tc.globals().gSetupContinue);
    EXPECT_TRUE(wizard.next().saveCharges);
    EXPECT_EQ(wizard.frames().label7b, wizardtext::ToTenants);
    EXPECT_TRUE(tc.globals().gSetupContinue && tc.globals().gSetupTenantStep);
}

// Cancelling after the No has set both flags stops the wizard and clears them.
TEST_F(SetupWizardSteps, CancelHidesTheFramesAndClearsTheFlags) {
    dialogs.plan(Answer::No);
    (void)wizard.next();
    wizard.cancel();
    EXPECT_FALSE(wizard.running());
    EXPECT_FALSE(tc.globals().gSetupContinue || tc.globals().gSetupTenantStep);
}

// begin() starts adding and asks for the code. Each of the next five steps asks for one box and
// sets a focus. The seventh reports tenantDone, and a further next() leaves it false.
TEST(TenantWizard, StepsOneToSeven) {
    TenantWizard w;
    const TenantWizardStep first = w.begin();
    EXPECT_TRUE(first.startAdding);
    EXPECT_EQ(first.label7c, wizardtext::TenantCode);
    const QString texts[] = {wizardtext::TenantName, wizardtext::TenantAddress1, wizardtext::TenantAddress2,
                             wizardtext::TenantSuburb, wizardtext::TenantZip};
    for (const QString& text : texts) {
        const TenantWizardStep s = w.next();
        EXPECT_EQ(s.label7c, text);
        EXPECT_NE(s.focus, TenantWizardStep::Box::None);
    }
    const TenantWizardStep seven = w.next();
    EXPECT_EQ(seven.label7c, wizardtext::TenantDone);
    EXPECT_TRUE(seven.hideNext && seven.tenantDone);
    EXPECT_FALSE(w.next().tenantDone) << "the main window is told once";
}

} // namespace
} // namespace qv
