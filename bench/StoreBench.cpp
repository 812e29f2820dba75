/*
 * Measures the record store directly on generated companies. The first benchmark sums every
 * property's balance in one forEach pass over History.dat, at 100,000 and at 1,000,000 entries.
 * The second reads single records at scattered positions. Companies are cached by entry count in
 * one temporary folder, so each size is generated at most once per run.
 */
#include "DataGenerator.h"

#include "store/HistoryRecord.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <unordered_map>

namespace {

// One shared generated company per ledger size.
const qv::bench::GeneratedCompany& company(int entries) {
    static QTemporaryDir dir;
    // The map is keyed by entry count; a size not yet in it is generated on first request and then
    // reused.
    static std::unordered_map<int, qv::bench::GeneratedCompany> made;
    auto it = made.find(entries);
    if (it == made.end())
        it = made.emplace(entries, qv::bench::generateCompany(
                                       dir.path() + QStringLiteral("/c%1").arg(entries), 10000, entries))
                 .first;
    return it->second;
}

// Every property's balance from one pass over the ledger.
void BM_LedgerBalancesOnePass(benchmark::State& state) {
    const auto& c = company(static_cast<int>(state.range(0)));
    qv::RecordStore<qv::HistoryRecord> ledger(c.folder + QStringLiteral("/History.dat"));
    for (auto _ : state) {
        std::unordered_map<QString, double> balances;
        const qv::Status s = ledger.forEach([&](qint64, const qv::HistoryRecord& h) {
            // Codes are trimmed before they are used as keys, so padded codes add into one
            // balance.
            balances[h.PropertyCode.trimmed()] +=
                qv::finiteOr0(h.Charge) + qv::finiteOr0(h.Tax) - qv::finiteOr0(h.Receipt);
            return true;
        });
        if (!s)
            state.SkipWithError("ledger unreadable");
        benchmark::DoNotOptimize(balances);
    }
    // The rate is counted in ledger entries: each iteration reads all range(0) records.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_LedgerBalancesOnePass)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_ReadOneRecord(benchmark::State& state) {
    const auto& c = company(100000);
    qv::RecordStore<qv::HistoryRecord> ledger(c.folder + QStringLiteral("/History.dat"));
    qint64 n = 1;
    for (auto _ : state) {
        auto rec = ledger.read(n);
        benchmark::DoNotOptimize(rec);
        // The position steps by 7,919 and wraps through the modulo, so reads jump around the file
        // instead of running in order: 1, 7,920, 15,839, and so on.
        n = n % 100000 + 7919;
    }
}
BENCHMARK(BM_ReadOneRecord);

} // namespace
