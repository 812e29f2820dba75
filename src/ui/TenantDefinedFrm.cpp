#include "ui/TenantDefinedFrm.h"

#include "properties/TenantEditor.h"

#include <QPushButton>

namespace qv {

TenantDefinedFrm::TenantDefinedFrm(TenantEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("TenantDefinedFrm"));
    setWindowTitle(QStringLiteral("Tenant Info."));
    grid_ = ui::UserFieldsGrid::build(this, QStringLiteral("TenantLbl"), 25, 40);
    connect(grid_.SaveCmd, &QPushButton::clicked, this, &TenantDefinedFrm::save);
    resize(560, sizeHint().height());

    const TenantUserFieldsView v = editor_.openUserFields();
    grid_.show(v.TenantLbl, v.fields.DescriptionTxt, v.fields.DataTxt);
    grid_.SaveCmd->setEnabled(v.saveEnabled);
}

void TenantDefinedFrm::save() {
    TenantUserFields fields;
    fields.DescriptionTxt = grid_.descriptions();
    fields.DataTxt = grid_.data();
    // Refusals are shown by the editor through its dialogs.
    (void)editor_.saveUserFields(fields);
}

} // namespace qv
