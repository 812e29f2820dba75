/*
 * Describes one tenant record of Tenant.dat as fixed-width text fields, and keeps the raw bytes it
 * was read from. The layout template passes each field's name, byte offset, width and member to a
 * visitor v, so one list of fields serves any visitor handed to it.
 */
#pragma once

#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

#include <array>

namespace qv {

// One tenant of Tenant.dat (995 bytes). User fields 0..7 are used, 8..10 are
// reserved and carried through.
struct TenantRecord {
    static constexpr int Length = 995;
    static constexpr const char* TypeName = "TenantRecord";

    QString TenantCode;
    QString TenantName;
    QString MailAddress1;
    QString MailAddress2;
    QString MailAddress3;
    QString ZipCode;
    QString Phone;
    QString Fax;
    QString Contact;
    QString ContactPhone;
    QString Mobile;
    QString Bond;
    std::array<QString, 11> UserFieldLabel;
    std::array<QString, 11> UserFieldData;

    QByteArray raw; // the bytes this record was read from

    // Every text blank (spaces).
    static TenantRecord newRecord();
    static TenantRecord decode(const QByteArray& bytes) { return decodeRecord<TenantRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    // Fields sit back to back: each offset is the previous offset plus its width, for example
    // TenantName at 20 after TenantCode at 0 with width 20. Changing one width means moving every
    // later offset.
    template <class R, class V> static void layout(R& r, V& v) {
        v.text("TenantCode", kNoIndex, 0, 20, r.TenantCode);
        v.text("TenantName", kNoIndex, 20, 40, r.TenantName);
        v.text("MailAddress1", kNoIndex, 60, 40, r.MailAddress1);
        v.text("MailAddress2", kNoIndex, 100, 40, r.MailAddress2);
        v.text("MailAddress3", kNoIndex, 140, 20, r.MailAddress3);
        v.text("ZipCode", kNoIndex, 160, 10, r.ZipCode);
        v.text("Phone", kNoIndex, 170, 20, r.Phone);
        v.text("Fax", kNoIndex, 190, 20, r.Fax);
        v.text("Contact", kNoIndex, 210, 20, r.Contact);
        v.text("ContactPhone", kNoIndex, 230, 20, r.ContactPhone);
        v.text("Mobile", kNoIndex, 250, 20, r.Mobile);
        v.text("Bond", kNoIndex, 270, 10, r.Bond);
        // The offsets add up: 11 labels of 25 bytes from 280 end at 555, where the data starts.
        // Then 11 data entries of 40 bytes end at 995, which is Length.
        textArray(v, "UserFieldLabel", 280, 25, r.UserFieldLabel);
        textArray(v, "UserFieldData", 555, 40, r.UserFieldData);
    }
};

} // namespace qv
