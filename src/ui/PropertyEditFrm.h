#pragma once

#include "properties/PropertyNavigator.h"
#include "properties/Reminders.h"

#include "startup/Startup.h"
#include "ui/MainWindowScreens.h"

#include <QMainWindow>

class QAction;
class QCloseEvent;
class QMenu;
class QTabWidget;
class QToolBar;

namespace qv::ui {

class ChargesTab;
class CompaniesTab;
class PropertyDetailsTab;
class PropertySortFrame;
class SetupWizardDriver;

// The main window: one property at a time on four tabs, the toolbar and menus
// that open every other screen, and the reminders due soon.
//
// The window runs the start-up itself, so reopening on another company is a
// fresh window. Closing it ends the program (after the exit backup).
class PropertyEditFrm : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up in `programFolder` and shows the first property. When
    // the start-up fails its message has been shown and started() is false.
    PropertyEditFrm(const QString& programFolder, Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PropertyEditFrm() override;

    // The program's window: the start-up, the welcome window when the headings
    // file was new, then the window shown on `tab`; it ends the program when it
    // closes. Nothing when the start-up failed or the password was refused.
    static PropertyEditFrm* launch(const QString& programFolder, Globals& g, Dialogs& dialogs,
                                   bool offerWelcome = true, int tab = 0);

    bool started() const { return started_; }
    const StartupResult& startup() const { return startup_; }
    PropertyNavigator& navigator() { return navigator_; }

Q_SIGNALS:
    // Exit ran (after the backup it offers): the program ends.
    void programEnding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout
    void buildMenus();
    void buildToolbar();
    QWidget* buildCompaniesTab();
    void connectControls();
    void connectPropertyTabs();

    // Opening
    bool openWindow();

    // Property Details tab
    void showView(const PropertyView& view);
    // What a save wrote, in the status bar.
    void confirm(const PropertyOutcome& outcome);
    void applyDetails(const DetailsOutcome& outcome, bool refillShownTab = true);
    void showPicture(const QString& path);
    void refreshTenantName();
    // Another screen may have changed the files: the property, the tab in view
    // and the reminders are shown as they are now, unless the user is editing them.
    void refill();
    void add();
    void remove();
    void removePicture();

    // Rental Details and Charges tabs
    void fillRental();
    void saveRental();
    void fillCharges();
    void saveCharges();

    // Tabs, frames, other screens
    void tabChanged(int k);
    void showSortFrame();
    void sortOk();
    void closeSortFrame();
    void gettingStartedOk(bool dontShowAgain);
    void buildWizard();
    void rebuildReminders();
    void openReminders();
    void openBilling();
    // Does what a closed screen left for the window.
    void follow(MainWindowScreens::Then then);
    // A fresh window on `tab` takes over; nothing when it could not start (the program ends).
    PropertyEditFrm* reopen(int tab);
    // The welcome window over this one; the window that goes on.
    PropertyEditFrm* welcome();
    void runExit(bool offerBackup);
    void showError(const Error& e);

    QString programFolder_;
    Globals& g_;
    Dialogs& dialogs_;
    StartupResult startup_;
    PropertyNavigator navigator_;
    ReminderSession reminders_;
    bool started_ = false;
    bool replacing_ = false; // a fresh window takes over: no exit backup
    bool ending_ = false;    // the exit has run

    // The tabs
    QTabWidget* SSTab1 = nullptr;
    PropertyDetailsTab* detailsTab_ = nullptr;
    RentalDetailsTab* rentalTab_ = nullptr;
    ChargesTab* chargesTab_ = nullptr;
    CompaniesTab* companiesTab_ = nullptr;

    PropertySortFrame* frmSortSelect = nullptr; // over the tabs, so the menu item works from every tab
    MainWindowScreens* screens_ = nullptr;
    SetupWizardDriver* wizard_ = nullptr;

    // Window parts
    QToolBar* Toolbar1 = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuHelp = nullptr;
};

} // namespace qv::ui
