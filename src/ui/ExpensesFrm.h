/*
 * Declares the expenses dialog. It owns an ExpensesScreen, which holds the state and rules, and a
 * PrintTarget for the report. The widgets are reached through raw pointers that stay null until
 * buildControls runs; their Qt parents own and delete them. screen() gives read-only access to the
 * state, and printTarget() gives access to the print target.
 */
#pragma once

#include "accounts/ExpensesScreen.h"
#include "ui/PrintTarget.h"

#include <QDialog>

class QAction;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QMenu;
class QPushButton;
class QVBoxLayout;

namespace qv::ui {

class FrameCover;
class LineListModel;

// "Expenses": the expenses by property, by expense code or by date within a
// period, an edit panel for one expense (covered while the list is filtered),
// the expense report and the supplier list. Opened modally by the main
// window's Expenses button.
class ExpensesFrm : public QDialog {
    Q_OBJECT
public:
    ExpensesFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ExpensesFrm() override;

    const ExpensesScreen& screen() const { return screen_; }
    PrintTarget& printTarget() { return target_; }

private:
    void buildControls();
    void buildFilters(QVBoxLayout* layout);
    void buildPanel(QVBoxLayout* layout);
    void buildMenus(QWidget* bar);
    void fill();
    void fillBox(QComboBox* box, const QStringList& items, const QString& current);
    ExpenseInput typed() const;
    void print();
    void listVendors();

    Globals& g_;
    Dialogs& dialogs_;
    ExpensesScreen screen_;
    PrintTarget target_;
    // Created with the dialog as its parent, which owns it.
    LineListModel* model_ = nullptr;
    FrameCover* panelCover_ = nullptr;
    FrameCover* periodCover_ = nullptr;
    // Set only while fill() runs, so selection signals raised by fill are ignored.
    bool filling_ = false;

    QLabel* lblChooseProp = nullptr;
    QLabel* lblChooseCode = nullptr;
    QComboBox* cboProperty = nullptr;
    QComboBox* cboExpenseCode = nullptr;
    QGroupBox* frmSelectDate = nullptr;
    QLineEdit* PeriodFromTxt = nullptr;
    QLineEdit* PeriodToTxt = nullptr;
    QLabel* lblDatesRequired = nullptr;
    // Arrow i is shown only when the form's arrow equals i + 1.
    QLabel* lblArrow[3] = {};
    QLabel* Label4 = nullptr;
    QListView* lstExpenses = nullptr;
    QGroupBox* PropExpEditfrm = nullptr;
    QComboBox* cboPropertyId = nullptr;
    // Made by dateBox, not blankableDateBox, so it always shows a date.
    QDateEdit* DTPicker1 = nullptr;
    QComboBox* cboExpense = nullptr;
    QComboBox* cboPayTo = nullptr;
    QLabel* Label7 = nullptr;
    QLineEdit* txtPermCharges = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* AddCmd = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdExit = nullptr;
    QAction* mnuAdd = nullptr;
    QAction* mnuDelete = nullptr;
    QAction* mnuExit = nullptr;
    QAction* byProperty = nullptr;
    // Enabled or disabled as a whole from f.editMenuEnabled.
    QMenu* editMenu_ = nullptr;
};

} // namespace qv::ui
