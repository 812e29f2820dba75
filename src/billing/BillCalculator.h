#pragma once

#include "billing/Bill.h"
#include "ledger/LedgerRules.h"

#include "store/Error.h"
#include "store/Folders.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QString>

#include <array>
#include <optional>

namespace qv {

// What every bill of one billing screen shares.
struct BillSettings {
    LandlordRecord landlord; // company record 1
    QString taxName;         // the tax-name heading of DefaultBillHeadings.lst
    QString globalMessage;   // the message of Global.dat
    QString billingPeriod;   // the run's billing-period text
    QDate billDate;          // the date the bills are dated
};

// Reads the company record, the tax-name heading (its default when the
// headings file is missing) and the global message. A company record that
// cannot be read is an error.
Result<BillSettings> readBillSettings(const Company& company, const QString& billingPeriod,
                                      const QDate& billDate);

// Charge line n (1..6) of a bill from its slot of the property record: the
// stored amount, tax rate and description. A slot at 0 to the cent shows no
// amount, and a line whose total is 0 no tax.
BillLine chargeLine(float amount, float taxPercent, const QString& description);

// The first charge amount or tax rate of slots 1..6 of property record
// `record` that is no number to the cent.
std::optional<Error> badChargeNumber(const std::array<float, 7>& amounts, const std::array<float, 7>& rates,
                                     qint64 record);

// ShowBillingScreen: the bill of `property` (record `propertyRecord`) with its
// tenant (nullptr when none matched) and its ledger part. `ledger` nullptr
// stands for an empty ledger: previousBalance and sincePaid then stay "".
// Every figure is the two-decimal text the screen shows, and every sum adds
// the figures read back from those texts.
Bill calculateBill(const BillSettings& settings, const PropertyRecord& property, qint64 propertyRecord,
                   const TenantRecord* tenant, qint64 tenantRecord, const PropertyLedger* ledger,
                   bool applyCharges = true);

// CalculateTotals: the totals and the amount due from the lines and balance
// fields, applying this bill's charges as `bill.applyCharges` says. Without
// them the applied charges and tax and the net total are "0" and the table's
// gross and tax totals keep their texts. Also what ticking or unticking
// "Apply Charges on 'Update Ledger'" runs.
void CalculateTotals(Bill& bill);

// The first tenant, in record order, whose trimmed code equals the
// property's trimmed TenantCode; a blank code matches no tenant.
// Record number 0 when none does.
qint64 FindRightTenant(const std::vector<TenantRecord>& tenants, const QString& tenantCode);

// The bill of the first property whose trimmed code is `propertyCode`, as the
// billing screen shows it: reads the company record, the headings, Global.dat,
// Property.dat, Tenant.dat and this property's part of History.dat. Nothing
// when no property has that code.
Result<std::optional<Bill>> billForProperty(const Company& company, const QString& propertyCode,
                                            const QString& billingPeriod, const QDate& billDate);

} // namespace qv
