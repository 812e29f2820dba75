/*
 * Loads and saves the eight user-defined caption/value pairs of the current property. load reads
 * the stored record when the current property is on file, else a new record, and keeps its encoded
 * bytes in the form as what was shown. save checks access, that the property is on file, that the
 * form still belongs to the current property and that every text can be stored. It then lays the
 * boxes over the shown record and passes both to saveShownRecord, which writes against the record
 * on file. After a changed-elsewhere refusal the form is loaded again.
 */
#include "properties/PropertyUserFields.h"

#include "properties/PropertyFiles.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/FileNames.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"

namespace qv {
namespace {

const QString kLoadLabel = QStringLiteral("PropertyDefinedFrm_Form_Load");
const QString kSaveLabel = QStringLiteral("PropertyDefinedFrm_SaveCmd_Click");

// The eight pairs of a record as the screen shows them.
void showFields(PropertyUserFieldsForm& f, const PropertyRecord& rec) {
    // Texts are trimmed for display; the count of 8 matches the form's two arrays.
    for (std::size_t i = 0; i < 8; ++i) {
        f.labels[i] = rec.UserFieldLabel[i].trimmed();
        f.values[i] = rec.UserFieldData[i].trimmed();
    }
}

// The record is taken by value, and all eight pairs are replaced while every other field stays as
// passed.
PropertyRecord withFields(PropertyRecord rec, const PropertyUserFieldsForm& form) {
    for (std::size_t i = 0; i < 8; ++i) {
        rec.UserFieldLabel[i] = form.labels[i];
        rec.UserFieldData[i] = form.values[i];
    }
    return rec;
}

} // namespace

QString userFieldsNotStorable(const std::array<QString, 8>& descriptions,
                              const std::array<QString, 8>& data) {
    QList<TypedText> texts;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        // Rows are numbered from 1, so index 2 gives "Description 3" and "Data 3". Each row's
        // description is listed before its data.
        const QString row = QString::number(i + 1);
        texts << TypedText{QStringLiteral("Description ") + row, descriptions[i]}
              << TypedText{QStringLiteral("Data ") + row, data[i]};
    }
    return firstNotStorable(texts);
}

PropertyUserFields::PropertyUserFields(Globals& g, const PropertyWindowState& state, Dialogs& dialogs)
    : g_(g), state_(state), dialogs_(dialogs) {}

Result<PropertyUserFieldsForm> PropertyUserFields::load() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    log.entry(kLoadLabel);
    // A new, unsaved property still gets a form, built from a fresh record.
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
    // Record 0 marks a form filled for a property that is not on file, whatever currentIdentity
    // gave.
    if (!currentOnFile(g_))
        f.identity.record = 0;
    f.propertyName = rec.PropertyName.trimmed();
    showFields(f, rec);
    // The encoded record is kept so that save has the record the boxes were filled from.
    f.shown = rec.encode();
    return f;
}

UserFieldsOutcome PropertyUserFields::save(const PropertyUserFieldsForm& form) {
    UserFieldsOutcome out;
    if (IsBarred(g_, -1)) {
        tell(dialogs_, out, Buttons::Ok, kAccessDenied);
        return out;
    }
    if (!currentOnFile(g_)) {
        tell(dialogs_, out, Buttons::Ok, propertytext::SaveNewPropertyFirst);
        return out;
    }
    const Company company = g_.company();
    RecordStore<PropertyRecord> store(company.file(files::Property));
    auto rec = store.read(currentRecord(g_));
    if (!rec) {
        reportError(dialogs_, out, g_, kSaveLabel, rec.error());
        return out;
    }
    // The identity is checked against the record read now, so a property renumbered or recoded
    // since loading is refused.
    if (!identityHolds(g_, state_, form.identity, *rec)) {
        tell(dialogs_, out, Buttons::Ok, propertytext::OtherProperty);
        return out;
    }
    if (const QString refusal = userFieldsNotStorable(form.labels, form.values); !refusal.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, refusal);
        return out;
    }
    // asShown holds the shown record after the same trimming the boxes received, giving typedOver
    // a like-for-like base to compare the form with.
    const PropertyRecord shown = PropertyRecord::decode(form.shown);
    PropertyUserFieldsForm asShown;
    showFields(asShown, shown);
    const PropertyRecord mine = typedOver(shown, withFields(shown, asShown), withFields(shown, form));
    // sameProperty lets the store refuse the write when another property's code now sits at this
    // record number.
    auto written = saveShownRecord<PropertyRecord>(company.folder(), store, currentRecord(g_), shown, mine,
                                                   sameProperty);
    if (!written) {
        reportError(dialogs_, out, g_, kSaveLabel, written.error());
        // Only a changed-elsewhere error reloads the form; if that reload fails, form stays empty.
        if (isChangedElsewhere(written.error()))
            if (auto again = load())
                out.form = *again;
        return out;
    }
    out.done = true;
    // The screen goes on showing the boxes as typed, not what others wrote beside them.
    out.form = form;
    // shown becomes the record as written, so the next save starts from what these boxes now stand
    // for.
    out.form->shown = mine.encode();
    return out;
}

} // namespace qv
