/*
 * Backs the receipts screen: it loads company, property, tenant and balance data, keeps the form
 * in step as the user picks a property and types a date, amount, days late and tax rate, then
 * checks a receipt and posts it, with any late fee, to the history file, and queues a printed
 * slip. refresh recomputes the balance, tenant and late-fee frame for the chosen property, and
 * quote recomputes only the fee text. enter runs its checks in a fixed order, appends the entries
 * as one company change, advances the cached balance, saves the landlord flags and then prints.
 * quoteLateFee and receiptEntries do the arithmetic and validation without touching the screen.
 */
#include "billing/Receipts.h"

#include "billing/BillCalculator.h"

#include "billing/BillHeadings.h"
#include "store/Access.h"
#include "store/Cents.h"
#include "store/CodeLookup.h"
#include "store/CompanyChange.h"

#include "store/DateText.h"
#include "store/FieldCodec.h"
#include "store/FileNames.h"
#include "store/LandlordRecord.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

const QString kYes = QStringLiteral("yes");
const QString kNo = QStringLiteral("no");

// Only the exact lower-case "yes" after trimming counts; "Yes" or "y" reads as no.
bool isYes(const QString& flag) {
    return flag.trimmed() == kYes;
}

} // namespace

// Padded on the left to 9 characters; a longer text is kept whole, because rightJustified does not
// truncate by default.
QString balanceText(Cents balance) {
    return balance.toText().rightJustified(9, QLatin1Char(' '));
}

// Two rules. DayOfMonth charges the whole fee once the date's day reaches the due day. The other
// rule charges the fee once for each whole step of days late: a fee of 25 with a step of 7 and 16
// days late gives floor(16 / 7) * 25 = 50, and a 10% tax rate then adds 5.00. The first problem
// found is the one reported.
LateFeeQuote quoteLateFee(const PropertyRecord& property, const QDate& date, const QString& daysLate,
                          const QString& taxRate) {
    LateFeeQuote q;
    // A fee of 0 or less is no fee, as the Rental Details tab shows it.
    const double amount = std::max(0.0, leadingNumber(property.LateFeeAmount));
    double base = 0;
    if (lateFeeRuleOf(property) == LateFeeRule::DayOfMonth) {
        // Only the first two characters of LateFeeDay are read as the due day; on that day and
        // after it, the whole fee applies.
        const double dueDay = leadingNumber(property.LateFeeDay.left(2));
        if (date.isValid() && date.day() >= dueDay)
            base = amount;
    } else {
        double days = 0;
        const QString typed = daysLate.trimmed();
        // Only plain digits are accepted. Text such as "3.5" or "-2" reports DaysLateInvalid and
        // leaves days at 0.
        static const QRegularExpression digits(QStringLiteral("^\\d+$"));
        if (!typed.isEmpty()) {
            if (digits.match(typed).hasMatch())
                days = QLocale::c().toDouble(typed);
            else
                q.problem = receipttext::DaysLateInvalid;
        }
        const double step = leadingNumber(property.LateFeeDays);
        // A step under one day cannot divide the days late, so no fee is charged and the missing
        // step is reported, unless an earlier problem is already recorded.
        if (days > 0 && step < 1) {
            if (q.problem.isEmpty())
                q.problem = receipttext::LateFeeDaysMissing;
        } else if (days > 0) {
            base = std::floor(days / step) * amount;
        }
    }
    q.charge = Cents::fromStored(base).toDouble();
    // The tax rate is read and checked only when a charge applies, so an invalid rate is no
    // problem while no fee is due.
    if (q.charge != 0) {
        double rate = 0;
        if (!taxRate.trimmed().isEmpty()) {
            const auto typed = typedNumber(taxRate);
            if (typed && *typed >= 0)
                rate = *typed;
            else if (q.problem.isEmpty())
                q.problem = receipttext::TaxRateInvalid;
        }
        q.tax = Cents::fromStored(q.charge * rate / 100).toDouble();
        // Written as a negated comparison so that a NaN total is also reported as too large.
        if (!(std::fabs(q.charge + q.tax) <= kLargestAmount) && q.problem.isEmpty())
            q.problem = receipttext::LateFeeTooLarge;
    }
    // When no fee is charged the fee text is "0" rather than a formatted amount.
    q.fee = q.charged() ? moneyText(q.charge + q.tax) : QStringLiteral("0");
    return q;
}

ReceiptsScreen::ReceiptsScreen(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// The screen stays closed when the landlord record bars receipts, or when the property count is
// zero or cannot be read. A landlord record that cannot be read does not bar opening.
bool ReceiptsScreen::mayOpen(const Globals& globals, Dialogs& dialogs) {
    const Company company = globals.company();
    const auto landlord = RecordStore<LandlordRecord>(company.file(files::Landlord)).read(1);
    if (landlord && IsBarred(globals, landlord->ProtectReceipts)) {
        dialogs.inform(kAccessDenied);
        return false;
    }
    const auto count = RecordStore<PropertyRecord>(company.file(files::Property)).count();
    if (!count || *count == 0) {
        dialogs.inform(receipttext::NoProperties);
        return false;
    }
    return true;
}

// Each read that fails is logged and the load goes on with defaults; the first failure is
// returned. form_ is rebuilt from scratch, so nothing typed earlier survives a load.
Status ReceiptsScreen::load() {
    log_.entry(receipttext::LoadLabel);
    Status first;
    // Status converts to true when it holds no error, so `first` keeps the first error noted and
    // ignores later ones.
    auto note = [&](const Error& e) {
        log_.error(receipttext::LoadLabel, e);
        if (first)
            first = e;
    };
    const Company company = g_.company();
    form_ = ReceiptsForm{};
    form_.date = g_.today();
    // This label stays only if the landlord record cannot be read; otherwise it is replaced with
    // the landlord's own word for property.
    form_.selectLabel = receipttext::Select + QStringLiteral("Property");

    if (auto landlord = RecordStore<LandlordRecord>(company.file(files::Landlord)).read(1)) {
        form_.moneySymbol = landlord->MoneySymbol.trimmed();
        form_.print = isYes(landlord->AlwaysPrintReceipts);
        form_.selectLabel = receipttext::Select + landlord->propertyWord();
        companyName_ = landlord->Name.trimmed();
        companyAddress_ = landlord->Address.trimmed();
    } else {
        note(landlord.error());
    }

    const BillHeadingsFile headingsFile(company.programFolder);
    // Without a headings file the default headings stay in place.
    if (headingsFile.exists()) {
        if (auto h = headingsFile.FillDefaultBillHeadings())
            headings_ = *h;
        else
            note(h.error());
    }
    form_.dateHeading = headings_[Heading::Date];

    // The last character of the line is the choice; a missing line is added.
    SettingsFile settings(company.programFolder);
    // readKey fails, finds no line, or gives the line; a missing line is written as "1", and any
    // last character other than "2" means one per page.
    if (auto perPage = settings.readKey(receipttext::ReceiptsPerPageKey)) {
        if (*perPage)
            form_.receiptsPerPage = (*perPage)->right(1) == QLatin1String("2") ? 2 : 1;
        else if (Status s = settings.setOrAppend(receipttext::ReceiptsPerPageKey, QStringLiteral("1")); !s)
            note(s.error());
    } else {
        note(perPage.error());
    }
    sheets_.setReceiptsPerSheet(form_.receiptsPerPage);

    if (auto all = RecordStore<PropertyRecord>(company.file(files::Property)).readAll())
        properties_ = std::move(*all);
    else
        note(all.error());
    if (auto all = RecordStore<TenantRecord>(company.file(files::Tenant)).readAll())
        tenants_ = std::move(*all);
    else
        note(all.error());
    if (auto all = propertyBalances(company.file(files::History)))
        balances_ = std::move(*all);
    else
        note(all.error());

    // Blank codes are left out of the list. The stable, case-insensitive sort keeps file order for
    // codes that differ only in case.
    for (const PropertyRecord& p : properties_) {
        const QString code = p.PropertyCode.trimmed();
        if (!code.isEmpty())
            form_.properties << code;
    }
    std::stable_sort(
        form_.properties.begin(), form_.properties.end(),
        [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    // Choosing the first property runs refresh, which fills in the balance, tenant and late-fee
    // frame.
    if (!form_.properties.isEmpty())
        chooseProperty(form_.properties.first());
    return first;
}

qsizetype ReceiptsScreen::chosenIndex() const {
    const QString code = form_.property.trimmed();
    if (code.isEmpty())
        return -1;
    // The index in properties_ is also the record's position in Property.dat minus one, which
    // markLateFees relies on.
    const auto at = findByCode(properties_, code, &PropertyRecord::PropertyCode);
    return at ? static_cast<qsizetype>(*at) : -1;
}

const PropertyRecord* ReceiptsScreen::property() const {
    const qsizetype i = chosenIndex();
    return i < 0 ? nullptr : &properties_[static_cast<std::size_t>(i)];
}

const TenantRecord* ReceiptsScreen::tenant() const {
    // tenantRecord_ counts from 1, and 0 means no tenant, so it is shifted to index the cached
    // vector.
    return tenantRecord_ > 0 ? &tenants_[static_cast<std::size_t>(tenantRecord_ - 1)] : nullptr;
}

// Writes LateFeeFlag "yes" for each property from the first up to upTo whose late fee is not
// switched off (0) and not already flagged, as record i + 1, both in the file and in the cache. It
// stops at the first failed write; the flags written before that stay written.
Status ReceiptsScreen::markLateFees(qsizetype upTo) {
    RecordStore<PropertyRecord> store(g_.company().file(files::Property));
    for (qsizetype i = 0; i <= upTo && i < static_cast<qsizetype>(properties_.size()); ++i) {
        PropertyRecord& p = properties_[static_cast<std::size_t>(i)];
        if (p.LateFeeEnabled == 0 || isYes(p.LateFeeFlag))
            continue;
        // Only the flag: the rest of the record may have changed on file since it was read.
        const QString code = p.PropertyCode;
        if (Status s = store.update(i + 1,
                                    [&](PropertyRecord& r) {
                                        // The flag is written only if the record on file still
                                        // holds the code that was read, so a record that now holds
                                        // another property is left alone.
                                        if (r.PropertyCode == code)
                                            r.LateFeeFlag = kYes;
                                    });
            !s)
            return s;
        p.LateFeeFlag = kYes;
        p.raw = p.encode();
    }
    return {};
}

void ReceiptsScreen::refresh() {
    // With no properties or no tenants the form is left exactly as it is, which leaves
    // accountBalance empty after a load.
    if (properties_.empty() || tenants_.empty())
        return;
    form_.receivedFrom.clear();
    form_.fromAddress1.clear();
    form_.daysLate.clear();
    tenantRecord_ = 0;
    form_.lateFee = LateFeeFrame{};
    form_.lateFee.taxLabel = receipttext::TaxPercent;

    const Cents balance = balanceOf(form_.property);
    form_.accountBalance = balanceText(balance);

    // Every property up to the chosen one (all when none is) that has a late
    // fee is flagged for the billing run.
    const qsizetype chosen = chosenIndex();
    // When no property is chosen, every property up to the last one is flagged.
    if (Status s = markLateFees(chosen < 0 ? static_cast<qsizetype>(properties_.size()) - 1 : chosen); !s)
        log_.error(receipttext::RefreshLabel, s.error());
    const PropertyRecord* p = property();
    if (!p)
        return;
    tenantRecord_ = FindRightTenant(tenants_, p->TenantCode);
    if (const TenantRecord* t = tenant()) {
        form_.receivedFrom = t->TenantName.trimmed();
        form_.fromAddress1 = t->MailAddress1.trimmed();
    }

    // Only the chosen property's own fee is ever offered.
    if (!isYes(p->LateFeeFlag) || !lateFeeOffered(*p, balance))
        return;
    // The EveryDays rule shows a days-late box; the day-of-month rule shows only a past-due label,
    // which quote may then hide.
    LateFeeFrame& f = form_.lateFee;
    f.shown = true;
    f.taxShown = true;
    f.rule = lateFeeRuleOf(*p);
    if (f.rule == LateFeeRule::EveryDays) {
        f.daysLateShown = true;
        f.daysLateLabel = receipttext::DaysLate;
    } else {
        f.daysLateLabel = receipttext::PastDue;
    }
    quote();
}

// Does nothing unless the fee frame is shown. Under the day-of-month rule, the past-due label, the
// tax label and the tax box are hidden whenever no fee is due on the form's date.
void ReceiptsScreen::quote() {
    LateFeeFrame& f = form_.lateFee;
    const PropertyRecord* p = property();
    if (!f.shown || !p)
        return;
    const LateFeeQuote q = quoteLateFee(*p, form_.date, form_.daysLate, form_.taxRate);
    f.fee = q.fee;
    if (f.rule != LateFeeRule::DayOfMonth)
        return;
    f.daysLateLabel = q.charged() ? receipttext::PastDue : QString();
    f.taxLabel = q.charged() ? receipttext::TaxPercent : QString();
    f.taxShown = q.charged();
}

void ReceiptsScreen::chooseProperty(const QString& code) {
    // What was typed for one tenant's payment must not be posted against another's.
    if (code.trimmed() != form_.property.trimmed()) {
        form_.reference.clear();
        form_.paidTo.clear();
        form_.taxRate.clear();
    }
    form_.property = code;
    refresh();
    // The amount is prefilled with the new balance, without the padding balanceText adds.
    form_.amount = form_.accountBalance.trimmed();
}

void ReceiptsScreen::setDate(const QDate& date) {
    form_.date = date;
    refresh();
}

// refresh clears the days late, so the typed value is saved and put back before the fee is quoted
// again.
void ReceiptsScreen::setAmount(const QString& text) {
    form_.amount = text;
    const QString daysLate = form_.daysLate;
    refresh();
    form_.daysLate = daysLate;
    quote();
}

void ReceiptsScreen::setDaysLate(const QString& text) {
    form_.daysLate = text;
    quote();
}

void ReceiptsScreen::setTaxRate(const QString& text) {
    form_.taxRate = text;
    quote();
}

// Reads landlord record 1, sets the requested flags and writes it back while the change from
// CompanyChange::begin is alive. PostReceiptsImmediately is only ever set to "yes" here. The
// cached company texts and money symbol are refreshed from the record even when the write fails.
Status ReceiptsScreen::saveLandlord(const std::optional<QString>& alwaysPrint, bool postImmediately) {
    const auto change = CompanyChange::begin(g_.company());
    if (!change)
        return change.error();
    RecordStore<LandlordRecord> store(g_.company().file(files::Landlord));
    auto record = store.read(1);
    if (!record)
        return record.error();
    if (alwaysPrint)
        record->AlwaysPrintReceipts = *alwaysPrint;
    if (postImmediately)
        record->PostReceiptsImmediately = kYes;
    // The company texts on the receipt are those of the moment it is entered.
    companyName_ = record->Name.trimmed();
    companyAddress_ = record->Address.trimmed();
    form_.moneySymbol = record->MoneySymbol.trimmed();
    return store.write(1, *record);
}

Status ReceiptsScreen::setPrint(bool ticked) {
    form_.print = ticked;
    // Unticking is not saved here; enter writes "yes" or "no" after each receipt it posts.
    if (!ticked)
        return {};
    Status s = saveLandlord(kYes, false);
    if (!s)
        log_.error(receipttext::PrintChkLabel, s.error());
    return s;
}

Status ReceiptsScreen::setReceiptsPerPage(int n) {
    form_.receiptsPerPage = n == 2 ? 2 : 1;
    sheets_.setReceiptsPerSheet(form_.receiptsPerPage);
    Status s = SettingsFile(g_.gProgramPath)
                   .setOrAppend(receipttext::ReceiptsPerPageKey, QString::number(form_.receiptsPerPage));
    if (!s)
        log_.error(receipttext::OptionLabel, s.error());
    return s;
}

QString ReceiptsScreen::refuse(Buttons buttons, const QString& text) {
    dialogs_.ask(buttons, text);
    return text;
}

// More than two decimals are refused. `amount` is written only on success, and a negative zero
// becomes 0.0.
QString ReceiptsScreen::checkAmountText(double& amount) const {
    int decimals = 0;
    const auto typed = typedNumber(form_.amount, &decimals);
    if (!typed)
        return receipttext::AmountNotNumber;
    if (decimals > 2)
        return receipttext::AmountDecimals;
    amount = *typed == 0 ? 0.0 : *typed;
    return {};
}

bool lateFeeOffered(const PropertyRecord& property, Cents balance) {
    // A fee is offered only while the account owes money and the late fee is switched on, which is
    // stored as -1.
    return balance > Cents() && property.LateFeeEnabled == -1;
}

namespace {

// Why `amount` cannot be received on an account at `balance`; empty when it can.
QString amountRefusal(double amount, Cents balance) {
    // The size limit is checked first. With a credit balance of -50.00, an amount of -30 is
    // accepted, while -60 is below the credit and is refused with 50.00 in the message.
    if (std::fabs(amount) > kLargestAmount)
        return receipttext::AmountTooLarge;
    if (amount >= 0)
        return {};
    // A negative receipt refunds a credit, never more than the credit.
    const double owed = balance.toDouble();
    if (owed >= 0)
        return receipttext::AmountNegative;
    if (amount < owed)
        return receipttext::AmountBeyondCredit.arg(moneyText(-owed));
    return {};
}

// Why the reference or paid-to text cannot be stored; empty when both can.
QString textsRefusal(const QString& reference, const QString& paidTo) {
    // Length limits are checked before the storability checks, and the reference before the
    // paid-to text.
    if (reference.size() > kReferenceWidth)
        return receipttext::ReferenceTooLong;
    if (QString refusal = notStorableMessage(QStringLiteral("Reference"), reference); !refusal.isEmpty())
        return refusal;
    if (paidTo.size() > kPaidToWidth)
        return receipttext::PaidToTooLong;
    return notStorableMessage(QStringLiteral("Paid to (date)"), paidTo);
}

} // namespace

// Checks in order: the amount, then the texts, then the fee. The first refusal returns with no
// entries. Otherwise a charged late fee comes first and the receipt last, an order that
// confirmation and enter both rely on.
ReceiptEntries receiptEntries(const PropertyRecord& property, Cents balance, bool feeOffered,
                              const ReceiptDetails& details) {
    ReceiptEntries out;
    const QString reference = details.reference.trimmed();
    const QString paidTo = details.paidTo.trimmed();
    out.refusal = amountRefusal(details.amount, balance);
    if (out.refusal.isEmpty())
        out.refusal = textsRefusal(reference, paidTo);
    LateFeeQuote fee;
    if (out.refusal.isEmpty() && feeOffered) {
        fee = quoteLateFee(property, details.date, details.daysLate, details.taxRate);
        out.refusal = fee.problem;
    }
    if (!out.refusal.isEmpty())
        return out;

    auto newEntry = [&](const QString& description) {
        HistoryRecord h = HistoryRecord::newRecord();
        h.PropertyCode = property.PropertyCode.trimmed();
        h.TenantCode = property.TenantCode.trimmed();
        h.EntryDate = shortDate(details.date);
        h.Description = description;
        h.Reference = reference;
        return h;
    };
    if (feeOffered && fee.charged()) {
        HistoryRecord h = newEntry(receipttext::LateFee);
        h.Charge = static_cast<float>(fee.charge);
        h.Tax = static_cast<float>(fee.tax);
        h.SpareText = QStringLiteral("0");
        out.entries.push_back(h);
    }
    HistoryRecord receipt = newEntry(receipttext::Description);
    receipt.Receipt = static_cast<float>(details.amount == 0 ? 0.0 : details.amount);
    receipt.PaidTo = paidTo;
    out.entries.push_back(receipt);
    return out;
}

ReceiptOutcome ReceiptsScreen::enter(const ReceiptSheetQueue::PageChooser& choosePrinter) {
    ReceiptOutcome out;
    const PropertyRecord* p = property();
    // The checks run in a fixed order: tenant and property, date, balance, amount text, then the
    // refusals from receiptEntries. Each refusal shows a dialog and posts nothing.
    if (form_.receivedFrom.isEmpty() || !p) {
        out.refusal = refuse(Buttons::OkCancelStop, receipttext::TenantNotListed);
        return out;
    }
    int dateError = -1;
    // An invalid date reports err::TypeMismatch, and a year outside 2000 to 9999 reports 0; both
    // are shown as "Error # n" followed by the text.
    if (!form_.date.isValid())
        dateError = err::TypeMismatch;
    else if (form_.date.year() < 2000 || form_.date.year() > 9999)
        dateError = 0;
    if (dateError >= 0) {
        out.refusal =
            refuse(Buttons::Ok, QStringLiteral("Error # ") + basicStr(dateError) + receipttext::IllegalDate);
        return out;
    }
    // An empty balance means refresh never filled the form, for instance when there are no
    // properties or no tenants.
    if (form_.accountBalance.isEmpty()) {
        out.refusal = refuse(Buttons::Ok, receipttext::NothingToPost);
        return out;
    }
    double amount = 0;
    if (const QString problem = checkAmountText(amount); !problem.isEmpty()) {
        out.refusal = refuse(Buttons::Ok, problem);
        return out;
    }
    const QString code = form_.property.trimmed();
    const ReceiptDetails details{form_.date,   amount,         form_.reference,
                                 form_.paidTo, form_.daysLate, form_.taxRate};
    ReceiptEntries posting =
        receiptEntries(*p, balanceOf(code), form_.lateFee.shown && isYes(p->LateFeeFlag), details);
    if (!posting.refusal.isEmpty()) {
        out.refusal = refuse(Buttons::Ok, posting.refusal);
        return out;
    }
    const QString reference = form_.reference.trimmed();
    const QString entryDate = shortDate(form_.date);
    const std::vector<HistoryRecord>& entries = posting.entries;
    const HistoryRecord& receipt = entries.back();

    // The late fee and its receipt go in together or not at all, as one change.
    const QString historyPath = g_.company().file(files::History);
    if (Status s = changeCompany(g_.company(),
                                 [&] { return RecordStore<HistoryRecord>(historyPath).append(entries); });
        !s) {
        log_.error(receipttext::ProcessLabel, s.error());
        dialogs_.ask(Buttons::Ok, receipttext::NotPosted.arg(s.error().text()));
        out.error = s.error();
        // After a failed append the cached balance is read again from the history file, so it
        // matches what the file holds.
        if (auto b = propertyBalance(historyPath, code))
            balances_.insert(code, *b);
        return out;
    }
    // After a successful append the cached balance is advanced by each entry, without reading the
    // file again.
    Cents balance = balances_.value(code);
    for (const HistoryRecord& h : entries)
        balance = balanceStep(balance, h);
    balances_.insert(code, balance);
    out.entries = entries;
    g_.gUpdateLedger = true;

    // The landlord save comes after the posting. If it fails the error is reported, but the
    // receipt stays posted and printing still goes ahead.
    if (Status s = saveLandlord(form_.print ? kYes : kNo, true); !s) {
        log_.error(receipttext::ProcessLabel, s.error());
        dialogs_.ask(Buttons::Ok, receipttext::CompanyNotSaved.arg(s.error().text()));
        out.error = s.error();
    }

    // The amount as typed is kept for the slip before refresh; afterwards the amount box is reset
    // to the new balance.
    const QString typedAmount = form_.amount.trimmed();
    refresh();
    out.balance = form_.accountBalance.trimmed();
    form_.amount = out.balance;

    if (form_.print) {
        ReceiptSlip slip;
        slip.date = entryDate;
        if (const TenantRecord* t = tenant()) {
            slip.tenantName = t->TenantName.trimmed();
            slip.address1 = t->MailAddress1.trimmed();
            slip.address2 = t->MailAddress2.trimmed();
        }
        slip.amount = typedAmount;
        slip.reference = reference;
        slip.paidTo = receipt.PaidTo;
        // The slip shows the balance computed above as plain text, without the padding of the
        // form's balance.
        slip.balance = balance.toText();
        slip.companyName = companyName_;
        slip.companyAddress = companyAddress_;
        slip.moneySymbol = form_.moneySymbol;
        slip.headings = headings_;
        sheets_.add(std::move(slip));
        // Only full sheets print here, so on the two-receipt layout a lone receipt waits for its
        // pair or for exit.
        out.printing = sheets_.print(choosePrinter, log_, false);
        if (!out.printing.status)
            dialogs_.ask(Buttons::Ok, receiptprinttext::PrintFailed.arg(out.printing.status.error().text()));
    }

    // The fee frame and fee inputs are cleared after every receipt; the reference and paid-to stay
    // until the property changes or cancel runs.
    form_.lateFee = LateFeeFrame{};
    form_.daysLate.clear();
    form_.taxRate.clear();
    return out;
}

void ReceiptsScreen::cancel() {
    // Clears what was typed; refresh then rebuilds the balance, tenant and fee frame for the same
    // property.
    form_.amount.clear();
    form_.reference.clear();
    form_.daysLate.clear();
    form_.taxRate.clear();
    refresh();
}

QString ReceiptOutcome::confirmation() const {
    if (entries.empty())
        return {};
    // The receipt is the last entry; a late fee charged with it comes first.
    const HistoryRecord& receipt = entries.back();
    const QString amount = moneyText(receipt.Receipt);
    const QString code = receipt.PropertyCode.trimmed();
    // One entry means no late fee; with two, the fee is the front entry and its charge is named
    // too.
    if (entries.size() == 1)
        return receipttext::Posted.arg(amount, code);
    return receipttext::PostedWithFee.arg(amount, code, moneyText(entries.front().Charge));
}

SheetPrintOutcome ReceiptsScreen::exit(const ReceiptSheetQueue::PageChooser& choosePrinter) {
    // At close everything waiting is printed, including a lone receipt on the two-receipt layout.
    SheetPrintOutcome out = sheets_.print(choosePrinter, log_, true);
    if (!out.status)
        dialogs_.ask(Buttons::Ok, receiptprinttext::PrintFailed.arg(out.status.error().text()));
    // Receipts still waiting after a cancelled dialog or a failed page are counted in a message;
    // they are posted but not printed.
    if (sheets_.waiting() > 0)
        dialogs_.inform(receiptprinttext::NotPrinted.arg(sheets_.waiting()));
    form_.property.clear();
    form_.amount.clear();
    return out;
}

} // namespace qv
