/*
 * Connects a SetupWizard to the main window's two wizard frames. Each Next or Cancel click goes to
 * the wizard, and the step it returns is carried out here: the frames get the wizard's texts,
 * default boxes are filled, the window's save actions are called and the focus moves. The driver
 * only decides the order of these; the Window actions do the saving. The frames are looked up by
 * object name when the driver is made, so the window must already hold SWFrame and SWFrameb.
 */
#include "ui/SetupWizardDriver.h"

#include "ui/WizardFrame.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>

#include <utility>

namespace qv::ui {

SetupWizardDriver::SetupWizardDriver(Globals& g, Dialogs& dialogs, QWidget* window, Window actions)
    : QObject(window), g_(g), wizard_(g, dialogs), window_(window), actions_(std::move(actions)) {
    // Both frames must already be children of the window, because the connects below and
    // showFrames use the pointers as found.
    details_ = window_->findChild<WizardFrame*>(QStringLiteral("SWFrame"));
    charges_ = window_->findChild<WizardFrame*>(QStringLiteral("SWFrameb"));
    for (WizardFrame* frame : {details_, charges_}) {
        connect(frame, &WizardFrame::nextClicked, this, &SetupWizardDriver::next);
        connect(frame, &WizardFrame::cancelClicked, this, &SetupWizardDriver::cancel);
    }
}

void SetupWizardDriver::start(bool fromGettingStarted) {
    wizard_.start(fromGettingStarted);
    // The wizard may decline to start, in which case the Getting Started frame stays and the
    // wizard frames are left as they were.
    if (!wizard_.running())
        return;
    // The wizard's frame takes the Getting Started frame's place.
    actions_.hideGettingStarted();
    showFrames();
}

void SetupWizardDriver::resume() {
    apply(wizard_.resume());
}

void SetupWizardDriver::carryOn(const SetupWizard& before) {
    wizard_.carryOn(before);
    actions_.hideGettingStarted();
    showFrames();
    focus(WizardBox::PropertyCode, 0);
}

void SetupWizardDriver::tenantDone() {
    // Points the charges frame back to the details and empties the tab's tenant code box; a window
    // without that box skips the clearing.
    charges_->setText(wizardtext::BackToDetails);
    if (auto* code = window_->findChild<QLineEdit*>(QStringLiteral("txtTenCode_Tab1")))
        code->clear();
}

void SetupWizardDriver::next() {
    apply(wizard_.next());
}

void SetupWizardDriver::cancel() {
    wizard_.cancel();
    showFrames();
}

// Steps run in a fixed order: frames, default code, details save, rental fill and save, charges
// save, then focus, so each save sees the boxes already filled.
void SetupWizardDriver::apply(const WizardStep& step) {
    showFrames();
    if (step.reopenEmpty) {
        // This window goes; the fresh one shows the frames and the focus.
        actions_.reopenEmpty(wizard_);
        return;
    }
    if (step.fillDefaults)
        window_->findChild<QLineEdit*>(QStringLiteral("txtTenCode_Tab1"))
            ->setText(wizardtext::DefaultTenantCode);
    if (step.saveDetails)
        actions_.saveDetails();
    if (step.saveRental) {
        // The tab shows the property just saved before its box gets the default.
        actions_.fillRental();
        if (step.fillDefaults)
            window_->findChild<QLineEdit*>(QStringLiteral("txtDueDate"))
                ->setText(wizardtext::DefaultPaymentDue);
        actions_.saveRental();
    }
    if (step.saveCharges)
        actions_.saveCharges();
    focus(step.focus, step.focusLine);
}

void SetupWizardDriver::showFrames() {
    const WizardFrames& f = wizard_.frames();
    details_->setText(f.label7);
    charges_->setText(f.label7b);
    details_->setVisible(f.details);
    charges_->setVisible(f.charges);
}

void SetupWizardDriver::focus(WizardBox box, int line) {
    // The boxes by the names the tabs give them; the charge boxes carry their line.
    static const std::pair<WizardBox, const char*> names[] = {
        {WizardBox::PropertyCode, "cboPropertyId"}, {WizardBox::PropertyName, "txtDESCRIPTION"},
        {WizardBox::Address1, "txtADDRESS1"},       {WizardBox::Address2, "txtADDRESS2"},
        {WizardBox::Suburb, "txtSUBURB"},           {WizardBox::ChargeDescription, "txtPERM_CHARGES%1"},
        {WizardBox::ChargeAmount, "txtCHARGES%1"},  {WizardBox::ChargeTax, "txtPERCENT%1"},
    };
    for (const auto& [b, name] : names) {
        if (b != box)
            continue;
        QString objectName = QString::fromLatin1(name);
        if (objectName.contains(QLatin1String("%1")))
            objectName = objectName.arg(line);
        if (auto* widget = window_->findChild<QWidget*>(objectName))
            widget->setFocus();
    }
}

} // namespace qv::ui
