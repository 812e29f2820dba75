#include "store/ReminderRecord.h"

namespace qv {

ReminderRecord ReminderRecord::newRecord() {
    ReminderRecord rec = blankRecord<ReminderRecord>();
    // The reserved text stays NUL rather than spaces; it reads blank either way,
    // so encoding leaves those bytes alone.
    rec.raw.replace(108, 2, QByteArray(2, '\0'));
    return rec;
}

} // namespace qv
