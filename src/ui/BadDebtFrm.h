#pragma once

#include "accounts/BadDebt.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::ui {

// "Bad Debt Form": what a departed tenant still owes, split into charges and
// tax, and "Save" to write it off. Opened modally from the tenant screen's
// Edit > "Bad Debt" for the tenant shown there, once BadDebtScreen::mayOpen
// allows it.
class BadDebtFrm : public QDialog {
    Q_OBJECT
public:
    BadDebtFrm(Globals& globals, Dialogs& dialogs, const QString& tenantCode, QWidget* parent = nullptr);
    ~BadDebtFrm() override;

    const BadDebtScreen& screen() const { return screen_; }

private:
    void buildControls();
    void fill();
    void save();

    BadDebtScreen screen_;

    QLabel* Label1 = nullptr;
    QLineEdit* TenantCodeTxt = nullptr;
    QLineEdit* PropCodeTxt = nullptr;
    QLineEdit* TenantNameTxt = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLineEdit* txtSub = nullptr;
    QLineEdit* txtPOSTCODE = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* MoneyLbl = nullptr;
    QLineEdit* WrittenOffTxt = nullptr;
    QLineEdit* ChargesTxt = nullptr;
    QLabel* TaxLbl = nullptr;
    QLineEdit* TaxTxt = nullptr;
    QLabel* PartsLbl = nullptr; // the amount of each property, when there are several
    QLineEdit* DescTxt = nullptr;
    QPushButton* SaveCmd = nullptr;
    QPushButton* ExitCmd = nullptr;
};

} // namespace qv::ui
