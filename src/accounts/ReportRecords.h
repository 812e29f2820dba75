#pragma once

// The few fields of Property.dat and Tenant.dat that the ledger's reports and
// write-offs need, read in place in one pass over each file, so a portfolio of
// many properties is not decoded field by field. A missing file holds none.

#include "store/Error.h"
#include "store/TenantRecord.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

struct PropertyKey {
    qint64 record = 0;
    QString propertyCode; // as stored (trailing blanks dropped)
    QString tenantCode;   // as stored
    QString propertyName; // as stored
    float firstRate = 0;  // TaxPercent(1): the rate of the first permanent charge line
};

[[nodiscard]] Result<std::vector<PropertyKey>> readPropertyKeys(const QString& propertyPath);

// Trimmed tenant code -> trimmed name of the first tenant with that code.
[[nodiscard]] Result<QHash<QString, QString>> readTenantNames(const QString& tenantPath);

} // namespace qv
