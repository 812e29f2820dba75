#include "properties/PropertyUserFields.h"

#include "properties/PropertyFiles.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("PropertyDefinedFrm_Form_Load");
const QString kSaveLabel = QStringLiteral("PropertyDefinedFrm_SaveCmd_Click");

} // namespace

PropertyUserFields::PropertyUserFields(Globals& g, const PropertyWindowState& state, Dialogs& dialogs)
    : g_(g), state_(state), dialogs_(dialogs) {}

Result<PropertyUserFieldsForm> PropertyUserFields::load() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    log.entry(kLoadLabel);
    PropertyRecord rec = PropertyRecord::newRecord();
    if (currentOnFile(g_)) {
        auto stored = RecordStore<PropertyRecord>(g_.company().file(files::Property)).read(currentRecord(g_));
        if (!stored) {
            log.error(kLoadLabel, stored.error());
            return stored.error();
        }
        rec = *stored;
    }
    PropertyUserFieldsForm f;
    f.identity = currentIdentity(g_, state_, rec);
    if (!currentOnFile(g_))
        f.identity.record = 0;
    f.propertyName = rec.PropertyName.trimmed();
    for (std::size_t i = 0; i < 8; ++i) {
        f.labels[i] = rec.UserFieldLabel[i].trimmed();
        f.values[i] = rec.UserFieldData[i].trimmed();
    }
    return f;
}

PropertyOutcome PropertyUserFields::save(const PropertyUserFieldsForm& form) {
    PropertyOutcome out;
    if (IsBarred(g_, -1)) {
        tell(dialogs_, out, Buttons::Ok, kAccessDenied);
        return out;
    }
    if (!currentOnFile(g_)) {
        tell(dialogs_, out, Buttons::Ok, propertytext::SaveNewPropertyFirst);
        return out;
    }
    RecordStore<PropertyRecord> store(g_.company().file(files::Property));
    auto rec = store.read(currentRecord(g_));
    if (!rec) {
        reportError(dialogs_, out, g_, kSaveLabel, rec.error());
        return out;
    }
    if (!identityHolds(g_, state_, form.identity, *rec)) {
        tell(dialogs_, out, Buttons::Ok, propertytext::OtherProperty);
        return out;
    }
    for (std::size_t i = 0; i < 8; ++i) {
        rec->UserFieldLabel[i] = form.labels[i];
        rec->UserFieldData[i] = form.values[i];
    }
    if (Status s = store.write(currentRecord(g_), *rec); !s) {
        reportError(dialogs_, out, g_, kSaveLabel, s.error());
        return out;
    }
    out.done = true;
    return out;
}

} // namespace qv
