/*
 * Drives the Property Details tab. show reads the current property, or a fresh record for one not
 * on file, into a PropertyView and remembers it in shownRecord_ and state_.shown. save and
 * saveWithFullChecks validate the boxes and pass them to write, which inside one changeCompany
 * call either places a new property or writes only the fields the user changed over the record on
 * file. Add, cancel, delete, navigation and list refills move gCurrentProperty and gPropertyCount
 * and bump state_.view, so that showsCurrent rejects boxes filled for an earlier view before
 * anything is written. Each operation gathers its messages, view and list in a DetailsOutcome,
 * merged in call order.
 */
#include "properties/PropertyDetails.h"

#include "properties/PropertyFiles.h"
#include "properties/RentalDetails.h"
#include "properties/TenantEditor.h"

#include "store/Access.h"
#include "store/ActivityLog.h"
#include "store/CodeLookup.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"
#include "store/TenantRecord.h"

#include <QFileInfo>
#include <QImageReader>

namespace qv {
namespace {

const QString kSaveLabel = QStringLiteral("PropertyEditFrm_cmdSAVE1_Click");
const QString kFullCheckLabel = QStringLiteral("PropertyEditFrm_SaveWithChecks");
const QString kDeleteLabel = QStringLiteral("PropertyEditFrm_DeleteProperty");
const QString kCommentsLabel = QStringLiteral("PropertyEditFrm_SaveDetailsComments");
const QString kPictureLabel = QStringLiteral("PropertyEditFrm_CheckCorrectPicture");
const QString kListLabel = QStringLiteral("PropertyEditFrm_RefillPropertyList");

// A fresh store on the company's property file for each call.
RecordStore<PropertyRecord> properties(const Globals& g) {
    return RecordStore<PropertyRecord>(g.company().file(files::Property));
}

// The fields of the Property Details tab as stored, unstripped.
PropertyDetailsForm storedForm(const PropertyRecord& r) {
    // The order follows PropertyDetailsForm: code, tenant code, name, three address lines,
    // description.
    return {r.PropertyCode, r.TenantCode, r.PropertyName,       r.Address1,
            r.Address2,     r.Address3,   r.PropertyDescription};
}

QString fieldText(const PropertyDetailsForm& form, DetailsField f) {
    switch (f) {
    case DetailsField::Code:
        return form.code;
    case DetailsField::TenantCode:
        return form.tenantCode;
    case DetailsField::Name:
        return form.name;
    case DetailsField::Address1:
        return form.address1;
    case DetailsField::Address2:
        return form.address2;
    case DetailsField::Address3:
        return form.address3;
    }
    return {};
}

// The fields the change check compares, in the order it asks about them.
constexpr DetailsField kComparedFields[] = {DetailsField::Code,     DetailsField::TenantCode,
                                            DetailsField::Name,     DetailsField::Address1,
                                            DetailsField::Address2, DetailsField::Address3};

bool differs(const PropertyDetailsForm& form, const PropertyRecord& stored, DetailsField f) {
    // Both sides are trimmed, so padding on file or spaces typed at the ends are no change.
    return fieldText(form, f).trimmed() != fieldText(storedForm(stored), f).trimmed();
}

// The boxes of the tab as a record fills them.
PropertyDetailsForm viewFormOf(const PropertyRecord& rec, bool adding) {
    PropertyDetailsForm f;
    f.code = rec.PropertyCode;
    // A property being added shows no tenant code, whatever the record holds; the code stays
    // untrimmed.
    f.tenantCode = adding ? QString() : rec.TenantCode.trimmed();
    f.name = rec.PropertyName.trimmed();
    f.address1 = rec.Address1.trimmed();
    f.address2 = rec.Address2.trimmed();
    f.address3 = rec.Address3.trimmed();
    f.description = rec.PropertyDescription.trimmed();
    return f;
}

PropertyRecord withFields(PropertyRecord rec, const PropertyDetailsForm& form, const QString& picturePath) {
    // Only the code is trimmed; the other boxes are stored as typed, and the picture path comes
    // from the caller, not the form.
    rec.PropertyCode = form.code.trimmed();
    rec.TenantCode = form.tenantCode;
    rec.PropertyName = form.name;
    rec.Address1 = form.address1;
    rec.Address2 = form.address2;
    rec.Address3 = form.address3;
    rec.PropertyDescription = form.description;
    rec.PicturePath = picturePath;
    return rec;
}

// The refusal of a box of the tab that cannot be stored; empty when all can.
QString notStorable(const PropertyDetailsForm& form) {
    return firstNotStorable({{QStringLiteral("Property Code"), form.code},
                             {QStringLiteral("Tenant Code"), form.tenantCode},
                             {QStringLiteral("Property Name"), form.name},
                             {QStringLiteral("Address1"), form.address1},
                             {QStringLiteral("Address2"), form.address2},
                             {QStringLiteral("Address3"), form.address3},
                             {QStringLiteral("Property Description"), form.description}});
}

// Where a new property goes: over the blank record an older version left at
// `wanted` while it is still blank, else after the last property on file now
// (another Quorvia may have added some since the count was taken).
Result<qint64> newPropertyRecord(const RecordStore<PropertyRecord>& store, qint64 wanted) {
    // With 10 records on file, wanted 11 gives 11; wanted 5 gives 5 when record 5's code is blank,
    // else 11.
    auto count = store.count();
    if (!count)
        return count.error();
    if (wanted <= *count) {
        auto there = store.read(wanted);
        if (!there)
            return there.error();
        if (there->PropertyCode.trimmed().isEmpty())
            return wanted;
    }
    return *count + 1;
}

// Code and name of every property, decoding only those two fields.
struct CodeAndName {
    QString code;
    QString name;
};

Result<std::vector<CodeAndName>> codesAndNames(const Globals& g) {
    std::vector<CodeAndName> all;
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    static const FieldSpan name = fieldSpan<PropertyRecord>("PropertyName");
    // Entry i describes record i+1, which callers rely on to skip the current record. A missing
    // property file gives an empty list.
    const Status s = properties(g).file().forEach([&](qint64, const QByteArray& bytes) {
        all.push_back({code.text(bytes.constData()).trimmed(), name.text(bytes.constData()).trimmed()});
        return true;
    });
    if (!s && s.error().number != err::FileNotFound)
        return s.error();
    return all;
}

Result<bool> tenantCodeExists(const Globals& g, const QString& code) {
    static const FieldSpan tenantCode = fieldSpan<TenantRecord>("TenantCode");
    const auto found =
        findRecordByCode(RecordFile(g.company().file(files::Tenant), TenantRecord::Length), tenantCode, code);
    // A missing tenant file means the code is not there.
    if (!found && found.error().number != err::FileNotFound)
        return found.error();
    return found && found->has_value();
}

} // namespace

void DetailsOutcome::merge(DetailsOutcome other) {
    // done and blankRentalBoxes accumulate and messages are appended, while a later non-empty
    // confirmation, error, list or view replaces the earlier one, so whatever is merged last wins.
    done = done || other.done;
    messages << other.messages;
    if (!other.confirmation.isEmpty())
        confirmation = other.confirmation;
    if (other.error)
        error = other.error;
    if (other.list)
        list = std::move(other.list);
    if (other.view)
        view = std::move(other.view);
    blankRentalBoxes = blankRentalBoxes || other.blankRentalBoxes;
}

PropertyDetails::PropertyDetails(Globals& g, PropertyWindowState& state, Dialogs& dialogs)
    : g_(g), state_(state), dialogs_(dialogs) {}

Result<PropertyRecord> PropertyDetails::stored() const {
    if (!currentOnFile(g_))
        return PropertyRecord::newRecord();
    return properties(g_).read(currentRecord(g_));
}

Result<PropertyView> PropertyDetails::show() {
    // The current number is set from currentRecord first, so the view and the globals name the
    // same record.
    g_.gCurrentProperty = currentRecord(g_);
    const bool onFile = currentOnFile(g_);
    auto rec = stored();
    if (!rec)
        return rec.error();
    // The tenant file is opened before any tenant name is looked up.
    if (Status s = openTenants(g_); !s)
        return s.error();

    PropertyView v;
    v.record = g_.gCurrentProperty;
    v.adding = state_.adding;
    v.form = viewFormOf(*rec, state_.adding);
    // An empty tenant code skips the lookup and leaves the name empty.
    if (!v.form.tenantCode.isEmpty()) {
        auto name = tenantNameFor(g_.company(), v.form.tenantCode);
        if (!name)
            return name.error();
        v.tenantName = *name;
    }
    // A new property keeps a picture chosen for it before its first save.
    if (onFile || !state_.adding)
        state_.picturePath = rec->PicturePath.trimmed();
    v.picturePath = state_.picturePath;
    // Only the exact text "yes", after trimming, ticks the box.
    v.lateFeeTicked = rec->LateFeeFlag.trimmed() == QLatin1String("yes");
    v.previousEnabled = g_.gCurrentProperty != 1;
    v.nextEnabled = g_.gCurrentProperty < g_.gPropertyCount;
    v.positionText = positionText(g_.gCurrentProperty, g_.gPropertyCount);
    v.caption = propertytext::ViewCaption;
    v.identity = currentIdentity(g_, state_, *rec);
    // Both are set only once the view is complete; every later check compares against them.
    state_.shown = v.identity;
    shownRecord_ = *rec;
    return v;
}

PropertyRecord PropertyDetails::typed(const PropertyDetailsForm& form) const {
    // The shown record goes through the same form conversion as the typed boxes, with its own
    // picture path, so an untouched box matches and only changed boxes override it, including a
    // picture path changed in state_.
    const PropertyRecord asShown =
        withFields(shownRecord_, viewFormOf(shownRecord_, false), shownRecord_.PicturePath.trimmed());
    return typedOver(shownRecord_, asShown, withFields(shownRecord_, form, state_.picturePath));
}

void PropertyDetails::failed(DetailsOutcome& out, const QString& label, const Error& e) {
    reportError(dialogs_, out, g_, label, e);
    // After a refusal for a change elsewhere, the list is rebuilt around the shown code, which
    // also shows the property again.
    if (isChangedElsewhere(e))
        out.merge(refillList(shownRecord_.PropertyCode));
}

QList<DetailsField> PropertyDetails::changedFields(const PropertyDetailsForm& form,
                                                   const PropertyRecord& stored) {
    QList<DetailsField> changed;
    for (DetailsField f : kComparedFields)
        if (differs(form, stored, f))
            changed << f;
    return changed;
}

DetailsOutcome PropertyDetails::checkChanges(const PropertyDetailsForm& form) {
    DetailsOutcome out;
    // Boxes of a property no longer current are not compared with another one.
    if (!showsCurrent())
        return out;
    // The boxes are compared with the record they were filled from: a change
    // made elsewhere meanwhile is no change of the user's.
    for (DetailsField f : kComparedFields) {
        // After a save the property is shown again, so later fields no longer differ.
        if (!differs(form, shownRecord_, f))
            continue;
        if (tell(dialogs_, out, Buttons::YesNoQuestion, propertytext::SaveChanges) != Answer::Yes)
            continue;
        // A refused save leaves shownRecord_ unchanged, so the next differing field is asked about
        // again.
        DetailsOutcome saved = save(form, SaveTrigger::User);
        // Refused for a change elsewhere: the tab now shows the property as it is.
        const bool reloaded = saved.error && isChangedElsewhere(*saved.error);
        out.merge(std::move(saved));
        if (reloaded)
            return out;
    }
    return out;
}

bool PropertyDetails::showsCurrent() const {
    const PropertyIdentity& s = state_.shown;
    if (s.view != state_.view || s.record != currentRecord(g_))
        return false;
    if (!currentOnFile(g_))
        return true;
    // A property on file is current only while its record still carries the remembered code; a
    // failed read counts as not current.
    auto rec = properties(g_).read(currentRecord(g_));
    return rec && rec->PropertyCode.trimmed() == s.code;
}

bool PropertyDetails::edited(const PropertyDetailsForm& form) const {
    // A property being added counts as edited even with untouched boxes.
    return state_.adding || typed(form).encode() != shownRecord_.encode();
}

DetailsOutcome PropertyDetails::reshow(SaveTrigger trigger) {
    DetailsOutcome out;
    // Only a user's save is told why nothing was written; the window's own saves reshow silently.
    if (trigger == SaveTrigger::User)
        tell(dialogs_, out, Buttons::Ok, propertytext::OtherProperty);
    showInto(out);
    return out;
}

bool PropertyDetails::barred(DetailsOutcome& out, SaveTrigger trigger) {
    // The landlord's ProtectEditing3 setting decides through IsBarred; only a user save gets a
    // message.
    if (!IsBarred(g_, readLandlord(g_.company()).ProtectEditing3))
        return false;
    if (trigger == SaveTrigger::User)
        tell(dialogs_, out, Buttons::Ok, kAccessDenied);
    return true;
}

DetailsOutcome PropertyDetails::add() {
    DetailsOutcome out;
    if (tell(dialogs_, out, Buttons::YesNoStop, propertytext::AddQuestion) != Answer::Yes)
        return out;
    state_.adding = true;
    state_.picturePath.clear();
    ++state_.view;
    // One past the last property on file; the view bump makes forms filled before stale.
    g_.gCurrentProperty = g_.gPropertyCount + 1;
    out.done = true;
    out.blankRentalBoxes = true;
    showInto(out);
    return out;
}

DetailsOutcome PropertyDetails::write(const PropertyDetailsForm& form, const QString& label) {
    DetailsOutcome out;
    if (const QString refusal = notStorable(form); !refusal.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, refusal);
        return out;
    }
    // currentOnFile is checked too, so a property not on file is written as new even when adding
    // was cleared.
    const bool adding = state_.adding || !currentOnFile(g_);
    // A new property goes after the last one, or over the blank record an older version left.
    qint64 target = currentOnFile(g_) ? currentRecord(g_) : g_.gPropertyCount + 1;
    const Company company = g_.company();
    const QString oldName = shownRecord_.PropertyName.trimmed();
    const PropertyRecord mine =
        adding ? withFields(PropertyRecord::newRecord(), form, state_.picturePath) : typed(form);
    Status commentMoved;
    auto saved = changeCompany(company, [&]() -> Result<PropertyRecord> {
        RecordStore<PropertyRecord> store(company.file(files::Property));
        if (adding) {
            // Checked again under the lock: another Quorvia may have added the same code meanwhile.
            auto codes = codesAndNames(g_);
            if (!codes)
                return codes.error();
            for (const CodeAndName& other : *codes)
                if (other.code == mine.PropertyCode.trimmed())
                    return Error::of(err::InvalidPropertyValue, store.file().path(), propertytext::CodeInUse);
            // The place is chosen under the lock, so target may move away from the count taken
            // earlier.
            auto at = newPropertyRecord(store, target);
            if (!at)
                return at.error();
            target = *at;
            if (Status s = store.write(target, mine); !s)
                return s.error();
            return mine;
        }
        // shownRecord_ is passed as the base the edits were made over.
        auto written = saveShownRecord<PropertyRecord>(company.folder(), store, target, shownRecord_, mine,
                                                       sameProperty);
        if (!written)
            return written;
        // The rental comment is kept under the property name: it moves with it,
        // unless another property still has the old name.
        const QString newName = written->PropertyName.trimmed();
        if (newName != oldName && !oldName.isEmpty()) {
            auto all = codesAndNames(g_);
            bool shared = false;
            if (all)
                for (std::size_t i = 0; i < all->size(); ++i)
                    shared = shared || (qint64(i) + 1 != target && (*all)[i].name == oldName);
            // A failed read of the list leaves the comment where it is and becomes commentMoved's
            // error, without undoing the record.
            commentMoved = all ? renameRentalComment(company, oldName, newName, shared) : Status(all.error());
        }
        return written;
    });
    if (!saved) {
        failed(out, label, saved.error());
        return out;
    }
    g_.gCurrentProperty = target;
    out.done = true;
    out.confirmation = propertytext::Saved.arg(saved->PropertyCode.trimmed());
    if (adding) {
        // qMax keeps the count when the new property reused a blank record inside it.
        g_.gPropertyCount = qMax(g_.gPropertyCount, target);
        state_.adding = false;
        ++state_.view;
        out.blankRentalBoxes = true;
    }
    // A comment that could not be moved is reported after the save's confirmation is set.
    if (!commentMoved)
        reportError(dialogs_, out, g_, kCommentsLabel, commentMoved.error());
    // The list is rebuilt around the typed code, which also shows the saved property again.
    out.merge(refillList(form.code));
    return out;
}

DetailsOutcome PropertyDetails::save(const PropertyDetailsForm& form, SaveTrigger trigger) {
    DetailsOutcome out;
    if (barred(out, trigger))
        return out;
    if (!showsCurrent())
        return reshow(trigger);
    // A missing tenant code is only a warning; a missing code or name stops the save.
    if (form.tenantCode.trimmed().isEmpty())
        tell(dialogs_, out, Buttons::Ok, propertytext::NoTenantCode);
    if (form.code.trimmed().isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, propertytext::NoCode);
        return out;
    }
    if (form.name.trimmed().isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, propertytext::NoName);
        return out;
    }
    // Duplicate codes are checked here for new properties only; write checks again under the lock.
    if (state_.adding || !currentOnFile(g_)) {
        auto all = codesAndNames(g_);
        if (!all) {
            reportError(dialogs_, out, g_, kSaveLabel, all.error());
            return out;
        }
        for (const CodeAndName& p : *all)
            if (p.code == form.code.trimmed()) {
                tell(dialogs_, out, Buttons::Ok, propertytext::CodeInUse);
                return out;
            }
    }
    out.merge(write(form, kSaveLabel));
    return out;
}

DetailsOutcome PropertyDetails::saveWithFullChecks(const PropertyDetailsForm& form) {
    DetailsOutcome out;
    if (barred(out, SaveTrigger::User))
        return out;
    if (!showsCurrent())
        return reshow(SaveTrigger::User);
    const QString code = form.code.trimmed();
    const QString tenantCode = form.tenantCode.trimmed();
    const QString name = form.name.trimmed();
    // A property without code or name is never written, whichever save runs.
    if (code.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, propertytext::NoCode);
        return out;
    }
    if (name.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, propertytext::NoName);
        return out;
    }
    auto all = codesAndNames(g_);
    if (!all) {
        reportError(dialogs_, out, g_, kFullCheckLabel, all.error());
        return out;
    }
    const qint64 current = currentRecord(g_);
    auto refuse = [&](const QString& text) {
        tell(dialogs_, out, Buttons::Ok, text);
        // A new property that is not on file stays in adding mode, so its boxes can be corrected.
        if (currentOnFile(g_))
            state_.adding = false;
        return out;
    };
    // The current record is skipped, and the first clash in record order decides the refusal.
    for (std::size_t i = 0; i < all->size(); ++i) {
        if (qint64(i) + 1 == current)
            continue;
        const CodeAndName& p = (*all)[i];
        if (p.code == code)
            return refuse(propertytext::CodeInUse);
        // A tenant code equal to another property's code is refused.
        if (!tenantCode.isEmpty() && p.code == tenantCode)
            return refuse(propertytext::CodeIsTenantCode);
        if (p.name == name)
            return refuse(propertytext::NameInUse);
    }
    // The property code must not also be a code in the tenant file.
    auto inTenants = tenantCodeExists(g_, code);
    if (!inTenants) {
        reportError(dialogs_, out, g_, kFullCheckLabel, inTenants.error());
        return out;
    }
    if (*inTenants) {
        tell(dialogs_, out, Buttons::Ok, propertytext::CodeInTenantFile);
        return out;
    }
    if (tenantCode.isEmpty())
        tell(dialogs_, out, Buttons::Ok, propertytext::TenantCodeNotEntered);
    // Answering Ok stops the save; any other answer cuts the path to propertylimit::PicturePath
    // characters and goes on.
    if (state_.picturePath.trimmed().size() > 49) {
        if (tell(dialogs_, out, Buttons::OkCancelStop, propertytext::PathTooLong,
                 propertytext::PathTooLongTitle) == Answer::Ok)
            return out;
        state_.picturePath = state_.picturePath.left(propertylimit::PicturePath);
    }
    out.merge(write(form, kFullCheckLabel));
    return out;
}

DetailsOutcome PropertyDetails::cancel() {
    DetailsOutcome out;
    if (state_.adding) {
        // Back to the last property on file; with none, adding goes on.
        state_.adding = g_.gPropertyCount == 0;
        g_.gCurrentProperty = qMax<qint64>(1, g_.gPropertyCount);
        state_.picturePath.clear();
        ++state_.view;
    }
    out.done = true;
    showInto(out);
    return out;
}

DetailsOutcome PropertyDetails::deleteCurrent() {
    DetailsOutcome out;
    if (tell(dialogs_, out, Buttons::YesNoStop, propertytext::DeleteQuestion) != Answer::Yes)
        return out;
    // The question comes first, so its messages are kept ahead of those of the reshow or cancel.
    if (!showsCurrent()) {
        DetailsOutcome again = reshow(SaveTrigger::User);
        again.messages = out.messages + again.messages;
        return again;
    }
    if (!currentOnFile(g_)) {
        // A new property that was never saved: nothing on file to remove.
        DetailsOutcome dropped = cancel();
        dropped.messages = out.messages + dropped.messages;
        return dropped;
    }
    const Company company = g_.company();
    auto rec = changeCompany(company, [&]() -> Result<PropertyRecord> {
        auto current = properties(g_).read(currentRecord(g_));
        if (!current)
            return current;
        // Another property at its number (a sort or delete elsewhere) is never removed for it.
        if (!sameProperty(shownRecord_, *current))
            return changedElsewhere(company.file(files::Property));
        if (Status s = properties(g_).remove(currentRecord(g_), company.file(files::PropertyWork)); !s)
            return s.error();
        return current;
    });
    if (!rec) {
        failed(out, kDeleteLabel, rec.error());
        return out;
    }
    out.done = true;
    out.blankRentalBoxes = true;
    // With 5 properties, deleting the fifth leaves 4 and shows the fourth; deleting the second
    // keeps record 2 current.
    g_.gPropertyCount = qMax<qint64>(0, g_.gPropertyCount - 1);
    g_.gCurrentProperty = qMin(currentRecord(g_), qMax<qint64>(1, g_.gPropertyCount));
    ++state_.view;
    // The list is rebuilt with the deleted property's code as the combo text.
    out.merge(refillList(rec->PropertyCode));
    return out;
}

DetailsOutcome PropertyDetails::insertPicture(const PictureChoice& choice, const PropertyDetailsForm& form) {
    DetailsOutcome out;
    if (choice.typedName.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, propertytext::SelectFileFirst);
        return out;
    }
    if (!showsCurrent())
        return reshow(SaveTrigger::User);
    QString path = choice.typedName;
    // A name equal to the selected file is joined to the folder, adding '/' when the folder ends
    // in neither separator: "C:\pics" and "a.jpg" give "C:\pics/a.jpg". Any other typed name is
    // used as it stands.
    if (choice.typedName == choice.selectedFile) {
        QString folder = choice.folder;
        if (!folder.endsWith(QLatin1Char('/')) && !folder.endsWith(QLatin1Char('\\')))
            folder += QLatin1Char('/');
        path = folder + choice.selectedFile;
    }
    if (const QString refusal = notStorableMessage(QStringLiteral("Picture"), path); !refusal.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, refusal);
        return out;
    }
    state_.picturePath = path.left(propertylimit::PicturePath);
    // For a property on file the picture is stored at once, then the fully checked save runs over
    // the whole form.
    if (!storePicturePath(out, kFullCheckLabel))
        return out;
    out.done = true;
    out.merge(saveWithFullChecks(form));
    // The view shown after the save; a failure to read it is reported, not dropped.
    if (!out.view)
        showInto(out);
    if (out.view)
        out.view->picturePath = path;
    return out;
}

DetailsOutcome PropertyDetails::removePicture() {
    DetailsOutcome out;
    if (!showsCurrent())
        return reshow(SaveTrigger::User);
    // For a property not on file, or one being added, this only clears the path kept for its first
    // save.
    state_.picturePath.clear();
    if (!storePicturePath(out, kSaveLabel))
        return out;
    out.done = true;
    return out;
}

DetailsOutcome PropertyDetails::makeCurrent(qint64 n) {
    DetailsOutcome out;
    // n is clamped to 1..gPropertyCount, or to 1 when there are no properties.
    const qint64 target = qBound<qint64>(1, n, qMax<qint64>(1, g_.gPropertyCount));
    // Leaving a new, unsaved property drops it; with nothing on file it stays.
    const bool wasAdding = state_.adding;
    state_.adding = g_.gPropertyCount == 0;
    // The view counter moves only when the property or the adding mode changes, so showing the
    // same property again leaves forms filled for it valid.
    if (target != g_.gCurrentProperty || wasAdding != state_.adding)
        ++state_.view;
    g_.gCurrentProperty = target;
    showInto(out);
    return out;
}

void PropertyDetails::showInto(DetailsOutcome& out) {
    auto v = show();
    if (!v)
        reportError(dialogs_, out, g_, kListLabel, v.error());
    else
        out.view = *v;
}

bool PropertyDetails::storePicturePath(DetailsOutcome& out, const QString& label) {
    // A new property keeps its picture path until its first save writes it.
    if (!currentOnFile(g_) || state_.adding)
        return true;
    // Only the picture path differs from the shown record, so only that is written over the record
    // on file.
    PropertyRecord mine = shownRecord_;
    mine.PicturePath = state_.picturePath;
    auto store = properties(g_);
    auto written = saveShownRecord<PropertyRecord>(g_.company().folder(), store, currentRecord(g_),
                                                   shownRecord_, mine, sameProperty);
    if (!written) {
        failed(out, label, written.error());
        return false;
    }
    // The boxes still show what they showed, now with this picture.
    shownRecord_ = mine;
    // Updating the base keeps typed() from counting the stored picture as an edit.
    return true;
}

DetailsOutcome PropertyDetails::refillList(const QString& comboText) {
    DetailsOutcome out;
    // A property not on file passes record 0.
    auto list = refillPropertyList(g_.company(), comboText, currentOnFile(g_) ? currentRecord(g_) : 0);
    if (!list) {
        reportError(dialogs_, out, g_, kListLabel, list.error());
        return out;
    }
    g_.gPropertyCount = list->codes.size();
    out.list = *list;
    // The combo's selected index is 0-based, while records are numbered from 1.
    out.merge(makeCurrent(list->selected + 1));
    return out;
}

std::optional<QString> PropertyDetails::limitCode(const QString& typed, Dialogs& dialogs) {
    const QString stripped = typed.trimmed();
    if (stripped.size() <= propertylimit::Code)
        return std::nullopt;
    // The answer is not consulted: a code that is too long is always cut to propertylimit::Code
    // characters after trimming; within the limit nothing is returned.
    dialogs.ask(Buttons::OkCancelStop, propertytext::MaximumLength);
    return stripped.left(propertylimit::Code);
}

bool PropertyDetails::offerTenantDetails(const QString& tenantCode, bool wizardShowing) {
    // Never offered while the wizard is showing.
    return !wizardShowing && askEnterTenantDetails(g_.company(), dialogs_, tenantCode);
}

bool PropertyDetails::checkCorrectPicture(const QString& path) const {
    // An empty path gives false without logging.
    if (path.trimmed().isEmpty())
        return false;
    QImageReader reader(path.trimmed());
    if (reader.canRead())
        return true;
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    // InvalidPicture is logged for a file that exists but cannot be read as an image, FileNotFound
    // otherwise.
    log.error(kPictureLabel,
              Error::of(QFileInfo::exists(path.trimmed()) ? err::InvalidPicture : err::FileNotFound));
    return false;
}

} // namespace qv
