#include "billing/BillPosting.h"

#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

namespace qv {

double postedTax(const QString& taxField) {
    const double shown = leadingNumber(taxField);
    if (shown == 0)
        return 0;
    return intFloor((shown + 0.006) * 100) / 100;
}

std::vector<HistoryRecord> billEntries(const Bill& bill) {
    const PropertyRecord& p = bill.property;
    HistoryRecord base = HistoryRecord::newRecord();
    base.PropertyCode = p.PropertyCode.trimmed();
    base.TenantCode = p.TenantCode.trimmed();
    base.EntryDate = shortDate(bill.billDate);

    std::vector<HistoryRecord> entries;
    for (int n = 1; n <= 6; ++n) {
        const auto slot = static_cast<std::size_t>(n);
        const double amount = p.ChargeAmount[slot];
        if (!(amount < -0.005 || amount > 0.005))
            continue;
        HistoryRecord charge = base;
        charge.Description = p.ChargeDescription[slot].left(30);
        charge.Charge = static_cast<float>(moneyValue(p.ChargeAmount[slot]));
        charge.Tax = static_cast<float>(moneyValue(postedTax(bill.line(n).tax)));
        entries.push_back(charge);
    }
    HistoryRecord marker = base;
    marker.Description = HistoryRecord::BillMarker;
    entries.push_back(marker);
    return entries;
}

bool clearOneTimeCharges(PropertyRecord& property) {
    bool changed = false;
    for (std::size_t slot = 4; slot <= 6; ++slot) {
        if (property.ChargeAmount[slot] != 0 || property.TaxPercent[slot] != 0)
            changed = true;
        property.ChargeAmount[slot] = 0;
        property.TaxPercent[slot] = 0;
    }
    return changed;
}

bool clearOneTimeMessage(PropertyRecord& property) {
    if (property.PropertyMessageMode != 1 || property.PropertyMessage.isEmpty())
        return false;
    property.PropertyMessage.clear();
    return true;
}

PostOutcome postBill(const Company& company, const Bill& bill, bool updateLedger,
                     const PropertyRecord& stored) {
    PostOutcome outcome;
    outcome.property = stored;
    if (!updateLedger || bill.property.TenantCode.trimmed().isEmpty())
        return outcome;
    const QString propertyPath = company.file(files::Property);
    if (stored.PropertyCode.trimmed() != bill.property.PropertyCode.trimmed()) {
        outcome.error = Error::of(err::InvalidPropertyValue, propertyPath, postingtext::PropertyMoved);
        return outcome;
    }

    // Charges and marker in one write: a bill is in the ledger whole or not at all.
    const std::vector<HistoryRecord> entries = billEntries(bill);
    RecordStore<HistoryRecord> ledger(company.file(files::History));
    if (Status s = ledger.append(entries); !s) {
        outcome.error = s.error();
        return outcome;
    }
    outcome.entriesWritten = static_cast<int>(entries.size());
    outcome.entries = entries;

    PropertyRecord property = stored;
    const bool charges = clearOneTimeCharges(property);
    const bool message = clearOneTimeMessage(property);
    if (!charges && !message)
        return outcome;
    if (Status s = RecordStore<PropertyRecord>(propertyPath).write(bill.propertyRecord, property); !s) {
        outcome.error = s.error();
        return outcome;
    }
    outcome.cleared = true;
    outcome.property = property;
    return outcome;
}

QString PostOutcome::confirmation() const {
    if (!posted())
        return {};
    double total = 0;
    for (const HistoryRecord& h : entries)
        total += double(h.Charge) + double(h.Tax);
    return postingtext::Posted.arg(moneyText(total), entries.front().PropertyCode.trimmed());
}

} // namespace qv
