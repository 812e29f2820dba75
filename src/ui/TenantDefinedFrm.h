#pragma once

#include "ui/UserFieldsGrid.h"

#include <QDialog>

namespace qv {
class TenantEditor;
}

namespace qv::ui {

// "Tenant Info.": the eight caption and value pairs of the tenant shown on
// the tenant screen, whose state it shares.
class TenantDefinedFrm : public QDialog {
    Q_OBJECT
public:
    explicit TenantDefinedFrm(TenantEditor& editor, QWidget* parent = nullptr);

private:
    void save();

    TenantEditor& editor_;
    UserFieldsGrid grid_;
};

} // namespace qv::ui
