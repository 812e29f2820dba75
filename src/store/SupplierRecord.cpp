/*
 * Creates blank supplier records and orders suppliers by the bytes of their stored names, keeping
 * suppliers with equal names in their order.
 */
#include "store/SupplierRecord.h"

#include "store/Cp1252.h"

#include <algorithm>

namespace qv {

SupplierRecord SupplierRecord::newRecord() {
    return blankRecord<SupplierRecord>();
}

namespace {

QByteArray storedName(const SupplierRecord& s) {
    // Padding makes "Ann" compare as "Ann" plus 17 spaces.
    return toCp1252(s.SupplierName.left(20).leftJustified(20, QLatin1Char(' ')));
}

} // namespace

bool supplierNameBefore(const SupplierRecord& a, const SupplierRecord& b) {
    return storedName(a) < storedName(b);
}

void sortSuppliers(std::vector<SupplierRecord>& records) {
    std::stable_sort(records.begin(), records.end(), supplierNameBefore);
}

} // namespace qv
