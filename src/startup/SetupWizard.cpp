/*
 * Drives the setup wizard as a numbered step machine whose steps tell the window what to show,
 * focus and save. start checks level-1 access and shows the first frame at step 1. Each next
 * advances step_, and perform picks that step's action: clearCompany backs up and clears the
 * company at step 3, askAnotherCharge branches at the charge questions, and chargesDone raises the
 * flags that hand over to the tenant screen. The wizard runs while either frame is shown, so
 * cancel and stop end it by hiding both. TenantWizard walks the tenant screen's steps 1 to 7.
 */
#include "startup/SetupWizard.h"

#include "transfer/Backup.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/CompanyChange.h"
#include "store/DataFiles.h"
#include "store/FileNames.h"
#include "store/FileOps.h"

#include <QDir>

#include <utility>

namespace qv {

namespace {

// Label under which the clearing step's failures go into the activity log.
const QString kClearLabel = QStringLiteral("PropertyEditFrm_mnuSetupWizard_Click");
// Step at which the wizard stops; next does nothing once step_ reaches it.
constexpr int kLastStep = 26;

} // namespace

namespace wizardtext {
// %1 is the company name, used twice, and %2 lists the files that go, joined by commas.
QString clearQuestion(const QString& companyName) {
    return QStringLiteral(
               "Setting up a new system deletes every property, tenant, ledger entry, reminder and "
               "comment of %1 (%2). Expenses, suppliers and the company details stay.\n\nA backup of "
               "%1 is made first. Delete them now?")
        .arg(companyName, setupClearedFiles().join(QStringLiteral(", ")));
}
QString backupFailed(const QString& detail) {
    return QStringLiteral("The company could not be backed up, so nothing was deleted:\n%1").arg(detail);
}
QString backedUp(const QString& folder) {
    return QStringLiteral("The company was backed up to %1 before clearing.").arg(folder);
}
} // namespace wizardtext

// Lists every data file not marked Kept, so the question names exactly the files the clearing loop
// removes or empties.
QStringList setupClearedFiles() {
    QStringList names;
    for (const DataFile& file : companyDataFiles())
        if (file.onNewSystem != DataFile::OnNewSystem::Kept)
            names << file.name;
    return names;
}

void SetupWizard::start(bool fromGettingStarted) {
    // The wizard begins by clearing the company's files: the administrator's.
    if (deniedAccess(g_, readLandlord(g_.company()), Guard::Level1, dialogs_))
        return;
    // Reached only when access was granted: the flag is recorded, and step 1 shows the details
    // frame with the charges frame hidden.
    g_.gSetupFromGettingStarted = fromGettingStarted;
    step_ = 1;
    frames_ = {true, false, wizardtext::Start, {}};
}

WizardStep SetupWizard::resume() {
    // Resumes at step 22 with both frames shown and raises the tenant flags again, so the
    // following next goes to step 23.
    step_ = 22;
    frames_ = {true, true, wizardtext::LinkTenant, {}};
    return chargesDone(wizardtext::ToTenants);
}

void SetupWizard::carryOn(const SetupWizard& before) {
    step_ = before.step_;
    frames_ = before.frames_;
}

WizardStep SetupWizard::next() {
    // Nothing happens while both frames are hidden or once step 26 is reached; otherwise the step
    // counts up before it is performed.
    if (!running() || step_ >= kLastStep)
        return {};
    ++step_;
    return perform();
}

void SetupWizard::cancel() {
    frames_.details = false;
    frames_.charges = false;
    g_.gSetupContinue = false;
    g_.gSetupTenantStep = false;
    g_.gSetupFromGettingStarted = false;
}

WizardStep SetupWizard::stop() {
    cancel();
    WizardStep step;
    step.ended = true;
    step.hideTenantFrame = true;
    return step;
}

WizardStep SetupWizard::perform() {
    WizardStep s;
    auto focus = [&s](WizardBox box, int line = 0) {
        s.focus = box;
        s.focusLine = line;
    };
    switch (step_) {
    case 2:
        frames_.label7 = wizardtext::WillClear;
        break;
    case 3:
        return clearCompany();
    case 4:
    case 5:
    case 6:
    case 7: {
        // The property's boxes one after another.
        static const std::pair<const QString*, WizardBox> boxes[] = {
            {&wizardtext::EnterName, WizardBox::PropertyName},
            {&wizardtext::EnterAddress1, WizardBox::Address1},
            {&wizardtext::EnterAddress2, WizardBox::Address2},
            {&wizardtext::EnterSuburb, WizardBox::Suburb},
        };
        // Step 4 maps to row 0, so step 5 asks for Address1 and step 7 for the suburb.
        frames_.label7 = *boxes[step_ - 4].first;
        focus(boxes[step_ - 4].second);
        break;
    }
    case 8:
        s.fillDefaults = s.saveDetails = s.saveRental = true;
        frames_.label7 = wizardtext::EnterCharges;
        frames_.charges = true;
        focus(WizardBox::ChargeDescription, 1);
        break;
    case 9:
        frames_.label7 = wizardtext::LinkTenant;
        frames_.label7b = wizardtext::FirstCharge;
        focus(WizardBox::ChargeDescription, 1);
        break;
    case 10:
        frames_.label7b = wizardtext::FirstAmount;
        focus(WizardBox::ChargeAmount, 1);
        break;
    case 11:
        frames_.label7b = wizardtext::FirstTax;
        focus(WizardBox::ChargeTax, 1);
        break;
    case 12:
        return askAnotherCharge(2, wizardtext::NoMoreFirst, wizardtext::SecondCharge);
    case 13:
    case 16:
        frames_.label7b = wizardtext::NextAmount;
        focus(WizardBox::ChargeAmount, step_ == 13 ? 2 : 3);
        break;
    case 14:
        frames_.label7b = wizardtext::NextTax;
        focus(WizardBox::ChargeTax, 2);
        break;
    case 15:
        return askAnotherCharge(3, wizardtext::NoMoreSecond, wizardtext::ThirdCharge);
    case 17:
        frames_.label7b = wizardtext::NextTax;
        focus(WizardBox::ChargeTax, 3);
        // Jumping to 21 means the next call lands on 22, where the charges are finished; steps 18
        // to 20 are skipped.
        step_ = 21;
        s.saveCharges = true;
        break;
    case 22:
        return chargesDone(wizardtext::ToTenants);
    case 23:
        frames_.label7b = wizardtext::ToDetailsTab;
        frames_.label7 = wizardtext::Entered;
        frames_.charges = false;
        break;
    case 24:
        s.saveDetails = true;
        frames_.label7 = wizardtext::Outstanding;
        frames_.charges = false;
        break;
    case 25:
        frames_.label7 = wizardtext::Proceed;
        break;
    case kLastStep:
        return stop();
    default: // 18 to 21 do nothing
        break;
    }
    return s;
}

WizardStep SetupWizard::askAnotherCharge(int nextLine, const QString& noText, const QString& yesText) {
    // No and Stop both count as no: step_ becomes 22, so the next call goes to step 23.
    if (dialogs_.ask(Buttons::YesNoStop, wizardtext::AnotherCharge) != Answer::Yes) {
        step_ = 22;
        return chargesDone(noText);
    }
    WizardStep s;
    s.saveCharges = true;
    s.focus = WizardBox::ChargeDescription;
    s.focusLine = nextLine;
    frames_.label7b = yesText;
    return s;
}

WizardStep SetupWizard::chargesDone(const QString& text) {
    // Both flags stay raised after the wizard's own frames move on; cancel is what lowers them.
    g_.gSetupContinue = true;
    g_.gSetupTenantStep = true;
    frames_.label7b = text;
    WizardStep s;
    s.saveCharges = true;
    return s;
}

WizardStep SetupWizard::clearCompany() {
    const Company company = g_.company();
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    if (dialogs_.ask(Buttons::YesNoStop, wizardtext::clearQuestion(companyFolderName(g_.gPath)),
                     wizardtext::Title) != Answer::Yes)
        return stop();
    // Backed up and cleared as one change: nobody writes between the copy and the clearing.
    const auto change = CompanyChange::begin(company);
    // When the change cannot be taken, the error is logged and shown, and nothing is copied or
    // deleted.
    if (!change) {
        log.error(kClearLabel, change.error());
        dialogs_.ask(Buttons::OkCancelStop, change.error().text(), wizardtext::Title);
        return stop();
    }
    // A new user may never have made a backup: the folder is made as the backup screen makes it.
    const QString folder = startingBackupFolder(g_, kClearLabel);
    QDir().mkpath(folder);
    // The copy is taken while change is still in scope; if it fails, the loop below never runs, so
    // nothing is deleted.
    const auto copy = keepSafetyCopy(company, folder, g_.clock->now(), QStringLiteral("BeforeSetupWizard-"));
    if (!copy) {
        log.error(kClearLabel, copy.error());
        dialogs_.ask(Buttons::OkCancelStop, wizardtext::backupFailed(copy.error().text()), wizardtext::Title);
        return stop();
    }
    // Each file goes on its own: one that cannot be removed is logged and the rest still go.
    auto note = [&](const Status& s) {
        if (!s)
            log.error(kClearLabel, s.error());
    };
    // Kept files are skipped; Removed files are deleted, and Emptied ones are replaced with empty
    // contents through their work file.
    for (const DataFile& file : companyDataFiles()) {
        if (file.onNewSystem == DataFile::OnNewSystem::Removed)
            note(removeFileIfPresent(company.file(file.name)));
        else if (file.onNewSystem == DataFile::OnNewSystem::Emptied)
            note(replaceFileAtomically(company.file(file.name), company.file(file.work), {}));
    }
    g_.gTenantCount = 0;
    g_.gPropertyCount = 0;
    dialogs_.inform(wizardtext::backedUp(*copy), wizardtext::Title);

    // step_ stays 3 here, so the fresh window's first next goes to step 4, the property name.
    frames_ = {true, false, wizardtext::EnterCode, {}};
    WizardStep s;
    s.reopenEmpty = true;
    s.focus = WizardBox::PropertyCode;
    return s;
}

TenantWizardStep TenantWizard::begin() {
    step_ = 1;
    TenantWizardStep s;
    s.label7c = wizardtext::TenantCode;
    s.startAdding = true;
    return s;
}

TenantWizardStep TenantWizard::next() {
    using Box = TenantWizardStep::Box;
    struct Row {
        const QString* text;
        Box focus;
    };
    static const Row rows[] = {
        {&wizardtext::TenantName, Box::Name},         {&wizardtext::TenantAddress1, Box::Address1},
        {&wizardtext::TenantAddress2, Box::Address2}, {&wizardtext::TenantSuburb, Box::Suburb},
        {&wizardtext::TenantZip, Box::Zip},
    };
    TenantWizardStep s;
    // Past step 7, each call repeats the closing text with Next hidden, but tenantDone is reported
    // only once, on the call that reaches step 7.
    if (step_ >= 7)
        return {wizardtext::TenantDone, false, true, false, Box::None};
    ++step_;
    if (step_ == 7)
        return {wizardtext::TenantDone, false, true, true, Box::None};
    // Expects begin to have set step 1: step 2 reads row 0 (the name) and step 6 reads row 4 (the
    // zip).
    s.label7c = *rows[step_ - 2].text;
    s.focus = rows[step_ - 2].focus;
    return s;
}

} // namespace qv
