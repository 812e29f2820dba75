#include "ui/PropertyEditFrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/BillsPostfrm.h"
#include "ui/BillsSelectHowToFrm.h"
#include "ui/ChargesTab.h"
#include "ui/CompaniesTab.h"
#include "ui/ConfigMessagefrm.h"
#include "ui/FormBuilder.h"
#include "ui/GlobalEditFrm.h"
#include "ui/PropertyDefinedFrm.h"
#include "ui/PropertyDetailsTab.h"
#include "ui/PropertySortFrame.h"
#include "ui/ReceiptsFrm.h"
#include "ui/ReminderViewFrm.h"
#include "ui/RentalDetailsTab.h"
#include "ui/Restorefrm.h"
#include "ui/SetBillingDefaults.h"
#include "ui/TenantFrm.h"
#include "ui/frmChangeMessage.h"

#include "properties/PropertyFiles.h"
#include "startup/Backup.h"
#include "store/ActivityLog.h"
#include "store/Folders.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QMenuBar>
#include <QScreen>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>

#include <memory>

namespace qv {

namespace {

// Screens that come with later features: present, but not usable yet.
const char* const kLaterActions[] = {
    "BtnExpenses",  "BtnLedger",     "BtnReports",     "mnuExport", "mnuLedger",
    "mnuConfigure", "mnuGetStarted", "mnuSetupWizard", "mnuFAQ",    "mnuWebPage",
};

} // namespace

PropertyEditFrm::PropertyEditFrm(const QString& programFolder, Globals& g, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder), g_(g), dialogs_(dialogs),
      startup_(RunStartup(programFolder, g, dialogs)), navigator_(g, dialogs) {
    setObjectName(QStringLiteral("PropertyEditFrm"));
    setWindowTitle(propertytext::DesignCaption);
    buildMenus();
    buildToolbar();

    SSTab1 = ui::named(new QTabWidget(this), QStringLiteral("SSTab1"));
    detailsTab_ = new ui::PropertyDetailsTab(g_, dialogs_);
    rentalTab_ = new ui::RentalDetailsTab;
    chargesTab_ = new ui::ChargesTab;
    SSTab1->addTab(detailsTab_, QStringLiteral("Property Details"));
    SSTab1->addTab(rentalTab_, QStringLiteral("Rental Details"));
    SSTab1->addTab(chargesTab_, QStringLiteral("Charges"));
    SSTab1->addTab(buildCompaniesTab(), QStringLiteral("Companies    "));
    setCentralWidget(SSTab1);
    frmSortSelect = new ui::PropertySortFrame(this);
    setFixedSize(960, 720);
    connectControls();

    if (!startup_.ok) {
        dialogs_.inform(startup_.failureMessage);
        return;
    }
    if (startup_.passwordRefused)
        return;
    started_ = openWindow();
}

PropertyEditFrm::~PropertyEditFrm() = default;

PropertyEditFrm* PropertyEditFrm::launch(const QString& programFolder, Globals& g, Dialogs& dialogs,
                                         bool offerWelcome, int tab) {
    auto window = std::make_unique<PropertyEditFrm>(programFolder, g, dialogs);
    if (!window->started())
        return nullptr;
    if (offerWelcome && window->startup().showWelcome) {
        ConfigMessagefrm welcome(g, dialogs);
        bool reopen = false;
        connect(&welcome, &ConfigMessagefrm::reopenRequested, &welcome, [&reopen] { reopen = true; });
        welcome.exec();
        // The company record was written: read everything again.
        if (reopen) {
            window = std::make_unique<PropertyEditFrm>(programFolder, g, dialogs);
            if (!window->started())
                return nullptr;
        }
    }
    PropertyEditFrm* w = window.release();
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &PropertyEditFrm::programEnding, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    w->SSTab1->setCurrentIndex(tab);
    if (const QScreen* screen = w->screen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    return w;
}

// ---------------------------------------------------------------------------
// Layout

QAction* PropertyEditFrm::menuItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void PropertyEditFrm::buildMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    menuItem(mnuFile, QStringLiteral("mnuBackup"), QStringLiteral("&Backup"));
    menuItem(mnuFile, QStringLiteral("mnuRestore"), QStringLiteral("&Restore"));
    menuItem(mnuFile, QStringLiteral("mnuExport"), QStringLiteral("&Export"));
    QAction* import = menuItem(mnuFile, QStringLiteral("mnuImport"), QStringLiteral("&Import"));
    import->setVisible(false);
    import->setEnabled(false);
    mnuFile->addSeparator();
    menuItem(mnuFile, QStringLiteral("mnuEXIT"), QStringLiteral("&Exit"));

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QMenu* property = mnuEdit->addMenu(QStringLiteral("&Property"));
    property->setObjectName(QStringLiteral("mnuProperty"));
    menuItem(property, QStringLiteral("mnuAdd"), QStringLiteral("&Add"));
    menuItem(property, QStringLiteral("mnuDeleteProperty"), QStringLiteral("Delete"));
    menuItem(property, QStringLiteral("mnuSortProperties"), QStringLiteral("&Sort"));
    menuItem(mnuEdit, QStringLiteral("mnuTenant"), QStringLiteral("&Tenant"));
    QAction* manager = menuItem(mnuEdit, QStringLiteral("mnuManager"), QStringLiteral("&Manager/Landlord"));
    manager->setVisible(false);
    manager->setEnabled(false);
    menuItem(mnuEdit, QStringLiteral("mnuLedger"), QStringLiteral("&Ledger"));
    menuItem(mnuEdit, QStringLiteral("mnuGlobalMessage"), QStringLiteral("&Billing Message(Global)"));
    menuItem(mnuEdit, QStringLiteral("mnuChangeMessage"), QStringLiteral("&Property Message"));
    menuItem(mnuEdit, QStringLiteral("mnuReminder"), QStringLiteral("&Reminders"));
    menuItem(mnuEdit, QStringLiteral("mnuBillHeadings"), QStringLiteral("Bill &Headings"));
    menuItem(mnuEdit, QStringLiteral("mnuConfigure"), QStringLiteral("&Configure"));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    menuItem(mnuHelp, QStringLiteral("mnuHelpMenu"), QStringLiteral("&Help"));
    menuItem(mnuHelp, QStringLiteral("mnuGetStarted"), QStringLiteral("&Getting Started"));
    menuItem(mnuHelp, QStringLiteral("mnuSetupWizard"), QStringLiteral("&Setup Wizard"));
    menuItem(mnuHelp, QStringLiteral("mnuFAQ"), QStringLiteral("Frequently Asked Questions"));
    menuItem(mnuHelp, QStringLiteral("mnuWebPage"), QStringLiteral("Web Page"));
    menuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About"));
}

void PropertyEditFrm::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"BtnTenants", "Tenants", "View Tenants"},       {"BtnReceipts", "Receipts", "Enter Receipts"},
        {"BtnExpenses", "Expenses", "Enter Expenses"},   {"BtnBilling", "Billing", "Produce Bills"},
        {"BtnLedger", "Ledger", "View Ledger"},          {"BtnReports", "Reports", "Get Reports"},
        {"BtnReminders", "Reminders", "Edit Reminders"},
    };
    for (const auto& b : buttons) {
        QAction* action = Toolbar1->addAction(QString::fromLatin1(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
    }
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
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    for (const char* name : kLaterActions)
        action(name)->setEnabled(false);

    connect(action("BtnTenants"), &QAction::triggered, this, [this] { openTenants(true); });
    connect(action("BtnReceipts"), &QAction::triggered, this, &PropertyEditFrm::openReceipts);
    connect(action("BtnReminders"), &QAction::triggered, this, [this] {
        if (navigator_.toolbar(ToolbarButton::Reminders))
            openReminders();
    });
    connect(action("mnuBackup"), &QAction::triggered, this, &PropertyEditFrm::backup);
    connect(action("mnuRestore"), &QAction::triggered, this, &PropertyEditFrm::restore);
    connect(action("mnuEXIT"), &QAction::triggered, this, &QWidget::close);
    connect(action("mnuAdd"), &QAction::triggered, this, &PropertyEditFrm::add);
    connect(action("mnuDeleteProperty"), &QAction::triggered, this, &PropertyEditFrm::remove);
    connect(action("mnuSortProperties"), &QAction::triggered, this, &PropertyEditFrm::showSortFrame);
    connect(action("mnuTenant"), &QAction::triggered, this, [this] { openTenants(false); });
    connect(action("mnuReminder"), &QAction::triggered, this, &PropertyEditFrm::openReminders);
    connect(action("mnuBillHeadings"), &QAction::triggered, this, [this] {
        SetBillingDefaults headings(g_, dialogs_, this);
        headings.exec();
    });
    connect(action("mnuHelpMenu"), &QAction::triggered, this, &PropertyEditFrm::help);
    connect(action("mnuAbout"), &QAction::triggered, this, &PropertyEditFrm::about);

    connect(SSTab1, &QTabWidget::currentChanged, this, &PropertyEditFrm::tabChanged);
    connect(frmSortSelect, &ui::PropertySortFrame::okClicked, this, &PropertyEditFrm::sortOk);
    connect(frmSortSelect, &ui::PropertySortFrame::cancelClicked, this, &PropertyEditFrm::closeSortFrame);
    connectPropertyTabs();
    connectBilling();
}

void PropertyEditFrm::connectPropertyTabs() {
    using ui::PropertyDetailsTab;
    auto* details = detailsTab_;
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
    connect(details, &PropertyDetailsTab::tenantCodeEntered, this, &PropertyEditFrm::tenantCodeEntered);
    connect(details, &PropertyDetailsTab::addClicked, this, &PropertyEditFrm::add);
    connect(details, &PropertyDetailsTab::deleteClicked, this, &PropertyEditFrm::remove);
    connect(details, &PropertyDetailsTab::exitClicked, this, &QWidget::close);
    connect(details, &PropertyDetailsTab::removePictureClicked, this, &PropertyEditFrm::removePicture);
    connect(details, &PropertyDetailsTab::pictureChosen, this, [this](const PictureChoice& choice) {
        applyDetails(navigator_.details().insertPicture(choice, detailsTab_->form()));
    });
    connect(details, &PropertyDetailsTab::reminderChosen, this, [this](qint64 record) {
        reminders_.selected = record;
        openReminders();
    });
    connect(details, &PropertyDetailsTab::gettingStartedOk, this, &PropertyEditFrm::gettingStartedOk);

    connect(rentalTab_, &ui::RentalDetailsTab::saveClicked, this, &PropertyEditFrm::saveRental);
    connect(rentalTab_, &ui::RentalDetailsTab::cancelClicked, this, &PropertyEditFrm::fillRental);
    connect(rentalTab_, &ui::RentalDetailsTab::moreClicked, this, [this] {
        PropertyDefinedFrm fields(g_, dialogs_, navigator_.state(), this);
        fields.exec();
    });

    connect(chargesTab_, &ui::ChargesTab::saveClicked, this, &PropertyEditFrm::saveCharges);
    connect(chargesTab_, &ui::ChargesTab::cancelClicked, this, &PropertyEditFrm::fillCharges);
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
    for (const Error& e : startup_.initialMessageErrors + startup_.firstRunReport.errors)
        skipped << e.text();
    if (!skipped.isEmpty())
        dialogs_.ask(Buttons::OkCancelStop,
                     QStringLiteral("Some start-up steps failed and were passed over:\n") +
                         skipped.join(QLatin1Char('\n')));

    detailsTab_->setCompanyName(startup_.companyName);
    detailsTab_->setGettingStartedShown(startup_.showGettingStarted);
    const ConfiguredWords words = configuredWords(startup_.landlord);
    SSTab1->setTabText(0, words.detailsTab);
    detailsTab_->setWords(words);
    detailsTab_->showList(opened->list);
    showView(opened->view);

    const ActivityLog log(g_.gProgramPath, *g_.clock);
    if (Status s = cleanUpReminders(g_.company(), g_.today(), reminders_, log); !s)
        showError(s.error());
    rebuildReminders();
    return true;
}

void PropertyEditFrm::showError(const Error& e) {
    dialogs_.ask(Buttons::OkCancelStop, e.text());
}

// ---------------------------------------------------------------------------
// Property Details tab

void PropertyEditFrm::showView(const PropertyView& view) {
    detailsTab_->showView(view);
    setWindowTitle(view.caption);
    showPicture(view.picturePath);
}

void PropertyEditFrm::applyDetails(const DetailsOutcome& outcome, bool refillShownTab) {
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
    detailsTab_->showPicture({});
    if (path.trimmed().isEmpty())
        return;
    // A bare file name is looked for in the program folder.
    const QString file = QDir(g_.gProgramPath).absoluteFilePath(path.trimmed());
    if (navigator_.details().checkCorrectPicture(file))
        detailsTab_->showPicture(QImageReader(file).read());
}

void PropertyEditFrm::refreshTenantName() {
    auto name = tenantNameFor(g_.company(), detailsTab_->form().tenantCode);
    if (!name) {
        showError(name.error());
        return;
    }
    detailsTab_->setTenantName(*name);
}

void PropertyEditFrm::tenantCodeEntered(const QString& code) {
    if (!navigator_.details().offerTenantDetails(code, false))
        return;
    auto* tenants = new TenantFrm(g_, dialogs_, this);
    tenants->setAttribute(Qt::WA_DeleteOnClose);
    connect(tenants, &TenantFrm::tenantsChanged, this, &PropertyEditFrm::refreshTenantName);
    tenants->startAdding(code);
    tenants->show();
}

void PropertyEditFrm::add() {
    const DetailsOutcome out = navigator_.details().add();
    applyDetails(out);
    if (out.done)
        detailsTab_->focusCode();
}

void PropertyEditFrm::remove() {
    const DetailsOutcome out = navigator_.details().deleteCurrent();
    applyDetails(out);
    if (!out.done)
        detailsTab_->focusCode();
}

void PropertyEditFrm::removePicture() {
    const DetailsOutcome out = navigator_.details().removePicture();
    if (out.done)
        showPicture({});
    applyDetails(out);
}

// ---------------------------------------------------------------------------
// Rental Details and Charges tabs

void PropertyEditFrm::fillRental() {
    auto filled = navigator_.rental().fill();
    if (!filled) {
        showError(filled.error());
        return;
    }
    rentalTab_->showForm(*filled);
}

void PropertyEditFrm::saveRental() {
    const RentalOutcome out = navigator_.rental().save(rentalTab_->form());
    if (out.form)
        rentalTab_->showForm(out.form);
}

void PropertyEditFrm::fillCharges() {
    chargesTab_->showForm(navigator_.charges().fill().form);
}

void PropertyEditFrm::saveCharges() {
    const ChargesOutcome out = navigator_.charges().save(chargesTab_->form());
    if (out.form)
        chargesTab_->showForm(out.form);
}

// ---------------------------------------------------------------------------
// Tabs, frames and other screens

void PropertyEditFrm::tabChanged(int k) {
    const PropertyDetailsForm details = detailsTab_->form();
    const std::optional<RentalDetailsForm> rental = rentalTab_->filledForm();
    const std::optional<ChargesForm> charges = chargesTab_->filledForm();
    const TabSwitchOutcome out =
        navigator_.switchTab(k, {&details, rental ? &*rental : nullptr, charges ? &*charges : nullptr});

    if (out.detailsSave)
        applyDetails(*out.detailsSave, false);
    if (k == 1)
        rentalTab_->showForm(out.rental);
    else if (k == 2)
        chargesTab_->showForm(out.charges);
    mnuFile->menuAction()->setEnabled(out.fileAndEditMenusEnabled && frmSortSelect->isHidden());
    mnuEdit->menuAction()->setEnabled(out.fileAndEditMenusEnabled);
    if (out.sortMessageAddEnabled) {
        findChild<QAction*>(QStringLiteral("mnuSortProperties"))->setEnabled(true);
        findChild<QAction*>(QStringLiteral("mnuAdd"))->setEnabled(true);
    }
    if (k == 3 && companiesTab_)
        companiesTab_->refresh();
    if (out.rebuildReminders)
        rebuildReminders();
}

void PropertyEditFrm::showSortFrame() {
    frmSortSelect->open();
    mnuFile->menuAction()->setEnabled(false);
    detailsTab_->setSortLocked(true);
}

void PropertyEditFrm::sortOk() {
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
    mnuFile->menuAction()->setEnabled(SSTab1->currentIndex() != 3);
    detailsTab_->setSortLocked(false);
}

void PropertyEditFrm::gettingStartedOk(bool dontShowAgain) {
    if (Status s = navigator_.gettingStartedOk(dontShowAgain); !s)
        showError(s.error());
    detailsTab_->setGettingStartedShown(false);
}

void PropertyEditFrm::rebuildReminders() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    auto lines = rebuildMainWindowList(g_.company(), g_.today(), reminders_, log);
    detailsTab_->showReminders(lines ? *lines : std::vector<ReminderLine>{});
    if (!lines)
        showError(lines.error());
}

void PropertyEditFrm::openReminders() {
    ReminderViewFrm view(g_, dialogs_, reminders_, this);
    view.exec();
    rebuildReminders();
}

void PropertyEditFrm::openTenants(bool bringToFront) {
    navigator_.toolbar(ToolbarButton::Tenants);
    TenantFrm tenants(g_, dialogs_, this);
    tenants.exec();
    refreshTenantName();
    if (bringToFront) {
        raise();
        activateWindow();
    }
}

void PropertyEditFrm::backup() {
    BackUpfrm2 window(g_, dialogs_, this);
    window.exec();
    switch (window.outcome()) {
    case BackUpfrm2::Outcome::EndProgram:
        runExit(false);
        close();
        break;
    case BackUpfrm2::Outcome::BackedUp:
        // The company record now names the backup folder: read it again.
        reopen(0);
        break;
    case BackUpfrm2::Outcome::Closed:
        break;
    }
}

void PropertyEditFrm::restore() {
    Restorefrm window(g_, dialogs_, this);
    window.exec();
    // Every data file may have come back: read them all again.
    reopen(0);
}

void PropertyEditFrm::about() {
    dialogs_.inform(QStringLiteral("Quorvia %1\nRental property bookkeeping for landlords.")
                        .arg(QStringLiteral(QUORVIA_VERSION)),
                    QStringLiteral("About Quorvia"));
}

void PropertyEditFrm::help() {
    const QString page = shippedFile(QStringLiteral("help/index.html"));
    if (!QFileInfo::exists(page)) {
        dialogs_.inform(QStringLiteral("The help page was not found: %1").arg(page));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        dialogs_.inform(QStringLiteral("No program could be started to show the help page %1").arg(page));
}

void PropertyEditFrm::reopen(int tab) {
    replacing_ = true;
    PropertyEditFrm* fresh = launch(programFolder_, g_, dialogs_, false, tab);
    if (!fresh) {
        // The start-up failed on the other company and said so: the program ends.
        runExit(false);
        close();
        return;
    }
    fresh->move(pos());
    close();
}

void PropertyEditFrm::runExit(bool offerBackup) {
    if (ending_)
        return;
    ending_ = true;
    if (offerBackup && ExitBackupFlow(dialogs_).offer(readLandlord(g_.company()))) {
        BackUpfrm2 window(g_, dialogs_, this);
        window.exec();
    }
    Q_EMIT programEnding();
}

void PropertyEditFrm::closeEvent(QCloseEvent* event) {
    // Exit, File > Exit and the window's close box all end the program the same way.
    if (!replacing_)
        runExit(started_);
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------
// Receipts

void PropertyEditFrm::openReceipts() {
    if (!navigator_.toolbar(ToolbarButton::Receipts))
        return;
    {
        ReceiptsFrm screen(g_, dialogs_, this);
        screen.exec();
    }
    // The Rental Details tab is saved only while it holds the current property.
    const std::optional<RentalDetailsForm> shown = rentalTab_->filledForm();
    const RentalOutcome saved = navigator_.afterReceipts(shown ? &*shown : nullptr);
    if (saved.form)
        rentalTab_->showForm(saved.form);
}

// ---------------------------------------------------------------------------
// Billing and the billing messages

void PropertyEditFrm::connectBilling() {
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    connect(action("BtnBilling"), &QAction::triggered, this, &PropertyEditFrm::openBilling);
    connect(action("mnuGlobalMessage"), &QAction::triggered, this, &PropertyEditFrm::openGlobalMessage);
    connect(action("mnuChangeMessage"), &QAction::triggered, this, &PropertyEditFrm::openPropertyMessage);
    connect(rentalTab_, &ui::RentalDetailsTab::changeMessageClicked, this, &PropertyEditFrm::changeMessage);
}

void PropertyEditFrm::openBilling() {
    // One billing screen at a time: the one still open comes to the front.
    for (auto* open : findChildren<BillsPostfrm*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    SSTab1->setCurrentIndex(0);
    if (!navigator_.toolbar(ToolbarButton::Billing))
        return;
    if (BillsPostfrm* screen = BillsSelectHowToFrm::start(g_, dialogs_, this)) {
        connect(screen, &QDialog::finished, this, &PropertyEditFrm::billingClosed);
        return;
    }
    billingClosed();
    raise();
    activateWindow();
}

void PropertyEditFrm::billingClosed() {
    // The billing screens move gCurrentProperty and leave it 0; this window
    // still shows its own property, which becomes current again.
    g_.gCurrentProperty = qMax<qint64>(1, navigator_.state().shown.record);
}

void PropertyEditFrm::openGlobalMessage() {
    GlobalEditFrm editor(g_, dialogs_, this);
    editor.exec();
}

void PropertyEditFrm::openPropertyMessage() {
    auto* screen = new frmChangeMessage(g_, dialogs_, this);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &frmChangeMessage::messageSaved, this, &PropertyEditFrm::propertyMessageSaved);
    screen->show();
}

void PropertyEditFrm::changeMessage() {
    const std::optional<RentalDetailsForm> shown = rentalTab_->filledForm();
    RentalOutcome saved;
    if (!navigator_.changeMessage(shown ? &*shown : nullptr, &saved))
        return;
    if (saved.form)
        rentalTab_->showForm(saved.form);
    openPropertyMessage();
}

void PropertyEditFrm::propertyMessageSaved(qint64 record, const QString& message, bool currentProperty) {
    if (currentProperty)
        rentalTab_->messageSaved(record, message);
}

} // namespace qv
