#pragma once

#include "properties/RentalDetails.h"

#include <QWidget>

#include <optional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace qv::ui {

// The main window's "Rental Details" tab: lease dates, rent, comments, the
// property's bill message and the late fee. The late-fee controls follow the
// tick box and the options here (by the rules of qv::RentalDetailsEditor); the
// buttons are reported to the main window, which loads and saves the tab.
class RentalDetailsTab : public QWidget {
    Q_OBJECT
public:
    explicit RentalDetailsTab(QWidget* parent = nullptr);

    // The boxes as they read now, over the form the tab was last filled with.
    RentalDetailsForm form() const;
    // The same, or nothing while the tab holds no property's form.
    std::optional<RentalDetailsForm> filledForm() const;

    // Fills the tab; nothing blanks it.
    void showForm(const std::optional<RentalDetailsForm>& form);
    // The dates, rent and comments blanked after a delete.
    void blankBoxes();
    // A message saved for property `record` shows at once when the tab holds it.
    void messageSaved(qint64 record, const QString& message);

Q_SIGNALS:
    void saveClicked();
    void cancelClicked();
    void moreClicked();
    void changeMessageClicked();

private:
    QGroupBox* buildLateFee();
    void lateFeeTicked(bool ticked);
    void ruleChosen(LateFeeRule rule);
    // Shows the form a late-fee edit gave, still filled by the logic or not as before.
    void showEdited(const RentalDetailsForm& form);

    std::optional<RentalDetailsForm> filled_; // carries the property it belongs to
    bool filling_ = false;                    // controls are being set from a form, not edited

    QLineEdit* txtSTART = nullptr;
    QLineEdit* txtEND = nullptr;
    QLineEdit* txtREVIEW = nullptr;
    QLineEdit* txtDueDate = nullptr;
    QLineEdit* txtCommenceRental = nullptr;
    QLabel* Label1_10 = nullptr; // money symbol beside the rent
    QPlainTextEdit* txtRentalComments = nullptr;
    QLineEdit* txtPropertyMessage = nullptr;
    QPushButton* CmdChangeMessage = nullptr;
    QLabel* LblTenantName2 = nullptr;
    QPushButton* CmdSave2 = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* MoreCmd = nullptr;
    QGroupBox* LateFeeFrm = nullptr;
    QCheckBox* ChkLateFee = nullptr;
    QRadioButton* OptionGroupCharge1 = nullptr;
    QRadioButton* OptionGroupCharge2 = nullptr;
    QLineEdit* LateFeeAmountTxt = nullptr;
    QLineEdit* LateFeePeriodTxt = nullptr;
    QLineEdit* LateFeeAmount2Txt = nullptr;
    QComboBox* LateFeeDateCb = nullptr;
    QLabel* AmountSymbolLbl = nullptr;
    QWidget* lateFeeControls = nullptr; // everything in the frame but the box
};

} // namespace qv::ui
