#pragma once

#include "store/Dialogs.h"
#include "store/Error.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// Texts the property tabs share.
namespace propertytext {
inline const QString NoData = QStringLiteral("No Data to process");
inline const QString OtherProperty = QStringLiteral(
    "These details belong to another property and were not saved. The current property is shown "
    "instead.");
inline const QString SaveNewPropertyFirst =
    QStringLiteral("Save the new property on the Property Details tab first.");
// Status-bar confirmations of the tabs' saves; %1 is the property code.
inline const QString Saved = QStringLiteral("Property %1 saved");
inline const QString RentalSaved = QStringLiteral("Rental details of %1 saved");
inline const QString ChargesSaved = QStringLiteral("Charges of %1 saved");
} // namespace propertytext

// The property a filled tab belongs to. The Rental Details and Charges tabs are
// filled only when shown, so by the time they are saved another property may be
// current; every save compares this with the current property first.
struct PropertyIdentity {
    qint64 record = 0; // record number when the tab was filled
    QString code;      // PropertyCode, stripped, when the tab was filled
    quint64 view = 0;  // PropertyWindowState::view when the tab was filled

    bool operator==(const PropertyIdentity&) const = default;
};

// What the main window keeps beside the globals.
struct PropertyWindowState {
    // A property started with Add and not saved yet (also set when no property is
    // on file). Such a property lives only here until it is saved: nothing is
    // written for it before then.
    bool adding = false;
    int tabState = 0;            // tab whose controls were filled last (0, 1 or 2)
    QString picturePath;         // picture of the current property
    qint64 descriptionCount = 0; // lines of descriptions.dat
    // Changes whenever another property becomes current or records are renumbered
    // (add, cancel, delete, sort, moves), so tabs filled before can be recognised.
    quint64 view = 1;
    // The property the Property Details tab shows (set by every showing), so a
    // save, delete or picture never lands on a property the tab does not show.
    PropertyIdentity shown;
};

// Who asked for a save. The user's own saves show every refusal; the saves the
// window makes by itself (leaving a tab, after the receipts screen) skip a tab
// that no longer shows the current property without a message.
enum class SaveTrigger { User, Implicit };

// What an operation did: whether it wrote (or otherwise went ahead), every
// message it showed in order, and a file error when one stopped it (already
// shown and logged).
struct [[nodiscard]] PropertyOutcome {
    bool done = false;
    QStringList messages;
    std::optional<Error> error;
    QString confirmation; // what a save wrote, for the status bar; empty when nothing was
};

// Shows a message through the dialogs and keeps its text in the outcome.
inline Answer tell(Dialogs& dialogs, PropertyOutcome& outcome, Buttons buttons, const QString& text,
                   const QString& title = {}) {
    outcome.messages << text;
    return dialogs.ask(buttons, text, title);
}

} // namespace qv
