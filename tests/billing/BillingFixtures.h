#pragma once

#include "support/TestCompany.h"

#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"

#include <QFileInfo>

#include <cmath>

namespace qv::test {

// A property with charge slot n set.
inline PropertyRecord withCharge(PropertyRecord p, int n, const QString& description, float amount,
                                 float taxPercent) {
    const auto slot = static_cast<std::size_t>(n);
    p.ChargeDescription[slot] = description;
    p.ChargeAmount[slot] = amount;
    p.TaxPercent[slot] = taxPercent;
    return p;
}

// The property of the worked example: rent 500.00 at 10 %, water 12.345 at
// 0 %, one-time repairs 40.00 at 10 %.
inline PropertyRecord examplePropertyRecord(const QString& code = QStringLiteral("P1"),
                                            const QString& tenantCode = QStringLiteral("T1")) {
    PropertyRecord p = TestCompany::property(code, QStringLiteral("Harbour View"), tenantCode);
    p = withCharge(p, 1, QStringLiteral("Rent"), 500, 10);
    p = withCharge(p, 2, QStringLiteral("Water"), 12.345f, 0);
    p = withCharge(p, 4, QStringLiteral("Repairs"), 40, 10);
    return p;
}

// Its ledger: a bill of 100.00 closed by a marker, then a receipt of 80.00.
inline std::vector<HistoryRecord> exampleLedger(const QString& code = QStringLiteral("P1")) {
    return {TestCompany::entry(code, QStringLiteral("01/03/2026"), QStringLiteral("Rent"), 100),
            TestCompany::entry(code, QStringLiteral("01/03/2026"), HistoryRecord::BillMarker),
            TestCompany::entry(code, QStringLiteral("05/03/2026"), QStringLiteral("Receipt"), 0, 0, 80)};
}

inline qint64 fileSize(const QString& path) {
    return QFileInfo(path).size();
}

} // namespace qv::test
