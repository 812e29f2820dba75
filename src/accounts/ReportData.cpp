/*
 * Gathers everything the income and expense report needs from a company's files. gatherReport
 * first reads the property keys. It then runs gatherIncome over the archive and the ledger, and
 * gatherExpenses over the expenses file. Both passes share one MonthSums, which collects each
 * month's receipts and expenses for the chart. Each pass also makes its own Problems, which counts
 * every unreadable record but keeps only the first 50. Income entries are numbered per file, with
 * kArchivedEntry marking the archive, so entryRow and copyEntry can find them later through the
 * snapshots left in ReportData. firstMonthWithEntries scans the same files on its own to find the
 * earliest dated month.
 */
#include "accounts/ReportData.h"

#include "accounts/PropertyHistory.h"
#include "ledger/CodeIndex.h"
#include "ledger/LedgerRow.h"
#include "ledger/LedgerRules.h"
#include "ledger/LedgerScan.h"

#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/FieldCodec.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace qv {
namespace {

// The problems kept to be logged and shown; the rest are only counted.
constexpr std::size_t kKeptProblems = 50;

// Every problem adds to problemCount, but only the first kKeptProblems are stored. It holds a
// reference to the ReportData it fills, so it must not outlive that object.
class Problems {
public:
    explicit Problems(ReportData& data) : data_(data) {}
    void add(Error e) {
        ++data_.problemCount;
        if (data_.problems.size() < kKeptProblems)
            data_.problems.push_back(std::move(e));
    }

private:
    ReportData& data_;
};

// The file is named by its last path segment only. The stored date field is shown as raw text with
// its padding trimmed, so the bad record can be found.
Error unreadableDate(const QString& path, qint64 record, const char* field) {
    return Error::of(err::TypeMismatch, path,
                     QStringLiteral("%1 record %2: the date \"%3\" cannot be read; the record is left out.")
                         .arg(path.section(QLatin1Char('/'), -1))
                         .arg(record)
                         .arg(readText(field, kStoredDateWidth).trimmed()));
}

// Monthly receipts and expenses of the period, kept for the months that have any.
class MonthSums {
public:
    // Months are numbered year x 12 + month - 1. A period from 2023-11-15 to 2024-02-03 gives
    // first_ 24286 and four slots. When the chart is not wanted, or the start is after the end,
    // the vector is empty and add() ignores everything.
    MonthSums(const ReportOptions& o, bool wanted)
        : first_(monthOf(dateKey(o.start))),
          sums_(wanted && o.start <= o.end ? std::size_t(monthOf(dateKey(o.end)) - first_ + 1) : 0) {}
    // `date`: year x 10000 + month x 100 + day, inside the period.
    void add(int date, Cents receipts, Cents expenses) {
        // An all-zero pair is skipped so that it cannot mark a month and widen the range. The
        // empty check covers a chart that is not wanted.
        if ((receipts == Cents() && expenses == Cents()) || sums_.empty())
            return;
        // The date must lie in the period, or the index falls outside the vector. Both callers
        // check Period::holds before calling.
        Sum& m = sums_[std::size_t(monthOf(date) - first_)];
        m.receipts += receipts;
        m.expenses += expenses;
        m.any = true;
    }
    // Drops the unmarked months at both ends but keeps unmarked months between them, so the chart
    // has no gaps. When no month is marked, begin is end() and end is begin(), so no months are
    // returned.
    std::vector<MonthFigures> range() const {
        const auto has = [](const Sum& m) { return m.any; };
        const auto begin = std::find_if(sums_.begin(), sums_.end(), has);
        const auto end = std::find_if(sums_.rbegin(), sums_.rend(), has).base();
        std::vector<MonthFigures> months;
        for (auto m = begin; m < end; ++m) {
            const int key = first_ + int(m - sums_.begin());
            // Turns a month number back into a date. For example, 24287 gives year 24287/12 = 2023
            // and month 24287%12+1 = 12.
            months.push_back({QDate(key / 12, key % 12 + 1, 1), m->receipts, m->expenses});
        }
        return months;
    }

private:
    struct Sum {
        Cents receipts;
        Cents expenses;
        bool any = false;
    };
    // For the key 20240315 this gives 2024 x 12 + 3 - 1 = 24290.
    static int monthOf(int date) { return (date / 10000) * 12 + (date / 100 % 100) - 1; }

    int first_;
    std::vector<Sum> sums_;
};

struct Period {
    int first = 0;
    int last = 0;
    explicit Period(const ReportOptions& o) : first(dateKey(o.start)), last(dateKey(o.end)) {}
    // Keys are year x 10000 + month x 100 + day, so comparing the integers orders them by date.
    // Both ends of the period are included.
    bool holds(int date) const { return first <= date && date <= last; }
};

// A stored amount that holds no amount to the cent, named with its record.
bool allCountable(const LedgerRow& row) {
    // True only when charge, tax and receipt all hold a value to the cent. This is a quick test
    // before the row is asked which field is at fault.
    return holdsToTheCent(row.charge()) && holdsToTheCent(row.tax()) && holdsToTheCent(row.receipt());
}

// A "Prev. Balance B/Fwd." entry, which an archive writes in place of the
// entries it moved to history.old. Most descriptions differ in their first
// byte, so only those that may trim to the text are decoded.
bool isBalanceForward(const char* row) {
    const FieldSpan& description = LedgerFields::get().description;
    const auto first = static_cast<unsigned char>(*description.at(row));
    // A first byte that is printable, not a space, and not the marker's first byte cannot trim to
    // the marker, so the text is never decoded. A space, a control byte or a high byte still goes
    // to the full comparison.
    if (first > ' ' && first < 0x7f &&
        first != static_cast<unsigned char>(historytext::BalanceForward[0].toLatin1()))
        return false;
    return description.text(row).trimmed() == historytext::BalanceForward;
}

// Which entries the income member takes and which of their amounts it counts.
struct IncomeRule {
    bool charges = false;
    bool receipts = false;
    bool onlyReceipts = false; // entries described "Receipt" alone
    bool noReceipts = false;   // entries not described "Receipt" alone

    // The Both members take charges and receipts. TenantReceipts keeps only entries described
    // "Receipt" alone, and TenantCharges keeps only the others. The property members apply no
    // description filter.
    explicit IncomeRule(ReportMember m) {
        charges = m == ReportMember::TenantBoth || m == ReportMember::TenantCharges ||
                  m == ReportMember::PropertyBoth || m == ReportMember::PropertyCharges;
        receipts = m == ReportMember::TenantBoth || m == ReportMember::TenantReceipts ||
                   m == ReportMember::PropertyBoth || m == ReportMember::PropertyReceipts;
        onlyReceipts = m == ReportMember::TenantReceipts;
        noReceipts = m == ReportMember::TenantCharges;
    }
};

// One pass of the ledger for the income part and the chart: each entry's
// group (tenant or property), the sums its member takes, and the entries of
// the detail lines.
class IncomePass {
public:
    // Income is counted only when the needs ask for it and the options choose an income member.
    // Without a member, rule_ falls back to PropertyReceipts, which has no effect because income_
    // is then false. Entries are grouped by the tenant field or by the code field, depending on
    // options.by.
    IncomePass(const ReportOptions& options, const ReportNeeds& needs, ReportData& data, MonthSums& months)
        : income_(needs.income && membersOf(options).income.has_value()),
          rule_(membersOf(options).income.value_or(ReportMember::PropertyReceipts)),
          details_(income_ && !options.totalsOnly),
          groupField_(options.by == ReportBy::Tenant ? LedgerFields::get().tenant : LedgerFields::get().code),
          order_(systemDateOrder()), period_(options), problems_(data), months_(months) {}

    // The entries that follow are of the file at `path`, numbered with `flag`.
    void readFrom(const QString& path, quint32 flag) {
        path_ = path;
        flag_ = flag;
    }

    void take(qint64 n, const char* bytes) {
        const LedgerRow row(bytes);
        // The group is registered before any entry is left out, so groups_ has a slot for every
        // number index_ hands out. A code whose entries all fall outside the period still appears
        // with zero sums.
        const int g = index_.of(groupField_.at(bytes));
        if (g >= int(groups_.size()))
            groups_.resize(std::size_t(g) + 1);
        if (isBalanceForward(bytes))
            return;
        const int date = storedDateKey(row.dateField(), kStoredDateWidth, order_);
        // A zero key means the stored date cannot be read. The entry is reported and counted
        // nowhere, not even in the chart.
        if (date == 0) {
            problems_.add(unreadableDate(path_, n, row.dateField()));
            return;
        }
        if (!period_.holds(date))
            return;
        // uncountableField writes the offending value into `bad`. The entry is still counted, with
        // that amount taken as 0 through ifHeldToTheCent.
        float bad = 0;
        if (!allCountable(row))
            if (const char* field = row.uncountableField(bad))
                problems_.add(badNumberError(path_, n, QString::fromLatin1(field), bad));
        const Cents receipt = Cents::ifHeldToTheCent(row.receipt());
        // Receipts reach the chart whatever the member, and charges never do, so the chart is the
        // same for every income choice.
        months_.add(date, receipt, Cents());
        if (!income_ || (rule_.onlyReceipts && !row.isReceipt()) || (rule_.noReceipts && row.isReceipt()))
            return;
        IncomeGroup& group = groups_[std::size_t(g)];
        if (rule_.charges) {
            group.charges += Cents::ifHeldToTheCent(row.charge());
            group.tax += Cents::ifHeldToTheCent(row.tax());
        }
        if (rule_.receipts)
            group.receipts += receipt;
        // The file flag is ORed into the entry number so that placeOf can later tell which
        // snapshot holds the entry. This needs n below kArchivedEntry.
        if (details_)
            group.entries.push_back(quint32(n) | flag_);
    }

    bool income() const { return income_; }
    bool details() const { return details_; }
    const CodeIndex& index() const { return index_; }
    std::vector<IncomeGroup>& groups() { return groups_; }

private:
    bool income_;
    IncomeRule rule_;
    bool details_;
    const FieldSpan& groupField_;
    DateOrder order_;
    Period period_;
    Problems problems_;
    MonthSums& months_;
    QString path_;
    quint32 flag_ = 0;
    CodeIndex index_;
    std::vector<IncomeGroup> groups_;
};

// Passes every entry of one ledger file (History.dat or history.old) to the
// pass in file order. With detail lines, which read their entries again by
// number, the file is kept as mapped in `snapshot`; its pages are let go as
// the pass moves on.
Status readLedgerFile(const QString& path, quint32 flag, IncomePass& pass, LedgerSnapshot& snapshot) {
    // Both branches number entries from 1 in file order, matching LedgerSnapshot::row and the
    // numbers stored in IncomeGroup::entries.
    pass.readFrom(path, flag);
    if (pass.details()) {
        auto ledger = LedgerSnapshot::open(path);
        if (!ledger)
            return ledger.error();
        snapshot = *ledger;
        // Pages are released every 65536 entries. At n = 131072, for example, entries 65537 to
        // 131072 are let go.
        constexpr qint64 releaseStep = 1 << 16;
        for (qint64 n = 1; n <= snapshot.count(); ++n) {
            pass.take(n, snapshot.row(n));
            if (n % releaseStep == 0)
                snapshot.releaseRows(n + 1 - releaseStep, n);
        }
        snapshot.releaseAll();
        return {};
    }
    // Without detail lines no entry is read again, so the file is scanned block by block and no
    // snapshot is kept.
    qint64 n = 0;
    const auto read = detail::scanLedgerBlocks(path, [&](const char* block, qint64 count) {
        for (qint64 i = 0; i < count; ++i)
            pass.take(++n, block + i * HistoryRecord::Length);
    });
    if (!read)
        return read.error();
    return {};
}

Status gatherIncome(const Company& company, const ReportOptions& options, const ReportNeeds& needs,
                    ReportData& data, MonthSums& months) {
    IncomePass pass(options, needs, data, months);
    // The archived entries came first: the report reads them as if never moved.
    if (Status s = readLedgerFile(company.file(files::HistoryArchive), kArchivedEntry, pass, data.archive);
        !s)
        return s;
    // Both files pass through the same IncomePass, so each group's sums and entries combine
    // archive and ledger in file order.
    if (Status s = readLedgerFile(company.file(files::History), 0, pass, data.ledger); !s)
        return s;
    const bool byTenant = options.by == ReportBy::Tenant;
    const bool income = pass.income();
    std::vector<IncomeGroup>& groups = pass.groups();
    // Without an income member the pass ran only for the chart's receipts, and no groups are
    // built.
    if (!income)
        return {};

    // The working list: every code of the ledger, in ascending order.
    const std::vector<LedgerCode>& codes = pass.index().codes();
    // The indices are sorted instead of the groups, so each index still finds its group and its
    // text. stable_sort keeps equal texts in first-seen order.
    std::vector<int> sorted(codes.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    QStringList texts;
    for (const LedgerCode& c : codes)
        texts << c.text();
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return texts[a].compare(texts[b]) < 0; });

    // Tenant names come from the tenant file. Property names come from the property keys, where
    // the first occurrence of a duplicate code wins.
    QHash<QString, QString> names;
    if (byTenant) {
        auto tenants = readTenantNames(company.file(files::Tenant));
        if (!tenants)
            return tenants.error();
        names = *tenants;
    } else {
        for (const PropertyKey& p : data.properties)
            if (const QString code = p.propertyCode.trimmed(); !names.contains(code))
                names.insert(code, p.propertyName.trimmed());
    }
    const QString missing = byTenant ? QString() : reporttext::PropertyNameNotOnFile;
    data.income.reserve(sorted.size());
    for (int i : sorted) {
        // Each group is moved out of the pass, which is not used after this loop.
        IncomeGroup group = std::move(groups[std::size_t(i)]);
        group.code = texts[i];
        const auto name = names.constFind(group.code);
        // A code with no name is headed by the code itself when grouping by tenant. When grouping
        // by property it gets the fixed not-on-file text.
        group.heading = name != names.cend() ? *name : (byTenant ? group.code : missing);
        data.income.push_back(std::move(group));
    }
    return {};
}

// The expense code list: trimmed codes numbered in order of first appearance.
// Stored bytes seen before are found without decoding them.
class ExpenseCodes {
public:
    explicit ExpenseCodes(QStringList& codes) : codes_(codes) {}
    // A repeated byte form skips decoding through stored_. Two different byte forms that trim to
    // the same code share one number through index_. Every record is numbered, even one later left
    // out, so the list follows file order.
    int of(const char* field, int width) {
        const auto seen = stored_.constFind(QByteArray::fromRawData(field, width));
        if (seen != stored_.cend())
            return *seen;
        const QString code = readText(field, width).trimmed();
        const auto [at, added] = index_.try_emplace(code, int(codes_.size()));
        if (added)
            codes_ << code;
        stored_.insert(QByteArray(field, width), at->second);
        return at->second;
    }

private:
    QStringList& codes_;
    std::unordered_map<QString, int> index_; // trimmed code -> number
    QHash<QByteArray, int> stored_;          // stored bytes -> number
};

// A missing file gives no bytes and no error. Otherwise the whole file is appended to `bytes`,
// which ReportData keeps so that ExpenseItem offsets stay valid.
Status readExpenseBytes(const QString& path, QByteArray& bytes) {
    if (!QFileInfo::exists(path))
        return {};
    return RecordFile(path, ExpenseRecord::Length).forEachBlock([&](qint64, const char* block, qint64 count) {
        bytes.append(block, count * ExpenseRecord::Length);
        return true;
    });
}

Status gatherExpenses(const Company& company, const ReportOptions& options, const ReportNeeds& needs,
                      ReportData& data, MonthSums& months) {
    const QString path = company.file(files::Expenses);
    if (Status s = readExpenseBytes(path, data.expenseBytes); !s)
        return s;
    // The static field spans are looked up once and reused on later calls.
    static const FieldSpan property = fieldSpan<ExpenseRecord>("PropertyCode");
    static const FieldSpan dateField = fieldSpan<ExpenseRecord>("ExpenseDate");
    static const FieldSpan code = fieldSpan<ExpenseRecord>("ExpenseCode");
    static const FieldSpan cost = fieldSpan<ExpenseRecord>("Cost");

    // Maps each property code to its first index in data.properties; try_emplace ignores later
    // duplicates.
    std::unordered_map<LedgerCode, int, LedgerCodeHash> propertyOf;
    for (std::size_t i = 0; i < data.properties.size(); ++i)
        propertyOf.try_emplace(LedgerCode::of(data.properties[i].propertyCode), int(i));
    const DateOrder order = systemDateOrder();
    const Period period(options);
    Problems problems(data);
    ExpenseCodes codes(data.codes);
    // Trailing bytes that do not make a whole record are not read.
    const qint64 count = data.expenseBytes.size() / ExpenseRecord::Length;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 offset = i * ExpenseRecord::Length;
        const char* rec = data.expenseBytes.constData() + offset;
        const int c = codes.of(code.at(rec), code.width);
        const int date = storedDateKey(dateField.at(rec), dateField.width, order);
        if (date == 0) {
            // Records are numbered from 1 in messages, so record i + 1 is the i-th record at
            // offset 0-based.
            problems.add(unreadableDate(path, i + 1, dateField.at(rec)));
            continue;
        }
        if (!period.holds(date))
            continue;
        const float amount = cost.single(rec);
        if (!holdsToTheCent(amount))
            problems.add(badNumberError(path, i + 1, QStringLiteral("Cost"), amount));
        const auto owner = propertyOf.find(LedgerCode::ofField(property.at(rec)));
        ExpenseItem item{offset, Cents::ifHeldToTheCent(amount), c,
                         owner == propertyOf.end() ? -1 : owner->second};
        // The cost reaches the chart even when the expense part is not needed, so this pass may
        // run for the chart alone.
        months.add(date, Cents(), item.cost);
        if (needs.expenses)
            data.expenses.push_back(item);
    }
    return {};
}

} // namespace

// Income reports choose by charges, receipts and grouping, and fall back to receipts when neither
// flag is set. Expense reports choose description or property, and totals or details.
// IncomeExpenses always pairs property receipts with property expenses. Any other type leaves both
// members empty.
ReportMembers membersOf(const ReportOptions& o) {
    ReportMembers m;
    const bool tenant = o.by == ReportBy::Tenant;
    switch (o.type) {
    case ReportType::Income:
        if (o.charges && o.receipts)
            m.income = tenant ? ReportMember::TenantBoth : ReportMember::PropertyBoth;
        else if (o.charges)
            m.income = tenant ? ReportMember::TenantCharges : ReportMember::PropertyCharges;
        else
            m.income = tenant ? ReportMember::TenantReceipts : ReportMember::PropertyReceipts;
        break;
    case ReportType::Expenses:
        if (o.by == ReportBy::Description)
            m.expenses = o.totalsOnly ? ReportMember::CodeTotals : ReportMember::CodeDetails;
        else
            m.expenses = o.totalsOnly ? ReportMember::PropertyTotals : ReportMember::PropertyDetails;
        break;
    case ReportType::IncomeExpenses:
        m.income = ReportMember::PropertyReceipts;
        m.expenses = o.totalsOnly ? ReportMember::PropertyTotals : ReportMember::PropertyDetails;
        break;
    }
    return m;
}

ReportNeeds needsOf(const ReportOptions& options, bool chart) {
    const ReportMembers m = membersOf(options);
    // The chart is asked for only through `chart`, whatever the report type.
    return {m.income.has_value(), m.expenses.has_value(), chart};
}

Result<ReportData> gatherReport(const Company& company, const ReportOptions& options,
                                const ReportNeeds& needs) {
    ReportData data;
    auto properties = readPropertyKeys(company.file(files::Property));
    if (!properties)
        return properties.error();
    data.properties = std::move(*properties);
    // One MonthSums is shared by both passes. Each pass also runs for the chart alone when its
    // part is not needed.
    MonthSums months(options, needs.months);
    if (needs.income || needs.months)
        if (Status s = gatherIncome(company, options, needs, data, months); !s)
            return s.error();
    if (needs.expenses || needs.months)
        if (Status s = gatherExpenses(company, options, needs, data, months); !s)
            return s.error();
    data.months = months.range();
    return data;
}

namespace {
// The file an entry number of IncomeGroup::entries is in, and its number there.
std::pair<const LedgerSnapshot&, qint64> placeOf(const ReportData& data, quint32 entry) {
    // The top bit selects the archive snapshot, and the remaining bits give the entry number
    // within it.
    return {(entry & kArchivedEntry) ? data.archive : data.ledger, qint64(entry & ~kArchivedEntry)};
}
} // namespace

const char* ReportData::entryRow(quint32 entry) const {
    const auto [file, n] = placeOf(*this, entry);
    return file.row(n);
}

bool ReportData::copyEntry(quint32 entry, char* out) const {
    const auto [file, n] = placeOf(*this, entry);
    return file.copyRow(n, out);
}

// Keeps the smallest readable date key across the archive, the ledger and the expenses. Unreadable
// dates (key 0) are ignored. Balance-forward entries are not skipped here, and no period applies.
Result<std::optional<QDate>> firstMonthWithEntries(const Company& company) {
    const DateOrder order = systemDateOrder();
    int first = 0;
    auto take = [&](const char* field, int width) {
        const int key = storedDateKey(field, width, order);
        if (key != 0 && (first == 0 || key < first))
            first = key;
    };
    for (const QString& ledger : {files::HistoryArchive, files::History}) {
        const auto scanned = scanLedger(
            company.file(ledger), [&](const LedgerRow& row) { take(row.dateField(), LedgerRow::DateWidth); });
        if (!scanned)
            return scanned.error();
    }
    const QString expenses = company.file(files::Expenses);
    if (QFileInfo::exists(expenses)) {
        static const FieldSpan date = fieldSpan<ExpenseRecord>("ExpenseDate");
        const Status s = RecordFile(expenses, ExpenseRecord::Length)
                             .forEachBlock([&](qint64, const char* block, qint64 count) {
                                 for (qint64 i = 0; i < count; ++i)
                                     take(date.at(block + i * ExpenseRecord::Length), date.width);
                                 return true;
                             });
        if (!s)
            return s.error();
    }
    if (first == 0)
        return std::optional<QDate>();
    // The day is dropped, so 20231115 gives 1 November 2023.
    return std::optional<QDate>(QDate(first / 10000, first / 100 % 100, 1));
}

} // namespace qv
