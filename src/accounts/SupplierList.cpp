/*
 * Reads Supplier.dat under the company's lock, checks the five typed boxes and writes the whole
 * list back; SupplierList keeps the window's state and calls these functions. A change goes
 * through openForWriting, a check, a duplicate-name test and writeSuppliers, with the lock held by
 * the OpenedSuppliers local until the function returns, so the read and the write happen under the
 * same lock. SupplierList holds its own copy of the list in suppliers_, an index into that copy in
 * chosen_, and the form fields. After a successful change it calls reopen and then choose, so the
 * copy, the index and the form match the file again.
 */
#include "accounts/SupplierList.h"

#include "accounts/ExpenseFiles.h"
#include "accounts/PropertyHistory.h"

#include "store/CompanyLock.h"
#include "store/FileNames.h"
#include "store/ShownEdits.h"

#include <algorithm>

namespace qv {

// Each field is trimmed, so the result compares directly with typed text; show and
// saveShownSupplier both rebuild the boxes this way.
SupplierInput inputOf(const SupplierRecord& s) {
    return {s.SupplierName.trimmed(), s.Contact.trimmed(), s.Phone.trimmed(), s.Fax.trimmed(),
            s.Description.trimmed()};
}

namespace {

// An outcome with only `error` set; done() is false for it, and save() and remove() report it
// rather than reopening.
SupplierOutcome failed(const Error& e) {
    SupplierOutcome out;
    out.error = e;
    return out;
}

SupplierOutcome refused(const QString& text) {
    SupplierOutcome out;
    out.refusal = text;
    return out;
}

// Supplier.dat as it is now, read under the company's lock for a change.
struct OpenedSuppliers {
    // The lock lives as long as this struct, so a caller that keeps it until after writeSuppliers
    // reads and writes under one lock.
    CompanyLock lock;
    std::vector<SupplierRecord> suppliers;
};

// The lock is taken before the read, so nothing else can change the file between this read and the
// caller's write; either failure comes back as its error with no list.
Result<OpenedSuppliers> openForWriting(const Company& company) {
    auto lock = CompanyLock::forFile(company.file(files::Supplier));
    if (!lock)
        return lock.error();
    auto suppliers = readSuppliers(company);
    if (!suppliers)
        return suppliers.error();
    return OpenedSuppliers{std::move(*lock), std::move(*suppliers)};
}

// The refusal of boxes that do not fit their fields; `s` gets them otherwise.
QString checkSupplier(const SupplierInput& in, SupplierRecord& s) {
    // boxes and fields are parallel arrays in the same order: the copy loop below writes boxes[i]
    // into fields[i], so reordering one and not the other puts a box in the wrong field.
    const std::pair<const char*, const QString*> boxes[] = {{"Supplier Name", &in.name},
                                                            {"Contact", &in.contact},
                                                            {"Phone", &in.phone},
                                                            {"Fax", &in.fax},
                                                            {"Description", &in.description}};
    QString* fields[] = {&s.SupplierName, &s.Contact, &s.Phone, &s.Fax, &s.Description};
    // This runs before the length checks, so a name of only blanks gets NoName rather than a
    // length refusal.
    if (in.name.trimmed().isEmpty())
        return suppliertext::NoName;
    // The first box whose trimmed text checkTypedText refuses (with 20) ends the check; `s` is
    // written only after every box passes, so a refused save leaves it untouched.
    for (const auto& [box, text] : boxes)
        if (QString refusal = checkTypedText(QString::fromLatin1(box), text->trimmed(), 20);
            !refusal.isEmpty())
            return refusal;
    for (std::size_t i = 0; i < std::size(fields); ++i)
        *fields[i] = boxes[i].second->trimmed();
    return {};
}

} // namespace

// An index past the end becomes -1, as does any negative index, so the input is added as a new
// supplier: with 3 suppliers, index 5 appends a fourth.
SupplierOutcome saveSupplier(const Company& company, qsizetype index, const SupplierInput& input) {
    auto opened = openForWriting(company);
    if (!opened)
        return failed(opened.error());
    std::vector<SupplierRecord>* suppliers = &opened->suppliers;
    if (index >= qsizetype(suppliers->size()))
        index = -1;
    // Copying the stored record keeps every field other than the five boxes as it is in the file.
    SupplierRecord record = index >= 0 ? (*suppliers)[std::size_t(index)] : SupplierRecord::newRecord();
    if (QString refusal = checkSupplier(input, record); !refusal.isEmpty())
        return refused(refusal);
    // The name from checkSupplier is already trimmed, and each stored name is trimmed before the
    // compare; skipping `index` lets a supplier be saved again under its own name.
    for (qsizetype i = 0; i < qsizetype(suppliers->size()); ++i)
        if (i != index && (*suppliers)[std::size_t(i)].SupplierName.trimmed() == record.SupplierName)
            return refused(suppliertext::NameTaken.arg(record.SupplierName));
    if (index >= 0)
        (*suppliers)[std::size_t(index)] = record;
    else
        suppliers->push_back(record);
    // The whole list is written while `opened` still holds the lock.
    if (Status s = writeSuppliers(company, std::move(*suppliers)); !s)
        return failed(s.error());
    return {};
}

SupplierOutcome saveShownSupplier(const Company& company, const SupplierRecord& shown,
                                  const SupplierInput& input) {
    auto opened = openForWriting(company);
    if (!opened)
        return failed(opened.error());
    std::vector<SupplierRecord>& suppliers = opened->suppliers;
    const QString path = company.file(files::Supplier);
    // Known by its name as shown: renamed or deleted elsewhere, it is gone.
    const qsizetype index = findSupplier(suppliers, shown.SupplierName);
    if (index < 0)
        return failed(changedElsewhere(path));
    // `mine` is the shown record with the typed boxes over it; `shown` itself stays untouched as
    // the base of the merge.
    SupplierRecord mine = shown;
    if (QString refusal = checkSupplier(input, mine); !refusal.isEmpty())
        return refused(refusal);
    // `asShown` is the shown record after the same trimming `mine` received, so typedOver compares
    // like with like; if the shown values themselves would be refused, the untrimmed record is
    // used.
    SupplierRecord asShown = shown;
    if (!checkSupplier(inputOf(shown), asShown).isEmpty())
        asShown = shown;
    // The changes are laid over the record as it is in the file now; a field that was changed here
    // and also changed elsewhere counts as a collision, and the save fails as changed elsewhere.
    const MergedRecord merged =
        mergeChangedFields(shown, typedOver(shown, asShown, mine), suppliers[std::size_t(index)]);
    if (!merged.collisions.isEmpty())
        return failed(changedElsewhere(path));
    const SupplierRecord record = SupplierRecord::decode(merged.bytes);
    // Both sides are trimmed here because the merged name can come from the file rather than from
    // checkSupplier.
    for (qsizetype i = 0; i < qsizetype(suppliers.size()); ++i)
        if (i != index && suppliers[std::size_t(i)].SupplierName.trimmed() == record.SupplierName.trimmed())
            return refused(suppliertext::NameTaken.arg(record.SupplierName.trimmed()));
    suppliers[std::size_t(index)] = record;
    if (Status s = writeSuppliers(company, std::move(suppliers)); !s)
        return failed(s.error());
    return {};
}

// The name is looked up before the question, so an unknown name is refused without asking; any
// answer but Yes returns an outcome with only `cancelled` set.
SupplierOutcome deleteSupplier(const Company& company, const QString& name, Dialogs& dialogs) {
    auto opened = openForWriting(company);
    if (!opened)
        return failed(opened.error());
    std::vector<SupplierRecord>* suppliers = &opened->suppliers;
    const QString key = name.trimmed();
    const auto named = [&](const SupplierRecord& s) { return s.SupplierName.trimmed() == key; };
    if (std::none_of(suppliers->begin(), suppliers->end(), named))
        return refused(suppliertext::NoSuchSupplier.arg(key));
    if (dialogs.ask(Buttons::YesNoStop, suppliertext::DeleteQuestion) != Answer::Yes) {
        SupplierOutcome out;
        out.cancelled = true;
        return out;
    }
    SupplierOutcome out;
    // erase_if removes every supplier with the trimmed name, so duplicates all go, and `removed`
    // holds their count.
    out.removed = int(std::erase_if(*suppliers, named));
    if (Status s = writeSuppliers(company, std::move(*suppliers)); !s)
        return failed(s.error());
    return out;
}

SupplierList::SupplierList(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// Each failure is both logged under `label` and shown to the user.
void SupplierList::report(const QString& label, const Error& e) {
    log_.error(label, e);
    dialogs_.inform(messageOf(e));
}

void SupplierList::load() {
    log_.entry(suppliertext::LoadLabel);
    reopen();
}

// A read error leaves the list empty. An unsorted file is sorted and written back; if that write
// fails, the error is reported but the sorted list is still shown.
void SupplierList::reopen() {
    const Company company = g_.company();
    auto suppliers = readSuppliers(company);
    if (!suppliers) {
        report(suppliertext::LoadLabel, suppliers.error());
        suppliers_.clear();
    } else {
        suppliers_ = std::move(*suppliers);
        if (!std::is_sorted(suppliers_.begin(), suppliers_.end(), supplierNameBefore)) {
            sortSuppliers(suppliers_);
            if (Status s = writeSuppliers(company, suppliers_); !s)
                report(suppliertext::LoadLabel, s.error());
        }
    }
    // Resetting the form locks it and ends adding mode; the first supplier, or blank boxes for an
    // empty list, is then shown.
    form_ = SupplierListForm{};
    for (const SupplierRecord& s : suppliers_)
        form_.names << s.SupplierName.trimmed();
    show(suppliers_.empty() ? -1 : 0);
}

// An index of -1 clears the boxes; any other index must be inside suppliers_.
void SupplierList::show(qsizetype index) {
    chosen_ = index;
    form_.shown = index >= 0 ? inputOf(suppliers_[std::size_t(index)]) : SupplierInput{};
    form_.name = form_.shown.name;
}

// An unknown name keeps the boxes and the adding flag, sets chosen_ to -1 and leaves the typed
// name in the name box.
void SupplierList::choose(const QString& name) {
    const QString key = name.trimmed();
    const auto found = std::find_if(suppliers_.begin(), suppliers_.end(),
                                    [&](const SupplierRecord& s) { return s.SupplierName.trimmed() == key; });
    if (found == suppliers_.end()) {
        chosen_ = -1;
        form_.name = key;
        return;
    }
    show(found - suppliers_.begin());
    form_.adding = false;
}

void SupplierList::edit() {
    form_.locked = false;
}

// Clearing chosen_ and setting `adding` makes the next save() add a new supplier instead of
// changing one.
void SupplierList::add() {
    chosen_ = -1;
    form_.shown = SupplierInput{};
    form_.name.clear();
    form_.locked = false;
    form_.adding = true;
}

bool SupplierList::save(const SupplierInput& input) {
    // In adding mode, or with no supplier chosen, the input is saved as a new supplier (index -1).
    const bool stored = !form_.adding && chosen_ >= 0;
    const SupplierOutcome out = stored
                                    ? saveShownSupplier(g_.company(), suppliers_[std::size_t(chosen_)], input)
                                    : saveSupplier(g_.company(), -1, input);
    // The typed boxes stay on screen, so the user can correct them.
    if (!out.refusal.isEmpty()) {
        form_.shown = input;
        form_.name = input.name;
        dialogs_.inform(out.refusal);
        return false;
    }
    if (out.error) {
        form_.shown = input;
        report(suppliertext::SaveLabel, *out.error);
        if (isChangedElsewhere(*out.error)) {
            // The list as it is now, with the supplier shown when it is still there.
            const QString name = suppliers_[std::size_t(chosen_)].SupplierName;
            reopen();
            choose(name);
        }
        return false;
    }
    // After reopen the list is sorted again, so the saved supplier is found again by its typed
    // name.
    reopen();
    choose(input.name);
    return true;
}

void SupplierList::remove() {
    // The name in the name box decides what is deleted, so a name typed without choosing a
    // supplier is refused as unknown.
    const SupplierOutcome out = deleteSupplier(g_.company(), form_.name, dialogs_);
    if (!out.refusal.isEmpty())
        dialogs_.inform(out.refusal);
    if (out.error)
        report(suppliertext::DeleteLabel, *out.error);
    // A refused, failed or cancelled delete leaves the list as shown.
    if (out.done())
        reopen();
}

} // namespace qv
