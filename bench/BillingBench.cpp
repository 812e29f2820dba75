// Billing over 10,000 properties with their tenants and a 1,000,000-entry
// ledger: the post-all run, the bill and the balance of the last property,
// and the one-pass ledger summary behind every bill, beside SQLite summing
// the same entries per property (no index), the yardstick the targets are
// set against: show and balance at most 0.15 of it, post-all at most 0.3.

#include "BenchCompany.h"

#include "billing/BillCalculator.h"
#include "billing/BillingRun.h"
#include "ledger/LedgerRules.h"
#include "ledger/LedgerScan.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <stdexcept>

#include <unistd.h>

namespace {

using qv::bench::generated;
using qv::bench::globals;
using qv::bench::kEntries;
using qv::bench::kProperties;
using qv::bench::SilentDialogs;

// One property in ten gets a one-time charge and one in twenty-five a
// once-only message, for the run to clear once it has posted their bills.
void addChargesToClear() {
    const QString path = generated().company + QStringLiteral("/Property.dat");
    qv::RecordStore<qv::PropertyRecord> store(path);
    auto all = store.readAll();
    if (!all)
        throw std::runtime_error("Property.dat unreadable");
    for (std::size_t i = 0; i < all->size(); ++i) {
        qv::PropertyRecord& p = (*all)[i];
        if ((i + 1) % 10 == 0) {
            p.ChargeDescription[4] = QStringLiteral("Repairs");
            p.ChargeAmount[4] = 75;
            p.TaxPercent[4] = 10;
        }
        if ((i + 1) % 25 == 0)
            p.PropertyMessage = QStringLiteral("Inspection on the 20th");
    }
    if (!store.replaceAll(*all, path + QStringLiteral(".tmp")))
        throw std::runtime_error("Property.dat not written");
    ::sync();
}

// range(0): 1 when some bills have one-time charges to clear.
void BM_PostAllBills(benchmark::State& state) {
    qv::Globals g = globals();
    SilentDialogs dialogs;
    auto restore = [&] {
        generated().restore();
        if (state.range(0) == 1)
            addChargesToClear();
    };
    auto postAll = [&] {
        qv::BillingRun run(g, dialogs);
        const qv::BillingRunOutcome out =
            run.run(qv::RunKind::PostAll, QStringLiteral("May  2026"), QDate(2026, 4, 15));
        if (!out.completed || out.posted != kProperties)
            state.SkipWithError("post-all failed");
    };
    // One run unmeasured first: the benchmark program has just written and
    // copied hundreds of megabytes, and the first large buffers it asks for
    // then cost it far more than they cost a command started afresh.
    restore();
    postAll();
    for (auto _ : state) {
        state.PauseTiming();
        restore();
        state.ResumeTiming();
        postAll();
    }
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_PostAllBills)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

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

void BM_SqliteSumPerProperty(benchmark::State& state) {
    generated().restore();
    const qv::bench::SqliteLedger& sqlite = qv::bench::sqliteLedger();
    for (auto _ : state) {
        if (sqlite.sumsPerProperty() != kProperties)
            state.SkipWithError("wrong row count");
    }
}
BENCHMARK(BM_SqliteSumPerProperty)->Unit(benchmark::kMillisecond);

} // namespace
