#include "billing/BillCalculator.h"

#include "billing/BillingMessages.h"

#include "billing/BillHeadings.h"
#include "store/CodeLookup.h"
#include "store/DateText.h"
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

void lateFeeLine(BillLine& line, const PropertyLedger& ledger) {
    line = BillLine{};
    line.description = kLateFee;
    line.amount = moneyText(finiteSingle(ledger.lateFeeCharge));
    line.tax = moneyText(finiteSingle(ledger.lateFeeTax));
    line.total = moneyText(read(line.amount) + read(line.tax));
    line.amountSymbol = true;
    line.totalSymbol = true;
}

QString symbolFor(const Bill& bill, bool shown) {
    return shown ? bill.moneySymbol : QString();
}

} // namespace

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
    bill.lblPeriodCommencing = settings.billingPeriod;
    bill.lblTax = settings.taxName;
    bill.HowManyPagesToPrintTxt = landlord.BillPages < 1 ? 1 : landlord.BillPages;
    bill.LogoMessageTxt = landlord.ShowLogo != 0 ? Bill::LogoNote : QString();
    const QString word = landlord.propertyWord();
    if (word == QLatin1String("Property")) {
        bill.lblPropertyCode = QStringLiteral("Property Code ");
        bill.lblPropertyAddress = QStringLiteral("Property Address ");
    } else {
        bill.lblPropertyCode = word + QStringLiteral(" Code");
        bill.lblPropertyAddress = word + QStringLiteral(" Name");
    }

    // Heading, property and tenant fields.
    bill.txtManagerName = landlord.Name;
    bill.lblManagerAddress1 = landlord.Address;
    bill.lblManagerAddress2 = landlord.Other1;
    bill.lblManagerAddress3 = landlord.Other2;
    bill.lblInvoice = landlord.BillTitle;
    bill.lblPeriodCommence = landlord.PeriodHeading;
    bill.moneySymbol = landlord.MoneySymbol.trimmed();
    bill.lblPropertyId = property.PropertyCode;
    bill.lblPropertyDescription = property.PropertyName;
    bill.lblPropertyAddress1 = property.Address1;
    bill.DueByLbl = property.PaymentDueText.leftJustified(20, QLatin1Char(' '), true);
    if (tenant) {
        bill.tenant = *tenant;
        bill.tenantRecord = tenantRecord;
        bill.txtTenantName = tenant->TenantName;
        bill.lblTenantAddress1 = tenant->MailAddress1;
        bill.lblTenantAddress2 = tenant->MailAddress2;
        bill.lblTenantSuburb =
            tenant->MailAddress3.trimmed() + QStringLiteral("   ") + tenant->ZipCode.trimmed();
    } else {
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
    bill.taxTotal = sumOfTaxes(bill);
    bill.lblTAX_TOTAL = bill.lblTAX_TOTAL2 = moneyText(bill.taxTotal);
    bill.lblGROSS_TOTAL = bill.lblGROSS_TOTAL2 = moneyText(sumOfAmounts(bill, 6));
    bill.lblNET_TOTAL = moneyText(sumOfTotals(bill, 6));

    // The ledger part; an empty ledger leaves the balance fields as they were.
    if (ledger) {
        bill.lblPrevBal = moneyText(ledger->previousBalance);
        if (ledger->hasLateFee)
            lateFeeLine(bill.line(7), *ledger);
        bill.SincePaidLbl = moneyText(ledger->sincePaid);
        bill.taxTotal = sumOfTaxes(bill);
    }

    bill.numberError = badChargeNumber(property.ChargeAmount, property.TaxPercent, propertyRecord);
    if (!bill.numberError && ledger)
        bill.numberError = ledger->badNumber;

    bill.txtGlobalMessage = settings.globalMessage.trimmed();
    CalculateTotals(bill);
    return bill;
}

void CalculateTotals(Bill& bill) {
    if (bill.applyCharges) {
        bill.lblGROSS_TOTAL = bill.lblGROSS_TOTAL2 = moneyText(sumOfAmounts(bill, 7));
        bill.lblNET_TOTAL = moneyText(sumOfTotals(bill, 7));
        bill.lblTAX_TOTAL = bill.lblTAX_TOTAL2 = moneyText(bill.taxTotal);
    } else {
        bill.lblGROSS_TOTAL2 = bill.lblTAX_TOTAL2 = bill.lblNET_TOTAL = QStringLiteral("0");
    }
    bill.txtAmountDue = moneyText(read(bill.lblGROSS_TOTAL2) + read(bill.lblTAX_TOTAL2) +
                                  read(bill.lblPrevBal) - read(bill.SincePaidLbl));
    bill.txtPropertyMessage = bill.property.PropertyMessage.trimmed();
}

qint64 FindRightTenant(const std::vector<TenantRecord>& tenants, const QString& tenantCode) {
    const QString code = tenantCode.trimmed();
    if (code.isEmpty())
        return 0;
    const auto at = findByCode(tenants, code, &TenantRecord::TenantCode);
    return at ? static_cast<qint64>(*at) + 1 : 0;
}

QList<QPair<QString, QString>> billFieldTexts(const Bill& bill) {
    QList<QPair<QString, QString>> f;
    auto add = [&](const QString& name, const QString& text) { f.append({name, text}); };
    for (int n = 1; n <= 3; ++n)
        add(QStringLiteral("lblPermCharges%1").arg(n), bill.line(n).description);
    for (int n = 4; n <= 6; ++n)
        add(QStringLiteral("lblOneTimeCharges%1").arg(n - 3), bill.line(n).description);
    add(QStringLiteral("lblLateFeeCharge"), bill.line(7).description);
    for (int n = 1; n <= 7; ++n)
        add(n <= 3 ? QStringLiteral("lblCHARGES%1").arg(n) : QStringLiteral("lblCharges%1").arg(n),
            bill.line(n).amount);
    for (int n = 1; n <= 7; ++n)
        add(QStringLiteral("lblPercent%1").arg(n), bill.line(n).tax);
    for (int n = 1; n <= 7; ++n)
        add(QStringLiteral("lblTOTAL%1").arg(n), bill.line(n).total);
    for (int n = 1; n <= 6; ++n)
        add(QStringLiteral("txtSymbol%1").arg(n), symbolFor(bill, bill.line(n).amountSymbol));
    for (int n = 1; n <= 6; ++n)
        add(QStringLiteral("txtSymbol%1").arg(n + 6), symbolFor(bill, bill.line(n).totalSymbol));
    add(QStringLiteral("txtSymbol19"), symbolFor(bill, bill.line(7).amountSymbol));
    add(QStringLiteral("txtSymbol20"), symbolFor(bill, bill.line(7).totalSymbol));

    add(QStringLiteral("lblGROSS_TOTAL"), bill.lblGROSS_TOTAL);
    add(QStringLiteral("lblTAX_TOTAL"), bill.lblTAX_TOTAL);
    add(QStringLiteral("lblNET_TOTAL"), bill.lblNET_TOTAL);
    add(QStringLiteral("lblPrevBal"), bill.lblPrevBal);
    add(QStringLiteral("SincePaidLbl"), bill.SincePaidLbl);
    add(QStringLiteral("lblGROSS_TOTAL2"), bill.lblGROSS_TOTAL2);
    add(QStringLiteral("lblTAX_TOTAL2"), bill.lblTAX_TOTAL2);
    add(QStringLiteral("txtAmountDue"), bill.txtAmountDue);
    add(QStringLiteral("txtGlobalMessage"), bill.txtGlobalMessage);
    add(QStringLiteral("txtPropertyMessage"), bill.txtPropertyMessage);

    add(QStringLiteral("txtManagerName"), bill.txtManagerName);
    add(QStringLiteral("lblManagerAddress1"), bill.lblManagerAddress1);
    add(QStringLiteral("lblManagerAddress2"), bill.lblManagerAddress2);
    add(QStringLiteral("lblManagerAddress3"), bill.lblManagerAddress3);
    add(QStringLiteral("lblInvoice"), bill.lblInvoice);
    add(QStringLiteral("lblPropertyCode"), bill.lblPropertyCode);
    add(QStringLiteral("lblPropertyId"), bill.lblPropertyId);
    add(QStringLiteral("lblPropertyAddress"), bill.lblPropertyAddress);
    add(QStringLiteral("lblPropertyDescription"), bill.lblPropertyDescription);
    add(QStringLiteral("lblPropertyAddress1"), bill.lblPropertyAddress1);
    add(QStringLiteral("lblPeriodCommence"), bill.lblPeriodCommence);
    add(QStringLiteral("lblPeriodCommencing"), bill.lblPeriodCommencing);
    add(QStringLiteral("DueByLbl"), bill.DueByLbl);
    add(QStringLiteral("DTPicker1"), bill.billDate.isValid() ? shortDate(bill.billDate) : QString());
    add(QStringLiteral("txtTenantName"), bill.txtTenantName);
    add(QStringLiteral("lblTenantAddress1"), bill.lblTenantAddress1);
    add(QStringLiteral("lblTenantAddress2"), bill.lblTenantAddress2);
    add(QStringLiteral("lblTenantSuburb"), bill.lblTenantSuburb);
    add(QStringLiteral("lblTax"), bill.lblTax);
    add(QStringLiteral("LogoMessageTxt"), bill.LogoMessageTxt);
    add(QStringLiteral("HowManyPagesToPrintTxt"), QString::number(bill.HowManyPagesToPrintTxt));
    add(QStringLiteral("Check1"), bill.applyCharges ? QStringLiteral("1") : QStringLiteral("0"));
    return f;
}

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
    const PropertyLedger part = ledger->of(code);
    return std::optional<Bill>(calculateBill(*settings, propertyFound, propertyRecord,
                                             tenant ? &tenant->second : nullptr, tenant ? tenant->first : 0,
                                             ledger->empty() ? nullptr : &part));
}

} // namespace qv
