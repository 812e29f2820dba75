#pragma once

#include "accounts/PropertyHistoryScreen.h"
#include "ui/PrintTarget.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QProgressBar;
class QPushButton;

namespace qv::ui {

class FrameCover;
class LineListModel;

// "Property History": the ledger as fixed-width lines with a running balance
// and totals, for a property or all of them, with an edit panel for single
// entries, the ledger report and copy receipts, sort and archive. The lines
// are formatted only when shown, so a ledger of a million entries opens at
// once. Opened modally by the main window's Ledger button.
class PropertyHistoryFrm : public QDialog {
    Q_OBJECT
public:
    PropertyHistoryFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~PropertyHistoryFrm() override;

    // False when the screen closed on opening ("Ledger File Empty").
    bool loaded() const { return loaded_; }
    const PropertyHistoryScreen& screen() const { return screen_; }
    PrintTarget& printTarget() { return target_; }

private:
    void buildControls();
    void buildMenus(QWidget* bar);
    void fill();
    void closeIf(bool keepOpen);
    EntryInput typed() const;
    void showListProgress(qint64 done, qint64 count);

    void printReport();
    void printCopyReceipt();
    void sort();

    Globals& g_;
    Dialogs& dialogs_;
    PropertyHistoryScreen screen_;
    PrintTarget target_;
    LineListModel* model_ = nullptr;
    FrameCover* cover_ = nullptr;
    bool loaded_ = false;
    bool filling_ = false;

    QLabel* Label1 = nullptr;
    QComboBox* cboProperty = nullptr;
    QGroupBox* frmSelectDate = nullptr;
    QDateEdit* DateFromTxt = nullptr;
    QDateEdit* DateToTxt = nullptr;
    QPushButton* cmdClear = nullptr;
    QLabel* Label4 = nullptr;
    QListView* lstHistory = nullptr;
    QGroupBox* PropHistoryEditfrm = nullptr;
    QLabel* lblPropId = nullptr;
    QLabel* lblTenantId = nullptr;
    QLabel* lblTax = nullptr;
    QLineEdit* txtPropId = nullptr;
    QLineEdit* txtTenantId = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLineEdit* txtDescription = nullptr;
    QLineEdit* txtPermCharges = nullptr;
    QLineEdit* txtTax = nullptr;
    QLineEdit* txtReceipts = nullptr;
    QLineEdit* txtRef = nullptr;
    QLineEdit* txtPaidto = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* CopyReceiptCmd = nullptr;
    QPushButton* PrintCmd = nullptr;
    QPushButton* Print2Cmd = nullptr;
    QLabel* RePrintTxt = nullptr;
    QLabel* RetrievingRecordTxt = nullptr;
    QLabel* RecordNumTxt = nullptr;
    QProgressBar* mainProgress_ = nullptr; // the main window's, when there is one
    QLabel* SelectArchiveListFrm = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* cmdCancel2 = nullptr;
    QPushButton* cmdExit = nullptr;
    QAction* mnuexport = nullptr;
    QAction* mnuPrintCopyRec = nullptr;
    QAction* mnuEdit = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuSendToArchive = nullptr;
    QAction* mnuReadArchive = nullptr;
};

} // namespace qv::ui
