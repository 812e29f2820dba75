#pragma once

#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

namespace qv {

// One reminder of reminder.dat (110 bytes). Reminders have no key: they are
// addressed by record number.
struct ReminderRecord {
    static constexpr int Length = 110;
    static constexpr const char* TypeName = "ReminderRecord";

    // RepeatType values.
    static constexpr qint16 RepeatYearly = 0;
    static constexpr qint16 RepeatMonthly = 1;
    static constexpr qint16 RemoveWhenPast = 2;

    double ReminderDate = 0; // days since 30 December 1899
    QString ReminderMessage;
    qint16 DaysAhead = 0;
    qint16 RepeatType = 0;
    QString ReminderProperty;
    qint16 SuppressFlag = 0;
    qint16 ReminderReserved1 = 0;
    QString ReminderReserved2;

    QByteArray raw; // the bytes this record was read from

    // Texts blank (spaces), numbers 0; the two reserved fields hold NUL bytes.
    static ReminderRecord newRecord();
    static ReminderRecord decode(const QByteArray& bytes) { return decodeRecord<ReminderRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    template <class R, class V> static void layout(R& r, V& v) {
        v.date("ReminderDate", kNoIndex, 0, r.ReminderDate);
        v.text("ReminderMessage", kNoIndex, 8, 80, r.ReminderMessage);
        v.integer("DaysAhead", kNoIndex, 88, r.DaysAhead);
        v.integer("RepeatType", kNoIndex, 90, r.RepeatType);
        v.text("ReminderProperty", kNoIndex, 92, 12, r.ReminderProperty);
        v.integer("SuppressFlag", kNoIndex, 104, r.SuppressFlag);
        v.integer("ReminderReserved1", kNoIndex, 106, r.ReminderReserved1);
        v.text("ReminderReserved2", kNoIndex, 108, 2, r.ReminderReserved2);
    }
};

} // namespace qv
