#pragma once

#include "accounts/BankImport.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace qv::ui {

// "Bank Statement": a month's statement read at once (OFX/QFX, or CSV
// through one of the company's mappings), every line in a table with the
// property it matches, the rule that matched and the balance the property
// would have after it. A line's match is changed or cleared with the
// property box under the table; the ticked lines become receipts with
// "Enter Receipts". Opened from the receipts screen and the Receipts menu.
class BankStatementFrm : public QDialog {
    Q_OBJECT
public:
    BankStatementFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

    const BankImport& bank() const { return bank_; }
    // Receipts were entered while the window was open.
    bool entered() const { return entered_; }

    // The columns of the table grdLines.
    enum Column { Enter, Line, Date, Amount, Description, Reference, Property, Rule, BalanceAfter, Columns };

private:
    void buildControls();
    void fillMappings();
    void browse();
    void readStatement();
    void fillLines();
    void fillRow(int row);
    void rowChosen();
    void chooseProperty();
    void clearMatch();
    void enterReceipts();
    BankProgress progress();

    Dialogs& dialogs_;
    BankImport bank_;
    bool entered_ = false;
    bool filling_ = false;

    QLineEdit* txtFile = nullptr;
    QPushButton* cmdBrowse = nullptr;
    QComboBox* cboMapping = nullptr;
    QPushButton* cmdRead = nullptr;
    QTableWidget* grdLines = nullptr;
    QComboBox* cboProperty = nullptr;
    QPushButton* cmdChoose = nullptr;
    QPushButton* cmdClear = nullptr;
    QProgressBar* ProgressBar1 = nullptr;
    QLabel* lblSummary = nullptr;
    QPushButton* cmdEnter = nullptr;
    QPushButton* cmdClose = nullptr;
};

} // namespace qv::ui
