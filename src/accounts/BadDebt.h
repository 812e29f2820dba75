#pragma once

#include "accounts/ReportRecords.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/HistoryRecord.h"
#include "store/StorableText.h"

#include <QDate>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

// Texts and log labels of the bad-debt screen.
namespace baddebttext {
inline const QString Caption = QStringLiteral("Bad Debt Form");
inline const QString Heading =
    QStringLiteral("Use this form where a Tenant has vacated, leaving an outstanding Balance.");
inline const QString Explanation = QStringLiteral(
    "This is the Amount outstanding for this Tenant. It will be Deducted from the Tenants a/c and "
    "Show as \"Written Off\" in the Ledger.");
inline const QString DefaultDescription = QStringLiteral("Evicted");
// The write-off's description: the extra description, then these two.
inline const QString Separator = QStringLiteral(" .. ");
inline const QString WrittenOff = QStringLiteral("Written Off ..");

inline const QString NoCode = QStringLiteral("No Tenant Code given.");
// %1: the tenant code.
inline const QString NoTenant =
    QStringLiteral("No Tenant has the code %1, and the Ledger holds no entries for it.");
inline const QString DescriptionTooLong =
    QStringLiteral("The Extra Description can hold at most 10 characters.");
// %1: the box, %2: the characters.
using storabletext::NotStorable;
inline const QString NothingToWriteOff =
    QStringLiteral("Nothing to write off: every balance of this Tenant is .00.");
inline const QString LedgerChanged =
    QStringLiteral("The Ledger has changed since the amounts were shown. The amounts are shown again: Save "
                   "again to write them off.");
// %1: the error.
inline const QString NotSaved = QStringLiteral("The write-off could not be saved to the Ledger: %1");

inline const QString LoadLabel = QStringLiteral("BadDebtFrm_Form_Load");
inline const QString SaveLabel = QStringLiteral("BadDebtFrm_SaveCmd_Click");
} // namespace baddebttext

// DescTxt holds at most this many characters.
inline constexpr int kExtraDescriptionWidth = 10;

// What a tenant owes on one property: the tenant's entries there, split into
// a charges part and the tax contained in it at the property's rate.
struct WriteOffPart {
    QString propertyCode;  // trimmed
    float taxRate = 0;     // TaxPercent(1) of the property with that code; 0 when none has it
    double writtenOff = 0; // Charge + Tax - Receipt over the tenant's entries, to the cent
    QString charges;       // "####.00"
    QString tax;           // "####.00"; "0" without a rate

    bool operator==(const WriteOffPart&) const = default;
};

// The split of `writtenOff` at `taxRate` percent: the tax contained in the
// amount (110.00 at 10 % holds 10.00) and the rest as charges.
WriteOffPart splitWriteOff(const QString& propertyCode, float taxRate, double writtenOff);

// The tenant's amounts per property, in the order the ledger first names each
// property, from one pass over History.dat. Rates come from `properties`
// (the first record with the code). An amount or rate that is no number to
// the cent is the error.
[[nodiscard]] Result<std::vector<WriteOffPart>>
tenantWriteOffParts(const QString& historyPath, const QString& tenantCode,
                    const std::vector<PropertyKey>& properties);

// The write-off and its marker for one part.
std::vector<HistoryRecord> writeOffEntries(const WriteOffPart& part, const QString& tenantCode,
                                           const QString& entryDate, const QString& extraDescription);

// What BadDebtFrm shows.
struct BadDebtForm {
    bool tenantKnown = false; // a tenant or the ledger has the code
    QString tenantCode;       // TenantCodeTxt
    QString propertyCode;     // PropCodeTxt: the first property that names the tenant
    QString tenantName;       // TenantNameTxt
    QString address1;         // txtAddr1
    QString address2;         // txtAddr2
    QString address3;         // txtSub
    QString zipCode;          // txtPOSTCODE
    QString taxLabel;         // TaxLbl: the company's tax name
    QString moneySymbol;      // MoneyLbl
    QString writtenOff;       // WrittenOffTxt: the sum of the parts, "#####.00"
    QString charges;          // ChargesTxt
    QString tax;              // TaxTxt
    QString description = baddebttext::DefaultDescription; // DescTxt
    QDate entryDate;                                       // the date of the entries written (today)
    std::vector<WriteOffPart> parts;
    bool saveEnabled = false; // SaveCmd: some part is not 0

    bool operator==(const BadDebtForm&) const = default;
};

// What Save did.
struct [[nodiscard]] BadDebtOutcome {
    QString refusal;                    // the message that stopped it; nothing was written
    std::vector<HistoryRecord> entries; // appended to History.dat with one write
    std::optional<Error> error;         // a file error (shown and logged); nothing was written

    bool saved() const { return !entries.empty(); }
};

// The logic of BadDebtFrm: what a departed tenant still owes, written off so
// that the tenant's account on every property ends at 0.
class BadDebtScreen {
public:
    BadDebtScreen(Globals& globals, Dialogs& dialogs);

    // Password protection: the screen changes the ledger and is reached from
    // the tenant screen's Edit menu, so the ledger bar and the editing bars
    // both keep it shut. Shows "Access Denied - PassWord Protected" and gives
    // false when barred.
    static bool mayOpen(const Globals& globals, Dialogs& dialogs);

    // Opening for the tenant code of the tenant screen: the tenant's frame,
    // the company's tax name and money symbol, and the amounts. A code that
    // neither a tenant nor the ledger has is refused with its message
    // (tenantKnown false); errors are logged and shown.
    Status load(const QString& tenantCode);

    const BadDebtForm& form() const { return form_; }
    void setDescription(const QString& text) { form_.description = text; }
    void setEntryDate(const QDate& date) { form_.entryDate = date; }

    // SaveCmd: a write-off and a marker for every property on which the tenant
    // owes (or is owed) something, all appended with one write; then the
    // amounts again (.00) and Save disabled. When the ledger changed since the
    // amounts were shown, they are shown again and nothing is written.
    BadDebtOutcome save();

private:
    Status readAmounts();
    void showAmounts(std::vector<WriteOffPart> parts);
    BadDebtOutcome refuse(const QString& text);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    BadDebtForm form_;
    std::vector<PropertyKey> properties_;
};

} // namespace qv
