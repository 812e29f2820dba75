// The ledger screen over the generated 1,000,000-entry ledger: the "All" list
// (built, and the lines a window shows formatted), one property's list, a sort
// by date and an archive of the first half, each beside SQLite doing the same
// over the same entries (no index), the yardstick of the targets.

#include "BenchCompany.h"

#include "accounts/LedgerArchive.h"
#include "accounts/LedgerSort.h"
#include "accounts/PropertyHistory.h"
#include "ledger/LedgerScan.h"

#include "store/DateText.h"
#include "store/FileNames.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using qv::bench::generated;
using qv::bench::kEntries;
using qv::bench::kProperties;

using qv::bench::company;

// Restores the pristine files (and no archive) outside the timing.
void freshFiles(benchmark::State& state) {
    // Pausing before the restore and resuming after it keeps the file copying and the archive
    // removal out of the measured time, so every timed sort or archive starts from the same files.
    state.PauseTiming();
    generated().restore();
    QFile::remove(company().file(qv::files::HistoryArchive));
    state.ResumeTiming();
}

// A ledger that cannot be opened throws rather than returning an empty snapshot, so no benchmark
// goes on to time work over nothing.
qv::LedgerSnapshot openLedger() {
    auto ledger = qv::LedgerSnapshot::open(company().file(qv::files::History));
    if (!ledger)
        throw std::runtime_error("cannot open the ledger");
    return *ledger;
}

// The files are restored once, before the loop. Each iteration opens the ledger again, so the time
// of opening is part of every measured pass.
void listBenchmark(benchmark::State& state, const QString& property, std::size_t expected) {
    generated().restore();
    for (auto _ : state) {
        const qv::LedgerSnapshot ledger = openLedger();
        // Only the property is given; the filter's two optional fields are left unset.
        const qv::LedgerListing listing = qv::listLedger(ledger, {property, std::nullopt, std::nullopt});
        // An expected count of 0 turns off the exact check and leaves only the check for an empty
        // list. The loop below formats rows size − 40 through size inclusive, which is 41 calls.
        // For 1,000,000 lines that is rows 999,960 to 1,000,000. For a list shorter than 40 lines,
        // the negative rows are clamped to 0, so row 0 is formatted several times.
        if ((expected && listing.lines.size() != expected) || listing.lines.empty())
            state.SkipWithError("wrong line count");
        // What the window shows at first: the last screenful.
        for (qsizetype row = qsizetype(listing.lines.size()) - 40; row <= qsizetype(listing.lines.size());
             ++row)
            benchmark::DoNotOptimize(qv::listingLine(ledger, listing, std::max<qsizetype>(row, 0)));
    }
}

void BM_LedgerListAll(benchmark::State& state) {
    // The "All" text stands in the property field, and the line count must equal kEntries.
    listBenchmark(state, qv::historytext::All, kEntries);
}
BENCHMARK(BM_LedgerListAll)->Unit(benchmark::kMillisecond);

void BM_LedgerListOneProperty(benchmark::State& state) {
    // The property code is "P" followed by kProperties / 2, one in the middle of the range. Its
    // line count is not fixed, so only emptiness is checked.
    listBenchmark(state, QStringLiteral("P%1").arg(kProperties / 2), 0);
}
BENCHMARK(BM_LedgerListOneProperty)->Unit(benchmark::kMillisecond);

void BM_LedgerSortByDate(benchmark::State& state) {
    for (auto _ : state) {
        freshFiles(state);
        if (!qv::sortLedger(company(), qv::SortKey::Date))
            state.SkipWithError("sort failed");
    }
}
// Iterations(3) fixes the run count at three, because every pass restores and then sorts the whole
// ledger.
BENCHMARK(BM_LedgerSortByDate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_LedgerArchiveHalf(benchmark::State& state) {
    for (auto _ : state) {
        freshFiles(state);
        // The cut-off is kEntries / 2, which is 500,000 of the 1,000,000 entries, and out.done()
        // is the only success test.
        const qv::ArchiveOutcome out = qv::archiveThrough(company(), kEntries / 2);
        if (!out.done())
            state.SkipWithError("archive failed");
    }
}
BENCHMARK(BM_LedgerArchiveHalf)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same entries in an SQLite table in file order (rowid), dates as days.
class SqliteHistory {
public:
    // The constructor builds the database once. It deletes any earlier file, so that the plain
    // CREATE TABLE statements don't fail on tables already there. It makes h with nine columns,
    // and makes old as an empty copy of h: WHERE 0 copies the columns but no rows. It then inserts
    // every ledger entry inside one transaction, in ledger order, so rowid follows file order.
    SqliteHistory() {
        generated().restore();
        const QString file = generated().program + QStringLiteral("/history.sqlite");
        QFile::remove(file);
        check(sqlite3_open(file.toUtf8().constData(), &db_));
        // A journal in memory, so that the archive can be rolled back.
        exec("PRAGMA journal_mode=MEMORY; PRAGMA synchronous=OFF;"
             "CREATE TABLE h(prop TEXT, tenant TEXT, day INTEGER, descr TEXT, charge REAL, tax REAL, "
             "receipt REAL, ref TEXT, paid TEXT);"
             "CREATE TABLE old AS SELECT * FROM h WHERE 0; BEGIN;");
        sqlite3_stmt* insert = nullptr;
        // One statement is prepared, then bound and reset for each row. Text goes to columns 1, 2,
        // 4, 8 and 9 (prop, tenant, descr, ref, paid), the day to 3 and the amounts to 5 to 7.
        check(sqlite3_prepare_v2(db_, "INSERT INTO h VALUES(?,?,?,?,?,?,?,?,?)", -1, &insert, nullptr));
        const qv::LedgerSnapshot ledger = openLedger();
        for (qint64 n = 1; n <= ledger.count(); ++n) {
            const qv::HistoryRecord e = ledger.entry(n);
            // The UTF-8 arrays hold the text while it is bound, and SQLITE_TRANSIENT makes SQLite
            // take its own copy before the step.
            const QByteArray texts[] = {e.PropertyCode.toUtf8(), e.TenantCode.toUtf8(),
                                        e.Description.toUtf8(), e.Reference.toUtf8(), e.PaidTo.toUtf8()};
            const int columns[] = {1, 2, 4, 8, 9};
            for (int i = 0; i < 5; ++i)
                sqlite3_bind_text(insert, columns[i], texts[i].constData(), int(texts[i].size()),
                                  SQLITE_TRANSIENT);
            // The date is read day first from the raw row and stored as its Julian day number, an
            // integer that orders as the dates do.
            sqlite3_bind_int64(insert, 3,
                               qv::entryDate(ledger.row(n), qv::DateOrder::DayFirst)->toJulianDay());
            sqlite3_bind_double(insert, 5, e.Charge);
            sqlite3_bind_double(insert, 6, e.Tax);
            sqlite3_bind_double(insert, 7, e.Receipt);
            sqlite3_step(insert);
            // Resetting after each step lets the same statement be bound again for the next entry.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        // One COMMIT covers every insert from the BEGIN above; without it, each insert would
        // commit on its own.
        exec("COMMIT;");
    }
    ~SqliteHistory() { sqlite3_close(db_); }
    // Copying is deleted so that no two objects ever close the same handle.
    SqliteHistory(const SqliteHistory&) = delete;
    SqliteHistory& operator=(const SqliteHistory&) = delete;

    // Rows of a query, each stepped through.
    int rows(const char* sql, const QByteArray& parameter = {}) const {
        sqlite3_stmt* query = nullptr;
        // The query is prepared on every call, so the time to prepare it is part of each SQLite
        // measurement.
        check(sqlite3_prepare_v2(db_, sql, -1, &query, nullptr));
        // An empty parameter binds nothing, so queries without a placeholder can use the default.
        if (!parameter.isEmpty())
            sqlite3_bind_text(query, 1, parameter.constData(), int(parameter.size()), SQLITE_TRANSIENT);
        int n = 0;
        // Stepping through every row makes SQLite produce the whole result; only the count is
        // kept.
        while (sqlite3_step(query) == SQLITE_ROW)
            ++n;
        sqlite3_finalize(query);
        return n;
    }
    // Runs a batch of statements separated by semicolons, and throws on the first failure.
    void exec(const char* sql) const { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

private:
    // Turns any result other than SQLITE_OK into an exception, with SQLite's message when a handle
    // exists.
    void check(int rc) const {
        if (rc != SQLITE_OK)
            throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite3_open failed");
    }
    sqlite3* db_ = nullptr;
};

const SqliteHistory& sqlite() {
    // The object is built on the first call, which each SQLite benchmark makes before its timed
    // loop, so the million-row load is never timed.
    static const SqliteHistory s;
    return s;
}

// Each row carries a running balance: the window SUM in rowid order adds charge + tax − receipt to
// the sum of all earlier rows. For example, a row with charge 100 and tax 10 gives 110, and a next
// row with receipt 50 gives 60.
constexpr const char* kListSql = "SELECT rowid, prop, tenant, day, descr, charge, tax, receipt, ref, paid, "
                                 "SUM(charge + tax - receipt) OVER (ORDER BY rowid) FROM h";

void BM_SqliteListAll(benchmark::State& state) {
    const SqliteHistory& db = sqlite();
    for (auto _ : state)
        if (db.rows(kListSql) != kEntries)
            state.SkipWithError("wrong row count");
}
BENCHMARK(BM_SqliteListAll)->Unit(benchmark::kMillisecond);

void BM_SqliteListOneProperty(benchmark::State& state) {
    const SqliteHistory& db = sqlite();
    // The filter is spliced in by text replacement. The window sum runs after WHERE, so the
    // running balance covers only that property's rows.
    const QByteArray sql = QByteArray(kListSql).replace("FROM h", "FROM h WHERE prop = ?");
    const QByteArray code = QStringLiteral("P%1").arg(kProperties / 2).toUtf8();
    for (auto _ : state)
        if (db.rows(sql.constData(), code) == 0)
            state.SkipWithError("no rows");
}
BENCHMARK(BM_SqliteListOneProperty)->Unit(benchmark::kMillisecond);

void BM_SqliteSortByDate(benchmark::State& state) {
    const SqliteHistory& db = sqlite();
    for (auto _ : state) {
        // rowid breaks ties between equal days, so entries of one date keep their file order.
        db.exec("CREATE TABLE sorted AS SELECT * FROM h ORDER BY day, rowid;");
        state.PauseTiming();
        // Dropping the table outside the timing lets the next iteration's CREATE succeed.
        db.exec("DROP TABLE sorted;");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SqliteSortByDate)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SqliteArchiveHalf(benchmark::State& state) {
    const SqliteHistory& db = sqlite();
    const QByteArray half = QByteArray::number(kEntries / 2);
    // The batch opens a transaction, copies the first half's rows into old except the
    // brought-forward lines, and builds h2 with one line per property. That line holds the balance
    // as charge, with the largest tenant and day. The batch then appends the second half to h2.
    // There is no COMMIT, so the ROLLBACK outside the timing undoes all of it: old is empty again
    // and h2 is gone before the next run.
    const QByteArray sql =
        "BEGIN;"
        "INSERT INTO old SELECT * FROM h WHERE rowid <= " +
        half +
        " AND descr <> 'Prev. Balance B/Fwd.';"
        "CREATE TABLE h2 AS SELECT prop, MAX(tenant) AS tenant, MAX(day) AS day, "
        "'Prev. Balance B/Fwd.' AS descr, SUM(charge + tax - receipt) AS charge, 0 AS tax, "
        "0 AS receipt, '' AS ref, '' AS paid FROM h WHERE rowid <= " +
        half +
        " GROUP BY prop;"
        "INSERT INTO h2 SELECT * FROM h WHERE rowid > " +
        half + ";";
    for (auto _ : state) {
        db.exec(sql.constData());
        state.PauseTiming();
        db.exec("ROLLBACK;");
        state.ResumeTiming();
    }
}
BENCHMARK(BM_SqliteArchiveHalf)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
