#pragma once

#include "accounts/StatusReport.h"
#include "ui/PrintTarget.h"

#include <QDialog>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace qv::ui {

// "Property Status Report": every property with its tenant and ledger
// balance, all or only those that owe, with the total; a click on a property's
// line offers a late fee for that property; "Print" prints the list as
// "Ledger Status Report" with a print preview.
class ViewStatusfrm : public QDialog {
    Q_OBJECT
public:
    ViewStatusfrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~ViewStatusfrm() override;

    const StatusReport& report() const { return report_; }
    PrintTarget& printTarget() { return target_; }

private:
    void buildControls();
    void fill();
    void showList();
    void lineClicked(int row);
    void apply();
    void print();

    Globals& g_;
    Dialogs& dialogs_;
    StatusReport report_;
    PrintTarget target_;

    QLabel* lblBusName = nullptr;
    QLabel* lblHeading1 = nullptr;
    QLabel* lblDate = nullptr;
    QLabel* lblHeading2 = nullptr;
    QListView* lboPropReport = nullptr;
    QStringListModel* lines_ = nullptr;
    QRadioButton* ShowAllOpt = nullptr;
    QRadioButton* ShowUnpaidOpt = nullptr;
    QLabel* Label1 = nullptr;
    QGroupBox* LateFeePanel = nullptr;
    QLineEdit* LateFee = nullptr;
    QLineEdit* TaxPercent = nullptr;
    QPushButton* ApplyCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label6 = nullptr;
    QPushButton* cmdPrintReport = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace qv::ui
