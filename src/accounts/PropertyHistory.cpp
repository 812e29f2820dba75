/*
 * Builds the ledger listing's lines, balances and totals, formats them as fixed-width text, and
 * checks and saves edits to History entries. passLedger walks the entries in file order or a given
 * order and keeps those matching the property code and the period. It adds each to a running
 * balance and to totals in whole cents, then hands it to a visitor. listLedger stores the lines
 * and works out the amount column width, while walkLedger only streams them and lets the
 * snapshot's pages go as it passes. saveEntry and deleteEntry run under the company change lock,
 * finish an interrupted archive, and compare the entry with the bytes the user was shown before
 * they append, rewrite or remove it.
 */
#include "accounts/PropertyHistory.h"

#include "accounts/LedgerArchive.h"
#include "accounts/ReportRecords.h"
#include "ledger/LedgerRow.h"

#include "store/Cents.h"
#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/ShownRecord.h"
#include "store/StorableText.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace qv {
namespace {

// The archive style's tax column is narrower by the difference between these two widths, which is
// one column.
constexpr int kAmountWidth = 10;
constexpr int kArchiveTaxWidth = 9;
const QString kDots = QString(30, QLatin1Char('.'));

// Right-aligned in `width` columns; a longer text keeps its last characters.
QString rightIn(const QString& text, int width) {
    // For example, "ABCDEFGHIJK" in 9 columns becomes "CDEFGHIJK".
    return text.size() >= width ? text.right(width) : text.rightJustified(width, QLatin1Char(' '));
}

// An amount right-aligned in `width`; one too wide for its column is shown
// whole rather than cut, with a space before it all the same.
QString amountIn(double value, int width) {
    const QString amount = moneyText(value);
    // An oversized amount pushes every later column to the right instead of losing digits.
    return amount.size() >= width ? QLatin1Char(' ') + amount
                                  : amount.rightJustified(width, QLatin1Char(' '));
}

// The width an amount column needs for `value` with a space before it.
int widthFor(double value) {
    // listLedger uses this to widen all amount columns to fit its widest value.
    return int(moneyText(value).size()) + 1;
}

QString descriptionColumn(const HistoryRecord& e) {
    const QString description = e.Description.trimmed();
    // A receipt shows its reference after "  ..", in a part cut to 16 characters. Other
    // descriptions are padded with dots or cut to 27.
    if (description == historytext::ReceiptWord)
        return description + QStringLiteral("  ..") +
               (shownReference(e.Reference) + QStringLiteral("  ") + kDots).left(16);
    return (description + QStringLiteral("  ") + kDots).left(27);
}

// An amount the list can count; one that is no number to the cent counts 0
// (and is reported).
double countable(float v) {
    return holdsToTheCent(v) ? static_cast<double>(v) : 0.0;
}

bool inPeriod(const char* row, float fromKey, float toKey, DateOrder order) {
    // An entry whose date cannot be read lies outside every period.
    const auto date = entryDate(row, order);
    if (!date)
        return false;
    const float key = periodKey(*date);
    // Both ends of the period are inclusive.
    return fromKey <= key && key <= toKey;
}

} // namespace

QString historyHeading(const QString& propertyWord, const QString& tenantWord) {
    return QStringLiteral("   ") + propertyWord + QString(13, QLatin1Char(' ')) + tenantWord +
           QStringLiteral(
               "             Date                       Description                                 "
               "       Charges          Tax                 Receipts           Balance");
}

QString alignedHistoryHeading(const QString& propertyWord, const QString& tenantWord, int amountWidth) {
    // Ends of the line's columns: code + one space in 9, tenant + two spaces
    // in 10, date in 10 and a space, description in 27, amounts in 10 each.
    const auto ending = [](const QString& word, int width) {
        // A word longer than `width` keeps its last characters; a shorter one is padded on the
        // left.
        return word.right(width).rightJustified(width);
    };
    return ending(propertyWord.trimmed(), 8) + QLatin1Char(' ') + ending(tenantWord.trimmed(), 8) +
           QStringLiteral("  ") + ending(QStringLiteral("Date"), 10) + QLatin1Char(' ') +
           QStringLiteral("Description").leftJustified(27) + ending(QStringLiteral("Charges"), amountWidth) +
           ending(QStringLiteral("Tax"), amountWidth) + ending(QStringLiteral("Receipts"), amountWidth) +
           ending(QStringLiteral("Balance"), amountWidth);
}

QStringList propertyChoices(const std::vector<PropertyKey>& keys) {
    // "All" goes into the list before sorting, so it lands in its alphabetical place rather than
    // staying first.
    QStringList codes{historytext::All};
    QSet<QString> seen;
    for (const PropertyKey& key : keys) {
        const QString code = key.propertyCode.trimmed();
        // Blank codes are skipped, and a repeated trimmed code is listed once. Codes that differ
        // only in case are both kept.
        if (!code.isEmpty() && !seen.contains(code)) {
            seen.insert(code);
            codes << code;
        }
    }
    // The stable sort keeps codes that are equal ignoring case in their key order.
    std::stable_sort(codes.begin(), codes.end(), [](const QString& a, const QString& b) {
        return QString::compare(a, b, Qt::CaseInsensitive) < 0;
    });
    return codes;
}

Result<QStringList> propertyChoices(const Company& company) {
    const auto keys = readPropertyKeys(company.file(files::Property));
    if (!keys)
        return keys.error();
    return propertyChoices(*keys);
}

QString shownReference(const QString& reference) {
    const QString r = reference.trimmed();
    // A stored reference of "0" is shown blank, as the sort also writes it.
    return r == QLatin1String("0") ? QString() : r;
}

QString historyLine(const HistoryRecord& e, double balance, LineStyle style, int amountWidth) {
    // In the archive style the tax column is one narrower than the others.
    const int taxWidth =
        style == LineStyle::Archive ? amountWidth - (kAmountWidth - kArchiveTaxWidth) : amountWidth;
    return rightIn(e.PropertyCode.trimmed() + QLatin1Char(' '), 9) +
           rightIn(e.TenantCode.trimmed() + QStringLiteral("  "), 10) + rightIn(e.EntryDate.trimmed(), 10) +
           QLatin1Char(' ') + descriptionColumn(e) + amountIn(e.Charge, amountWidth) +
           amountIn(e.Tax, taxWidth) + amountIn(e.Receipt, amountWidth) + amountIn(balance, amountWidth);
}

QString totalsLine(const LedgerListing& listing, LineStyle style) {
    // 57 is 9 + 10 + 10 + 1 + 27, the width of historyLine's text before the charges column, so
    // the totals sit under the amounts.
    const int lead = style == LineStyle::Archive ? 55 : 57;
    const int w = listing.amountWidth;
    return QString(lead, QLatin1Char(' ')) + amountIn(listing.charges, w) + amountIn(listing.tax, w) +
           amountIn(listing.receipts, w);
}

QString listingLine(const LedgerSnapshot& ledger, const LedgerListing& listing, qsizetype row,
                    LineStyle style) {
    // Valid rows run from 0 to lines.size(); the extra last row is the totals line. Any other row
    // gives an empty string.
    if (row < 0 || row > qsizetype(listing.lines.size()))
        return {};
    if (row == qsizetype(listing.lines.size()))
        return totalsLine(listing, style);
    const ListedEntry& line = listing.lines[std::size_t(row)];
    return historyLine(ledger.entry(line.record), line.balance, style, listing.amountWidth);
}

namespace {

// The pass under listLedger and walkLedger: totals into `totals`, each entry
// taken to `shown`; with `release`, the pages of the entries passed are let go.
void passLedger(const LedgerSnapshot& ledger, const LedgerSelection& selection,
                const std::vector<qint64>* order, const ListProgress& progress, bool release,
                LedgerListing& totals, const ListedEntryVisitor& shown) {
    // Every 65,536 entries, progress is reported and the rows just passed are released. For
    // example, at i = 65536 entries 1 to 65536 are released. This matches the rows read only in
    // file order, and walkLedger, which releases, passes no order.
    constexpr qint64 progressStep = 1 << 16;
    const bool all = selection.isAll();
    const LedgerCode wanted = LedgerCode::of(selection.property);
    const bool period = selection.hasPeriod();
    // The period keys are worked out only when a period is set.
    const float fromKey = period ? periodKey(*selection.from) : 0;
    const float toKey = period ? periodKey(*selection.to) : 0;
    const DateOrder dateOrder = systemDateOrder();
    Cents running;
    Cents charges;
    Cents taxes;
    Cents receipts;
    const qint64 count = order ? qint64(order->size()) : ledger.count();
    for (qint64 i = 0; i < count; ++i) {
        if (i % progressStep == 0 && i > 0) {
            if (progress)
                progress(i, count);
            if (release)
                ledger.releaseRows(i + 1 - progressStep, i);
        }
        const qint64 n = order ? (*order)[std::size_t(i)] : i + 1;
        const char* bytes = ledger.row(n);
        const LedgerRow row(bytes);
        if (!all && !wanted.matchesField(row.codeField()))
            continue;
        if (period && !inPeriod(bytes, fromKey, toKey, dateOrder))
            continue;
        float bad = 0;
        // Only the first uncountable amount is recorded in badNumber; later ones still count as 0
        // but are not reported.
        if (const char* field = row.uncountableField(bad); field && !totals.badNumber)
            totals.badNumber = badNumberError(ledger.path(), n, QString::fromLatin1(field), bad);
        // Whole cents, each amount rounded to the cent: exact at any size.
        const Cents charge = Cents::ifHeldToTheCent(row.charge());
        const Cents tax = Cents::ifHeldToTheCent(row.tax());
        const Cents receipt = Cents::ifHeldToTheCent(row.receipt());
        // The balance covers only the entries that pass the filters. For example, a charge of 500,
        // tax of 50 and a receipt of 400 leave 150.
        running += charge + tax - receipt;
        charges += charge;
        taxes += tax;
        receipts += receipt;
        // The totals are updated before the visitor runs, so it sees them including the current
        // entry.
        totals.charges = charges.toDouble();
        totals.tax = taxes.toDouble();
        totals.receipts = receipts.toDouble();
        shown(n, running.toDouble());
    }
    if (release)
        ledger.releaseAll();
    // The final report comes even when count is 0.
    if (progress)
        progress(count, count);
}

} // namespace

LedgerListing listLedger(const LedgerSnapshot& ledger, const LedgerSelection& selection,
                         const std::vector<qint64>* order, const ListProgress& progress) {
    LedgerListing listing;
    // Space is reserved only when every entry will be listed.
    if (selection.isAll() && !selection.hasPeriod())
        listing.lines.reserve(std::size_t(order ? order->size() : std::size_t(ledger.count())));
    // The widest amount listed sets the columns' width (never below the usual).
    double highest = 0;
    // lowest starts at 0, so only negative values can widen the column through it.
    double lowest = 0;
    const auto take = [&](double v) {
        if (std::isfinite(v)) {
            highest = std::max(highest, v);
            lowest = std::min(lowest, v);
        }
    };
    passLedger(ledger, selection, order, progress, false, listing, [&](qint64 n, double balance) {
        listing.lines.push_back({n, balance});
        const LedgerRow row(ledger.row(n));
        // Uncountable amounts count as 0 here, as they do in the totals, and non-finite values are
        // skipped by take.
        for (const double v :
             {balance, countable(row.charge()), countable(row.tax()), countable(row.receipt())})
            take(v);
    });
    for (const double total : {listing.charges, listing.tax, listing.receipts})
        take(total);
    // For example, if moneyText of the highest value has 10 characters, widthFor gives 11 and
    // every amount column becomes 11 wide.
    listing.amountWidth = std::max({kAmountWidth, widthFor(highest), widthFor(lowest)});
    return listing;
}

LedgerListing walkLedger(const LedgerSnapshot& ledger, const LedgerSelection& selection,
                         const ListedEntryVisitor& shown) {
    LedgerListing totals;
    // No order and no progress are used, and pages are released as the pass goes.
    passLedger(ledger, selection, nullptr, {}, true, totals, shown);
    return totals;
}

QDate earliestDate(const LedgerSnapshot& ledger, const QDate& today) {
    // The result is never later than `today`. Unreadable dates are skipped, and an empty ledger
    // returns `today`.
    QDate earliest = today;
    const DateOrder order = systemDateOrder();
    for (qint64 n = 1; n <= ledger.count(); ++n) {
        const auto date = entryDate(ledger.row(n), order);
        if (date && *date < earliest)
            earliest = *date;
    }
    return earliest;
}

EntryInput inputOf(const HistoryRecord& e) {
    EntryInput in;
    in.property = e.PropertyCode.trimmed();
    in.tenant = e.TenantCode.trimmed();
    // An unreadable date becomes an invalid QDate, which checkInput then refuses.
    in.date = parseShortDate(e.EntryDate).value_or(QDate());
    in.description = e.Description.trimmed();
    in.charge = moneyText(e.Charge);
    in.tax = moneyText(e.Tax);
    in.receipt = moneyText(e.Receipt);
    in.reference = shownReference(e.Reference);
    in.paidTo = e.PaidTo.trimmed();
    return in;
}

QString checkTypedText(const QString& box, const QString& text, int width) {
    // The length limit is checked before the storable-text check, so an overlong text always gets
    // the length message.
    if (text.size() > width)
        return historytext::TooLong.arg(box).arg(width);
    return notStorableMessage(box, text);
}

QString checkTypedAmount(const QString& box, const QString& text, float& value) {
    // A blank amount box means 0.
    if (text.trimmed().isEmpty()) {
        value = 0;
        return {};
    }
    int decimals = 0;
    const auto typed = typedNumber(text, &decimals);
    if (!typed)
        return historytext::NotNumber.arg(box);
    // More than two decimals is refused, for example "12.345". Magnitudes above 99999.99 are
    // refused as well.
    if (decimals > 2)
        return historytext::TooManyDecimals.arg(box);
    if (std::fabs(*typed) > 99999.99)
        return historytext::TooLarge.arg(box);
    value = static_cast<float>(*typed);
    return {};
}

QString checkInput(const EntryInput& in, HistoryRecord& e) {
    // Each row binds its typed text to its target field by reference, so the writing loops fill
    // `e` directly.
    const struct {
        const char* box;
        const QString& text;
        int width;
        QString& field;
    } texts[] = {
        {"Property ID", in.property, 10, e.PropertyCode},
        {"Tenant ID", in.tenant, 10, e.TenantCode},
        {"Description", in.description, 30, e.Description},
        {"Reference", in.reference, 16, e.Reference},
        {"Paid to", in.paidTo, 12, e.PaidTo},
    };
    // All the texts, then all the amounts, then the date are checked before any field is written.
    // A refusal therefore leaves `e` unchanged.
    for (const auto& t : texts)
        if (QString refusal = checkTypedText(QString::fromLatin1(t.box), t.text.trimmed(), t.width);
            !refusal.isEmpty())
            return refusal;
    const struct {
        const char* box;
        const QString& text;
        float& field;
    } amounts[] = {
        {"Charges", in.charge, e.Charge}, {"Tax", in.tax, e.Tax}, {"Receipts", in.receipt, e.Receipt}};
    float values[3] = {};
    for (int i = 0; i < 3; ++i)
        if (QString refusal =
                checkTypedAmount(QString::fromLatin1(amounts[i].box), amounts[i].text, values[i]);
            !refusal.isEmpty())
            return refusal;
    if (!in.date.isValid())
        return historytext::NoDate;
    for (const auto& t : texts)
        t.field = t.text.trimmed();
    for (int i = 0; i < 3; ++i)
        amounts[i].field = values[i];
    e.EntryDate = shortDate(in.date);
    return {};
}

namespace {

EditOutcome failed(const Error& e) {
    EditOutcome out;
    out.error = e;
    return out;
}

EditOutcome refused(const QString& text) {
    EditOutcome out;
    out.refusal = text;
    return out;
}

// An entry in a few words: date, description, property, amounts.
QString entrySummary(const HistoryRecord& h) {
    // Blank parts are dropped, and zero amounts are left out.
    QStringList parts{h.EntryDate.trimmed(), h.Description.trimmed(), h.PropertyCode.trimmed()};
    const std::pair<const char*, float> amounts[] = {
        {"charge", h.Charge}, {"tax", h.Tax}, {"receipt", h.Receipt}};
    for (const auto& [name, value] : amounts)
        if (value != 0)
            parts << QStringLiteral("%1 %2").arg(QLatin1String(name)).arg(double(value), 0, 'f', 2);
    parts.removeAll(QString());
    return parts.join(QStringLiteral(", "));
}

// Entry n as the user chose it, checked under the lock: nothing when it still
// holds the bytes shown, else the refusal that says what it holds now.
std::optional<EditOutcome> checkShown(const RecordFile& file, qint64 count, const ShownEntry& shown) {
    // Empty shown bytes mean there is nothing to compare; the overloads that take only a number
    // pass none.
    if (shown.bytes.isEmpty())
        return std::nullopt;
    QByteArray now;
    // A number outside the file leaves `now` empty, which differs from the shown bytes and is
    // reported as the entry being gone.
    if (shown.n >= 1 && shown.n <= count) {
        auto bytes = file.read(shown.n);
        if (!bytes)
            return failed(bytes.error());
        now = *bytes;
    }
    if (now == shown.bytes)
        return std::nullopt;
    EditOutcome out = refused(changetext::ChangedElsewhere + QLatin1Char(' ') +
                              (now.isEmpty() ? historytext::EntryGone.arg(shown.n)
                                             : historytext::EntryNowHolds.arg(shown.n).arg(
                                                   entrySummary(HistoryRecord::decode(now)))));
    out.changedElsewhere = true;
    return out;
}

EditOutcome saveLocked(const Company& company, const ShownEntry& shown, const EntryInput& input) {
    if (Status s = finishInterruptedArchive(company); !s)
        return failed(s.error());
    RecordFile file(company.file(files::History), HistoryRecord::Length);
    // The file is created if needed, so the first entry can be added to a company with no History
    // file.
    if (Status s = file.create(); !s)
        return failed(s.error());
    const auto count = file.count();
    if (!count)
        return failed(count.error());
    if (auto stale = checkShown(file, *count, shown))
        return *stale;
    // When not adding, `n` may still equal count + 1, and that case appends.
    const qint64 n = shown.adding ? *count + 1 : shown.n;
    if (n < 1 || n > *count + 1)
        return refused(historytext::NoSuchEntry.arg(n));
    HistoryRecord entry = HistoryRecord::newRecord();
    if (n <= *count) {
        const auto bytes = file.read(n);
        if (!bytes)
            return failed(bytes.error());
        entry = HistoryRecord::decode(*bytes);
        // Balance-forward entries cannot be edited.
        if (entry.Description.trimmed() == historytext::BalanceForward)
            return refused(historytext::ForwardNotEditable);
    }
    // An existing entry is decoded first, so checkInput overwrites only the fields it sets and the
    // other bytes stay as stored.
    if (QString refusal = checkInput(input, entry); !refusal.isEmpty())
        return refused(refusal);
    const QByteArray record = entry.encode();
    Status written;
    if (n > *count) {
        written = file.append(record);
    } else {
        // Each block starts at record number `first`. The new record is copied only if entry n
        // lies wholly inside the block. For example, first = 1 and n = 3 put it at byte offset 2 ×
        // Length.
        written = file.rewrite(company.file(files::HistoryRewriteWork), [&](qint64 first, QByteArray& block) {
            const qint64 at = n - first;
            if (at >= 0 && (at + 1) * HistoryRecord::Length <= block.size())
                std::memcpy(block.data() + at * HistoryRecord::Length, record.constData(),
                            HistoryRecord::Length);
        });
    }
    if (!written)
        return failed(written.error());
    return {};
}

EditOutcome deleteLocked(const Company& company, const ShownEntry& shown) {
    if (Status s = finishInterruptedArchive(company); !s)
        return failed(s.error());
    RecordFile file(company.file(files::History), HistoryRecord::Length);
    const auto count = file.count();
    if (!count)
        return failed(count.error());
    if (auto stale = checkShown(file, *count, shown))
        return *stale;
    const qint64 n = shown.n;
    if (n < 1 || n > *count)
        return refused(historytext::NoSuchEntry.arg(n));
    const QString work = company.file(files::HistoryRewriteWork);
    // Deleting the only entry empties the file, and `closes` tells the caller there is nothing
    // left to show.
    const Status removed = *count == 1 ? file.replaceAll({}, work) : file.remove(n, work);
    if (!removed)
        return failed(removed.error());
    EditOutcome out;
    out.closes = *count == 1;
    return out;
}

// Runs `body` as one change of the company: lock, read, write, release.
EditOutcome asChange(const Company& company, const std::function<EditOutcome()>& body) {
    // The lock belongs to `change`, which lives until `body` has returned.
    const auto change = CompanyChange::begin(company);
    if (!change)
        return failed(change.error());
    return body();
}

} // namespace

EditOutcome saveEntry(const Company& company, qint64 n, const EntryInput& input) {
    // The empty shown bytes skip the check against what was displayed.
    return saveEntry(company, ShownEntry{n, {}}, input);
}

EditOutcome saveEntry(const Company& company, const ShownEntry& shown, const EntryInput& input) {
    return asChange(company, [&] { return saveLocked(company, shown, input); });
}

EditOutcome deleteEntry(const Company& company, qint64 n, Dialogs& dialogs) {
    return deleteEntry(company, ShownEntry{n, {}}, dialogs);
}

EditOutcome deleteEntry(const Company& company, const ShownEntry& shown, Dialogs& dialogs) {
    // This range check is made without the lock, only to avoid asking about an entry that does not
    // exist. deleteLocked checks again under the lock.
    RecordFile file(company.file(files::History), HistoryRecord::Length);
    const auto count = file.count();
    if (!count)
        return failed(count.error());
    if (shown.n < 1 || shown.n > *count)
        return refused(historytext::NoSuchEntry.arg(shown.n));
    // The question comes first: nobody waits for the lock while the user
    // decides; the entry is checked again under it.
    if (dialogs.ask(Buttons::YesNoStop, historytext::DeleteQuestion) != Answer::Yes) {
        EditOutcome out;
        out.cancelled = true;
        return out;
    }
    return asChange(company, [&] { return deleteLocked(company, shown); });
}

} // namespace qv
