#pragma once

#include "properties/PropertyNavigator.h"
#include "properties/Reminders.h"

#include "startup/Startup.h"

#include <QMainWindow>

class QAction;
class QCloseEvent;
class QMenu;
class QTabWidget;
class QToolBar;

namespace qv {

class CompaniesTab;

namespace ui {
class ChargesTab;
class PropertyDetailsTab;
class PropertySortFrame;
class RentalDetailsTab;
} // namespace ui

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
    QAction* menuItem(QMenu* menu, const QString& name, const QString& caption);
    void connectControls();
    void connectPropertyTabs();

    // Opening
    bool openWindow();

    // Property Details tab
    void showView(const PropertyView& view);
    void applyDetails(const DetailsOutcome& outcome, bool refillShownTab = true);
    void showPicture(const QString& path);
    void refreshTenantName();
    void tenantCodeEntered(const QString& code);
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
    void rebuildReminders();
    void openReminders();
    void openTenants(bool bringToFront);
    void backup();
    void restore();
    void about();
    void help();
    void reopen(int tab);
    void runExit(bool offerBackup);
    void showError(const Error& e);

    // Receipts: the screen, then the Rental Details tab saved
    void openReceipts();

    // Billing and the billing messages
    void connectBilling();
    void openBilling();
    void billingClosed();
    void openGlobalMessage();
    void openPropertyMessage();
    void changeMessage();
    void propertyMessageSaved(qint64 record, const QString& message, bool currentProperty);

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
    ui::PropertyDetailsTab* detailsTab_ = nullptr;
    ui::RentalDetailsTab* rentalTab_ = nullptr;
    ui::ChargesTab* chargesTab_ = nullptr;
    CompaniesTab* companiesTab_ = nullptr;

    ui::PropertySortFrame* frmSortSelect = nullptr; // over the tabs, so the menu item works from every tab

    // Window parts
    QToolBar* Toolbar1 = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuHelp = nullptr;
};

} // namespace qv
