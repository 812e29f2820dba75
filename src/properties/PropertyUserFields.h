#pragma once

#include "properties/PropertyWindowState.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/PropertyRecord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

namespace qv {

namespace propertytext {
inline const QString UserFieldsCaption = QStringLiteral("Property Info.");
} // namespace propertytext

// The eight caption/value rows of PropertyDefinedFrm (30 characters each).
struct PropertyUserFieldsForm {
    PropertyIdentity identity;
    QString propertyName;          // PropertyLbl
    std::array<QString, 8> labels; // DescriptionTxt(0..7)
    std::array<QString, 8> values; // DataTxt(0..7)
    QByteArray shown;              // the record the boxes were filled from, as read

    bool operator==(const PropertyUserFieldsForm&) const = default;
};

// Outcome of a save; `form` is what the screen stands for afterwards: the
// boxes as saved, or the record read again after a change elsewhere.
struct [[nodiscard]] UserFieldsOutcome : PropertyOutcome {
    std::optional<PropertyUserFieldsForm> form;
};

// The refusal of a user-defined caption or value that cannot be stored, named
// after its column and 1-based row ("Description 3", "Data 3"); empty when all can.
[[nodiscard]] QString userFieldsNotStorable(const std::array<QString, 8>& descriptions,
                                            const std::array<QString, 8>& data);

// The user-defined fields of the current property ("More......." on the Rental Details tab).
class PropertyUserFields {
public:
    static constexpr int FieldLength = 30;

    PropertyUserFields(Globals& g, const PropertyWindowState& state, Dialogs& dialogs);

    // The screen's boxes for gCurrentProperty; errors are logged under
    // "PropertyDefinedFrm_Form_Load" and come back.
    Result<PropertyUserFieldsForm> load();

    // "Save": refused while the program is locked, or when the form was filled
    // for another property; otherwise the pairs the user changed are written
    // over the record as it is now. One changed elsewhere too, to another
    // value, refuses the save and the record is read again into `form`.
    UserFieldsOutcome save(const PropertyUserFieldsForm& form);

private:
    Globals& g_;
    const PropertyWindowState& state_;
    Dialogs& dialogs_;
};

} // namespace qv
