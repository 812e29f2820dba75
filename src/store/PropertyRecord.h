/*
 * Describes one 1791-byte property record as fixed fields at fixed offsets. The single layout
 * template lists every field with its name, offset and width, and a visitor passed to it decodes,
 * encodes or lists the record. The same function therefore serves both reading and writing, and
 * the offsets must stay contiguous and end at Length. Separately, the late-fee rule of a property
 * is derived from whether its day count is filled in.
 */
#pragma once

#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace qv {

// One rental property of Property.dat (1791 bytes). Charge lines 1..3 are
// permanent, 4..6 one-time; index 0 of the charge arrays is never used.
struct PropertyRecord {
    // Must equal the end of the last field in layout: 1691 + 100 = 1791.
    static constexpr int Length = 1791;
    static constexpr const char* TypeName = "PropertyRecord";

    QString TenantCode;
    QString PropertyCode;
    QString Reserved1;
    QString Reserved2;
    QString PropertyName;
    QString Address1;
    QString Address2;
    QString Address3;
    QString LeaseStart;
    QString LeaseEnd;
    QString ReviewDate;
    QString PaymentDueText;
    std::array<QString, 7> ChargeDescription;
    std::array<float, 7> ChargeAmount{};
    std::array<float, 7> TaxPercent{};
    // Is 0 in a default-built record; newRecord sets it to 1.
    qint16 PropertyMessageMode = 0;
    QString PropertyMessage;
    QString LateFeeFlag;
    QString LateFeeDays;
    QString LateFeeAmount;
    QString PicturePath;
    QString Reserved3;
    QString Reserved4;
    QString Reserved5;
    QString Reserved6;
    QString Reserved7;
    QString Reserved8;
    QString Reserved9;
    QString Reserved10;
    QString Reserved11;
    QString Reserved12;
    QString Reserved13;
    QString Reserved14;
    qint16 Reserved15 = 0;
    qint16 Reserved16 = 0;
    QString PropertyDescription;
    QString CommencingRent;
    QString LateFeeDay;
    qint16 LateFeeEnabled = 0;
    QString Reserved17;
    std::array<QString, 9> UserFieldLabel;
    std::array<QString, 9> UserFieldData;
    QString Reserved18;

    // newRecord fills this from encode(), so a new record carries bytes matching its fields.
    QByteArray raw; // the bytes this record was read from

    // A property as the add command creates it: texts blank, numbers 0, message mode 1.
    static PropertyRecord newRecord();
    static PropertyRecord decode(const QByteArray& bytes) { return decodeRecord<PropertyRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    // Templated on the record type so the same list runs over a const record (encoding, listing)
    // and a mutable one (decoding). Each field starts where the one before ends.
    template <class R, class V> static void layout(R& r, V& v) {
        v.text("TenantCode", kNoIndex, 0, 10, r.TenantCode);
        v.text("PropertyCode", kNoIndex, 10, 10, r.PropertyCode);
        v.text("Reserved1", kNoIndex, 20, 10, r.Reserved1);
        v.text("Reserved2", kNoIndex, 30, 10, r.Reserved2);
        v.text("PropertyName", kNoIndex, 40, 40, r.PropertyName);
        v.text("Address1", kNoIndex, 80, 40, r.Address1);
        v.text("Address2", kNoIndex, 120, 40, r.Address2);
        v.text("Address3", kNoIndex, 160, 20, r.Address3);
        v.text("LeaseStart", kNoIndex, 180, 10, r.LeaseStart);
        v.text("LeaseEnd", kNoIndex, 190, 10, r.LeaseEnd);
        v.text("ReviewDate", kNoIndex, 200, 10, r.ReviewDate);
        v.text("PaymentDueText", kNoIndex, 210, 20, r.PaymentDueText);
        // All seven elements are stored, index 0 included: 7 × 40 = 280 bytes, from 230 to 510.
        textArray(v, "ChargeDescription", 230, 40, r.ChargeDescription);
        // The offsets give 4 bytes per float: 7 × 4 = 28 bytes, from 510 to 538. TaxPercent
        // likewise runs from 538 to 566.
        singleArray(v, "ChargeAmount", 510, r.ChargeAmount);
        singleArray(v, "TaxPercent", 538, r.TaxPercent);
        // A qint16 takes 2 bytes, so PropertyMessage starts at 568.
        v.integer("PropertyMessageMode", kNoIndex, 566, r.PropertyMessageMode);
        v.text("PropertyMessage", kNoIndex, 568, 100, r.PropertyMessage);
        v.text("LateFeeFlag", kNoIndex, 668, 3, r.LateFeeFlag);
        v.text("LateFeeDays", kNoIndex, 671, 3, r.LateFeeDays);
        v.text("LateFeeAmount", kNoIndex, 674, 6, r.LateFeeAmount);
        v.text("PicturePath", kNoIndex, 680, 50, r.PicturePath);
        v.text("Reserved3", kNoIndex, 730, 50, r.Reserved3);
        v.text("Reserved4", kNoIndex, 780, 50, r.Reserved4);
        v.text("Reserved5", kNoIndex, 830, 40, r.Reserved5);
        v.text("Reserved6", kNoIndex, 870, 40, r.Reserved6);
        v.text("Reserved7", kNoIndex, 910, 40, r.Reserved7);
        v.text("Reserved8", kNoIndex, 950, 20, r.Reserved8);
        v.text("Reserved9", kNoIndex, 970, 20, r.Reserved9);
        v.text("Reserved10", kNoIndex, 990, 10, r.Reserved10);
        v.text("Reserved11", kNoIndex, 1000, 10, r.Reserved11);
        v.text("Reserved12", kNoIndex, 1010, 10, r.Reserved12);
        v.text("Reserved13", kNoIndex, 1020, 10, r.Reserved13);
        v.text("Reserved14", kNoIndex, 1030, 10, r.Reserved14);
        // The two qint16 fields take 1040 to 1043, and PropertyDescription starts at 1044.
        v.integer("Reserved15", kNoIndex, 1040, r.Reserved15);
        v.integer("Reserved16", kNoIndex, 1042, r.Reserved16);
        v.text("PropertyDescription", kNoIndex, 1044, 80, r.PropertyDescription);
        v.text("CommencingRent", kNoIndex, 1124, 10, r.CommencingRent);
        v.text("LateFeeDay", kNoIndex, 1134, 5, r.LateFeeDay);
        v.integer("LateFeeEnabled", kNoIndex, 1139, r.LateFeeEnabled);
        v.text("Reserved17", kNoIndex, 1141, 10, r.Reserved17);
        // Nine labels of 30 bytes each take 270 bytes, from 1151 to 1421. The data array then runs
        // from 1421 to 1691.
        textArray(v, "UserFieldLabel", 1151, 30, r.UserFieldLabel);
        textArray(v, "UserFieldData", 1421, 30, r.UserFieldData);
        // Ends at 1691 + 100 = 1791, the record length.
        v.text("Reserved18", kNoIndex, 1691, 100, r.Reserved18);
    }
};

// The two late-fee rules: A charges the amount for every whole step of N days
// late, B charges it once when paid on or after a day of the month.
enum class LateFeeRule { None, EveryDays, DayOfMonth };

// The rule a property's stored late fee follows: a number of days makes it the
// every-N-days rule, none the day-of-month rule.
inline LateFeeRule lateFeeRuleOf(const PropertyRecord& p) {
    // A day count of only spaces counts as none. This function returns only EveryDays or
    // DayOfMonth, never None.
    return p.LateFeeDays.trimmed().isEmpty() ? LateFeeRule::DayOfMonth : LateFeeRule::EveryDays;
}

} // namespace qv
