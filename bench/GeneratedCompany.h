#pragma once

// The generated company every benchmark works on: 10,000 properties with
// their tenants and a 1,000,000-entry ledger, made once per run. The pristine
// data files are kept aside so that a benchmark that writes starts each
// iteration from the same files.

#include "DataGenerator.h"

#include "store/LandlordRecord.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <stdexcept>

namespace qv::bench {

inline constexpr int kProperties = 10000;
inline constexpr int kEntries = 1000000;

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

inline const Generated& generated() {
    static const Generated g;
    return g;
}

} // namespace qv::bench
