/*
 * Drives the billing runs chosen on the selection screen. openBillingSelection prepares what that
 * screen opens with, and BillingRun::run carries out a print-all or post-all run on a hidden
 * BillingScreen, or only flags view-each for the window. A posting run takes the company lock,
 * loads the screen, asks once about periods already posted, starts a PostingBatch, passes every
 * property through eachProperty and then finishes the batch. The outcome gathers counts, skipped
 * properties and the first error, and fail logs, shows and records an error in one step. batch_
 * and leaveOut_ are set for each run and used by postShown and postRecord.
 */
#include "billing/BillingRun.h"

#include "billing/BillingMessages.h"

#include "store/Access.h"

#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/RecordFile.h"

namespace qv {

QString proposedBillingPeriod(const LandlordRecord& landlord, const QDate& today) {
    // ChargedBy is compared trimmed, so a padded stored "Month" still counts; any other value
    // gives an empty proposal.
    if (landlord.ChargedBy.trimmed() != QLatin1String("Month"))
        return {};
    // Going to day 1 before adding a month keeps the result in the next calendar month: 31 January
    // 2026 becomes 1 January, then 1 February 2026.
    const QDate next = QDate(today.year(), today.month(), 1).addMonths(1);
    return monthName(next.month()) + QStringLiteral("  ") + QString::number(next.year());
}

QString noTenantPrintMessage(const PropertyRecord& property) {
    return QStringLiteral("No Tenant for ") + property.PropertyName.trimmed() +
           QStringLiteral(". No Bill will be printed");
}

QString noTenantPostMessage(const PropertyRecord& property) {
    // leftJustified with truncation pads or cuts the stored name to exactly 40 characters, so a
    // 12-character name is followed by 28 spaces before the text.
    return QStringLiteral("No Tenant for ") +
           property.PropertyName.leftJustified(40, QLatin1Char(' '), true) +
           QStringLiteral(" No Bill will be printed");
}

// Nothing comes back only when access is barred. Failures to create or read the global message
// file are only logged, and the selection is still returned with an empty globalMessage.
std::optional<BillingSelection> openBillingSelection(const Globals& globals, Dialogs& dialogs) {
    const Company company = globals.company();
    const LandlordRecord landlord = readLandlord(company);
    if (IsBarred(globals, landlord.ProtectBilling)) {
        dialogs.inform(kAccessDenied);
        return std::nullopt;
    }
    const ActivityLog log(globals.gProgramPath, *globals.clock);
    log.entry(billingtext::SelectLoadLabel);
    BillingSelection selection;
    // The proposal is cut to at most BillingPeriodLength (23) characters.
    selection.txtBillingPeriod =
        proposedBillingPeriod(landlord, globals.today()).left(billingtext::BillingPeriodLength);
    selection.lblBillingPeriod = landlord.PeriodHeading;
    const GlobalMessageFile global(company);
    // A creation failure is only logged; the read below still runs and may log its own error.
    if (Status s = global.createIfMissing(); !s)
        log.error(billingtext::SelectLoadLabel, s.error());
    if (auto message = global.read())
        selection.globalMessage = message->trimmed();
    else
        log.error(billingtext::SelectLoadLabel, message.error());
    return selection;
}

// The hooks are moved in. The screen lives as long as the run object, so screen() still shows the
// last run's data afterwards.
BillingRun::BillingRun(Globals& globals, Dialogs& dialogs, BillingRunHooks hooks)
    : g_(globals), dialogs_(dialogs), hooks_(std::move(hooks)), log_(globals.gProgramPath, *globals.clock),
      screen_(globals, dialogs) {}

// Logs under the ProcessChoice label, shows the text, stores the error and returns false, so
// callers such as beginPosting can return its result directly.
bool BillingRun::fail(BillingRunOutcome& outcome, const Error& e) {
    log_.error(billingtext::ProcessChoiceLabel, e);
    dialogs_.inform(e.text());
    outcome.error = e;
    return false;
}

// The notice is shown only when the hook exists and the landlord record does not already hold
// HideLedgerInfo -1. If the landlord read failed, the notice is still shown, but the ticked box
// cannot be saved.
void BillingRun::notice() {
    const Company company = g_.company();
    RecordStore<LandlordRecord> store(company.file(files::Landlord));
    auto landlord = store.read(1);
    if (!hooks_.updatingLedgerNotice || (landlord && landlord->HideLedgerInfo == -1))
        return;
    if (!hooks_.updatingLedgerNotice() || !landlord)
        return;
    // Only the flag, read again under the lock: the question may have waited a long time.
    if (Status s = store.update(1, [](LandlordRecord& r) { r.HideLedgerInfo = -1; }); !s)
        log_.error(billingtext::RunChoiceLabel, s.error());
}

BillingRunOutcome BillingRun::run(RunKind kind, const QString& billingPeriod, const QDate& billDate) {
    BillingRunOutcome outcome;
    const Company company = g_.company();
    log_.entry(billingtext::RunChoiceLabel);
    // History.dat is created before the notice and before the switch, so a failure here ends every
    // kind of run, view-each included.
    if (Status s = createFileIfMissing(company.file(files::History)); !s) {
        fail(outcome, s.error());
        return outcome;
    }
    notice();

    switch (kind) {
    // View-each returns right after the notice and leaves the hidden screen untouched.
    case RunKind::ViewEach:
        outcome.viewEach = true;
        return outcome;
    case RunKind::PrintAll: {
        if (!hooks_.print) {
            fail(outcome, Error::of(err::DeviceUnavailable));
            return outcome;
        }
        // Yes posts each bill as it prints, No only prints, and Cancel ends the run before
        // anything is loaded.
        const Answer a = dialogs_.ask(Buttons::YesNoCancel, billingtext::UpdateWhenPrinted);
        if (a == Answer::Cancel) {
            outcome.cancelled = true;
            return outcome;
        }
        g_.gUpdateLedger = a == Answer::Yes;
        g_.gCurrentProperty = 0;
        // The lock is empty when the ledger is not updated. It is held until this case's block
        // ends, so it covers the load, the printing and finishPosting.
        const auto lock = lockForPosting();
        if (!lock) {
            fail(outcome, lock.error());
            return outcome;
        }
        // The early return skips the exit after the switch, so the screen is reset here.
        if (Status s = screen_.load(billingPeriod, billDate); !s) {
            fail(outcome, s.error());
            screen_.exit();
            return outcome;
        }
        // Only a posting run asks about repeats; a print-only run prints every bill.
        if (g_.gUpdateLedger)
            decideRepeats(outcome);
        // If the batch cannot start, fail has already shown why and nothing is printed;
        // finishPosting then does nothing because batch_ stays empty.
        if (!g_.gUpdateLedger || beginPosting(outcome))
            printAll(outcome);
        finishPosting(outcome);
        break;
    }
    case RunKind::PostAll: {
        g_.gUpdateLedger = true;
        const auto lock = lockForPosting();
        if (!lock) {
            fail(outcome, lock.error());
            return outcome;
        }
        // The bills' entries are worked out while the ledger is summed.
        if (Status s = screen_.load(billingPeriod, billDate, [this] { screen_.preparePostings(); }); !s) {
            fail(outcome, s.error());
            screen_.exit();
            return outcome;
        }
        decideRepeats(outcome);
        // Post-all writes whole bills in blocks, while print-all uses the default of one write per
        // bill.
        if (beginPosting(outcome, PostingBatch::Writes::InBlocks))
            postAll(outcome);
        finishPosting(outcome);
        break;
    }
    }
    // Reached after both print-all and post-all; it resets the hidden screen's printer choice, its
    // post flag and the current property.
    screen_.exit();
    return outcome;
}

// Progress is reported as 0 of total first and then as i of total before each property, so with 3
// properties the hook sees 0, 1, 2 and 3.
bool BillingRun::eachProperty(BillingRunOutcome& outcome, QString (*noTenantMessage)(const PropertyRecord&),
                              bool showBills, const std::function<bool(qint64)>& step) {
    const qint64 total = screen_.count();
    if (hooks_.progress)
        hooks_.progress(0, total);
    if (total == 0) {
        dialogs_.inform(billingtext::NoProperties);
        return false;
    }
    for (qint64 i = 1; i <= total; ++i) {
        if (hooks_.progress)
            hooks_.progress(i, total);
        // With showBills the bill is calculated and the tenant check comes from it; otherwise
        // hasTenant answers from the stored record, so post-all calculates no bill here.
        const bool tenant = showBills ? screen_.showRecord(i).tenantFound() : screen_.hasTenant(i);
        if (!tenant) {
            // The property comes from the bill just shown when there is one, otherwise from the
            // screen's stored copy.
            const PropertyRecord& property = showBills ? screen_.bill().property : screen_.property(i);
            dialogs_.inform(noTenantMessage(property));
            outcome.noTenant << property.PropertyCode.trimmed() + QLatin1Char(' ') +
                                    property.PropertyName.trimmed();
            ++outcome.skipped;
            continue;
        }
        // A false step stops the loop at once; later properties are neither visited nor counted as
        // skipped.
        if (!step(i))
            return false;
    }
    return true;
}

// An empty optional is a success that means no lock was needed. A lock that was taken is moved
// into the result, so it is held as long as the caller's variable lives.
Result<std::optional<CompanyChange>> BillingRun::lockForPosting() const {
    if (!g_.gUpdateLedger)
        return std::optional<CompanyChange>();
    auto lock = CompanyChange::begin(g_.company());
    if (!lock)
        return lock.error();
    return std::optional<CompanyChange>(std::move(*lock));
}

// leaveOut_ is cleared first so an earlier run's choice never carries over. Yes posts every repeat
// again; No and Stop both leave all of them out, so 3 already-posted properties and No put those 3
// record numbers in leaveOut_.
void BillingRun::decideRepeats(BillingRunOutcome& outcome) {
    leaveOut_.clear();
    const std::vector<qint64> repeats = screen_.alreadyPostedRecords();
    if (repeats.empty())
        return;
    // The period is filled only when there are repeats, taken from the shown bill's date and the
    // landlord's ChargedBy.
    outcome.period = billingPeriodOf(screen_.bill().billDate, screen_.bill().landlord.ChargedBy);
    const QString question = postingtext::PostAgainRun.arg(repeats.size()).arg(outcome.period);
    if (dialogs_.ask(Buttons::YesNoStop, question) == Answer::Yes)
        return;
    leaveOut_.insert(repeats.begin(), repeats.end());
}

bool BillingRun::beginPosting(BillingRunOutcome& outcome, PostingBatch::Writes writes) {
    auto batch = PostingBatch::begin(g_.company(), writes);
    // On failure fail's false comes back and batch_ stays empty, so the loop is skipped and
    // finishPosting does nothing.
    if (!batch)
        return fail(outcome, batch.error());
    batch_.emplace(std::move(*batch));
    return true;
}

void BillingRun::finishPosting(BillingRunOutcome& outcome) {
    // Runs that never started a batch have nothing to finish.
    if (!batch_)
        return;
    const Status s = batch_->finish();
    // Gathered bills count once they are written.
    outcome.posted = batch_->posted();
    // batch_ is reset before the failure is reported, so the next run starts without a batch even
    // after a failed finish.
    batch_.reset();
    if (!s) {
        log_.error(postingtext::ClearLabel, s.error());
        dialogs_.inform(s.error().text());
        // An earlier error in the outcome is kept, so the first failure is the one reported.
        if (!outcome.error)
            outcome.error = s.error();
    }
}

bool BillingRun::postShown(BillingRunOutcome& outcome) {
    // A left-out property returns true so the run goes on; its code is listed, not counted.
    if (leaveOut_.contains(screen_.bill().propertyRecord)) {
        outcome.notPostedAgain << screen_.bill().property.PropertyCode.trimmed();
        return true;
    }
    // postShown is reached only when the ledger is updated, and that path reaches printAll only
    // after beginPosting succeeded, so batch_ is set here.
    return count(outcome, screen_.postShownInBatch(*batch_));
}

bool BillingRun::postRecord(BillingRunOutcome& outcome, qint64 n) {
    if (leaveOut_.contains(n)) {
        outcome.notPostedAgain << screen_.propertyCodeOf(n);
        return true;
    }
    // Post-all calls this only after beginPosting succeeded, so batch_ is set.
    return count(outcome, screen_.postRecordInBatch(n, *batch_));
}

bool BillingRun::count(BillingRunOutcome& outcome, const PostOutcome& posted) {
    // Only the first error is kept. A bill that is neither posted nor failed is not counted, but
    // the run continues.
    if (posted.error) {
        if (!outcome.error)
            outcome.error = posted.error;
        // A bill refused for a damaged number is left out (shown and logged);
        // the other bills are posted. Any other failure stops the run.
        return posted.badNumber;
    }
    if (posted.posted())
        ++outcome.posted;
    return true;
}

void BillingRun::printAll(BillingRunOutcome& outcome) {
    // The printer dialog is offered once per screen opening. The flag is set even when no hook
    // exists, so the dialog is not offered again.
    if (!screen_.printerChosen() && hooks_.choosePrinter)
        hooks_.choosePrinter();
    screen_.setPrinterChosen(true);
    const bool done = eachProperty(outcome, noTenantPrintMessage, true, [&](qint64) {
        // The printer has shown and logged its failure; the bill is not posted.
        if (Status s = hooks_.print(screen_.bill()); !s) {
            // The print error replaces any earlier one. printed counts before posting, so a bill
            // can be printed without being posted.
            outcome.error = s.error();
            return false;
        }
        ++outcome.printed;
        // A print-only run continues after each print; a posting run stops when postShown reports
        // a failure other than a bad number.
        return !g_.gUpdateLedger || postShown(outcome);
    });
    // No closing message is shown when the loop stopped or when any error was recorded, including
    // a bad-number refusal that let the loop finish.
    if (!done || outcome.error)
        return;
    // The message mentions the ledger only when bills were posted as they printed.
    dialogs_.inform(g_.gUpdateLedger ? billingtext::PrintedAndUpdated : billingtext::Printed);
    outcome.completed = true;
}

void BillingRun::postAll(BillingRunOutcome& outcome) {
    // Nobody sees these bills: each is posted straight from its record.
    if (!eachProperty(outcome, noTenantPostMessage, false,
                      [&](qint64 n) { return postRecord(outcome, n); }) ||
        outcome.error)
        return;
    dialogs_.inform(billingtext::LedgerUpdated);
    outcome.completed = true;
}

} // namespace qv
