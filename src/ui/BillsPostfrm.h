#pragma once

#include "billing/BillingScreen.h"
#include "ui/PrintTarget.h"

#include <QDialog>

#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QStringListModel;

namespace qv::ui {

// Prints one bill as a document of its own on `target`: "<property code>.pdf"
// in a folder, titled by property and tenant in a preview. A failure has been
// shown; a closed preview gives err::CancelSelected.
Status printBillTo(PrintTarget& target, const Globals& globals, const Bill& bill,
                   PrintTarget::Preview preview = PrintTarget::Preview::No);

// "   Billing Screen  ": the bill of one property at a time, worked out from
// the property, its tenant and the ledger. The view-each run shows it, not
// modal; "<< ", ">> " and the property list move between properties, "Print"
// prints the shown bill and "Update Ledger" posts it, once per display.
// "&Exit" (or closing the window) ends the run and leaves gCurrentProperty 0.
class BillsPostfrm : public QDialog {
    Q_OBJECT
public:
    // Loads the screen and shows the first property's bill for `billingPeriod`.
    BillsPostfrm(Globals& globals, Dialogs& dialogs, const QString& billingPeriod, QWidget* parent = nullptr);
    ~BillsPostfrm() override;

    const BillingScreen& screen() const { return screen_; }
    // Where "Print" prints the shown bill, after a preview.
    PrintTarget& printTarget() { return target_; }

    void done(int result) override;

private:
    void buildControls();
    // A label or a read-only box named `name` showing `text` of each bill.
    QLabel* field(const QString& name, BillText text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    QLineEdit* box(const QString& name, BillText text, bool framed = true);
    void refresh();
    void fillList();

    void next();
    void previous();
    void choose(int index);
    void print();
    void post();

    const Globals& g_;
    Dialogs& dialogs_;
    BillingScreen screen_;
    PrintTarget target_;
    bool exited_ = false;

    // Every control showing a field of the bill, with the text it shows.
    std::vector<std::pair<QWidget*, BillText>> fields_;
    QList<QWidget*> taxColumn_; // hidden when the company charges no tax

    QLineEdit* txtManagerName = nullptr;
    QLabel* lblManagerAddress1 = nullptr;
    QLabel* lblManagerAddress2 = nullptr;
    QLabel* lblManagerAddress3 = nullptr;
    QLabel* lblInvoice = nullptr;
    QLineEdit* LogoMessageTxt = nullptr;
    QLabel* DueByLbl = nullptr;
    QDateEdit* DTPicker1 = nullptr;
    QLineEdit* HowManyPagesToPrintTxt = nullptr;
    QCheckBox* Check1 = nullptr;
    QComboBox* cboTenants = nullptr;
    QStringListModel* list_ = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPost = nullptr;
    QPushButton* cmdExit = nullptr;
    QLabel* lblStatus = nullptr; // what the last "Update Ledger" posted
};

} // namespace qv::ui
