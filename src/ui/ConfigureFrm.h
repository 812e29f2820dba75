#pragma once

#include "company/Configuration.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>
#include <QFont>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace qv::ui {

class FolderChooser;

// "Configuration": the company's bill, receipt, backup, heading, logo and
// password settings on four tabs. The controls are filled from the stored
// record and settings; "Apply" hands what they show to ConfigurationScreen,
// which writes only what changed. "Exit" (enabled after the first Apply)
// closes, or asks the program to end when protection was switched on.
class ConfigureFrm : public QDialog {
    Q_OBJECT
public:
    // Shows the font dialog preset to `current`; nothing when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;
    // Opens a modal window over the screen (the bill headings, the passwords).
    using Opener = std::function<void(QWidget* parent)>;

    ConfigureFrm(Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ConfigureFrm() override;

    // "Exit" asked for the program to end (a password now protects the company).
    bool endProgram() const { return endProgram_; }
    // What the controls show, as Apply would take it.
    ConfigurationForm shownForm() const;

    // Tests answer the font dialog through this.
    void setFontChooser(FontChooser chooser) { fontChooser_ = std::move(chooser); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildGeneralTab();
    QWidget* buildBackupTab();
    QWidget* buildCompanyTab();
    QWidget* buildPasswordTab();
    QGroupBox* buildHeadingFrame(QWidget* parent);
    QWidget* buildLogoChooser(QWidget* parent);
    void connectControls();

    void fill(const ConfigurationForm& form);
    void showLayout();
    void showLogoFiles(const QString& folder);
    void showLogoPreview();
    void chooseFont();
    void apply();
    void exitScreen();
    void changePasswords();
    void editCompanyDetails();
    void saveCompanyDetails();

    Globals& g_;
    Dialogs& dialogs_;
    ConfigurationScreen screen_;
    HeadingLine billTitleFont_;   // txtBillDesc's font as it will be saved
    HeadingLines headingFonts_{}; // fonts of the heading-line boxes
    QLineEdit* fontTarget_ = nullptr;
    bool endProgram_ = false;
    bool logoFolderChosen_ = false; // the folder list was used: its folder is the logo's
    FontChooser fontChooser_;
    Opener headingsOpener_;

    QTabWidget* SSTab1 = nullptr;
    QAction* MnuFont = nullptr;
    // General
    QLineEdit* txtBillDesc = nullptr;
    QComboBox* cboPeriods = nullptr;
    QLineEdit* TxtMoneySymbol = nullptr;
    QLineEdit* TxtBillingPeriod = nullptr;
    QComboBox* DateFormatCbo = nullptr;
    QLineEdit* TaxDescTxt = nullptr;
    QCheckBox* PostImmediateChk = nullptr;
    QCheckBox* PrintReceiptChk = nullptr;
    QCheckBox* PrintRemittanceChk = nullptr;
    QPushButton* SetDefaults = nullptr;
    // Backup
    FolderChooser* backupFolder_ = nullptr; // DriveListBox1, DirListBox1
    QCheckBox* DontBackupChk = nullptr;
    std::array<QRadioButton*, 2> AutoBackupOpt{};
    // Company details
    QPushButton* ManagerCmd = nullptr;
    QGroupBox* headingFrame_ = nullptr;
    QLineEdit* CompanyCbo = nullptr;
    std::array<QLineEdit*, 5> lines_{}; // LandlordName, LandlordAddr, LandlordOther1..3
    QLineEdit* txtLL_CODE = nullptr;
    QPushButton* SaveCmd2 = nullptr;
    QPushButton* ExitCmd = nullptr;
    QCheckBox* DblWinEnvChk = nullptr;
    std::array<QRadioButton*, 3> HeadingOption{};
    QCheckBox* LogoShowChk = nullptr;
    std::array<QRadioButton*, 3> LogoDisplay{};
    QWidget* logoChooser_ = nullptr;
    FolderChooser* logoFolder_ = nullptr; // DrvDrive, DirDirectory
    QListWidget* FilFiles = nullptr;
    QLabel* LogoNameLbl = nullptr;
    QLabel* LogoPreview = nullptr;
    // Password access
    QCheckBox* cbPWord = nullptr;
    QPushButton* ChangeCb = nullptr;
    QGroupBox* prohibitFrame_ = nullptr;
    std::array<QCheckBox*, kProtectCount> protect_{}; // BillingCb ... PropertiesCb
    // Both tabs
    QPushButton* CmdApply = nullptr;
    QPushButton* CmdExit = nullptr;
};

} // namespace qv::ui
