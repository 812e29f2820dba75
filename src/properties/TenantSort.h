#pragma once

#include "store/Error.h"
#include "store/Folders.h"
#include "store/TenantRecord.h"

#include <QString>

#include <functional>
#include <vector>

namespace qv {

// The options of TenantSortOptions ("Sort Tenants"): Option1(0) "Sort by Tenant
// Code", Option1(1) "Sort by Tenant Name".
enum class TenantSortKey { Code, Name };

// Called with (p, count) as record p of the sorted file is filled.
using TenantSortProgress = std::function<void(qint64 done, qint64 total)>;

// True when `a` comes before `b` in byte order of their stored (Windows-1252)
// text: every upper-case letter before every lower-case one.
bool tenantKeyLess(const QString& a, const QString& b);

// The new order of the records: element p-1 is the old record number that
// becomes record p. Keys are the codes or names stripped of spaces, ascending
// in byte order; tenants with equal keys keep their file order.
std::vector<qint64> tenantSortOrder(const std::vector<TenantRecord>& tenants, TenantSortKey key);

// Sorts Tenant.dat: the records, every field kept, are written in the new
// order to Tenant.tmp, which then replaces Tenant.dat in one step. Gives the
// new order (see tenantSortOrder).
Result<std::vector<qint64>> sortTenants(const Company& company, TenantSortKey key,
                                        const TenantSortProgress& progress = {});

} // namespace qv
