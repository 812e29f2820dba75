#pragma once

#include "store/TenantRecord.h"

#include <QString>

#include <array>

namespace qv {

// The eight rows of the tenant user-defined fields screen (TenantDefinedFrm,
// "Tenant Info."): a caption of 25 characters and a value of 40 each.
struct TenantUserFields {
    static constexpr int Rows = 8;
    std::array<QString, Rows> DescriptionTxt; // UserFieldLabel[0..7]
    std::array<QString, Rows> DataTxt;        // UserFieldData[0..7]

    // The stored pairs, stripped of spaces.
    static TenantUserFields fromRecord(const TenantRecord& rec);
    // Puts the eight pairs into the record; slots 8..10 stay as they are.
    void applyTo(TenantRecord& rec) const;

    bool operator==(const TenantUserFields&) const = default;
};

// What TenantDefinedFrm shows when it opens.
struct TenantUserFieldsView {
    QString TenantLbl; // the tenant's name
    TenantUserFields fields;
    bool saveEnabled = true; // SaveCmd; disabled while editing is barred
};

} // namespace qv
