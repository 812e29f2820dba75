#pragma once

#include "properties/PropertyUserFields.h"
#include "ui/UserFieldsGrid.h"

#include <QDialog>

namespace qv::ui {

// "Property Info.": the eight caption and value pairs of the main window's
// current property. Opened modally by "More......." on the Rental Details tab;
// Save writes to the property it was opened for and to no other.
class PropertyDefinedFrm : public QDialog {
    Q_OBJECT
public:
    PropertyDefinedFrm(Globals& g, Dialogs& dialogs, const PropertyWindowState& state,
                       QWidget* parent = nullptr);

private:
    void save();

    PropertyUserFields fields_;
    PropertyUserFieldsForm form_;
    UserFieldsGrid grid_;
};

} // namespace qv::ui
