/*
 * Shared helpers for the property screens: the "Record n of m" text, the clamped current record
 * number, tenant lookups by code, and the check a tab save runs before it writes. checkTabSave
 * reads the current property record fresh from the file and compares it with the identity the tab
 * was filled for. It answers Write, Refill or Stop, and hands back the fresh record only for
 * Write. Failures go through reportError, which logs the error, keeps it in the outcome and shows
 * its message.
 */
#include "properties/PropertyFiles.h"

#include "store/Access.h"
#include "store/CodeLookup.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/TenantRecord.h"

namespace qv {

QString positionText(qint64 current, qint64 count) {
    return QStringLiteral("   Record ") + basicStr(current) + QStringLiteral(" of ") + basicStr(count);
}

qint64 currentRecord(const Globals& g) {
    // A current property of zero or below counts as record 1, so with an empty file (count 0)
    // currentOnFile is false.
    return g.gCurrentProperty < 1 ? 1 : g.gCurrentProperty;
}

bool currentOnFile(const Globals& g) {
    return currentRecord(g) <= g.gPropertyCount;
}

Status openTenants(Globals& g) {
    const QString path = g.company().file(files::Tenant);
    if (Status s = createFileIfMissing(path); !s)
        return s;
    auto count = RecordFile(path, TenantRecord::Length).count();
    if (!count)
        return count.error();
    g.gTenantCount = *count;
    return {};
}

Result<std::optional<TenantRecord>> findTenant(const Company& company, const QString& tenantCode) {
    // Static, so the span of the TenantCode field is worked out once and reused by every lookup.
    static const FieldSpan code = fieldSpan<TenantRecord>("TenantCode");
    const auto found =
        findRecordByCode(RecordFile(company.file(files::Tenant), TenantRecord::Length), code, tenantCode);
    if (!found) {
        // A tenant file that does not exist yet means no tenant, not an error.
        if (found.error().number == err::FileNotFound)
            return std::optional<TenantRecord>();
        return found.error();
    }
    if (!*found)
        return std::optional<TenantRecord>();
    return std::optional<TenantRecord>(TenantRecord::decode((*found)->bytes));
}

Result<QString> tenantNameFor(const Company& company, const QString& tenantCode) {
    // A blank or all-space code gives an empty name without opening the tenant file.
    if (tenantCode.trimmed().isEmpty())
        return QString();
    const auto tenant = findTenant(company, tenantCode);
    if (!tenant)
        return tenant.error();
    return *tenant ? (*tenant)->TenantName.trimmed() : QString();
}

bool identityHolds(const Globals& g, const PropertyWindowState& state, const PropertyIdentity& id,
                   const PropertyRecord& stored) {
    return id.view == state.view && currentOnFile(g) && id.record == currentRecord(g) &&
           id.code == stored.PropertyCode.trimmed();
}

PropertyIdentity currentIdentity(const Globals& g, const PropertyWindowState& state,
                                 const PropertyRecord& stored) {
    return PropertyIdentity{currentRecord(g), stored.PropertyCode.trimmed(), state.view};
}

TabSaveCheck checkTabSave(const Globals& g, const PropertyWindowState& state, Dialogs& dialogs,
                          PropertyOutcome& outcome, const PropertyIdentity& filledFor, SaveTrigger trigger,
                          const QString& label, PropertyRecord& stored) {
    const bool user = trigger == SaveTrigger::User;
    // The editing bar is checked before anything is read; only the user's own save is told, other
    // triggers stop silently.
    if (IsBarred(g, readLandlord(g.company()).ProtectEditing3)) {
        if (user)
            tell(dialogs, outcome, Buttons::Ok, kAccessDenied);
        return TabSaveCheck::Stop;
    }
    // While adding, the current record lies past the last one on file, so there is no stored
    // record to check against.
    if (!currentOnFile(g)) {
        if (user)
            tell(dialogs, outcome, Buttons::Ok, propertytext::SaveNewPropertyFirst);
        return TabSaveCheck::Refill;
    }
    auto rec = RecordStore<PropertyRecord>(g.company().file(files::Property)).read(currentRecord(g));
    if (!rec) {
        reportError(dialogs, outcome, g, label, rec.error());
        return TabSaveCheck::Stop;
    }
    // The view, record number or stripped code moved since the tab was filled, so writing now
    // would overwrite another property.
    if (!identityHolds(g, state, filledFor, *rec)) {
        if (user)
            tell(dialogs, outcome, Buttons::Ok, propertytext::OtherProperty);
        return TabSaveCheck::Refill;
    }
    // `stored` is only set on this path; on Stop or Refill it keeps what the caller passed in.
    stored = std::move(*rec);
    return TabSaveCheck::Write;
}

bool sameProperty(const PropertyRecord& shown, const PropertyRecord& current) {
    return shown.PropertyCode.trimmed() == current.PropertyCode.trimmed();
}

void reportError(Dialogs& dialogs, PropertyOutcome& outcome, const Globals& g, const QString& label,
                 const Error& error) {
    ActivityLog(g.gProgramPath, *g.clock).error(label, error);
    outcome.error = error;
    tell(dialogs, outcome, Buttons::Ok, messageOf(error));
}

} // namespace qv
