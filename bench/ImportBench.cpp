// Importing a tenant list of 10,000, 100,000 and 1,000,000 lines (a header
// line, then a code and a name on each line) into a company with no tenants:
// the time, and the process's peak memory while the import runs, which must
// stay far below the Tenant.dat it writes (995 bytes a tenant).

#include "transfer/ListImport.h"

#include "store/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace {

// The folder of the lists and companies of this run.
const QString& folder() {
    static QTemporaryDir dir;
    static const QString path = dir.path();
    return path;
}

// A list of `lines` tenants, written once per size.
const QString& tenantList(int lines) {
    static std::map<int, QString> made;
    auto [it, fresh] = made.try_emplace(lines, folder() + QStringLiteral("/tenants%1.csv").arg(lines));
    if (fresh) {
        QFile file(it->second);
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot write the tenant list");
        QByteArray block = "TenantCode,TenantName\r\n";
        for (int i = 1; i <= lines; ++i) {
            block += "T" + QByteArray::number(i).rightJustified(7, '0') + ",Tenant " + QByteArray::number(i) +
                     "\r\n";
            if (block.size() > (1 << 20) || i == lines) {
                file.write(block);
                block.clear();
            }
        }
    }
    return it->second;
}

// Starts the process's peak resident size afresh (Linux 4.0 and later); false
// where it cannot, and the peak then counts from the start of the process.
bool resetPeakMemory() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    return bool(clear.flush());
}

// The peak resident size since the last reset, in KiB.
long peakMemoryKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void BM_ImportTenants(benchmark::State& state) {
    const int lines = int(state.range(0));
    const QString& list = tenantList(lines);
    const qv::Company company{folder(), QStringLiteral("Import%1\\").arg(lines)};
    QDir().mkpath(company.folder());
    long peak = 0;
    bool reset = true;
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(company.file(qv::files::Tenant));
        reset = resetPeakMemory() && reset;
        state.ResumeTiming();
        const qv::ImportOutcome out = qv::importList(company, qv::ListKind::Tenants, list);
        state.PauseTiming();
        peak = std::max(peak, peakMemoryKiB());
        if (out.kind != qv::ImportOutcome::Kind::Imported || out.added() != lines)
            state.SkipWithError(out.message.toStdString().c_str());
        state.ResumeTiming();
    }
    state.counters["peak_MiB"] = double(peak) / 1024.0;
    state.counters["peak_since_start"] = reset ? 0 : 1;
    state.counters["Tenant.dat_MiB"] = double(QFile(company.file(qv::files::Tenant)).size()) / (1 << 20);
    state.SetItemsProcessed(state.iterations() * lines);
}
BENCHMARK(BM_ImportTenants)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

} // namespace
