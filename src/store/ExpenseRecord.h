#pragma once

#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

namespace qv {

// One expense of expenses.dat (154 bytes). `PayTo` names a supplier by the
// first 20 characters of its name; nothing else links the two.
struct ExpenseRecord {
    static constexpr int Length = 154;
    static constexpr const char* TypeName = "ExpenseRecord";

    QString PropertyCode;
    QString ExpenseDate;
    QString ExpenseCode;
    float Cost = 0;
    QString PayTo;
    QString SpareText;

    QByteArray raw; // the bytes this record was read from

    // Every text blank (spaces), cost 0.
    static ExpenseRecord newRecord();
    static ExpenseRecord decode(const QByteArray& bytes) { return decodeRecord<ExpenseRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    template <class R, class V> static void layout(R& r, V& v) {
        v.text("PropertyCode", kNoIndex, 0, 10, r.PropertyCode);
        v.text("ExpenseDate", kNoIndex, 10, 10, r.ExpenseDate);
        v.text("ExpenseCode", kNoIndex, 20, 30, r.ExpenseCode);
        v.single("Cost", kNoIndex, 50, r.Cost);
        v.text("PayTo", kNoIndex, 54, 20, r.PayTo);
        v.text("SpareText", kNoIndex, 74, 80, r.SpareText);
    }
};

} // namespace qv
