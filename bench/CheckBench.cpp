// quorvia-cli check on the generated company (10,000 properties, the
// 1,000,000-entry ledger, 100,000 expenses): every record file read once, each
// number and date looked at and each entry's property found.

#include "BenchCompany.h"

#include "company/CompanyCheck.h"

#include <benchmark/benchmark.h>

namespace {

void BM_CheckCompany(benchmark::State& state) {
    qv::bench::generated().restore();
    for (auto _ : state) {
        const qv::CompanyCheck check = qv::checkCompany(qv::bench::company());
        if (check.files.empty())
            state.SkipWithError("nothing checked");
        benchmark::DoNotOptimize(check);
    }
    state.counters["entries"] = qv::bench::kEntries;
}
BENCHMARK(BM_CheckCompany)->Unit(benchmark::kMillisecond);

} // namespace
