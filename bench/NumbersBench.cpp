/*
 * Times qv::moneyText on one float, raised by 0.01 each call so that the input keeps changing.
 */
#include "store/Numbers.h"

#include <benchmark/benchmark.h>

static void BM_MoneyTextSingle(benchmark::State& state) {
    float v = 1234.5f;
    for (auto _ : state) {
        benchmark::DoNotOptimize(qv::moneyText(v));
        v += 0.01f;
    }
}
BENCHMARK(BM_MoneyTextSingle);

BENCHMARK_MAIN();
