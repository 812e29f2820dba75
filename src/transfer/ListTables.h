/*
 * Lists, in export order, the fields of tenant, property and supplier records, each naming the
 * record member it reads or writes, its caption and its export check box. Each table is built once
 * and handed out by reference, and fieldsOf picks the table from the record type, so code written
 * against one record type reaches its fields without naming the table.
 */
#pragma once

// The field tables behind ListFields.h, typed by record, for the export and
// import code only.

#include "transfer/ListFields.h"

#include "store/FieldSpan.h"
#include "store/PropertyRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

#include <vector>

namespace qv::lists {

// One exported or imported item of a record of type Rec, joining its column name, caption and
// check box to the QString member that holds its value.
template <class Rec> struct Field {
    const char* name;
    const char* caption;
    const char* checkBox; // "" when never exported
    // Pointer to the record's QString member, so one loop over a table can read or set every field
    // of any record of that type.
    QString Rec::*member;
    bool checkedByDefault = false;
    // Of the tenant table only Contact, ContactPhone and Mobile set this; no property or supplier
    // field does.
    bool padded = false; // exported at its full width

    // Looked up by name from fieldSpan on every call rather than stored, so the width follows the
    // record's layout.
    int width() const { return fieldSpan<Rec>(name).width; }
    // Leaves out member, padded and the width, which the caller only gets through the typed Field.
    ListFieldInfo info() const {
        return {QString::fromLatin1(name), QString::fromLatin1(caption), QString::fromLatin1(checkBox),
                checkedByDefault};
    }
};

// The first field of each table is the code that identifies a record.
inline const std::vector<Field<TenantRecord>>& tenantFields() {
    using R = TenantRecord;
    // A function-local static: built on the first call and kept for the program's run, so the
    // returned reference stays valid.
    static const std::vector<Field<R>> fields{
        {"TenantCode", "Tenant Code", "Check1", &R::TenantCode, false, false},
        {"TenantName", "Tenant Name", "Check2", &R::TenantName, true, false},
        {"MailAddress1", "Address 1", "Check3", &R::MailAddress1, true, false},
        {"MailAddress2", "Address2", "Check4", &R::MailAddress2, true, false},
        {"MailAddress3", "Suburb", "Check5", &R::MailAddress3, true, false},
        {"ZipCode", "Zip Code", "Check6", &R::ZipCode, true, false},
        {"Phone", "Phone", "Check7", &R::Phone, false, false},
        {"Fax", "Fax", "Check8", &R::Fax, false, false},
        {"Contact", "Contact", "Check9", &R::Contact, false, true},
        {"ContactPhone", "Contact Phone", "Check10", &R::ContactPhone, false, true},
        {"Mobile", "Mobile", "Check11", &R::Mobile, false, true},
    };
    return fields;
}

// Address 2 is exported too, so an exported list holds every item the import reads.
inline const std::vector<Field<PropertyRecord>>& propertyFields() {
    using R = PropertyRecord;
    static const std::vector<Field<R>> fields{
        {"PropertyCode", "Property Code", "Check12", &R::PropertyCode, true, false},
        {"PropertyName", "Property Description", "Check13", &R::PropertyName, true, false},
        {"Address1", "Address 1", "Check14", &R::Address1, true, false},
        {"Address2", "Address 2", "Check15", &R::Address2, true, false},
        {"Address3", "Suburb", "Check16", &R::Address3, true, false},
    };
    return fields;
}

inline const std::vector<Field<SupplierRecord>>& supplierFields() {
    using R = SupplierRecord;
    static const std::vector<Field<R>> fields{
        {"SupplierName", "Supplier Name", "", &R::SupplierName, false, false},
        {"Contact", "Contact", "", &R::Contact, false, false},
        {"Phone", "Phone", "", &R::Phone, false, false},
        {"Fax", "Fax", "", &R::Fax, false, false},
        {"Description", "Description", "", &R::Description, false, false},
    };
    return fields;
}

// Declared but never defined for other record types, so fieldsOf for any record other than the
// three below fails to link.
template <class Rec> const std::vector<Field<Rec>>& fieldsOf();
template <> inline const std::vector<Field<TenantRecord>>& fieldsOf<TenantRecord>() {
    return tenantFields();
}
template <> inline const std::vector<Field<PropertyRecord>>& fieldsOf<PropertyRecord>() {
    return propertyFields();
}
template <> inline const std::vector<Field<SupplierRecord>>& fieldsOf<SupplierRecord>() {
    return supplierFields();
}

} // namespace qv::lists
