// The start of the program on the generated company (10,000 properties and
// the 1,000,000-entry ledger): the start-up steps and the main window's
// property part, up to the first property shown. The settings and headings
// files are made by a first start outside the timing, as on any later start.

#include "BenchCompany.h"

#include "properties/PropertyNavigator.h"
#include "startup/Startup.h"

#include "store/SettingsFile.h"

#include <QDate>

#include <benchmark/benchmark.h>

namespace {

using qv::bench::generated;
using qv::bench::kProperties;
using qv::bench::SilentDialogs;

// One start: the start-up, then the main window's first property.
bool startToFirstProperty() {
    qv::Globals g;
    SilentDialogs dialogs;
    const qv::StartupResult started = qv::RunStartup(generated().program, g, dialogs);
    if (!started.ok)
        return false;
    qv::PropertyNavigator nav(g, dialogs);
    const auto opened = nav.open();
    return opened && opened->list.codes.size() == kProperties;
}

void BM_StartUpToFirstProperty(benchmark::State& state) {
    generated().restore();
    if (!qv::SettingsFile(generated().program).createDefault(QDate::currentDate()) ||
        !startToFirstProperty()) {
        state.SkipWithError("start-up failed");
        return;
    }
    for (auto _ : state) {
        if (!startToFirstProperty())
            state.SkipWithError("start-up failed");
    }
}
BENCHMARK(BM_StartUpToFirstProperty)->Unit(benchmark::kMillisecond);

} // namespace
