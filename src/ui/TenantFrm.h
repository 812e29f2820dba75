#pragma once

#include "properties/TenantEditor.h"

#include "startup/SetupWizard.h"

#include <QDialog>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qv {
struct Globals;
class Dialogs;
} // namespace qv

namespace qv::ui {

class WizardFrame;

// The tenant screen "Tenants": one tenant at a time with its comment, moving,
// adding, saving, deleting and sorting. Opening reads the file and shows
// record 1 (or starts adding when no tenant is on file).
class TenantFrm : public QDialog {
    Q_OBJECT
public:
    TenantFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TenantFrm() override;

    // "+": asks "Add a New Tenant?" and on Yes blanks the screen for a new
    // tenant; a proposed code fills the code box and the name gets the focus.
    bool add(const QString& proposedCode = {});
    // Adding without the question, for a caller that has already asked.
    void startAdding(const QString& proposedCode = {});

    const TenantEditor& editor() const { return editor_; }

    // The setup wizard's tenant steps in their own frame, from the first.
    void showSetupSteps();

Q_SIGNALS:
    // Tenant.dat was written (save, delete, sort): names shown elsewhere may differ.
    void tenantsChanged();
    // The wizard's last tenant step: the main window points back to the property.
    void setupTenantDone();
    // The wizard's Cancel on this screen: it closes and the wizard does not go on.
    void setupCancelled();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void buildControls();
    TenantForm typed() const;
    void refresh();
    void setText(QLineEdit* box, const QString& text);
    void fillCombo(QComboBox* combo, const QStringList& items, const QString& text);

    void codeEdited();
    void save();
    void remove();
    void showSortOptions();
    void sort();
    void openUserFields();
    void setupNext();
    void applySetupStep(const TenantWizardStep& step);
    void openBadDebt();

    Globals& g_;
    Dialogs& dialogs_;
    TenantEditor editor_;
    TenantWizard wizard_;
    WizardFrame* SWFramec = nullptr;

    QComboBox* cboTenantCode = nullptr;
    QComboBox* cboTenantName = nullptr;
    QLineEdit* txtAddr1 = nullptr;
    QLineEdit* txtAddr2 = nullptr;
    QLineEdit* txtSub = nullptr;
    QLineEdit* txtPOSTCODE = nullptr;
    QLineEdit* TxtPhone = nullptr;
    QLineEdit* txtMOBILE = nullptr;
    QLineEdit* txtCONTACT = nullptr;
    QLineEdit* TxtContactPhone = nullptr;
    QLineEdit* TxtFax = nullptr;
    QLineEdit* txtBOND = nullptr;
    QPlainTextEdit* txtTenantComments = nullptr;
    QLabel* Label1_13 = nullptr;
    QLineEdit* txtTENANT_NO = nullptr;

    QPushButton* cmdPreviousTenant = nullptr;
    QPushButton* cmdNextTenant = nullptr;
    QPushButton* Command2 = nullptr;
    QPushButton* Command3 = nullptr;
    QPushButton* cmdSaveTen = nullptr;
    QPushButton* CmdCancel4 = nullptr;
    QPushButton* ExitCmd = nullptr;
    QPushButton* Command1 = nullptr;

    QMenu* mnuEdit = nullptr;
    QAction* mnuBadDebt = nullptr;

    QGroupBox* TenantSortOptions = nullptr;
    QRadioButton* Option1_0 = nullptr;
    QRadioButton* Option1_1 = nullptr;
    QPushButton* OkCmd = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
};

} // namespace qv::ui
