#pragma once

#include <QMainWindow>

#include <array>

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QToolBar;

namespace qv {

// The main window: one property at a time on four tabs, the toolbar and menus
// that open every other screen, and the reminders due soon.
class PropertyEditFrm : public QMainWindow {
    Q_OBJECT
public:
    explicit PropertyEditFrm(QWidget* parent = nullptr);
    ~PropertyEditFrm() override;

protected:
    // Property Details tab
    QComboBox* cboPropertyId = nullptr;
    QLineEdit* txtTenCode_Tab1 = nullptr;
    QLabel* LblTenantName = nullptr;
    QLineEdit* txtDESCRIPTION = nullptr;
    QLineEdit* txtADDRESS1 = nullptr;
    QLineEdit* txtADDRESS2 = nullptr;
    QLineEdit* txtSUBURB = nullptr;
    QPlainTextEdit* TxtPropDescription = nullptr;
    QLineEdit* txtPAGE_NO = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* AddPropertyCmd = nullptr;
    QPushButton* DelPropertyCmd = nullptr;
    QPushButton* cmdSAVE1 = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* ExitCmd = nullptr;
    QPushButton* CmdInsertPicture = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* CompanyNameTxt = nullptr;
    QGroupBox* ReminderFrame = nullptr;
    QListWidget* ReminderLst = nullptr;
    QLabel* LblCode_1 = nullptr;
    std::array<QLabel*, 8> Label1{}; // captions that follow the configured words

    // Getting Started frame
    QGroupBox* ShowGettingStartedFrm = nullptr;
    QCheckBox* GettingStartedCheck1 = nullptr;
    std::array<QRadioButton*, 3> GettingStartedOption{};
    QPushButton* OkCmd = nullptr;

    // Picture chooser
    QGroupBox* FrmInsertPicture = nullptr;

    // Sort frame
    QGroupBox* frmSortSelect = nullptr;
    std::array<QRadioButton*, 3> Option2{};
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel3 = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    // Rental Details tab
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

    // Charges tab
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

    // Window parts
    QTabWidget* SSTab1 = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuHelp = nullptr;

private:
    void buildMenus();
    void buildToolbar();
    QWidget* buildDetailsTab();
    QWidget* buildRentalTab();
    QWidget* buildChargesTab();
    QWidget* buildCompaniesTab();
    QAction* menuItem(QMenu* menu, const QString& name, const QString& caption);
};

} // namespace qv
