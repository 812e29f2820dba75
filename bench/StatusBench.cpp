// The status report and the bad-debt amounts on the generated company
// (10,000 properties, 1,000,000 ledger entries), beside SQLite summing the
// same entries (BM_SqliteSumPerProperty, BM_SqliteSumForTenant): the status
// list, every balance from one pass, at most 0.3 of SQLite's GROUP BY.

#include "BenchCompany.h"

#include "accounts/BadDebt.h"
#include "accounts/StatusReport.h"

#include <benchmark/benchmark.h>

namespace {

using qv::bench::generated;
using qv::bench::globals;
using qv::bench::kProperties;
using qv::bench::SilentDialogs;

// The code is "T" followed by kProperties, for example T10000.
const QString kLastTenant = QStringLiteral("T%1").arg(kProperties);

void BM_StatusList(benchmark::State& state) {
    generated().restore();
    qv::Globals g = globals();
    SilentDialogs dialogs;
    for (auto _ : state) {
        qv::StatusReport report(g, dialogs);
        // The list must hold one line per property plus two more.
        if (!report.load() || report.form().list.lines.size() != kProperties + 2)
            state.SkipWithError("status list failed");
        benchmark::DoNotOptimize(report.form().list.total);
    }
    // Each load covers every property, which gives a rate in properties per second.
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_StatusList)->Unit(benchmark::kMillisecond);

// The status screen opened on the generated company.
struct OpenReport {
    // Members are built in the order they are declared, so g and dialogs exist before report is
    // made from them.
    qv::Globals g = globals();
    SilentDialogs dialogs;
    qv::StatusReport report{g, dialogs};

    explicit OpenReport(benchmark::State& state) {
        // The restore runs after the report is constructed but before it loads, and it is not
        // timed.
        generated().restore();
        if (!report.load())
            state.SkipWithError("status list failed");
    }
};

void BM_StatusListOwing(benchmark::State& state) {
    OpenReport open(state);
    for (auto _ : state) {
        // Only the switch to unpaid lines is timed; the load ran once, in the constructor.
        open.report.show(qv::StatusShow::Unpaid);
        benchmark::DoNotOptimize(open.report.form().list.total);
    }
}
BENCHMARK(BM_StatusListOwing)->Unit(benchmark::kMillisecond);

void BM_BadDebtAmounts(benchmark::State& state) {
    generated().restore();
    qv::Globals g = globals();
    SilentDialogs dialogs;
    for (auto _ : state) {
        qv::BadDebtScreen screen(g, dialogs);
        // The screen for the last tenant must give exactly one part.
        if (!screen.load(kLastTenant) || screen.form().parts.size() != 1)
            state.SkipWithError("bad-debt amounts failed");
        benchmark::DoNotOptimize(screen.form().writtenOff);
    }
}
BENCHMARK(BM_BadDebtAmounts)->Unit(benchmark::kMillisecond);

void BM_SqliteSumForTenant(benchmark::State& state) {
    generated().restore();
    const qv::bench::SqliteLedger& sqlite = qv::bench::sqliteLedger();
    for (auto _ : state) {
        // The SQLite sum for one tenant must return exactly one row.
        if (sqlite.sumsForTenant(kLastTenant) != 1)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_SqliteSumForTenant)->Unit(benchmark::kMillisecond);

} // namespace
