#pragma once

#include "billing/BillingRun.h"

#include <QDialog>

#include <array>
#include <optional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace qv::ui {

class BillsPostfrm;

// "Updating Ledger": what printing and posting a bill do, shown before a
// billing run until the company ticks "Don't Show this Window again.".
class UpdatingLedgerInfoFrm : public QDialog {
    Q_OBJECT
public:
    explicit UpdatingLedgerInfoFrm(QWidget* parent = nullptr);

    bool dontShowAgain() const;

private:
    QCheckBox* PostInfoWindow = nullptr;
    QPushButton* OkCmd = nullptr;
};

// "Select Process": the billing-period text and the way to run billing
// (print every bill, view each bill, post every bill). "&Ok" closes the
// screen and runs the chosen kind over every property.
class BillsSelectHowToFrm : public QDialog {
    Q_OBJECT
public:
    // Proposes the period and selects "View each Bill ...". While billing is
    // barred by the password "Access Denied - PassWord Protected" has been
    // shown and opened() is false.
    BillsSelectHowToFrm(Globals& globals, Dialogs& dialogs, QWidget* parent = nullptr);

    // The billing run from the main window: the global message window when
    // Global.dat holds a message, this screen, then the run chosen. A
    // view-each run returns its billing screen, shown, not modal, deleted when
    // it closes; otherwise nothing. Windows open with `parent` as their parent.
    static BillsPostfrm* start(Globals& globals, Dialogs& dialogs, QWidget* parent);

    bool opened() const { return selection_.has_value(); }
    // The message of Global.dat when the screen opened ("" for none).
    QString globalMessage() const { return selection_ ? selection_->globalMessage : QString(); }
    RunKind kind() const { return kind_; }
    QString billingPeriod() const;

    // RunChoice, after "&Ok": the notice, then the run of the chosen kind for
    // the period typed. A view-each run returns its billing screen, shown.
    BillsPostfrm* runChoice();
    const BillingRunOutcome& outcome() const { return outcome_; }

private:
    Globals& g_;
    Dialogs& dialogs_;
    std::optional<BillingSelection> selection_;
    RunKind kind_ = RunKind::ViewEach;
    BillingRunOutcome outcome_;

    QGroupBox* frmPrintBills = nullptr;
    std::array<QRadioButton*, 3> optGroup{}; // optGroup(1) .. optGroup(3)
    QLabel* lblBillingPeriod = nullptr;
    QLineEdit* txtBillingPeriod = nullptr;
    QPushButton* cmdProceed = nullptr;
    QPushButton* cmdExit = nullptr;
};

} // namespace qv::ui
