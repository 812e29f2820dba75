/*
 * Holds an in-memory copy of one company's properties, tenants and ledger summary, and works out,
 * shows and posts bills one property at a time. load reads every data file, summing the ledger on
 * a second thread, then builds the list of tenant codes and shows record 1. next, previous and
 * choose reread the target property and the tenants before showing it. Posting goes either
 * straight through postBill under the company lock (post) or through a PostingBatch
 * (postShownInBatch, postRecordInBatch). keepPosted folds each written entry and cleared record
 * back into the copies, so later repeat checks see them. preparePostings works out post-all
 * entries on two threads while the ledger is being summed.
 */
#include "billing/BillingScreen.h"

#include "billing/BillingMessages.h"

#include "billing/BillHeadings.h"

#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <future>

namespace qv {

// Only references to the globals and dialogs are kept, so both must outlive the screen.
BillingScreen::BillingScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// whileLedgerIsRead runs on the calling thread while the ledger summary is still being read. The
// post flag and the apply-charges flag are reset to true on every load.
Status BillingScreen::load(const QString& billingPeriod, const QDate& billDate,
                           const std::function<void()>& whileLedgerIsRead) {
    using namespace billingscreentext;
    log_.entry(LoadLabel);
    const Company company = g_.company();
    // Errors of the company record, headings and messages are logged and the
    // load goes on; one of the data files makes the bills wrong, so it comes back.
    Status first;
    // first starts as a success, so only the first data-file error is kept; every later error is
    // only logged.
    auto note = [&](const Error& e) {
        log_.error(LoadLabel, e);
        if (first)
            first = e;
    };
    auto noteOnly = [&](const Error& e) { log_.error(LoadLabel, e); };

    g_.gCurrentProperty = 1;
    postEnabled_ = true;
    applyCharges_ = true;
    // An invalid date, such as the run's default argument, means today.
    const QDate date = billDate.isValid() ? billDate : g_.today();
    if (auto settings = readBillSettings(company, billingPeriod, date)) {
        settings_ = *settings;
        // A BillPages below 1 is raised to 1 in memory and in the stored landlord record. The
        // update checks the stored value again inside its callback, so a value already fixed on
        // disk is left alone.
        if (settings_.landlord.BillPages < 1) {
            settings_.landlord.BillPages = 1;
            Status s =
                RecordStore<LandlordRecord>(company.file(files::Landlord)).update(1, [](LandlordRecord& r) {
                    if (r.BillPages < 1)
                        r.BillPages = 1;
                });
            if (!s)
                noteOnly(s.error());
        }
    } else {
        noteOnly(settings.error());
        // Without readable settings the bills still get a fallback landlord, the tax-name heading
        // from the headings file or its defaults, and the global message when it can be read.
        settings_ = BillSettings{LandlordRecord::decode(QByteArray()), {}, {}, billingPeriod, date};
        auto headings = BillHeadingsFile(company.programFolder).FillDefaultBillHeadings();
        settings_.taxName = (headings ? *headings : BillHeadings::defaults())[Heading::TaxName];
        if (auto message = GlobalMessageFile(company).read())
            settings_.globalMessage = *message;
    }

    // The ledger pass runs beside the reading of the properties and tenants.
    auto summary = std::async(std::launch::async,
                              [path = company.file(files::History)] { return LedgerSummary::read(path); });

    // Each copy is emptied before its read, so a failed read leaves no data from an earlier load.
    properties_ = RecordBytes();
    if (auto all = RecordBytes::read(company.file(files::Property), PropertyRecord::Length))
        properties_ = std::move(*all);
    else
        note(all.error());
    tenants_ = RecordBytes();
    tenantIndex_.clear();
    if (Status s = readTenants(); !s)
        note(s.error());

    // Postings prepared for an earlier run are dropped before the callback may fill them again.
    postings_.clear();
    if (whileLedgerIsRead)
        whileLedgerIsRead();
    // get blocks until the ledger thread finishes; its result or its error then replaces the old
    // summary.
    ledger_ = LedgerSummary();
    if (auto read = summary.get())
        ledger_ = std::move(*read);
    else
        note(read.error());

    list_.clear();
    // One trimmed tenant code per property in record order, empty codes included, so list position
    // i-1 matches record i.
    list_.reserve(count());
    for (qint64 n = 1; n <= count(); ++n)
        list_ << tenantCodeOf(n);
    if (count() == 0) {
        bill_ = Bill{};
        dialogs_.inform(NoTenants);
    } else {
        show(1);
    }
    // Set to 1 even when there are no properties and no bill was shown.
    g_.gCurrentProperty = 1;
    return first;
}

// Maps each trimmed tenant code to the first record that holds it, skipping blank codes, so "T1"
// at records 2 and 5 maps to 2. The copy and the index are replaced only on success, so a failed
// reread keeps the previous ones.
Status BillingScreen::readTenants() {
    auto all = RecordBytes::read(g_.company().file(files::Tenant), TenantRecord::Length);
    if (!all)
        return all.error();
    // The field's span is looked up once and reused on every call.
    static const FieldSpan code = fieldSpan<TenantRecord>("TenantCode");
    QHash<QString, qint64> index;
    index.reserve(all->count());
    for (qint64 n = 1; n <= all->count(); ++n) {
        const QString trimmed = code.text(all->at(n)).trimmed();
        if (!trimmed.isEmpty() && !index.contains(trimmed))
            index.insert(trimmed, n);
    }
    tenants_ = std::move(*all);
    tenantIndex_ = std::move(index);
    return {};
}

// Reads the code straight from the stored bytes of 1-based record n without decoding the whole
// record.
QString BillingScreen::tenantCodeOf(qint64 n) const {
    static const FieldSpan code = fieldSpan<PropertyRecord>("TenantCode");
    return code.text(properties_.at(n)).trimmed();
}

void BillingScreen::show(qint64 n) {
    g_.gCurrentProperty = n;
    const PropertyRecord shown = property(n);
    // A tenant code missing from the index gives record 0, and the bill is then calculated with no
    // tenant.
    const qint64 tenantRecord = tenantIndex_.value(shown.TenantCode.trimmed(), 0);
    std::optional<TenantRecord> tenant;
    if (tenantRecord > 0)
        tenant = TenantRecord::decode(tenants_.record(tenantRecord));
    const PropertyLedger part = ledger_.of(shown.PropertyCode);
    // The property's ledger part is passed only when a summary was loaded; an empty summary passes
    // null.
    bill_ = calculateBill(settings_, shown, n, tenant ? &*tenant : nullptr, tenant ? tenantRecord : 0,
                          ledger_.empty() ? nullptr : &part, applyCharges_);
}

// An out-of-range n leaves the previous bill in place and returns it.
const Bill& BillingScreen::showRecord(qint64 n) {
    if (n >= 1 && n <= count())
        show(n);
    return bill_;
}

void BillingScreen::reloadRecord(qint64 n, const QString& label) {
    // Prepared postings are dropped because the reread property may differ from the one they were
    // worked out from.
    postings_.clear();
    const Company company = g_.company();
    Status s;
    if (auto bytes = RecordFile(company.file(files::Property), PropertyRecord::Length).read(n))
        properties_.replace(n, *bytes);
    else
        s = bytes.error();
    // A property-read error takes precedence; a tenant-read error is reported only when the
    // property read succeeded.
    if (Status t = readTenants(); !t && s)
        s = t;
    // As on loading: the message is only logged, a data file makes the bill
    // shown out of date, so the user is told.
    if (auto message = GlobalMessageFile(company).read())
        settings_.globalMessage = *message;
    else
        log_.error(label, message.error());
    if (!s) {
        log_.error(label, s.error());
        dialogs_.inform(s.error().text());
    }
}

void BillingScreen::next() {
    postEnabled_ = true;
    // At the last record nothing happens and no message is shown, unlike previous at record 1.
    if (current() >= count())
        return;
    const qint64 n = current() + 1;
    reloadRecord(n, billingscreentext::NextLabel);
    show(n);
}

void BillingScreen::previous() {
    postEnabled_ = true;
    if (current() <= 1) {
        dialogs_.inform(billingscreentext::BeginningOfFile);
        return;
    }
    const qint64 n = current() - 1;
    reloadRecord(n, billingscreentext::PreviousLabel);
    show(n);
}

// tenantCode is compared exactly with the trimmed stored codes, so the caller must pass it
// trimmed. When nothing matches, the current record, or record 1 if the current one is out of
// range, is reread and shown, and false comes back.
bool BillingScreen::choose(const QString& tenantCode) {
    postEnabled_ = true;
    if (count() == 0)
        return false;
    qint64 n = 0;
    for (qint64 i = 1; i <= count() && n == 0; ++i)
        if (tenantCodeOf(i) == tenantCode)
            n = i;
    const bool found = n > 0;
    if (!found)
        n = current() >= 1 && current() <= count() ? current() : 1;
    reloadRecord(n, billingscreentext::ListLabel);
    show(n);
    return found;
}

// Changes the flag for later bills and for the shown bill, then recomputes only that bill's totals
// without rereading anything.
void BillingScreen::setApplyCharges(bool apply) {
    applyCharges_ = apply;
    bill_.applyCharges = apply;
    CalculateTotals(bill_);
}

// Only the date changes; the shown bill's amounts are not recalculated.
void BillingScreen::setBillDate(const QDate& date) {
    settings_.billDate = date;
    bill_.billDate = date;
}

void BillingScreen::reportPostError(const PostOutcome& outcome, const QString& code) {
    if (!outcome.error)
        return;
    // A bill that was posted but whose error came from clearing gets the not-cleared message;
    // otherwise the not-posted message is shown. Each is logged under its own label.
    if (outcome.posted()) {
        log_.error(postingtext::ClearLabel, *outcome.error);
        dialogs_.inform(billingscreentext::NotCleared.arg(code, outcome.error->text()));
    } else {
        log_.error(postingtext::SaveLabel, *outcome.error);
        dialogs_.inform(postingtext::NotPosted.arg(code, outcome.error->text()));
    }
}

// Posts the shown bill on its own and leaves gUpdateLedger true afterwards.
PostOutcome BillingScreen::post() {
    g_.gUpdateLedger = true;
    PostOutcome outcome;
    const qint64 n = bill_.propertyRecord;
    // Without a valid property record, for example when nothing was loaded, an empty outcome with
    // no error comes back.
    if (n < 1 || n > count())
        return outcome;
    if (const auto last = alreadyPosted(bill_.property.PropertyCode)) {
        const PropertyRecord& p = bill_.property;
        const QString question = postingtext::PostAgainOne.arg(
            p.PropertyName.trimmed() + QStringLiteral(" (") + p.PropertyCode.trimmed() + QLatin1Char(')'),
            shortDate(*last), billingPeriodOf(*last, settings_.landlord.ChargedBy));
        // Any answer but Yes returns an empty outcome with no error, so nothing is reported.
        if (dialogs_.ask(Buttons::YesNoStop, question) != Answer::Yes)
            return outcome;
    }
    // The property is read and written back under the company's lock.
    auto lock = CompanyChange::begin(g_.company());
    if (!lock) {
        outcome.error = lock.error();
        reportPostError(outcome, bill_.property.PropertyCode.trimmed());
        return outcome;
    }
    // The property is reread under the lock, so postBill works on the stored copy rather than the
    // screen's.
    auto stored = RecordStore<PropertyRecord>(g_.company().file(files::Property)).read(n);
    if (!stored) {
        outcome.error = stored.error();
        reportPostError(outcome, bill_.property.PropertyCode.trimmed());
        return outcome;
    }
    outcome = postBill(g_.company(), bill_, true, *stored);
    // The summary gains the written entries, and the screen's copy is replaced only when the
    // record was cleared, so the repeat check sees this bill next time.
    keepPosted(n, outcome.written, outcome.cleared ? outcome.property.encode() : QByteArray());
    reportPostError(outcome, bill_.property.PropertyCode.trimmed());
    // A bill that did not reach the ledger may be posted again.
    if (outcome.posted() || !outcome.error)
        postEnabled_ = false;
    return outcome;
}

// Answers from the in-memory summary, which also holds bills posted since the load through
// keepPosted.
std::optional<QDate> BillingScreen::alreadyPosted(const QString& propertyCode) const {
    return periodAlreadyPosted(ledger_.of(propertyCode.trimmed()), settings_.landlord.ChargedBy,
                               settings_.billDate);
}

// Only properties with a tenant code are checked, so a vacant property never counts as a repeat.
std::vector<qint64> BillingScreen::alreadyPostedRecords() const {
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    std::vector<qint64> records;
    for (qint64 n = 1; n <= count(); ++n)
        if (!tenantCodeOf(n).isEmpty() && alreadyPosted(code.text(properties_.at(n))))
            records.push_back(n);
    return records;
}

void BillingScreen::keepPosted(qint64 n, const QByteArray& written, const QByteArray& clearedRecord) {
    ledger_.add(written);
    // An empty clearedRecord means clearing left the record unchanged, so the copy is kept.
    if (!clearedRecord.isEmpty())
        properties_.replace(n, clearedRecord);
}

PostOutcome BillingScreen::postShownInBatch(PostingBatch& batch) {
    const qint64 n = bill_.propertyRecord;
    // A bill without a valid record posts nothing and returns an empty outcome.
    if (n < 1 || n > count())
        return {};
    // The bill was worked out from the screen's copy of the property.
    PostOutcome outcome = postBill(batch, bill_, g_.gUpdateLedger, bill_.property);
    keepPosted(n, outcome.written, outcome.cleared ? outcome.property.encode() : QByteArray());
    reportPostError(outcome, bill_.property.PropertyCode.trimmed());
    return outcome;
}

// Gives the code where no bill is shown, as in post-all's messages.
QString BillingScreen::propertyCodeOf(qint64 n) const {
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    return code.text(properties_.at(n)).trimmed();
}

namespace {

// The fields of a property record its bill's entries and its clearing need.
struct ChargeFields {
    // The spans are looked up once, when the single static instance is built.
    FieldSpan propertyCode = fieldSpan<PropertyRecord>("PropertyCode");
    FieldSpan tenantCode = fieldSpan<PropertyRecord>("TenantCode");
    FieldSpan messageMode = fieldSpan<PropertyRecord>("PropertyMessageMode");
    FieldSpan message = fieldSpan<PropertyRecord>("PropertyMessage");
    // Indexed 1 to 6 by charge slot; element 0 stays default and is never read.
    std::array<FieldSpan, 7> description, amount, rate;
    ChargeFields() {
        for (int slot = 1; slot <= 6; ++slot) {
            const auto i = static_cast<std::size_t>(slot);
            description[i] = fieldSpan<PropertyRecord>("ChargeDescription", slot);
            amount[i] = fieldSpan<PropertyRecord>("ChargeAmount", slot);
            rate[i] = fieldSpan<PropertyRecord>("TaxPercent", slot);
        }
    }
};

} // namespace

// A property without a tenant code has no posting. A damaged charge number returns a posting that
// holds only the code and badNumber, so no entries are built.
std::optional<BillingScreen::Posting> BillingScreen::postingOf(qint64 n) const {
    static const ChargeFields f;
    const char* record = properties_.at(n);
    BilledCharges charges;
    charges.propertyCode = f.propertyCode.text(record);
    charges.tenantCode = f.tenantCode.text(record);
    if (charges.tenantCode.trimmed().isEmpty())
        return std::nullopt;
    std::array<float, 7> rates{};
    for (std::size_t slot = 1; slot <= 6; ++slot) {
        charges.amount[slot] = f.amount[slot].single(record);
        rates[slot] = f.rate[slot].single(record);
    }
    Posting posting;
    posting.code = LedgerCode::ofField(f.propertyCode.at(record));
    posting.badNumber = badChargeNumber(charges.amount, rates, n);
    if (posting.badNumber)
        return posting;
    // The tax of each posted slot as its bill line shows it.
    for (std::size_t slot = 1; slot <= 6; ++slot) {
        const double amount = charges.amount[slot];
        // Slots from -0.005 to 0.005 inclusive get no description or tax: 0.004 is skipped, while
        // 0.01 is taxed.
        if (!(amount < -0.005 || amount > 0.005))
            continue;
        charges.description[slot] = f.description[slot].text(record);
        charges.tax[slot] = chargeLine(charges.amount[slot], rates[slot], charges.description[slot]).tax;
    }
    const std::vector<HistoryRecord> entries = billEntries(charges, settings_.billDate);
    posting.written = RecordStore<HistoryRecord>::encodeAll(entries);
    posting.entries = static_cast<int>(entries.size());
    // Only a record that clearing changes is decoded to clear it.
    bool clears =
        f.messageMode.integer(record) == 1 && !storedTextIs(f.message.at(record), f.message.width, {});
    // Besides a mode-1 message with stored text, any non-zero amount or rate in slots 4 to 6 marks
    // the record for clearing.
    for (std::size_t slot = 4; slot <= 6 && !clears; ++slot)
        clears = charges.amount[slot] != 0 || rates[slot] != 0;
    if (clears) {
        PropertyRecord p = property(n);
        clearOneTimeCharges(p);
        clearOneTimeMessage(p);
        posting.clearedRecord = p.encode();
    }
    return posting;
}

void BillingScreen::preparePostings() {
    // One slot per property, where slot n-1 holds record n; vacant properties keep an empty slot.
    postings_.assign(static_cast<std::size_t>(count()), std::nullopt);
    auto prepare = [this](qint64 from, qint64 to) {
        for (qint64 n = from; n < to; ++n)
            if (hasTenant(n))
                postings_[static_cast<std::size_t>(n - 1)] = postingOf(n);
    };
    // Half on a helper thread: each record is worked out from its own bytes alone.
    const qint64 middle = count() / 2 + 1;
    auto firstHalf = std::async(std::launch::async, prepare, qint64(1), middle);
    prepare(middle, count() + 1);
    // get waits for the helper before postings_ is used and rethrows any exception it raised.
    firstHalf.get();
}

PostOutcome BillingScreen::postRecordInBatch(qint64 n, PostingBatch& batch) {
    PostOutcome outcome;
    // Nothing is posted for an out-of-range n or when the ledger is not being updated.
    if (n < 1 || n > count() || !g_.gUpdateLedger)
        return outcome;
    std::optional<Posting> posting;
    // A prepared posting is taken out of its slot so it is used only once; without one, for
    // example after a reload cleared the list, it is worked out now.
    if (static_cast<std::size_t>(n) <= postings_.size() && postings_[static_cast<std::size_t>(n - 1)])
        posting = std::exchange(postings_[static_cast<std::size_t>(n - 1)], std::nullopt);
    else
        posting = postingOf(n);
    if (!posting)
        return outcome;
    // The posting's own charge check comes first, then the check against the summary when one was
    // loaded; either marks badNumber, so the run leaves this bill out and goes on.
    outcome.error = posting->badNumber;
    if (!outcome.error && !ledger_.empty())
        outcome.error = ledger_.badNumber(posting->code);
    if (outcome.error) {
        outcome.badNumber = true;
        reportPostError(outcome, propertyCodeOf(n));
        return outcome;
    }
    // The summary and the property copy are updated only after the batch accepts the entries.
    if (Status s = batch.post(n, posting->written, posting->clearedRecord); !s) {
        outcome.error = s.error();
        reportPostError(outcome, propertyCodeOf(n));
        return outcome;
    }
    outcome.entriesWritten = posting->entries;
    outcome.written = std::move(posting->written);
    outcome.cleared = !posting->clearedRecord.isEmpty();
    keepPosted(n, outcome.written, posting->clearedRecord);
    return outcome;
}

// A cancelled printer dialog is logged and printing goes on. printerChosen_ is set either way, so
// the dialog is not offered again until exit, and with no printBill the call succeeds without
// printing.
Status BillingScreen::print(const BillPrintFn& printBill, const std::function<bool()>& choosePrinter) {
    if (!printerChosen_ && choosePrinter) {
        if (!choosePrinter())
            log_.error(billingscreentext::PrintClickLabel, err::CancelSelected,
                       QStringLiteral("Cancel was selected."));
    }
    printerChosen_ = true;
    if (!printBill)
        return {};
    Status s = printBill(bill_);
    if (s)
        dialogs_.inform(billingscreentext::SentToPrinter);
    return s;
}

// Resets the state of one opening, so the next opening offers the printer dialog again, allows
// posting and starts with no current property.
void BillingScreen::exit() {
    printerChosen_ = false;
    postEnabled_ = true;
    g_.gCurrentProperty = 0;
}

} // namespace qv
