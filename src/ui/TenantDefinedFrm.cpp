#include "ui/TenantDefinedFrm.h"

#include "properties/TenantEditor.h"
#include "ui/FormBuilder.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv {

using namespace ui;

TenantDefinedFrm::TenantDefinedFrm(TenantEditor& editor, QWidget* parent) : QDialog(parent), editor_(editor) {
    setObjectName(QStringLiteral("TenantDefinedFrm"));
    setWindowTitle(QStringLiteral("Tenant Info."));

    auto* outer = new QVBoxLayout(this);
    TenantLbl = label(this, {}, QStringLiteral("TenantLbl"));
    TenantLbl->setStyleSheet(QStringLiteral("font-weight: bold"));
    outer->addWidget(TenantLbl);

    auto* grid = new QGridLayout;
    grid->addWidget(label(this, QStringLiteral("Description")), 0, 0);
    grid->addWidget(label(this, QStringLiteral("Data")), 0, 1);
    for (int i = 0; i < TenantUserFields::Rows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        DescriptionTxt[at] = lineEdit(this, QStringLiteral("DescriptionTxt_%1").arg(i), 25);
        DataTxt[at] = lineEdit(this, QStringLiteral("DataTxt_%1").arg(i), 40);
        grid->addWidget(DescriptionTxt[at], i + 1, 0);
        grid->addWidget(DataTxt[at], i + 1, 1);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(0, 1);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    SaveCmd = button(this, QStringLiteral("SaveCmd"), QStringLiteral("Save"));
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    SaveCmd->setAutoDefault(false);
    ExitCmd->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(SaveCmd);
    buttons->addWidget(ExitCmd);
    outer->addLayout(buttons);

    const TenantUserFieldsView v = editor_.openUserFields();
    TenantLbl->setText(v.TenantLbl);
    for (std::size_t i = 0; i < DataTxt.size(); ++i) {
        DescriptionTxt[i]->setText(v.fields.DescriptionTxt[i]);
        DataTxt[i]->setText(v.fields.DataTxt[i]);
    }
    SaveCmd->setEnabled(v.saveEnabled);

    connect(SaveCmd, &QPushButton::clicked, this, &TenantDefinedFrm::save);
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::accept);
    resize(560, sizeHint().height());
}

void TenantDefinedFrm::save() {
    TenantUserFields fields;
    for (std::size_t i = 0; i < DataTxt.size(); ++i) {
        fields.DescriptionTxt[i] = DescriptionTxt[i]->text();
        fields.DataTxt[i] = DataTxt[i]->text();
    }
    (void)editor_.saveUserFields(fields);
}

} // namespace qv
