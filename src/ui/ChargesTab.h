#pragma once

#include "properties/Charges.h"

#include <QWidget>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::ui {

// The main window's "Charges" tab: three permanent and three one-time charge
// lines with their tax and totals. The totals follow the boxes as they are
// typed in (by the rules of qv::ChargesEditor); the buttons are reported to the
// main window, which loads and saves the tab.
class ChargesTab : public QWidget {
    Q_OBJECT
public:
    explicit ChargesTab(QWidget* parent = nullptr);

    // The boxes as they read now, over the form the tab was last filled with.
    ChargesForm form() const;
    // The same, or nothing while the tab holds no property's form.
    std::optional<ChargesForm> filledForm() const;

    // Fills the tab; nothing blanks it.
    void showForm(const std::optional<ChargesForm>& form);

Q_SIGNALS:
    void saveClicked();
    void cancelClicked();

private:
    void edited(int row, bool amountChanged);
    void showTotals(const ChargesForm& f);

    std::optional<ChargesForm> filled_; // carries the property it belongs to
    bool filling_ = false;              // controls are being set from a form, not edited

    std::array<QLineEdit*, 3> txtPERM_CHARGES{};
    std::array<QComboBox*, 3> OneTimeChargeCbox{};
    std::array<QLineEdit*, 6> txtCHARGES{};
    std::array<QLineEdit*, 6> txtPERCENT{};
    std::array<QLineEdit*, 6> txtTOTAL{};
    QLineEdit* txtGROSS_TOTAL = nullptr;
    QLineEdit* txtTAX_TOTAL = nullptr;
    QLineEdit* txtNET_TOTAL = nullptr;
    QLabel* AmountSymbolLbl2 = nullptr;
    QLabel* Label1_12 = nullptr; // property name
    QLabel* LblTenantName3 = nullptr;
    QPushButton* cmdSave3 = nullptr;
    QPushButton* Command5 = nullptr;
};

} // namespace qv::ui
