#pragma once

#include "store/Error.h"
#include "store/Folders.h"

namespace qv {

// The keys offered by the sort frame (Option2(0), (1), (2)).
enum class PropertySortKey { Code, Name, TenantCode };

namespace propertytext {
inline const QString SortCaption = QStringLiteral("Sorting");
} // namespace propertytext

// Reorders Property.dat by the key as stored, byte by byte; properties with
// equal keys keep their order. Property.tmp is left holding the file as it was
// before, and Property.dat is replaced in one step, so a failure leaves it whole.
Status sortPropertyFile(const Company& company, PropertySortKey key);

} // namespace qv
