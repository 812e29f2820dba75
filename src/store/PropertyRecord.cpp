/*
 * Builds the blank property the add command starts from, raw bytes included.
 */
#include "store/PropertyRecord.h"

namespace qv {

PropertyRecord PropertyRecord::newRecord() {
    PropertyRecord rec = blankRecord<PropertyRecord>();
    rec.PropertyMessageMode = 1;
    rec.raw = rec.encode();
    return rec;
}

} // namespace qv
