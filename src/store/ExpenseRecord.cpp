/*
 * Builds a blank expense record through the shared fixed-record encoder.
 */
#include "store/ExpenseRecord.h"

namespace qv {

ExpenseRecord ExpenseRecord::newRecord() {
    return blankRecord<ExpenseRecord>();
}

} // namespace qv
