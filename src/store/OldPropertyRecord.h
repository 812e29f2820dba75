#pragma once

#include "store/PropertyRecord.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace qv {

// A 1226-byte slot of the older property file, read only to convert it.
// Bytes 0..1150 are laid out as in PropertyRecord (TenantCode to Reserved17);
// then come nine user-field captions and nine values, each a 16-bit
// little-endian byte count and that many bytes, then a 3-character field.
struct OldPropertyRecord {
    static constexpr int Length = 1226;
    static constexpr const char* TypeName = "OldPropertyRecord";
    // Bytes shared with PropertyRecord.
    static constexpr int SharedLength = 1151;
    static constexpr int TrailerWidth = 3;

    std::array<QString, 9> UserFieldLabel;
    std::array<QString, 9> UserFieldData;
    QString Trailer; // the 3-character field after the user fields; blank when cut off

    QByteArray raw; // the whole slot, padded with NULs when short

    // Never reads outside the slot: a count running past it is cut at the slot
    // end and every text after that reads blank.
    static OldPropertyRecord decode(const QByteArray& bytes);

    // The current record: bytes 0..1150 unchanged, user fields left NUL (blank),
    // the trailer in Reserved18 padded with spaces.
    PropertyRecord toPropertyRecord() const;
};

} // namespace qv
