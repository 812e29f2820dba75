// Billing over 10,000 properties with their tenants and a 1,000,000-entry
// ledger: the post-all run, the bill and the balance of the last property,
// and the one-pass ledger summary behind every bill, beside SQLite summing
// the same entries per property (no index), the yardstick the targets are
// set against: show and balance at most 0.15 of it, post-all at most 0.3.

#include "GeneratedCompany.h"

#include <stdexcept>

#include "billing/BillCalculator.h"
#include "billing/BillingRun.h"
#include "ledger/LedgerRules.h"
#include "ledger/LedgerScan.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

using qv::bench::generated;
using qv::bench::kEntries;
using qv::bench::kProperties;

class SilentDialogs final : public qv::Dialogs {
public:
    qv::Answer ask(qv::Buttons, const QString&, const QString&) override { return qv::Answer::Ok; }
};

qv::Globals globals() {
    qv::Globals g;
    g.gProgramPath = generated().program;
    g.gPath = QStringLiteral("MyBus\\");
    return g;
}

void BM_PostAllBills(benchmark::State& state) {
    qv::Globals g = globals();
    SilentDialogs dialogs;
    for (auto _ : state) {
        state.PauseTiming();
        generated().restore();
        state.ResumeTiming();
        qv::BillingRun run(g, dialogs);
        const qv::BillingRunOutcome out =
            run.run(qv::RunKind::PostAll, QStringLiteral("May  2026"), QDate(2026, 4, 15));
        if (!out.completed || out.posted != kProperties)
            state.SkipWithError("post-all failed");
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_PostAllBills)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ShowBillOfLastProperty(benchmark::State& state) {
    generated().restore();
    const qv::Company company{generated().program, QStringLiteral("MyBus\\")};
    const QString code = QStringLiteral("P%1").arg(kProperties);
    for (auto _ : state) {
        auto bill = qv::billForProperty(company, code, QStringLiteral("May  2026"), QDate(2026, 4, 15));
        if (!bill || !*bill)
            state.SkipWithError("no bill");
        benchmark::DoNotOptimize(bill);
    }
}
BENCHMARK(BM_ShowBillOfLastProperty)->Unit(benchmark::kMillisecond);

void BM_LedgerSummaryOnePass(benchmark::State& state) {
    generated().restore();
    const QString path = generated().company + QStringLiteral("/History.dat");
    for (auto _ : state) {
        auto summary = qv::LedgerSummary::read(path);
        if (!summary || summary->entryCount() != kEntries)
            state.SkipWithError("summary failed");
        benchmark::DoNotOptimize(summary);
    }
    state.SetItemsProcessed(state.iterations() * kEntries);
}
BENCHMARK(BM_LedgerSummaryOnePass)->Unit(benchmark::kMillisecond);

void BM_BalanceOfLastProperty(benchmark::State& state) {
    generated().restore();
    const QString path = generated().company + QStringLiteral("/History.dat");
    const QString code = QStringLiteral("P%1").arg(kProperties);
    for (auto _ : state) {
        auto balance = qv::propertyBalance(path, code);
        if (!balance)
            state.SkipWithError("balance failed");
        benchmark::DoNotOptimize(balance);
    }
}
BENCHMARK(BM_BalanceOfLastProperty)->Unit(benchmark::kMillisecond);

// The same entries in an SQLite file (property code, charge, tax, receipt),
// made once from History.dat.
class SqliteLedger {
public:
    SqliteLedger() {
        const QString file = generated().program + QStringLiteral("/ledger.sqlite");
        QFile::remove(file);
        check(sqlite3_open(file.toUtf8().constData(), &db_));
        exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
             "CREATE TABLE h(prop TEXT, charge REAL, tax REAL, receipt REAL); BEGIN;");
        sqlite3_stmt* insert = nullptr;
        check(sqlite3_prepare_v2(db_, "INSERT INTO h VALUES(?,?,?,?)", -1, &insert, nullptr));
        const auto read = qv::scanLedger(
            generated().company + QStringLiteral("/History.dat"), [&](const qv::LedgerRow& row) {
                const QByteArray code = row.code().text().toUtf8();
                sqlite3_bind_text(insert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
                sqlite3_bind_double(insert, 2, row.charge());
                sqlite3_bind_double(insert, 3, row.tax());
                sqlite3_bind_double(insert, 4, row.receipt());
                sqlite3_step(insert);
                sqlite3_reset(insert);
            });
        sqlite3_finalize(insert);
        if (!read)
            throw std::runtime_error("cannot read the generated ledger");
        exec("COMMIT;");
    }
    ~SqliteLedger() { sqlite3_close(db_); }
    SqliteLedger(const SqliteLedger&) = delete;
    SqliteLedger& operator=(const SqliteLedger&) = delete;

    // Rows of SELECT prop, SUM(charge+tax-receipt) FROM h GROUP BY prop.
    int sumsPerProperty() const {
        sqlite3_stmt* query = nullptr;
        check(sqlite3_prepare_v2(db_, "SELECT prop, SUM(charge+tax-receipt) FROM h GROUP BY prop", -1, &query,
                                 nullptr));
        int rows = 0;
        while (sqlite3_step(query) == SQLITE_ROW)
            ++rows;
        sqlite3_finalize(query);
        return rows;
    }

private:
    void check(int rc) const {
        if (rc != SQLITE_OK)
            throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite3_open failed");
    }
    void exec(const char* sql) const { check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr)); }

    sqlite3* db_ = nullptr;
};

void BM_SqliteSumPerProperty(benchmark::State& state) {
    generated().restore();
    static const SqliteLedger sqlite;
    for (auto _ : state) {
        if (sqlite.sumsPerProperty() != kProperties)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_SqliteSumPerProperty)->Unit(benchmark::kMillisecond);

} // namespace
