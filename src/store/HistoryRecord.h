/*
 * Maps one 170-byte ledger entry of the history files to named fields: decode, encode and
 * newRecord all go through the field codec's generic routines, which walk the layout below to find
 * each field's offset and width.
 */
#pragma once

#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

namespace qv {

// One ledger entry of History.dat and history.old (170 bytes).
struct HistoryRecord {
    static constexpr int Length = 170;
    static constexpr const char* TypeName = "HistoryRecord";

    // The description that closes a bill in the ledger.
    static inline const QString BillMarker = QStringLiteral("..    Bill Processed");

    QString PropertyCode;
    QString TenantCode;
    QString EntryDate;
    QString Description;
    float Charge = 0;
    float SpareAmount1 = 0;
    float Tax = 0;
    float Receipt = 0;
    float SpareAmount2 = 0;
    QString Reference;
    QString PaidTo;
    QString SpareText;

    QByteArray raw; // the bytes this entry was read from

    static HistoryRecord newRecord() { return blankRecord<HistoryRecord>(); }
    static HistoryRecord decode(const QByteArray& bytes) { return decodeRecord<HistoryRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    // Fields sit end to end with no gap: four texts fill bytes 0 to 59, five 4-byte singles fill
    // 60 to 79 (Charge at 60, Receipt at 72), then Reference 80 to 95, PaidTo 96 to 107 and
    // SpareText 108 to 169, so the last byte is 169 and the total matches Length.
    template <class R, class V> static void layout(R& r, V& v) {
        v.text("PropertyCode", kNoIndex, 0, 10, r.PropertyCode);
        v.text("TenantCode", kNoIndex, 10, 10, r.TenantCode);
        v.text("EntryDate", kNoIndex, 20, 10, r.EntryDate);
        v.text("Description", kNoIndex, 30, 30, r.Description);
        v.single("Charge", kNoIndex, 60, r.Charge);
        v.single("SpareAmount1", kNoIndex, 64, r.SpareAmount1);
        v.single("Tax", kNoIndex, 68, r.Tax);
        v.single("Receipt", kNoIndex, 72, r.Receipt);
        v.single("SpareAmount2", kNoIndex, 76, r.SpareAmount2);
        v.text("Reference", kNoIndex, 80, 16, r.Reference);
        v.text("PaidTo", kNoIndex, 96, 12, r.PaidTo);
        v.text("SpareText", kNoIndex, 108, 62, r.SpareText);
    }
};

} // namespace qv
