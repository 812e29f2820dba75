#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv {

class TenantEditor;

// "Tenant Info.": the eight caption and value pairs of the tenant shown on
// the tenant screen, whose state it shares.
class TenantDefinedFrm : public QDialog {
    Q_OBJECT
public:
    explicit TenantDefinedFrm(TenantEditor& editor, QWidget* parent = nullptr);

private:
    void save();

    TenantEditor& editor_;
    QLabel* TenantLbl = nullptr;
    std::array<QLineEdit*, 8> DescriptionTxt{};
    std::array<QLineEdit*, 8> DataTxt{};
    QPushButton* SaveCmd = nullptr;
    QPushButton* ExitCmd = nullptr;
};

} // namespace qv
