/*
 * Drives the Charges tab of the property window. fill reads the current property, the description
 * list and the tenant name into a ChargesForm, and remembers the record and its identity in
 * shown_. The static edited and recalcSums keep line totals and sums in step with typing. save
 * checks that the tab may be written and builds the record from only the boxes the user changed.
 * It then writes the record and the description list in one changeCompany call and fills the tab
 * again. Forms index rows 1..6, with row 0 unused.
 */
#include "properties/Charges.h"

#include "properties/PropertyFiles.h"

#include "store/Cp1252.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/ShownEdits.h"
#include "store/StorableText.h"
#include "store/TextFile.h"

#include <algorithm>

namespace qv {
namespace {

const QString kSaveLabel = QStringLiteral("PropertyEditFrm_cmdSave3_Click");
const QString kFillLabel = QStringLiteral("PropertyEditFrm_FillCharges");

// Older versions wrote the list right-aligned in 33 characters; the combos show
// the last 33 characters of a line.
constexpr int kDescriptionWidth = 33;

// A missing descriptions.dat reads as an empty list; any other read error is returned.
Result<QStringList> descriptionLines(const Company& company) {
    auto lines = readLines(company.file(files::Descriptions));
    if (!lines && lines.error().number == err::FileNotFound)
        return QStringList();
    return lines;
}

// The six charge lines of a record as the tab shows them.
void showCharges(ChargesForm& f, const PropertyRecord& rec) {
    for (std::size_t n = 1; n <= 6; ++n) {
        ChargeRow& r = f.rows[n];
        r.description = rec.ChargeDescription[n].trimmed();
        r.amount = shortestText(rec.ChargeAmount[n]);
        r.tax = shortestText(rec.TaxPercent[n]);
        // finiteOr0 makes a stored NaN or infinity count as 0 in the total.
        const QString total =
            moneyText(lineTotal(finiteOr0(rec.ChargeAmount[n]), finiteOr0(rec.TaxPercent[n])));
        // A line of 0 shows no total after a fill.
        r.total = leadingNumber(total) == 0 ? QString() : total;
    }
}

// The tab's charge lines put into a record.
PropertyRecord withCharges(PropertyRecord rec, const ChargesForm& form) {
    for (std::size_t n = 1; n <= 6; ++n) {
        const ChargeRow& r = form.rows[n];
        rec.ChargeDescription[n] = r.description;
        // leadingNumber takes the number at the start of the text; descriptions go in untrimmed.
        rec.ChargeAmount[n] = static_cast<float>(leadingNumber(r.amount));
        rec.TaxPercent[n] = static_cast<float>(leadingNumber(r.tax));
    }
    return rec;
}

// The refusal of a charge description that cannot be stored, named after its
// line ("Permanent Charge 2", "One Time Charge 1"); empty when all can.
QString notStorable(const ChargesForm& form) {
    QList<TypedText> texts;
    for (std::size_t n = 1; n <= 6; ++n) {
        // Rows 4..6 are renumbered 1..3, so row 5 is "One Time Charge 2".
        const QString box = n <= 3 ? QStringLiteral("Permanent Charge %1").arg(n)
                                   : QStringLiteral("One Time Charge %1").arg(n - 3);
        texts << TypedText{box, form.rows[n].description};
    }
    return firstNotStorable(texts);
}

// Every one-time description of `form` not yet listed joins descriptions.dat,
// kept in byte order.
Status listDescriptions(const Company& company, const ChargesForm& form) {
    auto lines = descriptionLines(company);
    if (!lines)
        return lines.error();
    QStringList list = *lines;
    // Only one-time rows 4..6 are listed, and a description already present, compared exactly, is
    // not added again.
    for (std::size_t n = kFirstOneTimeLine; n <= kLastChargeLine; ++n)
        if (!list.contains(form.rows[n].description))
            list << form.rows[n].description;
    // Lines are ordered by their CP1252 bytes, with stable_sort keeping equal lines in place; the
    // file is written only when additions or reordering changed the list.
    std::stable_sort(list.begin(), list.end(),
                     [](const QString& a, const QString& b) { return toCp1252(a) < toCp1252(b); });
    if (list == *lines)
        return {};
    return writeLines(company.file(files::Descriptions), company.file(files::DescriptionsWork), list);
}

} // namespace

std::optional<std::size_t> firstFreeOneTimeLine(const PropertyRecord& property) {
    // The amount is compared exactly with 0, so the result is 4, 5 or 6.
    for (std::size_t n = kFirstOneTimeLine; n <= kLastChargeLine; ++n)
        if (property.ChargeAmount[n] == 0)
            return n;
    return std::nullopt;
}

QString chargeLineTotalText(const QString& amount, const QString& tax) {
    return moneyText(lineTotal(leadingNumber(amount), leadingNumber(tax)));
}

ChargesEditor::ChargesEditor(Globals& g, PropertyWindowState& state, Dialogs& dialogs)
    : g_(g), state_(state), dialogs_(dialogs) {}

Status ChargesEditor::openDescriptions() {
    const QString path = g_.company().file(files::Descriptions);
    // The file is created first so the read that follows finds it; its line count goes into the
    // window state.
    if (Status s = createFileIfMissing(path); !s)
        return s;
    auto lines = descriptionLines(g_.company());
    if (!lines)
        return lines.error();
    state_.descriptionCount = lines->size();
    return {};
}

void ChargesEditor::recalcSums(ChargesForm& form) {
    double gross = 0;
    double tax = 0;
    double net = 0;
    for (int n = 1; n <= 6; ++n) {
        const ChargeRow& r = form.rows[static_cast<std::size_t>(n)];
        const double c = leadingNumber(r.amount);
        gross += c;
        // Tax adds amount times percent over 100 (200 at 5 adds 10), while net sums the total
        // boxes as they stand, so an empty total counts 0.
        tax += c * leadingNumber(r.tax) / 100;
        net += leadingNumber(r.total);
    }
    form.gross = moneyText(gross);
    form.taxTotal = moneyText(tax);
    form.net = moneyText(net);
}

void ChargesEditor::edited(ChargesForm& form, int row, bool amountChanged) {
    if (row < 1 || row > 6)
        return;
    ChargeRow& r = form.rows[static_cast<std::size_t>(row)];
    // Only an amount edit to a non-zero amount fills an empty tax box; a tax edit never does.
    if (amountChanged && leadingNumber(r.amount) != 0 && r.tax.isEmpty())
        r.tax = QStringLiteral("0");
    r.total = chargeLineTotalText(r.amount, r.tax);
    recalcSums(form);
}

ChargesOutcome ChargesEditor::fill() {
    ChargesOutcome out;
    // The form is handed out only on success, together with shown_, so a failed fill leaves the
    // tab and the remembered record as they were.
    ChargesForm f;
    auto lines = descriptionLines(g_.company());
    if (!lines) {
        reportError(dialogs_, out, g_, kFillLabel, lines.error());
        return out;
    }
    state_.descriptionCount = lines->size();
    // right() keeps a line's last kDescriptionWidth characters, or all of a shorter line.
    for (const QString& line : *lines)
        f.descriptionItems << line.right(kDescriptionWidth);

    if (g_.gCurrentProperty == 0) {
        tell(dialogs_, out, Buttons::Ok, propertytext::NoData);
        return out;
    }
    PropertyRecord rec = PropertyRecord::newRecord();
    if (currentOnFile(g_)) {
        auto stored = RecordStore<PropertyRecord>(g_.company().file(files::Property)).read(currentRecord(g_));
        if (!stored) {
            reportError(dialogs_, out, g_, kFillLabel, stored.error());
            return out;
        }
        rec = *stored;
    }
    f.identity = currentIdentity(g_, state_, rec);
    if (!currentOnFile(g_))
        f.identity.record = 0; // a new property: nothing on file to save into
    f.propertyName = rec.PropertyName.trimmed();
    auto tenant = tenantNameFor(g_.company(), rec.TenantCode);
    if (!tenant) {
        reportError(dialogs_, out, g_, kFillLabel, tenant.error());
        return out;
    }
    f.tenantName = *tenant;
    f.moneySymbol = readLandlord(g_.company()).MoneySymbol.trimmed();
    showCharges(f, rec);
    recalcSums(f);
    // Set only here; typed() and save compare the tab with this record and identity.
    shown_ = Shown{f.identity, rec};
    out.done = true;
    out.form = f;
    return out;
}

PropertyRecord ChargesEditor::typed(const ChargesForm& form) const {
    const PropertyRecord& shown = shown_->record;
    ChargesForm asShown;
    // The shown record goes through showCharges and withCharges just as the form does, so an
    // untouched box gives the same value on both sides and only differing boxes count as edits.
    // shown_ is dereferenced, so a successful fill must come first.
    showCharges(asShown, shown);
    return typedOver(shown, withCharges(shown, asShown), withCharges(shown, form));
}

bool ChargesEditor::edited(const ChargesForm& form) const {
    if (!shown_ || shown_->identity != form.identity)
        return false;
    // Compared as encoded records, so any box whose value changes the stored bytes counts.
    return typed(form).encode() != shown_->record.encode();
}

ChargesOutcome ChargesEditor::save(const ChargesForm& form, SaveTrigger trigger) {
    ChargesOutcome out;
    // Refills the tab, keeping this save's done, confirmation and error and putting its messages
    // before those of the fill.
    auto refill = [&]() {
        ChargesOutcome filled = fill();
        filled.done = out.done;
        filled.confirmation = out.confirmation;
        filled.messages = out.messages + filled.messages;
        if (out.error)
            filled.error = out.error;
        return filled;
    };
    if (g_.gCurrentProperty == 0) {
        tell(dialogs_, out, Buttons::Ok, propertytext::NoData);
        return out;
    }
    PropertyRecord rec;
    // checkTabSave either stops, asks for a refill, or lets the write go on.
    switch (checkTabSave(g_, state_, dialogs_, out, form.identity, trigger, kSaveLabel, rec)) {
    case TabSaveCheck::Stop:
        return out;
    case TabSaveCheck::Refill:
        return refill();
    case TabSaveCheck::Write:
        break;
    }
    // A description that cannot be stored is refused before anything is written.
    if (const QString refusal = notStorable(form); !refusal.isEmpty()) {
        tell(dialogs_, out, Buttons::Ok, refusal);
        return out;
    }
    const Company company = g_.company();
    const QString path = company.file(files::Property);
    // The tab holds another fill than the one remembered: nothing it shows can be trusted.
    if (!shown_ || shown_->identity != form.identity) {
        reportError(dialogs_, out, g_, kSaveLabel, changedElsewhere(path));
        return refill();
    }
    const PropertyRecord mine = typed(form);
    Status listed;
    auto saved = changeCompany(company, [&]() -> Result<PropertyRecord> {
        RecordStore<PropertyRecord> store(path);
        auto written = saveShownRecord<PropertyRecord>(company.folder(), store, currentRecord(g_),
                                                       shown_->record, mine, sameProperty);
        // The description list is updated inside the same change, and only after the record was
        // written.
        if (written)
            listed = listDescriptions(company, form);
        return written;
    });
    if (!saved) {
        reportError(dialogs_, out, g_, kSaveLabel, saved.error());
        // A refusal because the record changed elsewhere refills the tab with the record as it is
        // now; other failures leave the tab as typed.
        return isChangedElsewhere(saved.error()) ? refill() : out;
    }
    out.done = true;
    out.confirmation = propertytext::ChargesSaved.arg(saved->PropertyCode.trimmed());
    // The record stays saved when the list fails; that failure is only reported.
    if (!listed)
        reportError(dialogs_, out, g_, kSaveLabel, listed.error());
    // A successful save always refills, so shown_ again matches the file.
    return refill();
}

} // namespace qv
