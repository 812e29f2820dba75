#pragma once

#include "store/Error.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QString>

#include <vector>

namespace qv {

// The sample company delivered with the program: a few rental properties in
// Oak Harbor with their tenants, charges, tax and both late-fee rules.
inline const QString kPropertySampleFile = QStringLiteral("propertysample.tmp");
inline const QString kTenantSampleFile = QStringLiteral("tenantsample.tmp");

std::vector<PropertyRecord> sampleProperties();
std::vector<TenantRecord> sampleTenants();

// A program folder the program has never run in: no settings file and no
// sample files.
bool isFreshProgramFolder(const QString& programFolder);

// Puts the sample files into a fresh program folder, where the first run turns
// them into the default company's Property.dat and Tenant.dat. Any other
// folder is left alone. True when the files were written.
Result<bool> installSampleFiles(const QString& programFolder);

} // namespace qv
