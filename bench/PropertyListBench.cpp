// The main window's property work over 10,000 properties: opening (count,
// first property with its tenant, list of codes), moving to a property whose
// tenant is last in Tenant.dat, and refilling the list after a save.

#include "DataGenerator.h"

#include "properties/PropertyNavigator.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProperties = 10000;

class SilentDialogs final : public qv::Dialogs {
public:
    // Answers Ok to every question, so no benchmark waits on a prompt.
    qv::Answer ask(qv::Buttons, const QString&, const QString&) override { return qv::Answer::Ok; }
};

// One generated program folder with the company "MyBus\" of 10,000 properties.
const QString& programFolder() {
    // The company is generated once, on the first call; QTemporaryDir deletes the folder when it
    // is destroyed at program exit.
    static QTemporaryDir dir;
    static const QString folder = [] {
        qv::bench::generateCompany(dir.path() + QStringLiteral("/MyBus"), kProperties, 0);
        return dir.path();
    }();
    return folder;
}

qv::Globals globals() {
    qv::Globals g;
    g.gProgramPath = programFolder();
    // The company is named relative to the program folder with a trailing backslash, matching the
    // "MyBus" folder made above.
    g.gPath = QStringLiteral("MyBus\\");
    return g;
}

void BM_OpenMainWindow(benchmark::State& state) {
    qv::Globals g = globals();
    SilentDialogs dialogs;
    for (auto _ : state) {
        // A new navigator is opened in each iteration, so every pass times a full open over the
        // 10,000 codes.
        qv::PropertyNavigator nav(g, dialogs);
        auto opened = nav.open();
        if (!opened || opened->list.codes.size() != kProperties)
            state.SkipWithError("open failed");
        benchmark::DoNotOptimize(opened);
    }
}
BENCHMARK(BM_OpenMainWindow)->Unit(benchmark::kMillisecond);

void BM_ShowLastProperty(benchmark::State& state) {
    qv::Globals g = globals();
    SilentDialogs dialogs;
    qv::PropertyNavigator nav(g, dialogs);
    if (!nav.open())
        state.SkipWithError("open failed");
    for (auto _ : state) {
        (void)nav.details().makeCurrent(1);
        // Each iteration moves to property 1 first, so both moves are timed and every measured
        // move goes from one end of the list to the other.
        qv::DetailsOutcome out = nav.details().makeCurrent(kProperties);
        if (!out.view || out.view->tenantName.isEmpty())
            state.SkipWithError("move failed");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_ShowLastProperty)->Unit(benchmark::kMillisecond);

void BM_RefillPropertyList(benchmark::State& state) {
    qv::Globals g = globals();
    SilentDialogs dialogs;
    qv::PropertyNavigator nav(g, dialogs);
    if (!nav.open())
        state.SkipWithError("open failed");
    (void)nav.details().makeCurrent(kProperties / 2);
    const QString code = QStringLiteral("P%1").arg(kProperties / 2);
    for (auto _ : state) {
        qv::DetailsOutcome out = nav.details().refillList(code);
        // The check expects the zero-based index kProperties / 2 − 1, for example 4,999 for P5000
        // among 10,000 properties.
        if (!out.list || out.list->selected != kProperties / 2 - 1)
            state.SkipWithError("refill failed");
        benchmark::DoNotOptimize(out);
    }
    // Every refill covers all 10,000 properties, which gives a rate in properties per second.
    state.SetItemsProcessed(state.iterations() * kProperties);
}
BENCHMARK(BM_RefillPropertyList)->Unit(benchmark::kMillisecond);

// "Save" on the Property Details tab: the record, then the refill.
void BM_SavePropertyDetails(benchmark::State& state) {
    qv::Globals g = globals();
    SilentDialogs dialogs;
    qv::PropertyNavigator nav(g, dialogs);
    if (!nav.open())
        state.SkipWithError("open failed");
    qv::DetailsOutcome shown = nav.details().makeCurrent(kProperties / 2);
    if (!shown.view)
        state.SkipWithError("show failed");
    // The form comes from the shown property, so each save writes back unchanged data. An empty
    // form is used only after a failed show, which has already flagged an error.
    const qv::PropertyDetailsForm form = shown.view ? shown.view->form : qv::PropertyDetailsForm{};
    for (auto _ : state) {
        qv::DetailsOutcome out = nav.details().save(form);
        if (!out.done)
            state.SkipWithError("save failed");
        benchmark::DoNotOptimize(out);
    }
}
BENCHMARK(BM_SavePropertyDetails)->Unit(benchmark::kMillisecond);

} // namespace
