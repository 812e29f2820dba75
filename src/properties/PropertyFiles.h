#pragma once

#include "properties/PropertyWindowState.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/FileNames.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QString>

#include <optional>

namespace qv {

// "   Record  1 of  3".
QString positionText(qint64 current, qint64 count);

// gCurrentProperty with 0 (left by the billing screens) read as 1.
qint64 currentRecord(const Globals& g);

// True when the current property is a record of Property.dat (not a new,
// unsaved property).
bool currentOnFile(const Globals& g);

// Creates Tenant.dat empty when missing and recounts gTenantCount.
Status openTenants(Globals& g);

// The first tenant, in record order, whose code is `tenantCode`
// (findRecordByCode); nothing when none is or Tenant.dat is missing.
Result<std::optional<TenantRecord>> findTenant(const Company& company, const QString& tenantCode);

// Name (trimmed) of the tenant findTenant finds; blank when none is or the
// code is blank.
Result<QString> tenantNameFor(const Company& company, const QString& tenantCode);

// True when a tab filled for `id` still shows the current property: no other
// property has been made current since, the current property is on file, and
// its stored code is the one the tab was filled with.
bool identityHolds(const Globals& g, const PropertyWindowState& state, const PropertyIdentity& id,
                   const PropertyRecord& stored);

// The identity of the current property as it is now.
PropertyIdentity currentIdentity(const Globals& g, const PropertyWindowState& state,
                                 const PropertyRecord& stored);

// How a tab's save goes on after the checks made before it writes.
enum class TabSaveCheck {
    Write,  // `stored` holds the current property as on file
    Stop,   // nothing more to do (barred, or an error already reported)
    Refill, // the tab shows something else: fill it again, write nothing
};

// The checks the Rental Details and Charges tabs make before writing the
// current property: editing barred, a new property not saved yet, the record
// unreadable, or the tab filled for another property. The user's own saves
// are told why nothing was written.
TabSaveCheck checkTabSave(const Globals& g, const PropertyWindowState& state, Dialogs& dialogs,
                          PropertyOutcome& outcome, const PropertyIdentity& filledFor, SaveTrigger trigger,
                          const QString& label, PropertyRecord& stored);

// True when `current` is still the property `shown` was: the same code. A
// sort or delete elsewhere may have put another property at its number.
bool sameProperty(const PropertyRecord& shown, const PropertyRecord& current);

// Logs a file error under `label`, shows it and keeps it in the outcome. A
// record changed elsewhere is told in the words of that refusal.
void reportError(Dialogs& dialogs, PropertyOutcome& outcome, const Globals& g, const QString& label,
                 const Error& error);

} // namespace qv
