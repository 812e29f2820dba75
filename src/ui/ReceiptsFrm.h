#pragma once

#include "billing/Receipts.h"
#include "ui/PrintTarget.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace qv::ui {

// "Receipts": one payment at a time for a property chosen from the list, with
// its tenant, balance (proposed as the amount) and late fee. "Enter Receipt"
// posts it to the ledger and prints it, one or two to a sheet; "&Exit" (or
// closing the window) prints a receipt still waiting for its pair. Opened
// modally by the main window once ReceiptsScreen::mayOpen allows it.
class ReceiptsFrm : public QDialog {
    Q_OBJECT
public:
    // Loads the screen on the first property of the sorted list.
    ReceiptsFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ReceiptsFrm() override;

    const ReceiptsScreen& screen() const { return screen_; }
    // Where the receipts are printed (the PDF files written, when printing to a folder).
    const PrintTarget& printTarget() const { return target_; }

    void done(int result) override;

private:
    void buildControls();
    QLabel* symbol(const QString& name);
    void fill();
    void showFailure(const Status& s);

    void enter();
    void cancel();
    void openBankStatement();

    Globals& g_;
    Dialogs& dialogs_;
    ReceiptsScreen screen_;
    PrintTarget target_;
    bool exited_ = false;

    QLabel* Label1 = nullptr;
    QComboBox* cboProperty = nullptr;
    QStringListModel* codes_ = nullptr;
    QLineEdit* txtPropertyCode = nullptr;
    QLabel* lblDate = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLineEdit* RecvdFromtxt = nullptr;
    QLabel* FromAddress1Lbl = nullptr;
    QLineEdit* RecAmountTxt = nullptr;
    QLineEdit* txtReference = nullptr;
    QLineEdit* PaidToTxt = nullptr;
    QLineEdit* AccntBalTxt = nullptr;
    QLineEdit* txtDescription = nullptr;
    QGroupBox* LateFeeFrm = nullptr;
    QLabel* DaysLateLbl = nullptr;
    QLineEdit* DaysLateTxt = nullptr;
    QLabel* lblTax = nullptr;
    QLineEdit* TaxTxt = nullptr;
    QLabel* LateFeeChargeLbl = nullptr;
    QLabel* Label4 = nullptr;
    QCheckBox* PrintChk = nullptr;
    QRadioButton* PrintOption1 = nullptr;
    QRadioButton* PrintOption2 = nullptr;
    QCheckBox* PostChk = nullptr;
    QPushButton* cmdProcess = nullptr;
    QPushButton* CancelCmd = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdBankStatement = nullptr;
    QLabel* lblStatus = nullptr; // what the last "Enter Receipt" posted
    QList<QLabel*> symbols_;     // the money symbol before each amount
};

} // namespace qv::ui
