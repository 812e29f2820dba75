#pragma once

#include "billing/BillingScreen.h"

#include "store/ActivityLog.h"
#include "store/CompanyChange.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <unordered_set>

namespace qv {

// Texts of the selection screen, the notice and the runs.
namespace billingtext {
// BillsSelectHowToFrm
inline const QString SelectCaption = QStringLiteral("Select Process");
inline const QString OptionsFrame = QStringLiteral("Select Required Option");
inline const QString PrintAllOption = QStringLiteral("Print ALL Bills with Option to Update Ledger.");
inline const QString PrintAllTip = QStringLiteral(
    "This selection is ideal for Printing a sample copy all the Bills without Posting data to the Ledger.");
inline const QString ViewEachOption =
    QStringLiteral("View each Bill with Option to Print and Update Ledger.");
inline const QString ViewEachTip = QStringLiteral(
    "This selection will allow you to view each Bill separately with the ability to Print and/or Post to "
    "Ledger.");
inline const QString PostAllOption = QStringLiteral("Enter All Bills to Ledger without Printing.");
inline const QString PostAllTip =
    QStringLiteral("This selection will Post all Bills to the Ledger without Printing a copy.");
inline const QString PeriodHint = QStringLiteral("<--- Change as Required.");
inline const QString ProceedButton = QStringLiteral("&Ok");
inline const QString CancelButton = QStringLiteral("&Cancel");
inline constexpr int BillingPeriodLength = 23;

// UpdatingLedgerInfoFrm
inline const QString NoticeCaption = QStringLiteral("Updating Ledger");
inline const QStringList NoticeLines = {
    QStringLiteral("Updating Ledger"),
    QStringLiteral("Printing an Invoice does not record the information in the Ledger, thus, any number of "
                   "copies may be printed at this time."),
    QStringLiteral(
        "Once you Update the Ledger, the Tenants new Balance is calculated and entered (Posted) into "
        "the Ledger."),
    QStringLiteral("This effectively finishes the process for this Tenant for this Billing Period."),
};
inline const QString NoticeCheck = QStringLiteral("Don't Show this Window again.");
inline const QString NoticeOk = QStringLiteral("Ok");

// ProcessingBillsfrm
inline const QString ProcessingCaption = QStringLiteral("Processing Bills");

// The runs
inline const QString UpdateWhenPrinted = QStringLiteral("Update Ledger when Printed? ");
inline const QString NoProperties = QStringLiteral("No Properties on File!");
inline const QString PrintedAndUpdated = QStringLiteral("Bills have been sent to Printer and Ledger Updated");
inline const QString Printed = QStringLiteral("Bills have been sent to Printer");
inline const QString LedgerUpdated = QStringLiteral("Ledger has been Updated");

inline const QString SelectLoadLabel = QStringLiteral("BillsSelectHowToFrm_Form_Load");
inline const QString RunChoiceLabel = QStringLiteral("BillsSelectHowToFrm_RunChoice");
inline const QString ProcessChoiceLabel = QStringLiteral("BillsPostfrm_ProcessChoice");
} // namespace billingtext

// The option chosen on the selection screen (optGroup index).
enum class RunKind { PrintAll = 1, ViewEach = 2, PostAll = 3 };

// The billing-period text proposed when the selection screen opens: for a
// company charging by "Month" the month after today's ("May  2026"), else "".
QString proposedBillingPeriod(const LandlordRecord& landlord, const QDate& today);

// "No Tenant for <trimmed name>. No Bill will be printed" (print-all run).
QString noTenantPrintMessage(const PropertyRecord& property);
// "No Tenant for <name as stored, 40 characters> No Bill will be printed" (post-all run).
QString noTenantPostMessage(const PropertyRecord& property);

// What BillsSelectHowToFrm opens with.
struct BillingSelection {
    QString txtBillingPeriod;         // the proposal, at most 23 characters
    QString lblBillingPeriod;         // LandlordRecord.PeriodHeading
    RunKind kind = RunKind::ViewEach; // option 2 selected
    QString globalMessage;            // not empty: show GlobalMessageAwareFrm first
};

// Opening the selection screen from the main window. While the program is
// locked and billing is protected, "Access Denied - PassWord Protected" is
// shown and nothing comes back. Otherwise: the proposed period, option 2, and
// the message of Global.dat (created empty when missing).
std::optional<BillingSelection> openBillingSelection(const Globals& globals, Dialogs& dialogs);

// The windows the runs need; every member may be left unset.
struct BillingRunHooks {
    // UpdatingLedgerInfoFrm, shown modally unless the company switched it off;
    // returns true when "Don't Show this Window again." was ticked.
    std::function<bool()> updatingLedgerNotice;
    // The printer dialog, once per opening of the billing screen (print-all run).
    std::function<void()> choosePrinter;
    // Prints one bill as its own document; a failure comes back shown and
    // logged (as printBill does). The print-all run needs it.
    BillPrintFn print;
    // ProcessingBillsfrm: `done` of `total` properties.
    std::function<void(qint64 done, qint64 total)> progress;
};

// How a run ended.
struct [[nodiscard]] BillingRunOutcome {
    bool cancelled = false; // "Update Ledger when Printed? " answered Cancel
    bool viewEach = false;  // run kind 2: open the billing screen for the user
    bool completed = false; // the loop went through and the closing message was shown
    qint64 printed = 0;     // bills printed
    qint64 posted = 0;      // bills posted
    qint64 skipped = 0;     // properties without a tenant
    QStringList noTenant;   // "CODE Name" of each property left out for having no tenant
    // Properties whose period the ledger already held and the user chose not
    // to post again (their trimmed codes); print-all still prints their bills.
    QStringList notPostedAgain;
    QString period;             // the billing period of the bill date, as the question named it
    std::optional<Error> error; // what stopped the run, or the first bill left out (shown and logged)
};

// RunChoice and ProcessChoice: the billing run of the chosen kind over every
// property in record order. Kinds 1 and 3 run here on a hidden billing
// screen; kind 2 shows the notice and leaves it to the window to open
// BillingScreen for the user.
//
// Property.dat, Tenant.dat and History.dat are read once per run. The ledger
// is opened once; the post-all run writes its bills a block of whole bills at
// a time, the print-all run each bill as it is printed; the one-time charges
// of the bills posted are cleared in place at the end (PostingBatch). A bill that could not be printed is
// not posted, and a failure to print or post stops the run without the
// closing message.
class BillingRun {
public:
    BillingRun(Globals& globals, Dialogs& dialogs, BillingRunHooks hooks = {});

    // `billDate` defaults to today.
    BillingRunOutcome run(RunKind kind, const QString& billingPeriod, const QDate& billDate = {});

    // The hidden billing screen of the last run.
    const BillingScreen& screen() const { return screen_; }

private:
    void notice();
    void printAll(BillingRunOutcome& outcome);
    void postAll(BillingRunOutcome& outcome);
    // Goes through every property in turn: those without a tenant are told
    // of and skipped, `step(n)` runs on the others; with `showBills` each
    // bill is shown first. False when there was nothing to do or a step
    // stopped the run.
    bool eachProperty(BillingRunOutcome& outcome, QString (*noTenantMessage)(const PropertyRecord&),
                      bool showBills, const std::function<bool(qint64)>& step);
    // Posts the bill shown; false when posting failed (already shown).
    bool postShown(BillingRunOutcome& outcome);
    // Posts the bill of property n without showing it; false as postShown.
    bool postRecord(BillingRunOutcome& outcome, qint64 n);
    // Counts a bill posted; false when its failure stops the run.
    static bool count(BillingRunOutcome& outcome, const PostOutcome& posted);
    // A posting run reads the properties and writes the ledger under the
    // company's lock, so a second run never bills from a copy read before the
    // first cleared its one-time charges. The Busy error when another
    // Quorvia holds it; no lock when the run does not post.
    Result<std::optional<CompanyChange>> lockForPosting() const;
    // Asks once, when the ledger already holds this period's bill of some
    // properties, whether to post theirs again; on No they are left out.
    void decideRepeats(BillingRunOutcome& outcome);
    // Starts the run's posting batch; false when it could not (shown).
    bool beginPosting(BillingRunOutcome& outcome,
                      PostingBatch::Writes writes = PostingBatch::Writes::EachBill);
    // Clears the one-time charges of the bills posted; a failure is shown
    // and the next start finishes the clearing.
    void finishPosting(BillingRunOutcome& outcome);
    bool fail(BillingRunOutcome& outcome, const Error& e);

    Globals& g_;
    Dialogs& dialogs_;
    BillingRunHooks hooks_;
    ActivityLog log_;
    BillingScreen screen_;
    std::optional<PostingBatch> batch_;
    std::unordered_set<qint64> leaveOut_; // records not to post again
};

} // namespace qv
