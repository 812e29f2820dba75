#pragma once

#include "properties/Charges.h"
#include "properties/PropertyDetails.h"
#include "properties/PropertyList.h"
#include "properties/PropertySort.h"
#include "properties/PropertyUserFields.h"
#include "properties/PropertyWindowState.h"
#include "properties/RentalDetails.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QString>

#include <optional>

namespace qv {

namespace propertytext {
inline const QString DesignCaption = QStringLiteral("Edit Rental Properties");
inline const QString NoProperties = QStringLiteral("No Properties on file");
inline const QString FormLoadError = QStringLiteral("Error in 'PropertyEditFrm/Form'");
inline const QString BackupQuestion = QStringLiteral("Do you wish to Backup before exiting?");
inline const QString BackupTitle = QStringLiteral("Backup Message");
} // namespace propertytext

// Captions that follow the company's property and tenant words.
struct ConfiguredWords {
    QString detailsTab;       // SSTab1 tab 0
    QString codeLabel;        // LblCode(1)
    QString nameLabel;        // Label1(2)
    QString address1Label;    // Label1(3)
    QString address2Label;    // Label1(4)
    QString address3Label;    // Label1(5)
    QString tenantCodeLabel;  // Label1(6)
    QString descriptionLabel; // Label1(7)

    bool operator==(const ConfiguredWords&) const = default;
};
ConfiguredWords configuredWords(const LandlordRecord& company);

// What the program does when the main window's Exit is chosen.
enum class ExitAction { End, BackupThenEnd };
ExitAction exitDecision(const LandlordRecord& company, Dialogs& dialogs);

enum class ToolbarButton { Tenants, Receipts, Expenses, Billing, Ledger, Reports, Reminders };

// The boxes of the tabs as the window holds them; a tab never filled has none.
struct TabForms {
    const PropertyDetailsForm* details = nullptr;
    const RentalDetailsForm* rental = nullptr;
    const ChargesForm* charges = nullptr;
};

// What a tab switch did and what to show.
struct [[nodiscard]] TabSwitchOutcome {
    int tab = 0;
    bool fileAndEditMenusEnabled = true;
    bool sortMessageAddEnabled = false;        // set when tab 0 is chosen
    bool rebuildReminders = true;              // every tab but Charges
    std::optional<DetailsOutcome> detailsSave; // the Property Details tab was left and saved
    std::optional<RentalOutcome> rentalSave;   // the Rental Details tab was left and saved
    std::optional<ChargesOutcome> chargesSave; // the Charges tab was left and saved
    std::optional<RentalDetailsForm> rental;   // tab 1 chosen: its contents
    std::optional<ChargesForm> charges;        // tab 2 chosen: its contents
    QStringList messages;                      // every message shown, in order
    std::optional<Error> error;
};

// The main window opened: its property list and the first property.
struct OpenedWindow {
    PropertyList list;
    PropertyView view;
};

// The main window's logic: its shared state, navigation, the tabs and the
// toolbar checks. The window fills its controls from the results and calls
// these on its events.
class PropertyNavigator {
public:
    PropertyNavigator(Globals& g, Dialogs& dialogs);
    PropertyNavigator(const PropertyNavigator&) = delete;
    PropertyNavigator& operator=(const PropertyNavigator&) = delete;

    PropertyWindowState& state() { return state_; }
    PropertyDetails& details() { return details_; }
    ChargesEditor& charges() { return charges_; }
    RentalDetailsEditor& rental() { return rental_; }
    PropertyUserFields userFields() { return PropertyUserFields(g_, state_, dialogs_); }

    // The property part of opening the window (after the company is chosen):
    // descriptions.dat, the counts, the list and the first property. A failure
    // is logged under "PropertyEditFrm_Form_Load"; the window then shows
    // propertytext::FormLoadError and the program ends.
    Result<OpenedWindow> open();

    // ">>" and "<<": the change check, then the move.
    DetailsOutcome next(const PropertyDetailsForm& form);
    DetailsOutcome previous(const PropertyDetailsForm& form);
    // A code chosen in cboPropertyId: the first property with that code.
    DetailsOutcome choose(const QString& code);

    // Tab k chosen: saves the tab that is left, fills the one chosen.
    TabSwitchOutcome switchTab(int k, const TabForms& forms);

    // A toolbar button pressed: sets gSelectedRecord and checks access. True
    // when its screen may open (messages shown otherwise). Billing first needs
    // switchTab(0, ...).
    bool toolbar(ToolbarButton button);
    // After the receipts screen: saves the Rental Details tab if it still shows
    // the current property.
    RentalOutcome afterReceipts(const RentalDetailsForm* rental);
    // "Change/Write Message": refused while locked; otherwise saves the Rental
    // Details tab. True when the message screen may open.
    bool changeMessage(const RentalDetailsForm* rental, RentalOutcome* saved = nullptr);

    // "&OK" of the sort frame: sorts Property.dat and shows the first property.
    DetailsOutcome sort(PropertySortKey key);

    // "Ok" of the Getting Started frame: "Don't show this screen again." ticked
    // stores ShowGettingStarted 0 in the company record.
    Status gettingStartedOk(bool dontShowAgain);

private:
    Globals& g_;
    Dialogs& dialogs_;
    PropertyWindowState state_;
    PropertyDetails details_;
    ChargesEditor charges_;
    RentalDetailsEditor rental_;
};

} // namespace qv
