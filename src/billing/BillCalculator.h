#pragma once

#include "billing/Bill.h"
#include "ledger/LedgerRules.h"

#include "store/Error.h"
#include "store/Folders.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QList>
#include <QPair>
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
    QDate billDate;          // DTPicker1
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
// stands for an empty ledger: lblPrevBal and SincePaidLbl then stay "".
// Every figure is the two-decimal text the screen shows, and every sum adds
// the figures read back from those texts.
Bill calculateBill(const BillSettings& settings, const PropertyRecord& property, qint64 propertyRecord,
                   const TenantRecord* tenant, qint64 tenantRecord, const PropertyLedger* ledger,
                   bool applyCharges = true);

// CalculateTotals: the totals and the amount due from the lines and balance
// fields, for Check1 as `bill.applyCharges` says. With Check1 unticked the
// charges of this bill are not applied ("0") and the table totals keep their
// texts. Also what ticking or unticking Check1 runs.
void CalculateTotals(Bill& bill);

// The first tenant, in record order, whose trimmed code equals the
// property's trimmed TenantCode; a blank code matches no tenant.
// Record number 0 when none does.
qint64 FindRightTenant(const std::vector<TenantRecord>& tenants, const QString& tenantCode);

// Every field of the billing screen by its control name, with the text it
// shows ("" for a blanked field): the line fields lblPermCharges1-3,
// lblOneTimeCharges1-3, lblLateFeeCharge, lblCHARGES1-3, lblCharges4-7,
// lblPercent1-7, lblTOTAL1-7, the money symbols txtSymbol1-6 (amounts of lines
// 1-6), txtSymbol7-12 (their totals), txtSymbol19 and txtSymbol20 (line 7),
// the summary, heading and address fields, DTPicker1 as short-date text.
QList<QPair<QString, QString>> billFieldTexts(const Bill& bill);

// The bill of the first property whose trimmed code is `propertyCode`, as the
// billing screen shows it: reads the company record, the headings, Global.dat,
// Property.dat, Tenant.dat and this property's part of History.dat. Nothing
// when no property has that code.
Result<std::optional<Bill>> billForProperty(const Company& company, const QString& propertyCode,
                                            const QString& billingPeriod, const QDate& billDate);

} // namespace qv
