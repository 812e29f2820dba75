/*
 * Builds the property status screen and its printout and puts late fees into a property's one-time
 * charges. load reads the property keys, tenant names and every ledger balance, fills properties_
 * and lists them with show(All); show, select and lineOf then work on form_.list, whose
 * propertyOfLine maps each list line back to an index into properties_. applyLateFee needs a line
 * chosen by select and writes the fee into the property's record under the company lock. print
 * reads properties_ and the current show mode, so it matches the list as last shown.
 */
#include "accounts/StatusReport.h"

#include "properties/Charges.h"

#include "ledger/LedgerRules.h"

#include "store/Access.h"
#include "store/Cents.h"
#include "store/CodeLookup.h"
#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/Letterhead.h"
#include "store/Numbers.h"
#include "store/Page.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

#include <cmath>

namespace qv {
namespace {

// The width of a list line; the total is right-aligned so that it ends in this column.
constexpr int kLineWidth = 73;
constexpr double kLargestAmount = 99999.99;
// One-time charge lines of a property.

QString spaces(qsizetype n) {
    // A negative count, such as when the total is wider than the line, gives no spaces instead of
    // failing.
    return QString(std::max<qsizetype>(n, 0), QLatin1Char(' '));
}

// The balance as "#####.00", right-aligned in 9 characters. A balance too
// wide for them keeps every digit rather than losing its first ones.
QString balanceColumn(double balance) {
    // rightJustified does not truncate, so a balance wider than 9 characters makes the line longer
    // instead of cutting off its leading digits.
    return moneyText(balance).rightJustified(9);
}

// In Unpaid mode the list keeps only positive balances, while `printed` keeps every non-zero one;
// a balance of -12.50 is therefore printed but not listed.
bool listed(const StatusProperty& p, StatusShow show) {
    return show == StatusShow::All || p.balance > 0;
}

bool printed(const StatusProperty& p, StatusShow show) {
    return show == StatusShow::All || p.balance != 0;
}

// The record to put the late fee into: record `key.record` when it still holds
// the property, else the first record with its code (the file was sorted
// meanwhile); nothing when the property is gone.
Result<std::optional<std::pair<qint64, PropertyRecord>>> recordToCharge(const QString& path,
                                                                        const PropertyKey& key) {
    using Found = std::optional<std::pair<qint64, PropertyRecord>>;
    RecordStore<PropertyRecord> store(path);
    const QString code = key.propertyCode.trimmed();
    // The stored record number is tried first; only when its code no longer matches is the file
    // searched by code, and only the first record with that code is used.
    auto same = store.read(key.record);
    if (!same)
        return same.error();
    if (same->PropertyCode.trimmed() == code)
        return Found(std::pair(key.record, *same));
    const auto match = findRecordByCode(store.file(), fieldSpan<PropertyRecord>("PropertyCode"), code);
    if (!match)
        return match.error();
    if (!*match)
        return Found();
    return Found(std::pair((*match)->number, PropertyRecord::decode((*match)->bytes)));
}

} // namespace

QString statusLine(const StatusProperty& p) {
    // The widths add up to 73: tenant code 8, 5 spaces, name 30, 5 spaces, property code 10, 6
    // spaces and balance 9; name and code are cut to fit. Without ledger entries the code is blank
    // and the balance is a single "0", so the line is shorter.
    const QString code = p.hasEntries ? p.key.propertyCode : QString();
    const QString balance = p.hasEntries ? balanceColumn(p.balance) : QStringLiteral("0");
    return p.key.tenantCode.left(8).leftJustified(8) + spaces(5) + p.tenantName.leftJustified(30, ' ', true) +
           spaces(5) + code.leftJustified(10, ' ', true) + spaces(6) + balance;
}

QString longDate(const QDate& date) {
    // Day and year are zero-padded to 2 and 4 digits, and the month is written as its name.
    return QStringLiteral("%1-%2-%3")
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(monthName(date.month()))
        .arg(date.year(), 4, 10, QLatin1Char('0'));
}

StatusList buildStatusList(const std::vector<StatusProperty>& properties, StatusShow show) {
    StatusList list;
    RunningBalance total;
    bool added = false;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const StatusProperty& p = properties[i];
        if (!listed(p, show))
            continue;
        list.lines << statusLine(p);
        // Kept parallel to `lines`, so a clicked line index leads back to its property.
        list.propertyOfLine.push_back(static_cast<int>(i));
        total.add(p.balance);
        added = true;
    }
    // Adding through cents keeps the total exact; with nothing listed the total is "0". A total of
    // "1234.50" (7 characters) is indented by 66 spaces so that it ends in column 73.
    list.total = added ? total.cents().toText() : QStringLiteral("0");
    const QString indent = spaces(kLineWidth - list.total.size());
    list.lines << indent + QStringLiteral("........") << indent + list.total;
    // The dots line and the total line map to -1, which select and lineOf treat as "no property".
    list.propertyOfLine.insert(list.propertyOfLine.end(), {-1, -1});
    return list;
}

Status printStatusReport(Page& page, const LandlordRecord& company, const QDate& today,
                         const std::vector<StatusProperty>& properties, StatusShow show) {
    printLetterhead(page, company, statustext::PrintTitle);
    // Headings are printed in a proportional font and the rows in Courier New, so the rows line up
    // with each other but only roughly with the headings.
    page.setFont(PageFont{QStringLiteral("Arial"), 10});
    page.print({Tab(80), longDate(today)});
    page.newLine();
    page.print({Tab(13), "Code", Tab(35), "Name", Tab(68), "Prpty. Id.", Tab(88), "a/c Balance"});

    page.setFont(PageFont{QStringLiteral("Courier New"), 10});
    RunningBalance total;
    for (const StatusProperty& p : properties) {
        if (!printed(p, show))
            continue;
        // A property without entries prints with a blank balance.
        const QString balance = p.hasEntries ? balanceColumn(p.balance) : QString();
        page.print({Tab(8), p.key.tenantCode.left(8).leftJustified(8), Tab(18), p.tenantName.left(30),
                    Tab(52), p.key.propertyCode.leftJustified(10), Tab(64), balance});
        // Every printed property is added; one without entries carries a balance of 0 from load,
        // so the total is not affected.
        total.add(p.balance);
    }
    page.newLine();
    page.print({Tab(64), "----------"});
    page.print({Tab(63), total.cents().toText().rightJustified(10)});
    return page.endDoc();
}

StatusReport::StatusReport(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

Status StatusReport::load() {
    log_.entry(statustext::LoadLabel);
    // Form and properties are reset before any read, so a failed load leaves the list empty rather
    // than holding the previous company's data.
    form_ = StatusForm{};
    properties_.clear();
    const Company company = g_.company();
    auto fail = [&](const Error& e) -> Status {
        log_.error(statustext::LoadLabel, e);
        dialogs_.inform(e.text());
        properties_.clear();
        return e;
    };
    auto keys = readPropertyKeys(company.file(files::Property));
    if (!keys)
        return fail(keys.error());
    if (keys->empty()) {
        dialogs_.inform(statustext::NoProperties);
        // With no properties the message is shown and show is never called, so the list stays
        // empty and nothing can be selected.
        return {};
    }
    const LandlordRecord landlord = readLandlord(company);
    form_.businessName = landlord.Name.trimmed();
    form_.date = longDate(g_.today());
    form_.heading2 = statustext::Heading2;

    auto names = readTenantNames(company.file(files::Tenant));
    if (!names)
        return fail(names.error());
    // Every balance from one pass over the ledger.
    auto balances = propertyBalances(company.file(files::History));
    if (!balances)
        return fail(balances.error());
    properties_.reserve(keys->size());
    for (PropertyKey& key : *keys) {
        StatusProperty p;
        const QString code = key.propertyCode.trimmed();
        p.tenantName = names->value(key.tenantCode.trimmed());
        // Balances are keyed by the trimmed property code; a missing key means the ledger has no
        // entries for the property and its balance is 0.
        const auto balance = balances->constFind(code);
        p.hasEntries = balance != balances->cend();
        p.balance = p.hasEntries ? balance->toDouble() : 0.0;
        // The key is moved only after its codes have been used for the name and balance lookups
        // above.
        p.key = std::move(key);
        properties_.push_back(std::move(p));
    }
    show(StatusShow::All);
    return {};
}

void StatusReport::show(StatusShow show) {
    form_.show = show;
    form_.list = buildStatusList(properties_, show);
    form_.selected = -1;
    form_.lateFeeShown = false;
}

bool StatusReport::select(int line) {
    const auto& of = form_.list.propertyOfLine;
    // Out-of-range lines and the dots and total lines clear the selection and hide the panel.
    if (line < 0 || line >= static_cast<int>(of.size()) || of[static_cast<std::size_t>(line)] < 0) {
        form_.selected = -1;
        form_.lateFeeShown = false;
        return false;
    }
    form_.selected = line;
    form_.lateFeeShown = true;
    // A new selection hides the earlier confirmation and enables Apply again after a fee was
    // applied.
    form_.confirmed = false;
    form_.applyEnabled = true;
    return true;
}

int StatusReport::lineOf(const QString& propertyCode) const {
    const QString code = propertyCode.trimmed();
    const auto& of = form_.list.propertyOfLine;
    // Scans the current list in line order, skipping the -1 lines, so only a property visible
    // under the current show mode can be found.
    for (std::size_t line = 0; line < of.size(); ++line)
        if (of[line] >= 0 &&
            properties_[static_cast<std::size_t>(of[line])].key.propertyCode.trimmed() == code)
            return static_cast<int>(line);
    return -1;
}

void StatusReport::cancelLateFee() {
    form_.lateFeeShown = false;
}

QString StatusReport::checkLateFee(const QString& amount, const QString& taxPercent, float& fee,
                                   float& rate) const {
    // Checks run in order and the first failure is the text returned; `fee` and `rate` are set
    // only once the amount has passed, and an empty tax percent gives a rate of 0. For example
    // "100000" passes the sign and decimal checks but is refused as too large.
    int decimals = 0;
    const auto typed = typedNumber(amount, &decimals);
    if (!typed)
        return statustext::LateFeeNotNumber;
    if (*typed <= 0)
        return statustext::LateFeeNotPositive;
    if (decimals > 2)
        return statustext::LateFeeDecimals;
    if (*typed > kLargestAmount)
        return statustext::LateFeeTooLarge;
    fee = static_cast<float>(*typed);
    rate = 0;
    if (!taxPercent.trimmed().isEmpty()) {
        int rateDecimals = 0;
        const auto typedRate = typedNumber(taxPercent, &rateDecimals);
        if (!typedRate || *typedRate < 0 || *typedRate > 100 || rateDecimals > 2)
            return statustext::TaxRateInvalid;
        rate = static_cast<float>(*typedRate);
    }
    return {};
}

LateFeeOutcome StatusReport::refuse(LateFeeOutcome out, const QString& text) {
    // Shows the message and records it as the refusal; the outcome's chargeLine stays 0, so
    // applied() is false.
    dialogs_.inform(text);
    out.refusal = text;
    return out;
}

LateFeeOutcome StatusReport::failed(LateFeeOutcome out, const Error& error) {
    // Logs the error under the Apply label, shows it and keeps it in the outcome.
    log_.error(statustext::ApplyLabel, error);
    dialogs_.inform(error.text());
    out.error = error;
    return out;
}

LateFeeOutcome StatusReport::applyLateFee(const QString& amount, const QString& taxPercent) {
    LateFeeOutcome out;
    // Without a shown panel, an enabled Apply and a selected line the call does nothing and
    // returns an empty outcome; this also ignores a second Apply after a successful one, since
    // success disables Apply.
    if (!form_.lateFeeShown || !form_.applyEnabled || form_.selected < 0)
        return out;
    const StatusProperty& chosen = properties_[static_cast<std::size_t>(
        form_.list.propertyOfLine[static_cast<std::size_t>(form_.selected)])];
    out.propertyCode = chosen.key.propertyCode.trimmed();
    // The fee changes the property's charges, as a Save on its Charges tab does.
    if (IsBarred(g_, readLandlord(g_.company()).ProtectEditing3))
        return refuse(out, kAccessDenied);
    float fee = 0;
    float rate = 0;
    if (const QString problem = checkLateFee(amount, taxPercent, fee, rate); !problem.isEmpty())
        return refuse(out, problem);

    // Read and written back under the company's lock, so a change made
    // meanwhile by another Quorvia is not overwritten.
    const auto lock = CompanyChange::begin(g_.company());
    if (!lock)
        return failed(out, lock.error());
    const QString path = g_.company().file(files::Property);
    // The record is read again rather than taken from properties_, since the file may have changed
    // since load.
    auto found = recordToCharge(path, chosen.key);
    if (!found)
        return failed(out, found.error());
    if (!*found)
        return refuse(out, statustext::PropertyGone.arg(out.propertyCode));
    auto& [record, property] = **found;
    // The fee, its description and rate go into the first free one-time line; after a failed write
    // the form is left unchanged and Apply stays enabled.
    if (const auto n = firstFreeOneTimeLine(property)) {
        property.ChargeDescription[*n] = statustext::LateFeeDescription;
        property.ChargeAmount[*n] = fee;
        property.TaxPercent[*n] = rate;
        if (Status s = RecordStore<PropertyRecord>(path).write(record, property); !s)
            return failed(out, s.error());
        out.chargeLine = static_cast<int>(*n);
        form_.confirmed = true;
        form_.confirmedName = chosen.tenantName;
        form_.applyEnabled = false;
        return out;
    }
    // With every one-time line taken nothing is written; the message is shown and kept as the
    // refusal.
    dialogs_.ask(Buttons::OkCancelStop, statustext::LimitExceeded, statustext::LimitTitle);
    out.refusal = statustext::LimitExceeded;
    return out;
}

Status StatusReport::print(Page& page) const {
    // The landlord is read again for the letterhead, and the current show mode chooses which
    // properties are printed.
    return printStatusReport(page, readLandlord(g_.company()), g_.today(), properties_, form_.show);
}

} // namespace qv
