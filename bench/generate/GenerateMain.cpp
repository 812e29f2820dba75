// quorvia-generate PROGRAM_FOLDER: writes the benchmarks' company (10,000
// properties with their tenants, a 1,000,000-entry ledger, 100,000 expenses
// and 1,000 suppliers) as the company "MyBus\" of a program folder with its
// settings file, so the command-line tool can be measured on it, e.g.
//   /usr/bin/time -v quorvia-cli --home PROGRAM_FOLDER bill --post-all

#include "BenchCompany.h"

#include "store/LandlordRecord.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvia-generate PROGRAM_FOLDER\n");
        return 2;
    }
    const QString program = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString company = program + QStringLiteral("/MyBus");
    if (!QDir().mkpath(company)) {
        std::fprintf(stderr, "cannot make %s\n", qPrintable(company));
        return 1;
    }
    using namespace qv::bench;
    generateCompany(company, kProperties, kEntries);
    generateExpenses(company, kProperties, kExpenses, kSuppliers);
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
