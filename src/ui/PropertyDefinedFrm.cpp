#include "ui/PropertyDefinedFrm.h"

#include "ui/ScreenHelp.h"
#include <QPushButton>

namespace qv::ui {

PropertyDefinedFrm::PropertyDefinedFrm(Globals& g, Dialogs& dialogs, const PropertyWindowState& state,
                                       QWidget* parent)
    : QDialog(parent), fields_(g, state, dialogs) {
    setObjectName(QStringLiteral("PropertyDefinedFrm"));
    addScreenHelp(*this, dialogs, helpsection::Properties);
    setWindowTitle(propertytext::UserFieldsCaption);

    grid_ = UserFieldsGrid::build(this, QStringLiteral("PropertyLbl"), PropertyUserFields::FieldLength,
                                  PropertyUserFields::FieldLength);
    connect(grid_.SaveCmd, &QPushButton::clicked, this, &PropertyDefinedFrm::save);
    resize(520, sizeHint().height());

    auto loaded = fields_.load();
    if (!loaded) {
        // Already logged; with nothing read there is nothing to save over.
        dialogs.inform(loaded.error().text());
        grid_.SaveCmd->setEnabled(false);
        return;
    }
    form_ = *loaded;
    grid_.show(form_.propertyName, form_.labels, form_.values);
}

void PropertyDefinedFrm::save() {
    PropertyUserFieldsForm edited = form_;
    edited.labels = grid_.descriptions();
    edited.values = grid_.data();
    // Refusals and file errors are shown by the logic.
    const UserFieldsOutcome out = fields_.save(edited);
    if (!out.form)
        return;
    form_ = *out.form;
    // Read again after a change elsewhere: the boxes show the record as it is now.
    if (!out.done)
        grid_.show(form_.propertyName, form_.labels, form_.values);
}

} // namespace qv::ui
