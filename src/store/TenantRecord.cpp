/*
 * Builds a new tenant record through the shared blankRecord template.
 */
#include "store/TenantRecord.h"

namespace qv {

TenantRecord TenantRecord::newRecord() {
    return blankRecord<TenantRecord>();
}

} // namespace qv
