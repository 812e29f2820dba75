/*
 * Copies between the record's first eight user-field slots and the screen's rows: reading strips
 * spaces, and writing puts the rows back as they are.
 */
#include "properties/TenantUserFields.h"

namespace qv {

TenantUserFields TenantUserFields::fromRecord(const TenantRecord& rec) {
    TenantUserFields f;
    for (std::size_t i = 0; i < Rows; ++i) {
        f.DescriptionTxt[i] = rec.UserFieldLabel[i].trimmed();
        f.DataTxt[i] = rec.UserFieldData[i].trimmed();
    }
    return f;
}

void TenantUserFields::applyTo(TenantRecord& rec) const {
    for (std::size_t i = 0; i < Rows; ++i) {
        rec.UserFieldLabel[i] = DescriptionTxt[i];
        rec.UserFieldData[i] = DataTxt[i];
    }
}

} // namespace qv
