/*
 * Opens each screen of the main window and tells the window what to do afterwards. Most screens
 * are modal dialogs built on the stack, run with exec and destroyed when the method returns.
 * Reports, the property message and the new-tenant window are shown without blocking and delete
 * themselves when closed. Screens gated by the toolbar ask the PropertyNavigator first and return
 * early when refused. After a screen that may have written, the class emits filesChanged or
 * tenantsChanged, or returns a Then value so the window can reopen or end the program.
 */
#include "ui/MainWindowScreens.h"

#include "ui/BackUpfrm2.h"
#include "ui/BankStatementFrm.h"
#include "ui/BillsPostfrm.h"
#include "ui/BillsSelectHowToFrm.h"
#include "ui/ConfigureFrm.h"
#include "ui/ExpensesFrm.h"
#include "ui/ExportFrm.h"
#include "ui/GlobalEditFrm.h"
#include "ui/ImportFrm.h"
#include "ui/PropertyDefinedFrm.h"
#include "ui/PropertyHistoryFrm.h"
#include "ui/ReceiptsFrm.h"
#include "ui/RentalDetailsTab.h"
#include "ui/ReportIncomefrm.h"
#include "ui/Restorefrm.h"
#include "ui/ScreenHelp.h"
#include "ui/SetBillingDefaults.h"
#include "ui/TenantFrm.h"
#include "ui/ViewStatusfrm.h"
#include "ui/frmChangeMessage.h"

#include "transfer/Backup.h"

#include "store/Folders.h"

#include <QCoreApplication>
#include <QDir>

namespace qv::ui {

MainWindowScreens::MainWindowScreens(Globals& g, Dialogs& dialogs, PropertyNavigator& navigator,
                                     RentalDetailsTab& rental, QWidget* window)
    : QObject(window), g_(g), dialogs_(dialogs), navigator_(navigator), rental_(rental), window_(window) {}

// ---------------------------------------------------------------------------
// Backup, restore and the exit's backup

MainWindowScreens::Then MainWindowScreens::backup() {
    BackUpfrm2 screen(g_, dialogs_, window_);
    screen.exec();
    // Each outcome maps to one Then value; a window closed without a backup leaves the main window
    // as it is.
    switch (screen.outcome()) {
    case BackUpfrm2::Outcome::EndProgram:
        return Then::EndProgram;
    case BackUpfrm2::Outcome::BackedUp:
        // The company record now names the backup folder.
        return Then::Reopen;
    case BackUpfrm2::Outcome::Closed:
        break;
    }
    return Then::Stay;
}

MainWindowScreens::Then MainWindowScreens::restore() {
    // When the restore check refuses, nothing opens and the window stays as it is.
    if (!Restore(g_, dialogs_).mayRestore())
        return Then::Stay;
    Restorefrm screen(g_, dialogs_, window_);
    screen.exec();
    // Every data file may have come back.
    return Then::Reopen;
}

void MainWindowScreens::exitBackup(const LandlordRecord& landlord) {
    // The backup window opens only when the exit question is answered yes.
    if (!ExitBackupFlow(dialogs_).offer(landlord))
        return;
    BackUpfrm2 screen(g_, dialogs_, window_);
    screen.exec();
}

void MainWindowScreens::exportInfo() {
    ExportFrm screen(g_, dialogs_, window_);
    screen.exec();
}

MainWindowScreens::Then MainWindowScreens::importData() {
    ImportFrm screen(g_, dialogs_, window_);
    screen.exec();
    // Only an import that took place makes the window read the files again.
    return screen.imported() ? Then::Reopen : Then::Stay;
}

// ---------------------------------------------------------------------------
// Receipts and billing

void MainWindowScreens::bankStatement() {
    if (!navigator_.toolbar(ToolbarButton::Receipts))
        return;
    BankStatementFrm screen(g_, dialogs_, window_);
    screen.exec();
    // Only a statement that entered something signals a change.
    if (screen.entered())
        Q_EMIT filesChanged();
}

void MainWindowScreens::receipts() {
    if (!navigator_.toolbar(ToolbarButton::Receipts))
        return;
    {
        // The block destroys the receipts screen before the Rental Details tab is read and saved
        // below.
        ReceiptsFrm screen(g_, dialogs_, window_);
        screen.exec();
    }
    // The Rental Details tab is saved only while it holds the current property.
    const std::optional<RentalDetailsForm> shown = rental_.filledForm();
    // Without a filled form a null pointer is passed; a form handed back is shown on the tab
    // again.
    const RentalOutcome saved = navigator_.afterReceipts(shown ? &*shown : nullptr);
    if (saved.form)
        rental_.showForm(saved.form);
    Q_EMIT filesChanged();
}

void MainWindowScreens::reports() {
    if (!navigator_.toolbar(ToolbarButton::Reports))
        return;
    // Only direct children of the window are searched, and only a visible one counts, so a hidden
    // report window does not stop a new one from opening.
    for (auto* open : window_->findChildren<ReportIncomefrm*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    auto* screen = new ReportIncomefrm(g_, dialogs_, window_);
    // The window deletes itself when closed, so no pointer to it is kept here.
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The report's Ledger choice opens the modal status report over the main window.
    connect(screen, &ReportIncomefrm::ledgerChosen, this, &MainWindowScreens::statusReport);
    screen->show();
}

void MainWindowScreens::statusReport() {
    {
        ViewStatusfrm screen(g_, dialogs_, window_);
        screen.exec();
    }
    // A late fee or a bad debt may have been entered.
    Q_EMIT filesChanged();
}

void MainWindowScreens::expenses() {
    if (!navigator_.toolbar(ToolbarButton::Expenses))
        return;
    {
        ExpensesFrm screen(g_, dialogs_, window_);
        screen.exec();
    }
    Q_EMIT filesChanged();
}

void MainWindowScreens::ledger() {
    if (!navigator_.toolbar(ToolbarButton::Ledger))
        return;
    {
        PropertyHistoryFrm screen(g_, dialogs_, window_);
        // The screen runs only when it loaded, but the change signal goes out either way.
        if (screen.loaded())
            screen.exec();
    }
    Q_EMIT filesChanged();
}

bool MainWindowScreens::raiseOpenBilling() {
    for (auto* open : window_->findChildren<BillsPostfrm*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return true;
        }
    return false;
}

void MainWindowScreens::startBilling() {
    if (!navigator_.toolbar(ToolbarButton::Billing))
        return;
    // When a billing screen opens, billingClosed waits for its finished signal. Otherwise
    // billingClosed runs at once and the main window comes back to the front.
    if (BillsPostfrm* screen = BillsSelectHowToFrm::start(g_, dialogs_, window_)) {
        connect(screen, &QDialog::finished, this, &MainWindowScreens::billingClosed);
        return;
    }
    billingClosed();
    window_->raise();
    window_->activateWindow();
}

// For example, a shown record of 0 makes property 1 current, and a shown record of 12 makes
// property 12 current.
void MainWindowScreens::billingClosed() {
    // The billing screens move gCurrentProperty and leave it 0; the main window
    // still shows its own property, which becomes current again.
    g_.gCurrentProperty = qMax<qint64>(1, navigator_.state().shown.record);
    // Billed one-time charges are cleared from the properties.
    Q_EMIT filesChanged();
}

void MainWindowScreens::globalMessage() {
    {
        GlobalEditFrm editor(g_, dialogs_, window_);
        editor.exec();
    }
    Q_EMIT filesChanged();
}

void MainWindowScreens::propertyMessage() {
    auto* screen = new frmChangeMessage(g_, dialogs_, window_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &frmChangeMessage::messageSaved, this, &MainWindowScreens::propertyMessageSaved);
    screen->show();
}

void MainWindowScreens::changeMessage() {
    const std::optional<RentalDetailsForm> shown = rental_.filledForm();
    RentalOutcome saved;
    // When the navigator declines, no message window opens.
    if (!navigator_.changeMessage(shown ? &*shown : nullptr, &saved))
        return;
    if (saved.form)
        rental_.showForm(saved.form);
    // The message window opens only after the tab shows the saved form.
    propertyMessage();
}

void MainWindowScreens::propertyMessageSaved(qint64 record, const QString& message, bool currentProperty) {
    // A message saved for another property leaves the tab untouched.
    if (currentProperty)
        rental_.messageSaved(record, message);
}

// ---------------------------------------------------------------------------
// Tenants, settings and help

void MainWindowScreens::tenants(bool bringWindowToFront) {
    // The result of the toolbar call is not used here; the tenants window opens either way.
    navigator_.toolbar(ToolbarButton::Tenants);
    {
        TenantFrm screen(g_, dialogs_, window_);
        // The setup signals are wired only during the setup wizard's tenant step; a cancel sets
        // gSetupContinue to false.
        if (g_.gSetupTenantStep) {
            connect(&screen, &TenantFrm::setupTenantDone, this, &MainWindowScreens::setupTenantDone);
            connect(&screen, &TenantFrm::setupCancelled, this, [this] { g_.gSetupContinue = false; });
            screen.showSetupSteps();
        }
        screen.exec();
    }
    // This is emitted after the screen is destroyed, so the window reads the tenants as that
    // screen left them.
    Q_EMIT tenantsChanged();
    if (bringWindowToFront) {
        window_->raise();
        window_->activateWindow();
    }
}

void MainWindowScreens::newTenant(const QString& code) {
    // When the tenant details offer is declined for this code, no window opens.
    if (!navigator_.details().offerTenantDetails(code, false))
        return;
    auto* screen = new TenantFrm(g_, dialogs_, window_);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    // The screen's tenantsChanged is passed on as this object's own signal.
    connect(screen, &TenantFrm::tenantsChanged, this, &MainWindowScreens::tenantsChanged);
    // startAdding gets the typed code before the window is shown.
    screen->startAdding(code);
    screen->show();
}

void MainWindowScreens::billHeadings() {
    {
        SetBillingDefaults headings(g_, dialogs_, window_);
        headings.exec();
    }
    Q_EMIT filesChanged();
}

MainWindowScreens::Then MainWindowScreens::configure() {
    ConfigureFrm screen(g_, dialogs_, window_);
    screen.exec();
    // When the program is to end, filesChanged is not emitted.
    if (screen.endProgram())
        return Then::EndProgram;
    Q_EMIT filesChanged();
    return Then::Stay;
}

void MainWindowScreens::propertyFields() {
    {
        // The fields screen is given the navigator's current state.
        PropertyDefinedFrm fields(g_, dialogs_, navigator_.state(), window_);
        fields.exec();
    }
    Q_EMIT filesChanged();
}

void MainWindowScreens::about() {
    // The version text comes from the QUORVIA_VERSION macro, turned into a string literal.
    dialogs_.inform(QStringLiteral("Quorvia %1\nRental property bookkeeping for landlords.")
                        .arg(QStringLiteral(QUORVIA_VERSION)),
                    QStringLiteral("About Quorvia"));
}

void MainWindowScreens::help() {
    openHelpPage(QStringLiteral("help/index.html"));
}

void MainWindowScreens::gettingStarted() {
    openHelpPage(QStringLiteral("help/getting-started.html"));
}

void MainWindowScreens::openHelpPage(const QString& relative) {
    // The ui:: qualification is required: an unqualified name would find this member, which would
    // then call itself without end.
    ui::openHelpPage(dialogs_, relative);
}

} // namespace qv::ui
