/*
 * Runs the program's main window, one property at a time on four tabs. The constructor runs the
 * start-up, builds the tabs, menus, toolbar, status bar, sort frame, other screens and setup
 * wizard, then wires the actions and opens the first property. Each user action in a tab becomes a
 * PropertyNavigator call, and the outcome comes back through applyDetails or confirm. Moving to
 * another company, or reopening after a screen changes the files, launches a fresh window and
 * closes this one; replacing_ keeps that close from ending the program. Any other close runs
 * runExit once, and its programEnding signal quits the application.
 */
#include "ui/PropertyEditFrm.h"

#include "ui/ChargesTab.h"
#include "ui/CompaniesTab.h"
#include "ui/ConfigMessagefrm.h"
#include "ui/FormBuilder.h"
#include "ui/MainWindowMenus.h"
#include "ui/MainWindowScreens.h"
#include "ui/PassWordFrm.h"
#include "ui/PropertyDetailsTab.h"
#include "ui/PropertySortFrame.h"
#include "ui/ReminderViewFrm.h"
#include "ui/RentalDetailsTab.h"
#include "ui/ScreenHelp.h"
#include "ui/SetupWizardDriver.h"
#include "ui/WizardFrame.h"

#include "company/Passwords.h"
#include "properties/PropertyFiles.h"
#include "store/ActivityLog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QImageReader>
#include <QMenuBar>
#include <QProgressBar>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QToolBar>

#include <algorithm>
#include <memory>

namespace qv::ui {

namespace {

// Screens that come with later features: present, but not usable yet.
const char* const kLaterActions[] = {
    "mnuFAQ",
    "mnuWebPage",
};

// A protected company's password is asked in PassWordFrm, once per run: a
// window opened again on the same company keeps the access `g` was given.
StartupHooks windowHooks(const Globals& g, Dialogs& dialogs) {
    StartupHooks hooks;
    // The lambda keeps `dialogs` by reference; the hooks go straight to RunStartup in the
    // constructor's initializer list, while that reference is still live.
    hooks.askPassword = keepingAccess(g, [&dialogs](Globals& run) { return PassWordFrm::ask(run, dialogs); });
    return hooks;
}

// Long enough to be read after the click, short enough not to speak of a later property.
constexpr int kConfirmationMs = 15000;

} // namespace

// Members initialize in declaration order, so RunStartup has already run on `g` when navigator_ is
// built from the same `g`, and buildCompaniesTab can read startup_.
PropertyEditFrm::PropertyEditFrm(const QString& programFolder, Globals& g, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder), g_(g), dialogs_(dialogs),
      startup_(RunStartup(programFolder, g, dialogs, windowHooks(g, dialogs))), navigator_(g, dialogs) {
    setObjectName(QStringLiteral("PropertyEditFrm"));
    // The setup wizard runs in this window, its steps in the yellow frames.
    addScreenHelp(*this, dialogs, [this] {
        // The help section is chosen when help is asked for, not when the window is built: any
        // visible WizardFrame child means the wizard is running.
        const QList<WizardFrame*> steps = findChildren<WizardFrame*>();
        const bool wizard =
            std::any_of(steps.begin(), steps.end(), [](const QWidget* w) { return w->isVisible(); });
        return wizard ? helpsection::SetupWizard : helpsection::Properties;
    });
    setWindowTitle(propertytext::DesignCaption);
    buildMenus();
    buildToolbar();

    // The add order fixes the tab indexes used throughout: 0 details, 1 rental, 2 charges, 3
    // companies (see tabChanged, refill, closeSortFrame and reopen(3)).
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    // Built without a parent; addTab gives it one, so Qt deletes it with the tab widget.
    detailsTab_ = new PropertyDetailsTab(g_, dialogs_);
    rentalTab_ = new RentalDetailsTab;
    chargesTab_ = new ChargesTab;
    SSTab1->addTab(detailsTab_, QStringLiteral("Property Details"));
    SSTab1->addTab(rentalTab_, QStringLiteral("Rental Details"));
    SSTab1->addTab(chargesTab_, QStringLiteral("Charges"));
    SSTab1->addTab(buildCompaniesTab(), QStringLiteral("Companies    "));
    setCentralWidget(SSTab1);
    statusBar()->setObjectName(QStringLiteral("StatusBar"));
    statusBar()->setSizeGripEnabled(false); // the window has a fixed size
    // As a permanent widget the bar stays beside temporary status messages such as the save
    // confirmations, which would otherwise cover it; it stays hidden until something shows it.
    auto* progress = named(new QProgressBar(statusBar()), MainProgressBarName);
    progress->setMaximumWidth(240);
    progress->hide();
    statusBar()->addPermanentWidget(progress);
    frmSortSelect = new PropertySortFrame(this);
    // Built after the tabs because it takes the rental tab by reference.
    screens_ = new MainWindowScreens(g_, dialogs_, navigator_, *rentalTab_, this);
    // Must come before connectControls, which connects the screens' setupTenantDone signal to
    // wizard_.
    buildWizard();
    setFixedSize(960, 720);
    connectControls();

    // On a failed start-up every widget still exists but openWindow never runs, so started_ stays
    // false and launch throws the window away.
    if (!startup_.ok) {
        dialogs_.inform(startup_.failureMessage);
        return;
    }
    // A refused password returns here without a message, with started_ still false.
    if (startup_.passwordRefused)
        return;
    // A level-2 user gets no Edit menu.
    mnuEdit->menuAction()->setVisible(!(g_.gLevel2Granted && !g_.gLevel1Granted));
    started_ = openWindow();
}

PropertyEditFrm::~PropertyEditFrm() = default;

PropertyEditFrm* PropertyEditFrm::launch(const QString& programFolder, Globals& g, Dialogs& dialogs,
                                         bool offerWelcome, int tab) {
    // Held in a unique_ptr so a window that did not start is deleted when this returns nullptr.
    auto window = std::make_unique<PropertyEditFrm>(programFolder, g, dialogs);
    if (!window->started())
        return nullptr;
    PropertyEditFrm* w = window.release();
    // From here on Qt deletes the window when it closes, so no caller owns it.
    w->setAttribute(Qt::WA_DeleteOnClose);
    // Queued, so the quit waits until the current event, such as the closeEvent that emitted it,
    // has finished.
    connect(w, &PropertyEditFrm::programEnding, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    // For a tab other than 0 this changes the current index, so currentChanged fires and
    // tabChanged runs as it would on a click.
    w->SSTab1->setCurrentIndex(tab);
    // Moving by the difference of the two centres puts the window's centre on the centre of the
    // screen's free area.
    if (const QScreen* screen = w->screen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    // The result may be a fresh window (the welcome asked for a reopen) or nullptr (that reopen
    // could not start).
    if (offerWelcome && w->startup().showWelcome)
        return w->welcome();
    return w;
}

PropertyEditFrm* PropertyEditFrm::welcome() {
    // Over the window, so the welcome is not alone on the desktop.
    ConfigMessagefrm welcome(g_, dialogs_, this);
    bool reopenWanted = false;
    // The local flag can be captured by reference because exec() blocks until the dialog closes.
    // Using the dialog as context drops the connection with it.
    connect(&welcome, &ConfigMessagefrm::reopenRequested, &welcome, [&reopenWanted] { reopenWanted = true; });
    welcome.exec();
    // The company record was written: read everything again.
    return reopenWanted ? reopen(0) : this;
}

// ---------------------------------------------------------------------------
// Layout

void PropertyEditFrm::buildMenus() {
    // The menu pointers are kept so tabChanged and the sort frame can enable or disable the File
    // and Edit menus.
    const MainWindowMenus menus = buildMainWindowMenus(*this);
    mnuFile = menus.file;
    mnuEdit = menus.edit;
    mnuHelp = menus.help;
}

void PropertyEditFrm::buildToolbar() {
    Toolbar1 = buildMainWindowToolbar(*this);
}

QWidget* PropertyEditFrm::buildCompaniesTab() {
    // The company buttons read the settings file, which exists only once the start-up ran.
    if (!startup_.ok) {
        auto* tab = new QWidget;
        tab->setObjectName(QStringLiteral("CompaniesTab"));
        return tab;
    }
    companiesTab_ = new CompaniesTab(g_, dialogs_, startup_.landlord);
    // The tab changes gPath at once: the window must not go on with the company it loaded.
    connect(companiesTab_, &CompaniesTab::companySelectionChanged, this, [this] { reopen(3); });
    connect(companiesTab_, &CompaniesTab::companyChosen, this, [this] { reopen(0); });
    return companiesTab_;
}

void PropertyEditFrm::connectControls() {
    // Actions are found by the object names that buildMainWindowMenus and buildMainWindowToolbar
    // gave them.
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    for (const char* name : kLaterActions)
        action(name)->setEnabled(false);

    MainWindowScreens* screens = screens_;
    // The toolbar opens the tenants screen with true and the Tenant menu item with false.
    connect(action("BtnTenants"), &QAction::triggered, screens, [screens] { screens->tenants(true); });
    connect(action("BtnReceipts"), &QAction::triggered, screens, &MainWindowScreens::receipts);
    connect(action("mnuBankStatement"), &QAction::triggered, screens, &MainWindowScreens::bankStatement);
    connect(action("BtnReports"), &QAction::triggered, screens, &MainWindowScreens::reports);
    connect(action("BtnExpenses"), &QAction::triggered, screens, &MainWindowScreens::expenses);
    connect(action("BtnLedger"), &QAction::triggered, screens, &MainWindowScreens::ledger);
    connect(action("mnuLedger"), &QAction::triggered, screens, &MainWindowScreens::ledger);
    connect(action("BtnBilling"), &QAction::triggered, this, &PropertyEditFrm::openBilling);
    connect(action("BtnReminders"), &QAction::triggered, this, [this] {
        // The navigator has a say first; the reminder view opens only when it returns true.
        if (navigator_.toolbar(ToolbarButton::Reminders))
            openReminders();
    });
    // These screens return a Then, and follow() acts on it once they close.
    connect(action("mnuBackup"), &QAction::triggered, this, [this] { follow(screens_->backup()); });
    connect(action("mnuRestore"), &QAction::triggered, this, [this] { follow(screens_->restore()); });
    connect(action("mnuExport"), &QAction::triggered, screens, &MainWindowScreens::exportInfo);
    connect(action("mnuImport"), &QAction::triggered, this, [this] { follow(screens_->importData()); });
    connect(action("mnuEXIT"), &QAction::triggered, this, &QWidget::close);
    connect(action("mnuAdd"), &QAction::triggered, this, &PropertyEditFrm::add);
    connect(action("mnuDeleteProperty"), &QAction::triggered, this, &PropertyEditFrm::remove);
    connect(action("mnuSortProperties"), &QAction::triggered, this, &PropertyEditFrm::showSortFrame);
    connect(action("mnuTenant"), &QAction::triggered, screens, [screens] { screens->tenants(false); });
    connect(action("mnuGlobalMessage"), &QAction::triggered, screens, &MainWindowScreens::globalMessage);
    connect(action("mnuChangeMessage"), &QAction::triggered, screens, &MainWindowScreens::propertyMessage);
    connect(action("mnuReminder"), &QAction::triggered, this, &PropertyEditFrm::openReminders);
    connect(action("mnuBillHeadings"), &QAction::triggered, screens, &MainWindowScreens::billHeadings);
    connect(action("mnuConfigure"), &QAction::triggered, this, [this] { follow(screens_->configure()); });
    connect(action("mnuHelpMenu"), &QAction::triggered, screens, &MainWindowScreens::help);
    connect(action("mnuAbout"), &QAction::triggered, screens, &MainWindowScreens::about);
    connect(action("mnuGetStarted"), &QAction::triggered, screens, &MainWindowScreens::gettingStarted);
    connect(action("mnuSetupWizard"), &QAction::triggered, this, [this] { wizard_->start(false); });
    connect(screens, &MainWindowScreens::setupTenantDone, wizard_, &SetupWizardDriver::tenantDone);
    // A screen that changed tenants or files gets the window reshown through refill, which keeps
    // the user's edits.
    connect(screens, &MainWindowScreens::tenantsChanged, this, &PropertyEditFrm::refill);
    connect(screens, &MainWindowScreens::filesChanged, this, &PropertyEditFrm::refill);

    connect(SSTab1, &QTabWidget::currentChanged, this, &PropertyEditFrm::tabChanged);
    connect(frmSortSelect, &PropertySortFrame::okClicked, this, &PropertyEditFrm::sortOk);
    connect(frmSortSelect, &PropertySortFrame::cancelClicked, this, &PropertyEditFrm::closeSortFrame);
    connectPropertyTabs();
}

void PropertyEditFrm::connectPropertyTabs() {
    auto* details = detailsTab_;
    // Next and Previous pass the boxes as they read now; the navigator's outcome is shown through
    // applyDetails.
    connect(details, &PropertyDetailsTab::nextClicked, this,
            [this] { applyDetails(navigator_.next(detailsTab_->form())); });
    connect(details, &PropertyDetailsTab::previousClicked, this,
            [this] { applyDetails(navigator_.previous(detailsTab_->form())); });
    connect(details, &PropertyDetailsTab::codeChosen, this,
            [this](const QString& code) { applyDetails(navigator_.choose(code)); });
    connect(details, &PropertyDetailsTab::saveClicked, this,
            [this] { applyDetails(navigator_.details().save(detailsTab_->form())); });
    connect(details, &PropertyDetailsTab::cancelClicked, this,
            [this] { applyDetails(navigator_.details().cancel()); });
    connect(details, &PropertyDetailsTab::tenantCodeEntered, this, [this](const QString& code) {
        // While the wizard runs, a typed tenant code does not open the new-tenant screen.
        if (!wizard_->running())
            screens_->newTenant(code);
    });
    connect(details, &PropertyDetailsTab::addClicked, this, &PropertyEditFrm::add);
    connect(details, &PropertyDetailsTab::deleteClicked, this, &PropertyEditFrm::remove);
    connect(details, &PropertyDetailsTab::exitClicked, this, &QWidget::close);
    connect(details, &PropertyDetailsTab::removePictureClicked, this, &PropertyEditFrm::removePicture);
    connect(details, &PropertyDetailsTab::pictureChosen, this, [this](const PictureChoice& choice) {
        applyDetails(navigator_.details().insertPicture(choice, detailsTab_->form()));
    });
    connect(details, &PropertyDetailsTab::reminderChosen, this, [this](qint64 record) {
        // The chosen record goes into the shared reminder session, which ReminderViewFrm is
        // handed.
        reminders_.selected = record;
        openReminders();
    });
    connect(details, &PropertyDetailsTab::gettingStartedOk, this, &PropertyEditFrm::gettingStartedOk);

    connect(rentalTab_, &RentalDetailsTab::saveClicked, this, &PropertyEditFrm::saveRental);
    // Cancel on these tabs fills the form again from the navigator, which drops the user's edits.
    connect(rentalTab_, &RentalDetailsTab::cancelClicked, this, &PropertyEditFrm::fillRental);
    connect(rentalTab_, &RentalDetailsTab::moreClicked, screens_, &MainWindowScreens::propertyFields);
    connect(rentalTab_, &RentalDetailsTab::changeMessageClicked, screens_, &MainWindowScreens::changeMessage);

    connect(chargesTab_, &ChargesTab::saveClicked, this, &PropertyEditFrm::saveCharges);
    connect(chargesTab_, &ChargesTab::cancelClicked, this, &PropertyEditFrm::fillCharges);
}

// ---------------------------------------------------------------------------
// Opening

bool PropertyEditFrm::openWindow() {
    auto opened = navigator_.open();
    if (!opened) {
        dialogs_.inform(propertytext::FormLoadError);
        return false;
    }
    // Steps of the start-up that failed and were passed over (already logged).
    QStringList skipped;
    // Both error lists are joined into one message, one line per error. The window opens whatever
    // the answer is.
    for (const Error& e : startup_.initialMessageErrors + startup_.firstRunReport.errors)
        skipped << e.text();
    if (!skipped.isEmpty())
        dialogs_.ask(Buttons::OkCancelStop,
                     QStringLiteral("Some start-up steps failed and were passed over:\n") +
                         skipped.join(QLatin1Char('\n')));

    detailsTab_->setCompanyName(startup_.companyName);
    // The frame shows only when the start-up wants it and the setup was not started from Getting
    // Started.
    detailsTab_->setGettingStartedShown(startup_.showGettingStarted && !g_.gSetupFromGettingStarted);
    // The landlord's configured words name tab 0 and the tab's captions.
    const ConfiguredWords words = configuredWords(startup_.landlord);
    SSTab1->setTabText(0, words.detailsTab);
    detailsTab_->setWords(words);
    detailsTab_->showList(opened->list);
    showView(opened->view);

    const ActivityLog log(g_.gProgramPath, *g_.clock);
    // A failed clean-up is reported, but the reminder list is still rebuilt below.
    if (Status s = cleanUpReminders(g_.company(), g_.today(), reminders_, log); !s)
        showError(s.error());
    rebuildReminders();
    // A window opened while the setup is still going on picks the wizard up where it was.
    if (g_.gSetupContinue)
        wizard_->resume();
    return true;
}

void PropertyEditFrm::showError(const Error& e) {
    dialogs_.ask(Buttons::OkCancelStop, e.text());
}

// ---------------------------------------------------------------------------
// Property Details tab

void PropertyEditFrm::showView(const PropertyView& view) {
    detailsTab_->showView(view);
    // The property's caption replaces the DesignCaption set in the constructor.
    setWindowTitle(view.caption);
    showPicture(view.picturePath);
}

void PropertyEditFrm::confirm(const PropertyOutcome& outcome) {
    // The confirmation stays up for kConfirmationMs; an outcome with neither a confirmation nor an
    // error leaves the status bar as it was.
    if (!outcome.confirmation.isEmpty())
        statusBar()->showMessage(outcome.confirmation, kConfirmationMs);
    else if (outcome.error)
        // A refused or failed save never stands under an earlier save's confirmation.
        statusBar()->clearMessage();
}

// The steps run in a set order: the status line, the code list, blanking the rental boxes, then
// the property view. With no view the method stops after the blanking.
void PropertyEditFrm::applyDetails(const DetailsOutcome& outcome, bool refillShownTab) {
    confirm(outcome);
    if (outcome.list)
        detailsTab_->showList(*outcome.list);
    if (outcome.blankRentalBoxes) {
        detailsTab_->setTenantName({});
        rentalTab_->blankBoxes();
    }
    if (!outcome.view)
        return;
    showView(*outcome.view);
    // The other tabs always show the current property: one in view follows at once.
    if (refillShownTab) {
        if (SSTab1->currentIndex() == 1)
            fillRental();
        else if (SSTab1->currentIndex() == 2)
            fillCharges();
    }
}

void PropertyEditFrm::showPicture(const QString& path) {
    // Cleared first, so a missing, rejected or unreadable file never leaves the last property's
    // picture up.
    detailsTab_->showPicture({});
    if (path.trimmed().isEmpty())
        return;
    // A bare file name is looked for in the program folder.
    const QString file = QDir(g_.gProgramPath).absoluteFilePath(path.trimmed());
    if (navigator_.details().checkCorrectPicture(file))
        detailsTab_->showPicture(QImageReader(file).read());
}

void PropertyEditFrm::refreshTenantName() {
    // Looked up from the code in the box now, which may not be saved yet.
    auto name = tenantNameFor(g_.company(), detailsTab_->form().tenantCode);
    if (!name) {
        showError(name.error());
        return;
    }
    detailsTab_->setTenantName(*name);
}

void PropertyEditFrm::refill() {
    const ConfiguredWords words = configuredWords(readLandlord(g_.company()));
    SSTab1->setTabText(0, words.detailsTab);
    detailsTab_->setWords(words);
    // Edited boxes are left alone and only the tenant name is updated; otherwise the property is
    // read again and shown.
    if (navigator_.details().edited(detailsTab_->form())) {
        refreshTenantName();
    } else if (auto view = navigator_.details().show(); view) {
        showView(*view);
    } else {
        showError(view.error());
    }
    // The tab in view; the others are filled when they are chosen.
    if (SSTab1->currentIndex() == 1) {
        const std::optional<RentalDetailsForm> rental = rentalTab_->filledForm();
        // A tab with no filled form, or one the user has not changed, is filled again; edits in
        // progress are kept.
        if (!rental || !navigator_.rental().edited(*rental))
            fillRental();
    } else if (SSTab1->currentIndex() == 2) {
        const std::optional<ChargesForm> charges = chargesTab_->filledForm();
        if (!charges || !navigator_.charges().edited(*charges))
            fillCharges();
    }
    rebuildReminders();
}

void PropertyEditFrm::add() {
    const DetailsOutcome out = navigator_.details().add();
    applyDetails(out);
    // After a successful add the cursor goes to the code box for the new property.
    if (out.done)
        detailsTab_->focusCode();
}

void PropertyEditFrm::remove() {
    const DetailsOutcome out = navigator_.details().deleteCurrent();
    applyDetails(out);
    // Focus goes back to the code box only when the delete did not happen.
    if (!out.done)
        detailsTab_->focusCode();
}

void PropertyEditFrm::removePicture() {
    const DetailsOutcome out = navigator_.details().removePicture();
    // The picture is cleared before the outcome is applied.
    if (out.done)
        showPicture({});
    applyDetails(out);
}

// ---------------------------------------------------------------------------
// Rental Details and Charges tabs

void PropertyEditFrm::fillRental() {
    auto filled = navigator_.rental().fill();
    // On a failed read the error is shown and the tab keeps what it had.
    if (!filled) {
        showError(filled.error());
        return;
    }
    rentalTab_->showForm(*filled);
}

void PropertyEditFrm::saveRental() {
    const RentalOutcome out = navigator_.rental().save(rentalTab_->form());
    confirm(out);
    if (out.form)
        rentalTab_->showForm(out.form);
}

void PropertyEditFrm::fillCharges() {
    // Unlike fillRental, no error is taken from the charges fill here; its form is shown directly.
    chargesTab_->showForm(navigator_.charges().fill().form);
}

void PropertyEditFrm::saveCharges() {
    const ChargesOutcome out = navigator_.charges().save(chargesTab_->form());
    confirm(out);
    if (out.form)
        chargesTab_->showForm(out.form);
}

// ---------------------------------------------------------------------------
// Tabs, frames and other screens

void PropertyEditFrm::tabChanged(int k) {
    // All three forms go to the navigator, the rental and charges ones as null pointers when those
    // tabs have no filled form, and it decides what is saved and what the new tab shows.
    const PropertyDetailsForm details = detailsTab_->form();
    const std::optional<RentalDetailsForm> rental = rentalTab_->filledForm();
    const std::optional<ChargesForm> charges = chargesTab_->filledForm();
    const TabSwitchOutcome out =
        navigator_.switchTab(k, {&details, rental ? &*rental : nullptr, charges ? &*charges : nullptr});

    if (out.detailsSave)
        applyDetails(*out.detailsSave, false);
    if (out.rentalSave)
        confirm(*out.rentalSave);
    if (out.chargesSave)
        confirm(*out.chargesSave);
    if (k == 1)
        rentalTab_->showForm(out.rental);
    else if (k == 2)
        chargesTab_->showForm(out.charges);
    // File also needs the sort frame hidden; Edit depends only on the navigator.
    mnuFile->menuAction()->setEnabled(out.fileAndEditMenusEnabled && frmSortSelect->isHidden());
    mnuEdit->menuAction()->setEnabled(out.fileAndEditMenusEnabled);
    // These two items are only ever enabled here, never disabled.
    if (out.sortMessageAddEnabled) {
        findChild<QAction*>(QStringLiteral("mnuSortProperties"))->setEnabled(true);
        findChild<QAction*>(QStringLiteral("mnuAdd"))->setEnabled(true);
    }
    // companiesTab_ is null when the start-up failed, since the Companies tab is then just an
    // empty widget.
    if (k == 3 && companiesTab_)
        companiesTab_->refresh();
    if (out.rebuildReminders)
        rebuildReminders();
}

void PropertyEditFrm::showSortFrame() {
    frmSortSelect->open();
    mnuFile->menuAction()->setEnabled(false);
    // Locks the details tab so the property can be neither saved nor left forward while the frame
    // is open.
    detailsTab_->setSortLocked(true);
}

void PropertyEditFrm::sortOk() {
    // The progress starts with the property count before the tab check, so it starts even when the
    // frame just closes.
    frmSortSelect->startProgress(g_.gPropertyCount);
    // Only the Property Details tab sorts; from another tab the frame just closes.
    if (SSTab1->currentIndex() != 0) {
        closeSortFrame();
        return;
    }
    const DetailsOutcome out = navigator_.sort(frmSortSelect->key());
    closeSortFrame();
    applyDetails(out);
}

void PropertyEditFrm::closeSortFrame() {
    frmSortSelect->hide();
    // File comes back on every tab except Companies (3).
    mnuFile->menuAction()->setEnabled(SSTab1->currentIndex() != 3);
    detailsTab_->setSortLocked(false);
}

void PropertyEditFrm::gettingStartedOk(bool dontShowAgain) {
    // A failed write is reported, but the frame is still hidden and the chosen option still runs.
    if (Status s = navigator_.gettingStartedOk(dontShowAgain); !s)
        showError(s.error());
    detailsTab_->setGettingStartedShown(false);
    // The options are found by the names GettingStartedOption_0 to _2. Option 0 opens Getting
    // Started and option 1 starts the wizard with true. Option 2 does nothing more.
    auto chosen = [this](int i) {
        return findChild<QRadioButton*>(QStringLiteral("GettingStartedOption_%1").arg(i))->isChecked();
    };
    if (chosen(0))
        screens_->gettingStarted();
    else if (chosen(1))
        wizard_->start(true);
}

void PropertyEditFrm::buildWizard() {
    SetupWizardDriver::Window window;
    window.saveDetails = [this] { applyDetails(navigator_.details().save(detailsTab_->form())); };
    window.fillRental = [this] { fillRental(); };
    window.saveRental = [this] { saveRental(); };
    window.saveCharges = [this] { saveCharges(); };
    window.hideGettingStarted = [this] { detailsTab_->setGettingStartedShown(false); };
    // The fresh window's wizard takes over the running one's state; when the reopen fails there is
    // no window to carry it on.
    window.reopenEmpty = [this](const SetupWizard& wizard) {
        if (PropertyEditFrm* fresh = reopen(0))
            fresh->wizard_->carryOn(wizard);
    };
    wizard_ = new SetupWizardDriver(g_, dialogs_, this, std::move(window));
}

void PropertyEditFrm::rebuildReminders() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    auto lines = rebuildMainWindowList(g_.company(), g_.today(), reminders_, log);
    // On an error the list is emptied first, so the tab's "no reminders" line shows, and then the
    // error.
    detailsTab_->showReminders(lines ? *lines : std::vector<ReminderLine>{});
    if (!lines)
        showError(lines.error());
}

void PropertyEditFrm::openReminders() {
    ReminderViewFrm view(g_, dialogs_, reminders_, this);
    // Modal; the list is rebuilt afterwards because the view works on the same reminder session.
    view.exec();
    rebuildReminders();
}

void PropertyEditFrm::follow(MainWindowScreens::Then then) {
    using Then = MainWindowScreens::Then;
    switch (then) {
    case Then::EndProgram:
        // runExit runs first, with no backup; the close that follows calls runExit again from
        // closeEvent, and ending_ makes that second call return at once.
        runExit(false);
        close();
        break;
    case Then::Reopen:
        reopen(0);
        break;
    case Then::Stay:
        break;
    }
}

PropertyEditFrm* PropertyEditFrm::reopen(int tab) {
    // Set before launch, so this window's own close below skips the exit; the fresh window has its
    // own flags.
    replacing_ = true;
    PropertyEditFrm* fresh = launch(programFolder_, g_, dialogs_, false, tab);
    if (!fresh) {
        // The start-up failed on the other company and said so: the program ends.
        runExit(false);
        close();
        return nullptr;
    }
    // Keeps the fresh window where this one was, replacing launch's centring.
    fresh->move(pos());
    close();
    return fresh;
}

void PropertyEditFrm::runExit(bool offerBackup) {
    // Guards against running twice, for example from follow() and then from closeEvent.
    if (ending_)
        return;
    ending_ = true;
    if (offerBackup)
        screens_->exitBackup(readLandlord(g_.company()));
    Q_EMIT programEnding();
}

void PropertyEditFrm::closeEvent(QCloseEvent* event) {
    // Exit, File > Exit and the window's close box all end the program the same way.
    if (!replacing_)
        runExit(started_);
    QMainWindow::closeEvent(event);
}

void PropertyEditFrm::openBilling() {
    // One billing screen at a time: the one still open comes to the front.
    if (screens_->raiseOpenBilling())
        return;
    // Billing starts from the Property Details tab.
    SSTab1->setCurrentIndex(0);
    screens_->startBilling();
}

} // namespace qv::ui
