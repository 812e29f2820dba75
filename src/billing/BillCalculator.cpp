/*
 * Builds the bill of one property for one period. readBillSettings reads landlord record 1, the
 * tax-name heading and the global message. billForProperty finds the property by its code, its
 * tenant by the property's tenant code and its ledger summary. calculateBill fills the heading
 * fields, the six charge lines and the late-fee line, then calls CalculateTotals. Every sum reads
 * back the two-decimal line texts, so the totals add the rounded figures shown, and
 * CalculateTotals can run again after the lines or applyCharges change.
 */
#include "billing/BillCalculator.h"

#include "billing/BillingMessages.h"

#include "billing/BillHeadings.h"
#include "store/CodeLookup.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <QFileInfo>

namespace qv {
namespace {

const QString kLateFee = QStringLiteral("Late Fee");

double read(const QString& field) {
    return leadingNumber(field);
}

float finiteSingle(float v) {
    return static_cast<float>(finiteOr0(v));
}

void blank(BillLine& line) {
    line = BillLine{};
}

// Sum of the tax fields of all seven lines, held as a single.
float sumOfTaxes(const Bill& bill) {
    double sum = 0;
    for (const BillLine& line : bill.lines)
        sum += read(line.tax);
    return static_cast<float>(sum);
}

double sumOfAmounts(const Bill& bill, int lastLine) {
    double sum = 0;
    for (int n = 1; n <= lastLine; ++n)
        sum += read(bill.line(n).amount);
    return sum;
}

double sumOfTotals(const Bill& bill, int lastLine) {
    double sum = 0;
    for (int n = 1; n <= lastLine; ++n)
        sum += read(bill.line(n).total);
    return sum;
}

// The total is built from the amount and tax texts once they are rounded, not from the raw ledger
// figures, so it matches what the line shows.
void lateFeeLine(BillLine& line, const PropertyLedger& ledger) {
    line = BillLine{};
    line.description = kLateFee;
    line.amount = moneyText(finiteSingle(ledger.lateFeeCharge));
    line.tax = moneyText(finiteSingle(ledger.lateFeeTax));
    line.total = moneyText(read(line.amount) + read(line.tax));
    line.amountSymbol = true;
    line.totalSymbol = true;
}

} // namespace

// A missing headings file falls back to the default tax name, but a failed landlord or message
// read fails the whole call.
Result<BillSettings> readBillSettings(const Company& company, const QString& billingPeriod,
                                      const QDate& billDate) {
    BillSettings settings;
    auto landlord = RecordStore<LandlordRecord>(company.file(files::Landlord)).read(1);
    if (!landlord)
        return landlord.error();
    settings.landlord = *landlord;
    auto headings = BillHeadingsFile(company.programFolder).FillDefaultBillHeadings();
    settings.taxName = headings ? (*headings)[Heading::TaxName] : BillHeadings::defaults()[Heading::TaxName];
    auto message = GlobalMessageFile(company).read();
    if (!message)
        return message.error();
    settings.globalMessage = *message;
    settings.billingPeriod = billingPeriod;
    settings.billDate = billDate;
    return settings;
}

namespace {

// The first record of a file whose field `name` holds `code`, with its
// number. Only that field is read of the others; a missing file holds none.
template <class Rec>
Result<std::optional<std::pair<qint64, Rec>>> recordWithCode(const QString& path, const char* name,
                                                             const QString& code) {
    std::optional<std::pair<qint64, Rec>> found;
    // A missing file yields an empty result, not an error.
    if (!QFileInfo::exists(path))
        return found;
    static const FieldSpan field = fieldSpan<Rec>(name);
    const auto match = findRecordByCode(RecordFile(path, Rec::Length), field, code);
    if (!match)
        return match.error();
    if (*match)
        found.emplace((*match)->number, Rec::decode((*match)->bytes));
    return found;
}

} // namespace

// An amount inside ±0.005, which would show as 0.00, leaves the amount, its symbol and the
// description blank. Tax is taken from the amount text: 100.00 at 10 gives tax 10.00 and total
// 110.00. A total that reads as zero clears the tax and total too, so the line shows nothing.
BillLine chargeLine(float amount, float taxPercent, const QString& description) {
    const float c = finiteSingle(amount);
    const float rate = finiteSingle(taxPercent);
    BillLine line;
    const double shown = c;
    if (!(shown > -0.005 && shown < 0.005)) {
        line.amount = moneyText(c);
        line.amountSymbol = true;
        line.description = description.trimmed();
    }
    line.tax = moneyText(read(line.amount) * static_cast<double>(rate) / 100);
    line.total = moneyText(read(line.amount) + read(line.tax));
    line.totalSymbol = true;
    if (read(line.total) == 0) {
        line.total.clear();
        line.totalSymbol = false;
        line.tax.clear();
    }
    return line;
}

// Only slots 1 to 6 are checked, the slots the charge lines read; the first bad value names its
// field and slot, for example TaxPercent(3).
std::optional<Error> badChargeNumber(const std::array<float, 7>& amounts, const std::array<float, 7>& rates,
                                     qint64 record) {
    for (std::size_t slot = 1; slot <= 6; ++slot) {
        const std::pair<const char*, float> fields[] = {{"ChargeAmount", amounts[slot]},
                                                        {"TaxPercent", rates[slot]}};
        for (const auto& [name, value] : fields)
            if (!holdsToTheCent(value))
                return badNumberError(files::Property, record, QStringLiteral("%1(%2)").arg(name).arg(slot),
                                      value);
    }
    return std::nullopt;
}

Bill calculateBill(const BillSettings& settings, const PropertyRecord& property, qint64 propertyRecord,
                   const TenantRecord* tenant, qint64 tenantRecord, const PropertyLedger* ledger,
                   bool applyCharges) {
    Bill bill;
    const LandlordRecord& landlord = settings.landlord;
    bill.landlord = landlord;
    bill.property = property;
    bill.propertyRecord = propertyRecord;
    bill.applyCharges = applyCharges;
    bill.taxApplicable = landlord.TaxApplicable != 0;
    bill.billDate = settings.billDate;
    bill.billingPeriod = settings.billingPeriod;
    bill.taxHeading = settings.taxName;
    // A BillPages below 1 still prints one copy.
    bill.copies = landlord.BillPages < 1 ? 1 : landlord.BillPages;
    bill.logoNote = landlord.ShowLogo != 0 ? Bill::LogoNote : QString();
    const QString word = landlord.propertyWord();
    if (word == QLatin1String("Property")) {
        bill.propertyCodeCaption = QStringLiteral("Property Code ");
        bill.propertyAddressCaption = QStringLiteral("Property Address ");
    } else {
        bill.propertyCodeCaption = word + QStringLiteral(" Code");
        bill.propertyAddressCaption = word + QStringLiteral(" Name");
    }

    // Heading, property and tenant fields.
    bill.managerName = landlord.Name;
    bill.managerAddress1 = landlord.Address;
    bill.managerAddress2 = landlord.Other1;
    bill.managerAddress3 = landlord.Other2;
    bill.billTitle = landlord.BillTitle;
    bill.periodHeading = landlord.PeriodHeading;
    bill.moneySymbol = landlord.MoneySymbol.trimmed();
    bill.propertyCode = property.PropertyCode;
    bill.propertyName = property.PropertyName;
    bill.propertyAddress1 = property.Address1;
    // The text is padded or cut to exactly 20 characters.
    bill.dueBy = property.PaymentDueText.leftJustified(20, QLatin1Char(' '), true);
    if (tenant) {
        bill.tenant = *tenant;
        bill.tenantRecord = tenantRecord;
        bill.tenantName = tenant->TenantName;
        bill.tenantAddress1 = tenant->MailAddress1;
        bill.tenantAddress2 = tenant->MailAddress2;
        bill.tenantSuburb =
            tenant->MailAddress3.trimmed() + QStringLiteral("   ") + tenant->ZipCode.trimmed();
    } else {
        // With no tenant, the record is a new blank one and tenantRecord is 0, so tenantFound() is
        // false.
        bill.tenant = TenantRecord::newRecord();
        bill.tenantRecord = 0;
    }
    blank(bill.line(7));

    // Charge lines and the totals of lines 1-6.
    for (int n = 1; n <= 6; ++n) {
        const auto slot = static_cast<std::size_t>(n);
        bill.line(n) = chargeLine(property.ChargeAmount[slot], property.TaxPercent[slot],
                                  property.ChargeDescription[slot]);
    }
    bill.lineTaxSum = sumOfTaxes(bill);
    bill.taxTotal = bill.appliedTax = moneyText(bill.lineTaxSum);
    bill.grossTotal = bill.appliedCharges = moneyText(sumOfAmounts(bill, 6));
    bill.netTotal = moneyText(sumOfTotals(bill, 6));

    // The ledger part; an empty ledger leaves the balance fields as they were.
    if (ledger) {
        bill.previousBalance = moneyText(ledger->previousBalance);
        if (ledger->hasLateFee)
            lateFeeLine(bill.line(7), *ledger);
        bill.sincePaid = moneyText(ledger->sincePaid);
        bill.lineTaxSum = sumOfTaxes(bill);
    }

    // An error in the property's charges is kept ahead of the ledger's own bad number.
    bill.numberError = badChargeNumber(property.ChargeAmount, property.TaxPercent, propertyRecord);
    if (!bill.numberError && ledger)
        bill.numberError = ledger->badNumber;

    bill.globalMessage = settings.globalMessage.trimmed();
    CalculateTotals(bill);
    return bill;
}

void CalculateTotals(Bill& bill) {
    if (bill.applyCharges) {
        bill.grossTotal = bill.appliedCharges = moneyText(sumOfAmounts(bill, 7));
        bill.netTotal = moneyText(sumOfTotals(bill, 7));
        bill.taxTotal = bill.appliedTax = moneyText(bill.lineTaxSum);
    } else {
        bill.appliedCharges = bill.appliedTax = bill.netTotal = QStringLiteral("0");
    }
    bill.amountDue = moneyText(read(bill.appliedCharges) + read(bill.appliedTax) +
                               read(bill.previousBalance) - read(bill.sincePaid));
    bill.propertyMessage = bill.property.PropertyMessage.trimmed();
}

// Returns the 1-based record number of the first tenant with that code, or 0 for a blank code or
// no match.
qint64 FindRightTenant(const std::vector<TenantRecord>& tenants, const QString& tenantCode) {
    const QString code = tenantCode.trimmed();
    if (code.isEmpty())
        return 0;
    const auto at = findByCode(tenants, code, &TenantRecord::TenantCode);
    return at ? static_cast<qint64>(*at) + 1 : 0;
}

// An unknown property code gives an empty optional, not an error; the tenant file is searched only
// when the property names a tenant code.
Result<std::optional<Bill>> billForProperty(const Company& company, const QString& propertyCode,
                                            const QString& billingPeriod, const QDate& billDate) {
    auto settings = readBillSettings(company, billingPeriod, billDate);
    if (!settings)
        return settings.error();
    const QString code = propertyCode.trimmed();

    auto property = recordWithCode<PropertyRecord>(company.file(files::Property), "PropertyCode", code);
    if (!property)
        return property.error();
    if (!*property)
        return std::optional<Bill>();
    const auto& [propertyRecord, propertyFound] = **property;

    std::optional<std::pair<qint64, TenantRecord>> tenant;
    if (const QString tenantCode = propertyFound.TenantCode.trimmed(); !tenantCode.isEmpty()) {
        auto found = recordWithCode<TenantRecord>(company.file(files::Tenant), "TenantCode", tenantCode);
        if (!found)
            return found.error();
        tenant = *found;
    }

    auto ledger = LedgerSummary::readFor(company.file(files::History), code);
    if (!ledger)
        return ledger.error();
    // `part` outlives the calculateBill call it is passed to; an empty ledger passes null instead.
    const PropertyLedger part = ledger->of(code);
    return std::optional<Bill>(calculateBill(*settings, propertyFound, propertyRecord,
                                             tenant ? &tenant->second : nullptr, tenant ? tenant->first : 0,
                                             ledger->empty() ? nullptr : &part));
}

} // namespace qv
