// quorvia-generate [--properties N] [--entries N] [--expenses N] PROGRAM_FOLDER:
// writes the benchmarks' company (by default 10,000 properties with their
// tenants, a 1,000,000-entry ledger, 100,000 expenses and 1,000 suppliers) as
// the company "MyBus\" of a program folder with its settings file, so the
// command-line tool can be measured on it, e.g.
//   quorvia-generate --properties 100000 --entries 10000000 /tmp/big
//   /usr/bin/time -v quorvia-cli --home /tmp/big bill --post-all

#include "BenchCompany.h"

#include "store/LandlordRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <cstdio>
#include <optional>

namespace {

struct Sizes {
    int properties = qv::bench::kProperties;
    int entries = qv::bench::kEntries;
    int expenses = qv::bench::kExpenses;
    QString program;
};

// The sizes and the folder from the arguments; nothing after a usage error.
std::optional<Sizes> readArguments(const QStringList& args) {
    Sizes sizes;
    for (qsizetype i = 1; i < args.size(); ++i) {
        const QString& a = args[i];
        int* target = a == QLatin1String("--properties") ? &sizes.properties
                      : a == QLatin1String("--entries")  ? &sizes.entries
                      : a == QLatin1String("--expenses") ? &sizes.expenses
                                                         : nullptr;
        if (target) {
            bool ok = false;
            *target = i + 1 < args.size() ? args[++i].toInt(&ok) : 0;
            if (!ok || *target < 1)
                return std::nullopt;
        } else if (a.startsWith(QLatin1Char('-')) || !sizes.program.isEmpty()) {
            return std::nullopt;
        } else {
            sizes.program = QDir(a).absolutePath();
        }
    }
    if (sizes.program.isEmpty())
        return std::nullopt;
    return sizes;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const std::optional<Sizes> sizes = readArguments(QCoreApplication::arguments());
    if (!sizes) {
        std::fprintf(
            stderr, "usage: quorvia-generate [--properties N] [--entries N] [--expenses N] PROGRAM_FOLDER\n");
        return 2;
    }
    const QString& program = sizes->program;
    const QString company = program + QStringLiteral("/MyBus");
    if (!QDir().mkpath(company)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(company));
        return 1;
    }
    using namespace qv::bench;
    generateCompany(company, sizes->properties, sizes->entries);
    generateExpenses(company, sizes->properties, sizes->expenses, kSuppliers);
    const qv::Status landlord =
        qv::RecordStore<qv::LandlordRecord>(company + QStringLiteral("/landlord.dat"))
            .replaceAll({qv::LandlordRecord::defaults(program)}, company + QStringLiteral("/work.tmp"));
    const qv::Status settings = qv::SettingsFile(program).createDefault(QDate::currentDate());
    for (const qv::Status& s : {landlord, settings}) {
        if (!s) {
            std::fprintf(stderr, "%s\n", qPrintable(s.error().text()));
            return 1;
        }
    }
    return 0;
}
