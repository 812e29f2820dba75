#pragma once

#include "billing/ReceiptPrinter.h"

#include "ledger/LedgerRules.h"

#include "store/ActivityLog.h"
#include "store/Cents.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"
#include "store/StorableText.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

// Texts and log labels of the receipts screen.
namespace receipttext {
inline const QString Caption = QStringLiteral("Receipts");
inline const QString NoProperties = QStringLiteral("No Properties on file");
inline const QString TenantNotListed =
    QStringLiteral("This Tenant not Listed. Re-Enter correct Tenant Code.");
inline const QString NothingToPost = QStringLiteral("Nothing to Post");
// "Error # " + the number with a leading blank when not negative + this.
inline const QString IllegalDate = QStringLiteral(". Possibly illegal Date format.");
inline const QString Select = QStringLiteral("Select ");
inline const QString Description = QStringLiteral("Receipt"); // txtDescription
inline const QString LateFee = QStringLiteral("Late Fee");
inline const QString PastDue = QStringLiteral("Payment Past Due Date");
inline const QString DaysLate = QStringLiteral("Days Late ?");
inline const QString TaxPercent = QStringLiteral("Tax %");
inline const QString ReceiptsPerPageKey = QStringLiteral("ReceiptsPerPage=");
// The status line after "Enter Receipt": amount, property code (and the late fee charged).
inline const QString Posted = QStringLiteral("Receipt of %1 posted to %2");
inline const QString PostedWithFee = QStringLiteral("Receipt of %1 posted to %2 with a late fee of %3");

// Refusals of input that cannot be posted as typed.
inline const QString AmountNotNumber =
    QStringLiteral("Enter the Amount received as a number, for example 125.50.");
inline const QString AmountDecimals = QStringLiteral("The Amount can have at most two decimals.");
inline const QString AmountTooLarge =
    QStringLiteral("The Amount is too large: at most 99999.99 can be entered.");
inline const QString AmountNegative =
    QStringLiteral("The Amount cannot be negative: this account has no credit to refund.");
// %1: the credit as two-decimal text.
inline const QString AmountBeyondCredit =
    QStringLiteral("A negative Amount refunds a credit and cannot be more than the credit of %1.");
inline const QString DaysLateInvalid =
    QStringLiteral("Enter the Days Late as a whole number of days (0 or more).");
inline const QString LateFeeDaysMissing =
    QStringLiteral("The late fee of this property has no number of days. Set it on the Rental Details tab.");
inline const QString TaxRateInvalid =
    QStringLiteral("Enter the Tax % as a number (0 or more), or leave it empty.");
inline const QString LateFeeTooLarge =
    QStringLiteral("The Late Fee is too large: at most 99999.99 can be charged.");
inline const QString ReferenceTooLong = QStringLiteral("The Reference can hold at most 16 characters.");
inline const QString PaidToTooLong = QStringLiteral("The Paid to (date) can hold at most 12 characters.");
// %1: the field, %2: the characters.
using storabletext::NotStorable;
// %1: the error.
inline const QString NotPosted = QStringLiteral("The receipt could not be posted to the Ledger: %1");
inline const QString CompanyNotSaved =
    QStringLiteral("The receipt was posted, but the company record could not be saved: %1");

inline const QString LoadLabel = QStringLiteral("ReceiptFrm_Form_Load");
inline const QString ProcessLabel = QStringLiteral("ReceiptsFrm_cmdProcess_Click");
inline const QString RefreshLabel = QStringLiteral("ReceiptsFrm_DisplayNewData");
inline const QString OptionLabel = QStringLiteral("ReceiptsFrm_UpdateRprtdata");
inline const QString PrintChkLabel = QStringLiteral("ReceiptsFrm_PrintChk_Click");
} // namespace receipttext

// Widths of the stored texts (History.dat).
inline constexpr int kReferenceWidth = 16;
inline constexpr int kPaidToWidth = 12;
// The largest amount a ledger single holds to the cent.
inline constexpr double kLargestAmount = 99999.99;

// AccntBalTxt: the balance as two-decimal text, right-aligned in 9 characters.
QString balanceText(Cents balance);

// The late fee a receipt incurs, as posted and as LateFeeChargeLbl shows it.
struct LateFeeQuote {
    double charge = 0; // Charge of the "Late Fee" entry, to the cent
    double tax = 0;    // its Tax: charge x rate / 100, to the cent
    QString fee;       // "0" when nothing is charged, else charge + tax in two decimals
    QString problem;   // why the inputs cannot be posted; empty when they can
    bool charged() const { return charge != 0; }
};

// The fee of `property` for a receipt dated `date`. Day-of-month rule
// (LateFeeDays blank): LateFeeAmount when the date's day is on or after the
// due day of LateFeeDay. Days rule: Int(days / LateFeeDays) x LateFeeAmount.
// A tax rate adds charge x rate / 100. Input that is not a number counts as 0
// for the fee shown and is named in `problem`.
LateFeeQuote quoteLateFee(const PropertyRecord& property, const QDate& date, const QString& daysLate,
                          const QString& taxRate);

// Whether a receipt for `property` at `balance` is offered the property's
// late fee: the fee is enabled and something is owing. The screen also asks
// for the property's late-fee flag, which it sets itself as it shows the
// property (every property with a fee enabled), so a receipt that does not
// come through the window asks only this.
bool lateFeeOffered(const PropertyRecord& property, Cents balance);

// One receipt as entered: what the user or a statement gives.
struct ReceiptDetails {
    QDate date;
    double amount = 0;
    QString reference;
    QString paidTo;
    QString daysLate; // for the every-N-days rule
    QString taxRate;  // tax % on the fee
};

// The ledger entries of one receipt, checked as the receipts screen checks it.
struct ReceiptEntries {
    QString refusal;                    // why it cannot be posted; empty when it can
    std::vector<HistoryRecord> entries; // the late fee (if one is charged), then the receipt
};

// The entries a receipt of `details` for `property` (balance `balance`)
// appends: the amount (at most kLargestAmount; a negative one only refunds a
// credit), the reference and paid-to texts (their widths, storable) and, with
// `feeOffered`, the property's late fee as of the receipt's date. Nothing is
// written.
ReceiptEntries receiptEntries(const PropertyRecord& property, Cents balance, bool feeOffered,
                              const ReceiptDetails& details);

// The late-fee frame LateFeeFrm.
struct LateFeeFrame {
    bool shown = false;                   // LateFeeFrm
    LateFeeRule rule = LateFeeRule::None; // the property's rule while shown
    bool daysLateShown = false;           // DaysLateTxt
    QString daysLateLabel;                // DaysLateLbl
    QString taxLabel;                     // lblTax
    bool taxShown = false;                // TaxTxt
    QString fee;                          // LateFeeChargeLbl

    bool operator==(const LateFeeFrame&) const = default;
};

// What the receipts screen shows; the window fills its controls from it.
struct ReceiptsForm {
    QString selectLabel;    // Label1: "Select " + the company's word for property
    QStringList properties; // cboProperty: trimmed codes, sorted alphabetically
    QString property;       // cboProperty's text
    QDate date;             // DTPicker1
    QString dateHeading;    // lblDate
    QString moneySymbol;    // shown before the amounts
    QString receivedFrom;   // RecvdFromtxt (read only)
    QString fromAddress1;   // FromAddress1Lbl
    QString amount;         // RecAmountTxt
    QString reference;      // txtReference
    QString paidTo;         // PaidToTxt
    QString accountBalance; // AccntBalTxt (locked)
    LateFeeFrame lateFee;
    QString daysLate;        // DaysLateTxt
    QString taxRate;         // TaxTxt
    bool print = false;      // PrintChk
    int receiptsPerPage = 1; // 1: PrintOption1, 2: PrintOption2

    bool operator==(const ReceiptsForm&) const = default;
};

// What "Enter Receipt" did.
struct [[nodiscard]] ReceiptOutcome {
    QString refusal;                    // the message that stopped it; nothing was written
    std::vector<HistoryRecord> entries; // appended to History.dat: the late fee (if any), the receipt
    QString balance;                    // the balance after posting, two decimals, trimmed
    std::optional<Error> error;         // a file error (shown and logged)
    SheetPrintOutcome printing;         // the print step, when the receipt was queued for printing

    bool posted() const { return !entries.empty(); }
    // What was posted, for the screen's status line; empty when nothing was.
    QString confirmation() const;
};

// The logic of the receipts screen ReceiptsFrm: one payment at a time for a
// property, with its late fee, posted to the ledger and queued for printing.
//
// Load reads the company record, the headings, Property.dat, Tenant.dat and
// History.dat once (every property's balance in one pass); posting updates
// those balances from the entries it appends. After each call fill the
// controls from form().
class ReceiptsScreen {
public:
    ReceiptsScreen(Globals& globals, Dialogs& dialogs);

    // The receipts toolbar button: "Access Denied - PassWord Protected" when
    // barred, "No Properties on file" without properties; true when the screen
    // may open.
    static bool mayOpen(const Globals& globals, Dialogs& dialogs);

    // Opening: today's date, the money symbol, PrintChk from the company record,
    // the receipts-per-page option ("ReceiptsPerPage=1" appended to Rprtdata.lst
    // when missing), the sorted property list with the first code chosen, its
    // tenant, balance and late-fee frame, and the balance proposed as the
    // amount. Errors are logged under "ReceiptFrm_Form_Load" and the opening
    // goes on; the first one comes back.
    Status load();

    const ReceiptsForm& form() const { return form_; }
    // The tenant found for the chosen property, if any.
    const TenantRecord* tenant() const;
    // The chosen property's record, if a property has the chosen code.
    const PropertyRecord* property() const;

    // cboProperty Click / Change: refresh, and propose the balance as the amount.
    // Another property than the one shown starts with an empty reference,
    // paid-to date and tax rate.
    void chooseProperty(const QString& code);
    // DTPicker1 Change: refresh (the day-of-month rule depends on the date).
    void setDate(const QDate& date);
    // RecAmountTxt Change: refresh, keeping the days late typed (so a second
    // receipt is offered the late fee again, and typed days are not lost).
    void setAmount(const QString& text);
    void setReference(const QString& text) { form_.reference = text; }
    void setPaidTo(const QString& text) { form_.paidTo = text; }
    // DaysLateTxt and TaxTxt Change: the fee again.
    void setDaysLate(const QString& text);
    void setTaxRate(const QString& text);
    // PrintChk Click: ticking stores "yes" in the company record's AlwaysPrintReceipts.
    Status setPrint(bool ticked);
    // PrintOption1 / PrintOption2 Click: "ReceiptsPerPage=" 1 or 2 in Rprtdata.lst.
    Status setReceiptsPerPage(int n);

    // "Enter Receipt" (cmdProcess). Checks the tenant, the date, the amount, the
    // reference and paid-to texts and the late-fee inputs; a refusal is shown
    // and nothing is written. Otherwise appends the late-fee entry (when a fee
    // is charged) and the receipt entry with one write, stores PrintChk and
    // "PostReceiptsImmediately" in the company record, sets the update-ledger
    // flag, refreshes (the amount proposed is the new balance) and, with
    // PrintChk ticked, queues the receipt and runs the print step with
    // `choosePrinter` (none: the receipt waits for exit()). The late-fee frame
    // is then hidden and DaysLateTxt and TaxTxt emptied.
    ReceiptOutcome enter(const ReceiptSheetQueue::PageChooser& choosePrinter = {});

    // "&Cancel": empties the amount, days-late and tax boxes and the reference,
    // then refreshes.
    void cancel();

    // "&Exit": prints every receipt still waiting (a lone receipt of the
    // two-per-sheet layout in the top box of its sheet). When the printer dialog
    // is cancelled the receipts not printed are announced; a failed page is
    // shown. The window closes either way.
    SheetPrintOutcome exit(const ReceiptSheetQueue::PageChooser& choosePrinter);

    const ReceiptSheetQueue& sheets() const { return sheets_; }
    ReceiptSheetQueue& sheets() { return sheets_; }
    // The balance of a property as this screen holds it.
    Cents balanceOf(const QString& code) const { return balances_.value(code.trimmed()); }

private:
    void refresh();
    void quote();
    Status markLateFees(qsizetype upTo);
    Status saveLandlord(const std::optional<QString>& alwaysPrint, bool postImmediately);
    QString refuse(Buttons buttons, const QString& text);
    QString checkAmountText(double& amount) const;
    qsizetype chosenIndex() const;

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    ReceiptsForm form_;
    BillHeadings headings_ = BillHeadings::defaults();
    QString companyName_;
    QString companyAddress_;
    std::vector<PropertyRecord> properties_;
    std::vector<TenantRecord> tenants_;
    QHash<QString, Cents> balances_;
    qint64 tenantRecord_ = 0; // record of the tenant found, 0 for none
    ReceiptSheetQueue sheets_;
};

} // namespace qv
