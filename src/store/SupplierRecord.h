#pragma once

#include "store/FieldCodec.h"

#include <QByteArray>
#include <QString>

#include <vector>

namespace qv {

// One supplier of Supplier.dat (150 bytes), keyed by its trimmed name.
struct SupplierRecord {
    static constexpr int Length = 150;
    static constexpr const char* TypeName = "SupplierRecord";

    QString SupplierName;
    QString Contact;
    QString Phone;
    QString Fax;
    QString Description;
    QString SpareText;

    QByteArray raw; // the bytes this record was read from

    // Every text blank (spaces).
    static SupplierRecord newRecord();
    static SupplierRecord decode(const QByteArray& bytes) { return decodeRecord<SupplierRecord>(bytes); }
    QByteArray encode() const { return encodeRecord(*this); }

    template <class R, class V> static void layout(R& r, V& v) {
        v.text("SupplierName", kNoIndex, 0, 20, r.SupplierName);
        v.text("Contact", kNoIndex, 20, 20, r.Contact);
        v.text("Phone", kNoIndex, 40, 20, r.Phone);
        v.text("Fax", kNoIndex, 60, 20, r.Fax);
        v.text("Description", kNoIndex, 80, 20, r.Description);
        v.text("SpareText", kNoIndex, 100, 50, r.SpareText);
    }
};

// What a supplier is known by: the first 20 characters of its name, trimmed.
inline QString supplierKey(const QString& name) {
    return name.left(20).trimmed();
}

// Supplier.dat is kept in ordinal order of the stored 20-character names
// (Windows-1252 bytes); suppliers of equal names keep their order.
bool supplierNameBefore(const SupplierRecord& a, const SupplierRecord& b);
void sortSuppliers(std::vector<SupplierRecord>& records);

} // namespace qv
