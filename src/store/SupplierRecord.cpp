#include "store/SupplierRecord.h"

namespace qv {

SupplierRecord SupplierRecord::newRecord() {
    return blankRecord<SupplierRecord>();
}

} // namespace qv
