/*
 * Collects the figures of one report into a ReportData. Property keys are read first, then, as
 * ReportNeeds asks, an income pass runs over the ledger snapshot and an expense pass over the
 * expense file, each keeping only records dated inside the options' period. The income pass sums
 * charges, tax and receipts per tenant or property code. The expense pass turns each record into
 * an ExpenseItem that points into the kept file bytes. Both passes feed one MonthSums, which
 * becomes data.months at the end, and both report unreadable dates and amounts through Problems.
 */
#include "ledger/ReportData.h"

#include "ledger/LedgerRow.h"
#include "ledger/LedgerRules.h"

#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/FieldCodec.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <QFileInfo>
#include <QMap>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <numeric>
#include <unordered_map>

namespace qv {
namespace {

// The problems kept to be logged and shown; the rest are only counted.
constexpr std::size_t kKeptProblems = 50;

// Counts every problem in problemCount but keeps only the first kKeptProblems in problems, so the
// count can exceed the list. Each pass builds its own Problems over the same data, so the cap and
// the count run across both passes together.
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

// Builds the message from the file name after the last '/', the 1-based record number and the
// trimmed date text read over kStoredDateWidth bytes; for a path ending "/history.dat" and record
// 7 it begins "history.dat record 7:".
Error unreadableDate(const QString& path, qint64 record, const char* field) {
    return Error::of(err::TypeMismatch, path,
                     QStringLiteral("%1 record %2: the date \"%3\" cannot be read; the record is left out.")
                         .arg(path.section(QLatin1Char('/'), -1))
                         .arg(record)
                         .arg(readText(field, kStoredDateWidth).trimmed()));
}

// Codes of stored 10-byte fields numbered in order of first appearance. Runs
// of one code (the entries of one bill) find it without hashing.
class CodeIndex {
public:
    // A field whose raw bytes equal the last one seen returns the cached number without building a
    // LedgerCode or hashing. Otherwise try_emplace gives a new code the next number,
    // codes_.size(), and a repeated code its first one, so numbers run 0..n-1 and codes()[i] is
    // code i. The field must hold at least LedgerCode::Width bytes, since memcmp and memcpy read
    // that many.
    int of(const char* field) {
        if (last_ >= 0 && std::memcmp(field, lastField_.data(), lastField_.size()) == 0)
            return last_;
        const auto [at, added] = index_.try_emplace(LedgerCode::ofField(field), int(codes_.size()));
        if (added)
            codes_.push_back(at->first);
        std::memcpy(lastField_.data(), field, lastField_.size());
        last_ = at->second;
        return last_;
    }
    const std::vector<LedgerCode>& codes() const { return codes_; }

private:
    std::unordered_map<LedgerCode, int, LedgerCodeHash> index_;
    std::vector<LedgerCode> codes_;
    std::array<char, LedgerCode::Width> lastField_{};
    int last_ = -1;
};

// Monthly receipts and expenses, over the months that have any.
class MonthSums {
public:
    void add(const QDate& date, qint64 receipts, qint64 expenses) {
        if (receipts == 0 && expenses == 0)
            return;
        MonthFigures& m = sums_[date.year() * 12 + date.month() - 1];
        m.receipts += receipts;
        m.expenses += expenses;
    }
    // Every month from the first key to the last comes out in order, and a month between them
    // without entries gets default figures. Keys are year*12 + month-1, so March 2024 is 24290 and
    // decodes back as 24290/12 = 2024 and 24290%12+1 = 3; add() skips all-zero amounts so they
    // cannot widen this span.
    std::vector<MonthFigures> range() const {
        std::vector<MonthFigures> months;
        if (sums_.isEmpty())
            return months;
        for (int key = sums_.firstKey(); key <= sums_.lastKey(); ++key) {
            MonthFigures m = sums_.value(key);
            m.month = QDate(key / 12, key % 12 + 1, 1);
            months.push_back(m);
        }
        return months;
    }

private:
    QMap<int, MonthFigures> sums_;
};

struct Period {
    qint64 first = 0;
    qint64 last = 0;
    explicit Period(const ReportOptions& o) : first(o.start.toJulianDay()), last(o.end.toJulianDay()) {}
    bool holds(const QDate& d) const {
        const qint64 day = d.toJulianDay();
        return first <= day && day <= last;
    }
};

// Which entries the income member takes and which of their amounts it counts.
struct IncomeRule {
    bool charges = false;
    bool receipts = false;
    bool onlyReceipts = false; // entries described "Receipt" alone
    bool noReceipts = false;   // entries not described "Receipt" alone

    // Property members count every entry in the period; only the tenant receipt member keeps just
    // entries that isReceipt(), and only the tenant charge member drops them.
    explicit IncomeRule(ReportMember m) {
        charges = m == ReportMember::TenantBoth || m == ReportMember::TenantCharges ||
                  m == ReportMember::PropertyBoth || m == ReportMember::PropertyCharges;
        receipts = m == ReportMember::TenantBoth || m == ReportMember::TenantReceipts ||
                   m == ReportMember::PropertyBoth || m == ReportMember::PropertyReceipts;
        onlyReceipts = m == ReportMember::TenantReceipts;
        noReceipts = m == ReportMember::TenantCharges;
    }
};

Status gatherIncome(const Company& company, const ReportOptions& options, const ReportNeeds& needs,
                    ReportData& data, MonthSums& months) {
    // The snapshot is stored in data.ledger even when only months are wanted; detail entries are
    // kept as its row numbers.
    auto ledger = LedgerSnapshot::open(company.file(files::History));
    if (!ledger)
        return ledger.error();
    data.ledger = *ledger;
    const auto member = membersOf(options).income;
    const bool income = needs.income && member.has_value();
    const IncomeRule rule(member.value_or(ReportMember::PropertyReceipts));
    const bool details = income && !options.totalsOnly;
    const bool byTenant = options.by == ReportBy::Tenant;
    const LedgerFields& fields = LedgerFields::get();
    const FieldSpan& groupField = byTenant ? fields.tenant : fields.code;
    const DateOrder order = systemDateOrder();
    const Period period(options);
    Problems problems(data);
    CodeIndex index;
    std::vector<IncomeGroup> groups;

    for (qint64 n = 1; n <= data.ledger.count(); ++n) {
        const char* bytes = data.ledger.row(n);
        const LedgerRow row(bytes);
        // The group number is taken before the date and period checks, so every code in the ledger
        // gets a group, even one whose rows are all skipped; such groups stay at zero.
        const int g = index.of(groupField.at(bytes));
        if (g >= int(groups.size()))
            groups.resize(std::size_t(g) + 1);
        const auto date = storedDate(row.dateField(), order);
        if (!date) {
            problems.add(unreadableDate(data.ledger.path(), n, row.dateField()));
            continue;
        }
        if (!period.holds(*date))
            continue;
        // An uncountable amount is reported, yet the row still counts: reportCents turns a value
        // that fails the cent check into 0.
        float bad = 0;
        if (const char* field = row.uncountableField(bad))
            problems.add(badNumberError(data.ledger.path(), n, QString::fromLatin1(field), bad));
        const qint64 receipt = reportCents(row.receipt());
        // Monthly receipts come from every row in the period, whatever member or filter applies
        // below.
        if (needs.months)
            months.add(*date, receipt, 0);
        if (!income || (rule.onlyReceipts && !row.isReceipt()) || (rule.noReceipts && row.isReceipt()))
            continue;
        IncomeGroup& group = groups[std::size_t(g)];
        if (rule.charges) {
            group.charges += reportCents(row.charge());
            group.tax += reportCents(row.tax());
        }
        if (rule.receipts)
            group.receipts += receipt;
        if (details)
            group.entries.push_back(n);
    }
    if (!income)
        return {};

    // The working list: every code of the ledger, in ascending order.
    const std::vector<LedgerCode>& codes = index.codes();
    std::vector<int> sorted(codes.size());
    std::iota(sorted.begin(), sorted.end(), 0);
    QStringList texts;
    for (const LedgerCode& c : codes)
        texts << c.text();
    // Codes are ordered by QString::compare, case-sensitively; stable_sort keeps first-appearance
    // order among codes with equal text.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](int a, int b) { return texts[a].compare(texts[b]) < 0; });

    QHash<QString, QString> names;
    if (byTenant) {
        // A failure to read the tenant names fails the whole report, not just the headings.
        auto tenants = readTenantNames(company.file(files::Tenant));
        if (!tenants)
            return tenants.error();
        names = *tenants;
    } else {
        // With two properties under one trimmed code, the first one's name is used.
        for (const PropertyKey& p : data.properties)
            if (const QString code = p.propertyCode.trimmed(); !names.contains(code))
                names.insert(code, p.propertyName.trimmed());
    }
    const QString missing = byTenant ? QString() : reporttext::PropertyNameNotOnFile;
    data.income.reserve(sorted.size());
    for (int i : sorted) {
        IncomeGroup group = std::move(groups[std::size_t(i)]);
        group.code = texts[i];
        const auto name = names.constFind(group.code);
        // A code without a name is headed by the code itself when grouped by tenant, and by
        // PropertyNameNotOnFile when grouped by property.
        group.heading = name != names.cend() ? *name : (byTenant ? group.code : missing);
        data.income.push_back(std::move(group));
    }
    return {};
}

// The expense code list: trimmed codes numbered in order of first appearance.
class ExpenseCodes {
public:
    explicit ExpenseCodes(QStringList& codes) : codes_(codes) {}
    // Works like CodeIndex but numbers the trimmed text and appends each new code to the caller's
    // list, so codes_[i] is code i; raw fields differing only in padding share one number.
    int of(const char* field, int width) {
        if (last_ >= 0 && lastField_ == QByteArrayView(field, width))
            return last_;
        const QString code = readText(field, width).trimmed();
        const auto [at, added] = index_.try_emplace(code, int(codes_.size()));
        if (added)
            codes_ << code;
        lastField_ = QByteArray(field, width);
        last_ = at->second;
        return last_;
    }

private:
    QStringList& codes_;
    std::unordered_map<QString, int> index_;
    QByteArray lastField_;
    int last_ = -1;
};

Status readExpenseBytes(const QString& path, QByteArray& bytes) {
    // A missing expense file leaves bytes empty and succeeds, so the report has no expenses.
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
    static const FieldSpan property = fieldSpan<ExpenseRecord>("PropertyCode");
    static const FieldSpan dateField = fieldSpan<ExpenseRecord>("ExpenseDate");
    static const FieldSpan code = fieldSpan<ExpenseRecord>("ExpenseCode");
    static const FieldSpan cost = fieldSpan<ExpenseRecord>("Cost");

    std::unordered_map<LedgerCode, int, LedgerCodeHash> propertyOf;
    // try_emplace keeps the first property listed under a code.
    for (std::size_t i = 0; i < data.properties.size(); ++i)
        propertyOf.try_emplace(LedgerCode::of(data.properties[i].propertyCode), int(i));
    const DateOrder order = systemDateOrder();
    const Period period(options);
    Problems problems(data);
    ExpenseCodes codes(data.codes);
    // The integer division leaves out a trailing partial record.
    const qint64 count = data.expenseBytes.size() / ExpenseRecord::Length;
    for (qint64 i = 0; i < count; ++i) {
        const qint64 offset = i * ExpenseRecord::Length;
        const char* rec = data.expenseBytes.constData() + offset;
        // As in the income pass, the code is numbered before the date check, so data.codes also
        // lists codes of skipped records.
        const int c = codes.of(code.at(rec), code.width);
        const auto date = storedDate(dateField.at(rec), order);
        if (!date) {
            problems.add(unreadableDate(path, i + 1, dateField.at(rec)));
            continue;
        }
        if (!period.holds(*date))
            continue;
        const float amount = cost.single(rec);
        // A cost failing the cent check is reported, then counted as 0 cents.
        if (!holdsToTheCent(amount))
            problems.add(badNumberError(path, i + 1, QStringLiteral("Cost"), amount));
        const auto owner = propertyOf.find(LedgerCode::ofField(property.at(rec)));
        // Holds the record's byte offset into data.expenseBytes, its cents, its code number and
        // its property's index in data.properties, or -1 when no property has that code.
        ExpenseItem item{offset, reportCents(amount), c, owner == propertyOf.end() ? -1 : owner->second};
        if (needs.months)
            months.add(*date, 0, item.cents);
        if (needs.expenses)
            data.expenses.push_back(item);
    }
    return {};
}

} // namespace

// A value that fails holdsToTheCent counts as 0; any other becomes whole cents through llround,
// halves away from zero.
qint64 reportCents(float v) {
    return holdsToTheCent(v) ? std::llround(centsOf(v) * 100.0) : 0;
}

ReportMembers membersOf(const ReportOptions& o) {
    ReportMembers m;
    const bool tenant = o.by == ReportBy::Tenant;
    // Income takes Both when charges and receipts are both ticked, Charges when only charges are,
    // and Receipts otherwise, even with neither ticked. Expenses group by code only for
    // ReportBy::Description, by property for any other grouping. IncomeExpenses always takes
    // property receipts.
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
    return {m.income.has_value(), m.expenses.has_value(), chart};
}

Result<ReportData> gatherReport(const Company& company, const ReportOptions& options,
                                const ReportNeeds& needs) {
    ReportData data;
    auto properties = readPropertyKeys(company.file(files::Property));
    if (!properties)
        return properties.error();
    data.properties = std::move(*properties);
    MonthSums months;
    // Each pass also runs when only the chart needs months; a failing pass ends the gather before
    // the next one.
    if (needs.income || needs.months)
        if (Status s = gatherIncome(company, options, needs, data, months); !s)
            return s.error();
    if (needs.expenses || needs.months)
        if (Status s = gatherExpenses(company, options, needs, data, months); !s)
            return s.error();
    // Taken after both passes, so a month's receipts and expenses sit in one MonthFigures.
    data.months = months.range();
    return data;
}

} // namespace qv
