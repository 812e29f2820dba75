#pragma once

#include <QString>

namespace qv::bench {

// Writes a company folder of `properties` properties, each with its tenant,
// and a ledger of `entries` entries spread over the properties in billing
// order (charges, marker, receipt).
struct GeneratedCompany {
    QString folder;
    int properties = 0;
    int entries = 0;
};

GeneratedCompany generateCompany(const QString& folder, int properties, int entries);

// Adds `expenses` expenses spread over the properties P1..P`properties`,
// `suppliers` suppliers (every expense paid to one of them) and the sorted
// code list to the company folder.
void generateExpenses(const QString& folder, int properties, int expenses, int suppliers);

} // namespace qv::bench
