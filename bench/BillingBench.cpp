// Billing over 10,000 properties with their tenants and a 1,000,000-entry
// ledger: the post-all run, the bill of the last property, and the one-pass
// ledger summary behind every bill.

#include "DataGenerator.h"

#include <stdexcept>

#include "billing/BillCalculator.h"
#include "billing/BillingRun.h"
#include "ledger/LedgerRules.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int kProperties = 10000;
constexpr int kEntries = 1000000;

class SilentDialogs final : public qv::Dialogs {
public:
    qv::Answer ask(qv::Buttons, const QString&, const QString&) override { return qv::Answer::Ok; }
};

// The generated program folder with the company "MyBus\"; the pristine data
// files are kept aside so that each posting run starts from the same ledger.
struct Generated {
    QTemporaryDir dir;
    QString program;
    QString company;
    QString pristine;

    Generated() {
        program = dir.path();
        company = program + QStringLiteral("/MyBus");
        pristine = program + QStringLiteral("/pristine");
        qv::bench::generateCompany(pristine, kProperties, kEntries);
        QDir().mkpath(company);
        const qv::Status written =
            qv::RecordStore<qv::LandlordRecord>(pristine + QStringLiteral("/landlord.dat"))
                .replaceAll({qv::LandlordRecord::defaults(program)}, pristine + QStringLiteral("/work.tmp"));
        if (!written)
            throw std::runtime_error(written.error().text().toStdString());
        restore();
    }
    void restore() const {
        for (const char* name : {"Property.dat", "Tenant.dat", "History.dat", "landlord.dat"}) {
            const QString target = company + '/' + QString::fromLatin1(name);
            QFile::remove(target);
            QFile::copy(pristine + '/' + QString::fromLatin1(name), target);
        }
    }
};

const Generated& generated() {
    static const Generated g;
    return g;
}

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

} // namespace
