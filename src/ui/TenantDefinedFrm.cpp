#include "ui/TenantDefinedFrm.h"

#include "properties/TenantEditor.h"

#include "store/ShownRecord.h"

#include <QLabel>
#include <QPushButton>

namespace qv::ui {

TenantDefinedFrm::TenantDefinedFrm(TenantEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("TenantDefinedFrm"));
    setWindowTitle(QStringLiteral("Tenant Info."));
    grid_ = UserFieldsGrid::build(this, QStringLiteral("TenantLbl"), 25, 40);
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
    // Refusals are shown by the editor through its dialogs; after a change
    // elsewhere the boxes show the pairs as they are now.
    const TenantOutcome out = editor_.saveUserFields(fields);
    if (out.message == changetext::ChangedElsewhere)
        grid_.show(grid_.nameLabel->text(), editor_.userFields().DescriptionTxt,
                   editor_.userFields().DataTxt);
}

} // namespace qv::ui
