#pragma once

#include "store/OldPropertyRecord.h"
#include "store/PropertyRecord.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

namespace qv::test {

// A property as an older version stored it: the shared 1151 bytes, nine user
// captions and nine values each behind a 16-bit count, the 3-character field,
// the rest of the 1226-byte slot NUL.
inline QByteArray oldPropertySlot(const PropertyRecord& p, const QByteArray& trailer = "T01") {
    QByteArray slot = p.encode().left(OldPropertyRecord::SharedLength);
    auto text = [&](const QByteArray& t) {
        QByteArray count(2, '\0');
        qToLittleEndian(static_cast<quint16>(t.size()), count.data());
        slot += count + t;
    };
    for (int i = 0; i < 9; ++i)
        text(i < 2 ? QByteArray("Label") + QByteArray::number(i) : QByteArray());
    for (int i = 0; i < 9; ++i)
        text(i < 2 ? QByteArray("Value") + QByteArray::number(i) : QByteArray());
    slot += trailer;
    return slot + QByteArray(OldPropertyRecord::Length - slot.size(), '\0');
}

// Three properties with charges and both late-fee rules.
inline std::vector<PropertyRecord> oldProperties() {
    std::vector<PropertyRecord> records;
    for (int i = 1; i <= 3; ++i) {
        PropertyRecord p = PropertyRecord::newRecord();
        p.PropertyCode = QStringLiteral("U%1").arg(i);
        p.PropertyName = QStringLiteral("Unit %1, Bay Street").arg(i);
        p.TenantCode = QStringLiteral("TEN%1").arg(i);
        p.ChargeDescription[1] = QStringLiteral("Rent");
        p.ChargeAmount[1] = 400.0f + 50.0f * static_cast<float>(i);
        p.TaxPercent[1] = 10;
        p.ChargeDescription[2] = QStringLiteral("Water");
        p.ChargeAmount[2] = 12.5f;
        p.LateFeeFlag = QStringLiteral("yes");
        p.LateFeeEnabled = -1;
        p.LateFeeAmount = QStringLiteral("20.00");
        if (i == 2)
            p.LateFeeDays = QStringLiteral("7");
        else
            p.LateFeeDay = QStringLiteral("10th.");
        records.push_back(p);
    }
    return records;
}

inline QByteArray oldPropertyFile(const std::vector<PropertyRecord>& records) {
    QByteArray bytes;
    for (const PropertyRecord& p : records)
        bytes += oldPropertySlot(p);
    return bytes;
}

} // namespace qv::test
