#pragma once

#include "accounts/ReportRecords.h"

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

class Page;

// Texts and log labels of the status report.
namespace statustext {
inline const QString Caption = QStringLiteral("Property Status Report");
inline const QString Heading1 = QStringLiteral("Property/Tenant Report");
// lblHeading2: spaced for a proportional font, so the columns only roughly meet the list's.
inline const QString Heading2 = QStringLiteral("Code") + QString(25, QLatin1Char(' ')) +
                                QStringLiteral("Name") + QString(53, QLatin1Char(' ')) +
                                QStringLiteral("Prpty. Id.") + QString(17, QLatin1Char(' ')) +
                                QStringLiteral("a/c Balance");
inline const QString ShowAll = QStringLiteral("Show All");
inline const QString ShowUnpaid = QStringLiteral("Show only unpaid");
inline const QString Hint = QStringLiteral("Select a Name above to Apply a Late Fee Charge.");
inline const QString NoProperties = QStringLiteral("No Properties recorded...");
inline const QString LateFeeEntered = QStringLiteral("Late fee has been entered into Property Charges for");
inline const QString LimitExceeded = QStringLiteral("One Time Charges limit Exceeded. Late Fee not Entered.");
inline const QString LimitTitle = QStringLiteral("Charges limit Exceeded");
inline const QString LateFeeDescription = QStringLiteral("Late Fee");
inline const QString PrintTitle = QStringLiteral("Ledger Status Report");
inline const QString DataSent = QStringLiteral("Data Sent to Printer !");

// Refusals of late-fee input that cannot be stored as typed.
inline const QString LateFeeNotNumber = QStringLiteral("Enter the Late Fee as an amount, for example 25.00.");
inline const QString LateFeeNotPositive = QStringLiteral("Enter a Late Fee above 0.");
inline const QString LateFeeDecimals = QStringLiteral("The Late Fee can have at most two decimals.");
inline const QString LateFeeTooLarge =
    QStringLiteral("The Late Fee is too large: at most 99999.99 can be charged.");
inline const QString TaxRateInvalid =
    QStringLiteral("Enter the Tax % as a number from 0 to 100, or leave it empty.");
// %1: the property code.
inline const QString PropertyGone =
    QStringLiteral("The property %1 is no longer on file. Late Fee not Entered.");

inline const QString LoadLabel = QStringLiteral("ViewStatusfrm_Form_Load");
inline const QString ApplyLabel = QStringLiteral("ViewStatusfrm_ApplyCmd_Click");
inline const QString PrintLabel = QStringLiteral("ViewStatusfrm_cmdPrintReport_Click");
} // namespace statustext

enum class StatusShow { All, Unpaid };

// One property of the report with its ledger balance.
struct StatusProperty {
    PropertyKey key;
    QString tenantName;      // trimmed; blank when no tenant has the code
    bool hasEntries = false; // the ledger names the property
    double balance = 0;      // Charge + Tax - Receipt over its entries, to the cent
};

// The list line of a property: tenant code, name, property code and balance in
// fixed columns (73 characters; a property without entries shows "0" in column 65).
QString statusLine(const StatusProperty& property);

// "dd-mmmm-yyyy": 05-March-2026.
QString longDate(const QDate& date);

// The list of lboPropReport: one line per listed property, the dots line and
// the total line.
struct StatusList {
    QStringList lines;
    std::vector<int> propertyOfLine; // index into the properties per line; -1 for the dots and total
    QString total;                   // "0" when no balance was added

    bool operator==(const StatusList&) const = default;
};

// The list for `show`: every property, or those that owe (balance above 0).
// The total adds the balances of the listed lines.
StatusList buildStatusList(const std::vector<StatusProperty>& properties, StatusShow show);

// The printout "Ledger Status Report": the letterhead, the date, the column
// headings and one line per printed property (every one, or with "Show only
// unpaid" every one whose balance is not 0), the rule and the total of the
// printed lines. Ends the document.
Status printStatusReport(Page& page, const LandlordRecord& company, const QDate& today,
                         const std::vector<StatusProperty>& properties, StatusShow show);

// What the status screen shows; the window fills its controls from it.
struct StatusForm {
    QString businessName; // lblBusName
    QString date;         // lblDate
    QString heading2;     // lblHeading2
    StatusList list;      // lboPropReport
    StatusShow show = StatusShow::All;
    int selected = -1;         // the clicked line; -1 for none
    bool lateFeeShown = false; // the late-fee panel
    bool applyEnabled = false; // ApplyCmd
    bool confirmed = false;    // Label5 and Label6
    QString confirmedName;     // Label6

    bool operator==(const StatusForm&) const = default;
};

// What Apply did.
struct [[nodiscard]] LateFeeOutcome {
    int chargeLine = 0;         // the one-time charge line (4..6) given the fee; 0 when none
    QString propertyCode;       // trimmed
    QString refusal;            // the message that stopped it; nothing was written
    std::optional<Error> error; // a file error (shown and logged)

    bool applied() const { return chargeLine != 0; }
};

// The logic of ViewStatusfrm: every property's balance from one pass over the
// ledger, listed all or only those that owe, printed, and a late fee put into
// the one-time charges of the property of a clicked line.
class StatusReport {
public:
    StatusReport(Globals& globals, Dialogs& dialogs);

    // Opening: the company heading, every property with its tenant's name and
    // balance, and the list with "Show All". Without properties only "No
    // Properties recorded..." is shown. An error is logged and shown, and the
    // list stays empty.
    Status load();

    const StatusForm& form() const { return form_; }
    const std::vector<StatusProperty>& properties() const { return properties_; }

    // ShowAllOpt / ShowUnpaidOpt: the list again, nothing selected.
    void show(StatusShow show);
    // A click on a line: a property's line offers the late fee (the panel
    // shown, the confirmation hidden, Apply enabled); the dots and total lines
    // offer none. False when no late fee is offered.
    bool select(int line);
    // The line of the first listed property with this code (trimmed); -1 when
    // none is listed.
    int lineOf(const QString& propertyCode) const;
    // CancelCmd: hides the panel.
    void cancelLateFee();
    // ApplyCmd: the late fee into the first free one-time charge line (4..6)
    // of the selected line's property; the list is not rebuilt, the fee enters
    // the ledger with the property's next bill. A full set of one-time charges
    // is "One Time Charges limit Exceeded. Late Fee not Entered.".
    LateFeeOutcome applyLateFee(const QString& amount, const QString& taxPercent);

    // cmdPrintReport, after the printer was chosen: the printout of the list as
    // shown now.
    Status print(Page& page) const;

private:
    QString checkLateFee(const QString& amount, const QString& taxPercent, float& fee, float& rate) const;
    LateFeeOutcome refuse(LateFeeOutcome out, const QString& text);
    LateFeeOutcome failed(LateFeeOutcome out, const Error& error);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    StatusForm form_;
    std::vector<StatusProperty> properties_;
};

} // namespace qv
