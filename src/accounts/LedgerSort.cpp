/*
 * Orders ledger entry numbers by date, property code or tenant code, and writes the History file
 * back in that order. sortedOrder builds one key per entry, indexed by entry number minus 1, and
 * stableOrder sorts the numbers so that equal keys keep their file order. sortLedger takes the
 * company change lock and finishes any interrupted archive. It returns a file that ends in a
 * partial record as an error. Otherwise it streams the rows in the new order through
 * appendRewritten into a FileReplacement in blocks of about a megabyte, then commits. An
 * unreadable date stops a date sort before anything is written.
 */
#include "accounts/LedgerSort.h"

#include "accounts/LedgerArchive.h"

#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/WholeRecords.h"

#include <algorithm>
#include <numeric>

namespace qv {
namespace {

// The order holds 1-based entry numbers, while the keys are 0-based. For example, keys {30, 10,
// 10} give the order {2, 3, 1}.
template <class Key> std::vector<qint64> stableOrder(const std::vector<Key>& keys) {
    std::vector<qint64> order(keys.size());
    std::iota(order.begin(), order.end(), qint64(1));
    std::stable_sort(order.begin(), order.end(),
                     [&](qint64 a, qint64 b) { return keys[std::size_t(a - 1)] < keys[std::size_t(b - 1)]; });
    return order;
}

Result<std::vector<qint64>> dateOrder(const LedgerSnapshot& ledger) {
    const DateOrder order = systemDateOrder();
    std::vector<qint64> days(std::size_t(ledger.count()));
    for (qint64 n = 1; n <= ledger.count(); ++n) {
        const auto date = entryDate(ledger.row(n), order);
        // The first entry whose date cannot be read ends the pass, and the error names that entry
        // and its text.
        if (!date)
            return Error::of(err::TypeMismatch, ledger.path(),
                             sorttext::UnreadableDate.arg(n).arg(ledger.entry(n).EntryDate.trimmed()));
        // Julian day numbers let dates compare as plain integers.
        days[std::size_t(n - 1)] = date->toJulianDay();
    }
    return stableOrder(days);
}

std::vector<qint64> codeOrder(const LedgerSnapshot& ledger, const char* field) {
    const FieldSpan span = fieldSpan<HistoryRecord>(field);
    std::vector<QString> codes(std::size_t(ledger.count()));
    for (qint64 n = 1; n <= ledger.count(); ++n)
        codes[std::size_t(n - 1)] = span.text(ledger.row(n)).trimmed();
    return stableOrder(codes);
}

// Two digits, "/", two digits, "/", four digits: the form every writer stores.
bool isShortDateForm(const char* p) {
    // Exactly ten characters are checked: a slash at positions 2 and 5 and a digit everywhere
    // else.
    for (int i = 0; i < 10; ++i)
        if (i == 2 || i == 5 ? p[i] != '/' : (p[i] < '0' || p[i] > '9'))
            return false;
    return true;
}

// A Reference of "0", as stored (leading blanks allowed).
bool isZeroReference(const char* p, int width) {
    int i = 0;
    while (i < width && p[i] == ' ')
        ++i;
    // A field that is all blanks, or whose first non-blank character is not '0', is not a zero
    // reference.
    if (i == width || p[i] != '0')
        return false;
    // After the '0' only blanks or NULs may follow, so "  0 " matches but "10" and "0.5" do not.
    for (++i; i < width; ++i)
        if (p[i] != ' ' && p[i] != '\0')
            return false;
    return true;
}

// Appends an entry as the sort writes it back; most entries are copied as
// they are, only a date in another form or a "0" reference is rewritten.
void appendRewritten(QByteArray& block, const char* row, DateOrder order) {
    static const FieldSpan date = fieldSpan<HistoryRecord>("EntryDate");
    static const FieldSpan reference = fieldSpan<HistoryRecord>("Reference");
    const qsizetype at = block.size();
    // The row is copied unchanged first and then patched in place. The snapshot row itself is
    // never modified.
    block.append(row, HistoryRecord::Length);
    // The pointer is taken after the append because the append can move the block's storage.
    char* bytes = block.data() + at;
    // A date already in short form keeps its bytes, and one that entryDate cannot read is also
    // left as stored.
    if (!isShortDateForm(date.at(row)))
        if (const auto d = entryDate(row, order))
            date.setText(bytes, shortDate(*d, order));
    if (isZeroReference(reference.at(row), reference.width))
        reference.setText(bytes, QString(reference.width, QLatin1Char(' ')));
}

} // namespace

Result<std::vector<qint64>> sortedOrder(const LedgerSnapshot& ledger, SortKey key) {
    switch (key) {
    case SortKey::Date:
        return dateOrder(ledger);
    case SortKey::Property:
        return codeOrder(ledger, "PropertyCode");
    case SortKey::Tenant:
        return codeOrder(ledger, "TenantCode");
    }
    // Reached only for a key value outside the enum.
    return std::vector<qint64>{};
}

Status sortLedger(const Company& company, SortKey key) {
    // Read, sorted and written back as one change: an entry added meanwhile
    // waits for the lock instead of being lost with the old file.
    const auto change = CompanyChange::begin(company);
    if (!change)
        return change.error();
    // An interrupted archive is finished first, inside the same lock, so the file read next is the
    // one that archive leaves.
    if (Status s = finishInterruptedArchive(company); !s)
        return s;
    const QString path = company.file(files::History);
    if (auto torn = partialRecordIn(path, HistoryRecord::Length))
        return *torn;
    auto ledger = LedgerSnapshot::open(path);
    if (!ledger)
        return ledger.error();
    // An empty ledger has nothing to reorder, and the file is left untouched.
    if (ledger->count() == 0)
        return {};
    const auto order = sortedOrder(*ledger, key);
    if (!order)
        return order.error();
    FileReplacement replacement(path, company.file(files::HistoryRewriteWork));
    if (Status s = replacement.open(); !s)
        return s;
    const DateOrder dates = systemDateOrder();
    QByteArray block;
    // 1 << 20 is 1,048,576 bytes. One extra record is reserved because the append that crosses the
    // threshold happens before the flush.
    constexpr qsizetype kBlock = 1 << 20;
    block.reserve(kBlock + HistoryRecord::Length);
    for (const qint64 n : *order) {
        appendRewritten(block, ledger->row(n), dates);
        if (block.size() >= kBlock) {
            if (Status s = replacement.write(block.constData(), block.size()); !s)
                return s;
            block.clear();
        }
    }
    // Writes the last, possibly empty, block. The work file replaces the ledger only through
    // commit.
    if (Status s = replacement.write(block.constData(), block.size()); !s)
        return s;
    return replacement.commit();
}

} // namespace qv
