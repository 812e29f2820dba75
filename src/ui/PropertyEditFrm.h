#pragma once

#include "properties/PropertyNavigator.h"
#include "properties/Reminders.h"

#include "startup/Startup.h"

#include <QMainWindow>

#include <array>
#include <optional>

class QAction;
class QCheckBox;
class QCloseEvent;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QStringListModel;
class QTabWidget;
class QToolBar;

namespace qv {

class CompaniesTab;
class InsertPictureFrame;

// The main window: one property at a time on four tabs, the toolbar and menus
// that open every other screen, and the reminders due soon.
//
// The window runs the start-up itself, so reopening on another company is a
// fresh window. Closing it ends the program (after the exit backup).
class PropertyEditFrm : public QMainWindow {
    Q_OBJECT
public:
    // Runs the start-up in `programFolder` and shows the first property. When
    // the start-up fails its message has been shown and started() is false.
    PropertyEditFrm(const QString& programFolder, Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PropertyEditFrm() override;

    // The program's window: the start-up, the welcome window when the headings
    // file was new, then the window shown on `tab`; it ends the program when it
    // closes. Nothing when the start-up failed or the password was refused.
    static PropertyEditFrm* launch(const QString& programFolder, Globals& g, Dialogs& dialogs,
                                   bool offerWelcome = true, int tab = 0);

    bool started() const { return started_; }
    const StartupResult& startup() const { return startup_; }
    PropertyNavigator& navigator() { return navigator_; }

    // The boxes of the tabs as they read now.
    PropertyDetailsForm detailsForm() const;
    RentalDetailsForm rentalForm() const;
    ChargesForm chargesForm() const;

Q_SIGNALS:
    // Exit ran (after the backup it offers): the program ends.
    void programEnding();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Layout
    void buildMenus();
    void buildToolbar();
    QWidget* buildDetailsTab();
    QWidget* buildRentalTab();
    QWidget* buildChargesTab();
    QWidget* buildCompaniesTab();
    void buildSortFrame();
    QAction* menuItem(QMenu* menu, const QString& name, const QString& caption);
    void connectControls();
    void placeOverlay(QWidget* frame);

    // Opening
    bool openWindow();
    void setConfiguredWords();

    // Property Details tab
    void fillList(const PropertyList& list);
    void showView(const PropertyView& view);
    void applyDetails(const DetailsOutcome& outcome, bool refillShownTab = true);
    void showPicture(const QString& path);
    void refreshTenantName();
    void next();
    void previous();
    void choose(int index);
    void codeTyped(const QString& text);
    void tenantCodeLeft();
    void add();
    void save();
    void cancel();
    void remove();
    void pictureButton();
    void pictureChosen();

    // Rental Details tab
    void showRental(const std::optional<RentalDetailsForm>& form);
    void fillRental();
    void saveRental();
    void lateFeeTicked(bool ticked);
    void ruleChosen(LateFeeRule rule);

    // Charges tab
    void showCharges(const std::optional<ChargesForm>& form);
    void fillCharges();
    void saveCharges();
    void chargeEdited(int row, bool amountChanged);

    // Tabs, frames, other screens
    void tabChanged(int k);
    void showSortFrame();
    void sortOk();
    void closeSortFrame();
    void gettingStartedOk();
    void rebuildReminders();
    void reminderDoubleClicked(QListWidgetItem* item);
    void openReminders();
    void openTenants(bool bringToFront);
    void backup();
    void restore();
    void about();
    void help();
    void reopen(int tab);
    void runExit(bool offerBackup);
    void showError(const Error& e);

    // Receipts: the screen, then the Rental Details tab saved
    void openReceipts();

    // Billing and the billing messages
    void connectBilling();
    void openBilling();
    void billingClosed();
    void openGlobalMessage();
    void openPropertyMessage();
    void changeMessage();
    void propertyMessageSaved(qint64 record, const QString& message, bool currentProperty);

    QString programFolder_;
    Globals& g_;
    Dialogs& dialogs_;
    StartupResult startup_;
    PropertyNavigator navigator_;
    ReminderSession reminders_;
    bool started_ = false;
    bool filling_ = false;   // controls are being set from a result, not edited
    bool replacing_ = false; // a fresh window takes over: no exit backup
    bool ending_ = false;    // the exit has run
    bool pictureShown_ = false;
    bool nextEnabled_ = false;
    QString pictureFolder_;
    // The tabs as the logic filled them last (they carry the property they belong to).
    std::optional<RentalDetailsForm> rental_;
    std::optional<ChargesForm> charges_;

    // Property Details tab
    QComboBox* cboPropertyId = nullptr;
    QStringListModel* codes_ = nullptr;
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
    InsertPictureFrame* FrmInsertPicture = nullptr;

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
    CompaniesTab* companiesTab_ = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QMenu* mnuFile = nullptr;
    QMenu* mnuEdit = nullptr;
    QMenu* mnuHelp = nullptr;
};

} // namespace qv
