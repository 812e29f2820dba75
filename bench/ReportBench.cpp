// The income and expense report over the generated company (1,000,000 ledger
// entries, 100,000 expenses) for the whole period: income by tenant and by
// property (section totals, as "ShowTotals Only" shows them) and income over
// expenditure, each beside SQLite doing the same GROUP BY over the same rows
// (no index), the yardstick: at most 0.3 of SQLite's time.

#include "BenchCompany.h"

#include "accounts/ReportIncomeScreen.h"
#include "ledger/LedgerSnapshot.h"

#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/FieldCodec.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

namespace {

using qv::bench::generated;
using qv::bench::globals;
using qv::bench::kExpenses;
using qv::bench::kProperties;
using qv::bench::SilentDialogs;

// The generated files write their dates day first.
const bool kDayFirst = [] {
    // The variable is set in a namespace-scope initializer, so the date order is in the
    // environment before main and before any benchmark reads a date.
    qputenv("QUORVIA_DATE_ORDER", "dmy");
    return true;
}();

// Both charges and receipts are included, and totals only is the default. The SQLite queries bind
// the same two dates as Julian days, so both sides filter over the same window.
qv::ReportOptions wholePeriod(qv::ReportType type, qv::ReportBy by, bool totalsOnly = true) {
    qv::ReportOptions o;
    o.type = type;
    o.by = by;
    o.charges = true;
    o.receipts = true;
    o.totalsOnly = totalsOnly;
    o.start = QDate(2000, 1, 1);
    o.end = QDate(2030, 12, 31);
    return o;
}

// The files are restored once. A new screen is built in each iteration, so no earlier report
// carries over into the measured pass.
void reportBenchmark(benchmark::State& state, const qv::ReportOptions& options, std::size_t sections) {
    generated().restore();
    qv::Globals g = globals();
    SilentDialogs dialogs;
    for (auto _ : state) {
        qv::ReportIncomeScreen screen(g, dialogs);
        if (!screen.build(options) || screen.form().report.sections.size() != sections)
            state.SkipWithError("report failed");
        benchmark::DoNotOptimize(screen.form().report.receipts);
    }
}

void BM_ReportIncomeByTenant(benchmark::State& state) {
    // Income by tenant expects one section per property, kProperties in all.
    reportBenchmark(state, wholePeriod(qv::ReportType::Income, qv::ReportBy::Tenant), kProperties);
}
BENCHMARK(BM_ReportIncomeByTenant)->Unit(benchmark::kMillisecond);

void BM_ReportIncomeByProperty(benchmark::State& state) {
    reportBenchmark(state, wholePeriod(qv::ReportType::Income, qv::ReportBy::Property), kProperties);
}
BENCHMARK(BM_ReportIncomeByProperty)->Unit(benchmark::kMillisecond);

void BM_ReportIncomeOverExpenditure(benchmark::State& state) {
    // Income over expenditure expects twice as many sections as properties, which matches the
    // SQLite query's two grouped halves.
    reportBenchmark(state, wholePeriod(qv::ReportType::IncomeExpenses, qv::ReportBy::Property),
                    2 * kProperties);
}
BENCHMARK(BM_ReportIncomeOverExpenditure)->Unit(benchmark::kMillisecond);

// The first month with entries, where a report without a start date
// begins: one pass over the ledger and the expenses before the window opens.
void BM_ReportFirstMonthWithEntries(benchmark::State& state) {
    generated().restore();
    const qv::Company company = globals().company();
    for (auto _ : state) {
        // The pass runs over the ledger and the expenses with no report options, only the company.
        const auto first = qv::firstMonthWithEntries(company);
        // Both the result and the value it holds must be non-empty.
        if (!first || !*first)
            state.SkipWithError("no first month");
        benchmark::DoNotOptimize(first);
    }
}
BENCHMARK(BM_ReportFirstMonthWithEntries)->Unit(benchmark::kMillisecond);

// Every entry a detail line: the text of a million lines (no yardstick).
void BM_ReportIncomeByPropertyDetails(benchmark::State& state) {
    // Passing false asks for every detail line instead of totals, and Iterations(2) limits the run
    // to two passes over the million lines.
    reportBenchmark(state, wholePeriod(qv::ReportType::Income, qv::ReportBy::Property, false), kProperties);
}
BENCHMARK(BM_ReportIncomeByPropertyDetails)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same ledger entries and expenses in SQLite, dates as day numbers.
class SqliteReport {
public:
    SqliteReport() {
        generated().restore();
        const QString file = generated().program + QStringLiteral("/report.sqlite");
        QFile::remove(file);
        check(sqlite3_open(file.toUtf8().constData(), &db_));
        // With the journal and synchronous writes off, the single BEGIN…COMMIT around both fills
        // keeps the load fast. The expense table e holds property, day, code and cost.
        exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
             "CREATE TABLE h(prop TEXT, tenant TEXT, day INTEGER, descr TEXT, charge REAL, tax REAL, receipt "
             "REAL);"
             "CREATE TABLE e(prop TEXT, day INTEGER, code TEXT, cost REAL); BEGIN;");
        fillLedger();
        fillExpenses();
        exec("COMMIT;");
    }
    ~SqliteReport() { sqlite3_close(db_); }
    SqliteReport(const SqliteReport&) = delete;
    SqliteReport& operator=(const SqliteReport&) = delete;

    int rows(const char* sql) const {
        sqlite3_stmt* query = nullptr;
        check(sqlite3_prepare_v2(db_, sql, -1, &query, nullptr));
        // ?1 and ?2 are the report window's bounds as Julian days, the same dates as wholePeriod.
        sqlite3_bind_int64(query, 1, QDate(2000, 1, 1).toJulianDay());
        sqlite3_bind_int64(query, 2, QDate(2030, 12, 31).toJulianDay());
        int n = 0;
        while (sqlite3_step(query) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(query);
        return n;
    }

private:
    void fillLedger() {
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db_, "INSERT INTO h VALUES(?,?,?,?,?,?,?)", -1, &insert, nullptr));
        auto ledger = qv::LedgerSnapshot::open(generated().company + QStringLiteral("/History.dat"));
        if (!ledger)
            throw std::runtime_error("cannot read the generated ledger");
        for (qint64 n = 1; n <= ledger->count(); ++n) {
            const qv::HistoryRecord h = ledger->entry(n);
            // Codes and descriptions are trimmed, so padded and unpadded forms of one code fall
            // into the same GROUP BY group.
            const QByteArray texts[] = {h.PropertyCode.trimmed().toUtf8(), h.TenantCode.trimmed().toUtf8(),
                                        h.Description.trimmed().toUtf8()};
            const int columns[] = {1, 2, 4};
            for (int i = 0; i < 3; ++i)
                sqlite3_bind_text(insert, columns[i], texts[i].constData(), int(texts[i].size()),
                                  SQLITE_TRANSIENT);
            // Each date is read day first from the raw row and stored as a Julian day, so BETWEEN
            // compares dates.
            sqlite3_bind_int64(insert, 3,
                               qv::entryDate(ledger->row(n), qv::DateOrder::DayFirst)->toJulianDay());
            sqlite3_bind_double(insert, 5, h.Charge);
            sqlite3_bind_double(insert, 6, h.Tax);
            sqlite3_bind_double(insert, 7, h.Receipt);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    void fillExpenses() {
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db_, "INSERT INTO e VALUES(?,?,?,?)", -1, &insert, nullptr));
        auto all = qv::RecordStore<qv::ExpenseRecord>(generated().company + QStringLiteral("/expenses.dat"))
                       .readAll();
        // The expense file must hold exactly kExpenses records, or the whole load throws.
        if (!all || all->size() != std::size_t(kExpenses))
            throw std::runtime_error("cannot read the generated expenses");
        for (const qv::ExpenseRecord& e : *all) {
            const QByteArray prop = e.PropertyCode.trimmed().toUtf8();
            const QByteArray code = e.ExpenseCode.trimmed().toUtf8();
            sqlite3_bind_text(insert, 1, prop.constData(), int(prop.size()), SQLITE_TRANSIENT);
            // Expense dates are parsed day first into Julian days, the same scale as the ledger's
            // day column.
            sqlite3_bind_int64(insert, 2,
                               qv::parseShortDate(e.ExpenseDate, qv::DateOrder::DayFirst)->toJulianDay());
            sqlite3_bind_text(insert, 3, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 4, e.Cost);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
    }
    void check(int rc) const {
        if (rc != SQLITE_OK)
            throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite3_open failed");
    }
    void exec(const char* sql) const { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

    sqlite3* db_ = nullptr;
};

const SqliteReport& sqlite() {
    // The object is built once, on the first call, which comes before any timed loop.
    static const SqliteReport s;
    return s;
}

void sqliteBenchmark(benchmark::State& state, const char* sql, int rows) {
    const SqliteReport& db = sqlite();
    for (auto _ : state)
        if (db.rows(sql) != rows)
            state.SkipWithError("wrong row count");
}

void BM_SqliteIncomeByTenant(benchmark::State& state) {
    sqliteBenchmark(state,
                    "SELECT tenant, SUM(charge), SUM(tax), SUM(receipt) FROM h WHERE day BETWEEN ?1 AND ?2 "
                    "GROUP BY tenant ORDER BY tenant",
                    kProperties);
}
BENCHMARK(BM_SqliteIncomeByTenant)->Unit(benchmark::kMillisecond);

void BM_SqliteIncomeByProperty(benchmark::State& state) {
    sqliteBenchmark(state,
                    "SELECT prop, SUM(charge), SUM(tax), SUM(receipt) FROM h WHERE day BETWEEN ?1 AND ?2 "
                    "GROUP BY prop ORDER BY prop",
                    kProperties);
}
BENCHMARK(BM_SqliteIncomeByProperty)->Unit(benchmark::kMillisecond);

void BM_SqliteIncomeOverExpenditure(benchmark::State& state) {
    sqliteBenchmark(state,
                    "SELECT prop, SUM(receipt) FROM h WHERE day BETWEEN ?1 AND ?2 GROUP BY prop "
                    "UNION ALL SELECT prop, SUM(cost) FROM e WHERE day BETWEEN ?1 AND ?2 GROUP BY prop",
                    2 * kProperties);
}
BENCHMARK(BM_SqliteIncomeOverExpenditure)->Unit(benchmark::kMillisecond);

} // namespace
