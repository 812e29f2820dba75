#pragma once

#include "properties/PropertyNavigator.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QObject>

class QWidget;

namespace qv::ui {

class RentalDetailsTab;

// The screens the main window opens over itself (backup, restore, receipts,
// billing, the bill messages, tenants, bill headings, help) and what each one
// leaves for the window to do when it closes.
class MainWindowScreens : public QObject {
    Q_OBJECT
public:
    // What the main window does once a screen closed.
    enum class Then {
        Stay,       // nothing more
        Reopen,     // the company's files changed: a fresh window reads them
        EndProgram, // the screen asked for the program to end
    };

    // `rental` is the window's Rental Details tab, saved and refilled around
    // the screens that change what it shows.
    MainWindowScreens(Globals& g, Dialogs& dialogs, PropertyNavigator& navigator, RentalDetailsTab& rental,
                      QWidget* window);

    Then backup();
    Then restore();
    // The exit's backup question, and the backup window when it is answered yes.
    void exitBackup(const LandlordRecord& landlord);
    // File > Export and File > Import; the company's files change only by an import.
    void exportInfo();
    Then importData();

    void receipts();
    // Receipts > Bank Statement: barred as the receipts screen is.
    void bankStatement();
    // The report window "Transactions", not modal; one already open comes to the front.
    void reports();
    // The status report, which the report window's "Ledger" opens.
    void statusReport();
    // The expenses screen, once the company's expenses bar lets it open.
    void expenses();
    // The ledger screen, once the company's ledger bar lets it open.
    void ledger();
    // False when a billing screen was still open: it came to the front instead.
    bool raiseOpenBilling();
    void startBilling();
    void globalMessage();
    void propertyMessage();
    // The Rental Details tab's "Change/Write Message": the tab saved first.
    void changeMessage();

    // The tenants window, modal; then the main window's tenant name again, and
    // the main window in front when `bringWindowToFront`.
    void tenants(bool bringWindowToFront);
    // The tenants window for a new tenant code typed on the Property Details tab.
    void newTenant(const QString& code);
    void billHeadings();
    // The configuration screen; the program ends when a password now protects the company.
    Then configure();
    void propertyFields();
    void about();
    void help();
    // The help's Getting Started page.
    void gettingStarted();

Q_SIGNALS:
    // A screen that may have written closed: the window shows the company's
    // files as they are now (what it shows unedited).
    void filesChanged();
    // The tenants may have changed: the window shows the tenant's name again.
    void tenantsChanged();
    // The setup wizard's tenant steps are done.
    void setupTenantDone();

private:
    void billingClosed();
    void openHelpPage(const QString& relative);
    void propertyMessageSaved(qint64 record, const QString& message, bool currentProperty);

    Globals& g_;
    Dialogs& dialogs_;
    PropertyNavigator& navigator_;
    RentalDetailsTab& rental_;
    QWidget* window_;
};

} // namespace qv::ui
