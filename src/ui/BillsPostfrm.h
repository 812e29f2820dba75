#pragma once

#include "billing/BillingScreen.h"

#include <QDialog>
#include <QHash>

#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QStringListModel;

namespace qv {

// Where the windows print bills: the system printer (its dialog when asked,
// then each bill as a job of its own), or PDF files named after the property
// code in a folder when there is no printer to ask ($QUORVIA_PRINT_TO, or no
// display).
class BillPrintTarget {
public:
    // The Status of a preview closed without printing.
    static constexpr int kCancelled = 32755;

    BillPrintTarget(const Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);
    ~BillPrintTarget();
    BillPrintTarget(const BillPrintTarget&) = delete;
    BillPrintTarget& operator=(const BillPrintTarget&) = delete;

    // The folder bills go to as PDF files; nothing when they go to the printer.
    const std::optional<QString>& folder() const { return folder_; }
    // The file of the last bill written to the folder.
    const QString& lastFile() const { return lastFile_; }

    // The printer dialog; false when cancelled (the printer stays as it was).
    // Printing to a folder has nothing to ask.
    bool choosePrinter();
    // One bill as its own document. With `preview` the bill is shown first and
    // printed from there; closing the preview prints nothing and gives
    // kCancelled. Other failures have been shown and logged.
    Status print(const Bill& bill, bool preview = false);

    static bool cancelled(const Status& s) { return !s && s.error().number == kCancelled; }

private:
    QString fileFor(const Bill& bill);
    QPrinter& printer();

    const Globals& globals_;
    Dialogs& dialogs_;
    QWidget* parent_;
    std::optional<QString> folder_;
    std::unique_ptr<QPrinter> printer_;
    QHash<QString, qint64> files_; // file name (lower case) -> property record
    QString lastFile_;
};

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
    // How "Print" prints a bill instead of the printer or PDF folder (tests,
    // other callers).
    void setPrintFunction(BillPrintFn print) { print_ = std::move(print); }

    void done(int result) override;

private:
    void buildControls();
    QLabel* field(const QString& name, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    QLineEdit* box(const QString& name, bool framed = true);
    void refresh();
    void fillList();

    void next();
    void previous();
    void choose(int index);
    void print();
    void post();

    Dialogs& dialogs_;
    BillingScreen screen_;
    BillPrintTarget target_;
    BillPrintFn print_;
    bool exited_ = false;

    // Every field of the bill by its control name.
    QHash<QString, QWidget*> fields_;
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
};

} // namespace qv
