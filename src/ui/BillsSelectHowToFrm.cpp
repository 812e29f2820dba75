/*
 * Builds the two dialogs of a billing run: a notice about what updating the ledger does, with a
 * box to stop showing it, and the selection screen where the period and the kind of run are
 * chosen. start() opens the selection screen, after the global message window when there is a
 * message, and once it is accepted runChoice() gives a BillingRun hooks for the notice, for
 * progress and, for print-all only, for printing. Only a view-each outcome creates a BillsPostfrm,
 * shown not modal and deleted when it closes; any other outcome returns null.
 */
#include "ui/BillsSelectHowToFrm.h"

#include "ui/BillsPostfrm.h"
#include "ui/FormBuilder.h"
#include "ui/GlobalMessageAwareFrm.h"
#include "ui/ProcessingBillsfrm.h"
#include "ui/ScreenHelp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

// ---------------------------------------------------------------------------
// UpdatingLedgerInfoFrm

UpdatingLedgerInfoFrm::UpdatingLedgerInfoFrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("UpdatingLedgerInfoFrm"));
    setWindowTitle(billingtext::NoticeCaption);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < billingtext::NoticeLines.size(); ++i) {
        QLabel* line = label(this, billingtext::NoticeLines[i], QStringLiteral("Label1_%1").arg(i));
        line->setWordWrap(true);
        // The first notice line is the heading: bold, 1.3 times the font size (10 pt becomes 13
        // pt) and centred.
        if (i == 0) {
            QFont heading = line->font();
            heading.setBold(true);
            heading.setPointSizeF(heading.pointSizeF() * 1.3);
            line->setFont(heading);
            line->setAlignment(Qt::AlignCenter);
        }
        layout->addWidget(line);
    }
    PostInfoWindow = checkBox(this, QStringLiteral("PostInfoWindow"), billingtext::NoticeCheck);
    OkCmd = button(this, QStringLiteral("OkCmd"), billingtext::NoticeOk);
    OkCmd->setDefault(true);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(PostInfoWindow);
    bottom->addStretch();
    bottom->addWidget(OkCmd);
    layout->addLayout(bottom);
    // Only "OK" accepts; closing the window any other way leaves the result rejected.
    connect(OkCmd, &QPushButton::clicked, this, &QDialog::accept);
    setMinimumWidth(440);
}

bool UpdatingLedgerInfoFrm::dontShowAgain() const {
    // A ticked box counts only when the notice was accepted, so ticking it and then closing the
    // window shows the notice again next time.
    return result() == QDialog::Accepted && PostInfoWindow->isChecked();
}

// ---------------------------------------------------------------------------
// BillsSelectHowToFrm

BillsSelectHowToFrm::BillsSelectHowToFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs) {
    setObjectName(QStringLiteral("BillsSelectHowToFrm"));
    addScreenHelp(*this, dialogs, helpsection::Billing);
    setWindowTitle(billingtext::SelectCaption);

    frmPrintBills = named(new QGroupBox(billingtext::OptionsFrame, this), QStringLiteral("frmPrintBills"));
    auto* options = new QVBoxLayout(frmPrintBills);
    const QString captions[] = {billingtext::PrintAllOption, billingtext::ViewEachOption,
                                billingtext::PostAllOption};
    const QString tips[] = {billingtext::PrintAllTip, billingtext::ViewEachTip, billingtext::PostAllTip};
    for (std::size_t i = 0; i < optGroup.size(); ++i) {
        // Names and kinds are 1-based, and the index is cast straight to RunKind, so the enum's
        // values 1 to 3 must follow the caption order: print all, view each, post all.
        const int index = static_cast<int>(i) + 1;
        optGroup[i] = optionButton(frmPrintBills, QStringLiteral("optGroup_%1").arg(index), captions[i]);
        optGroup[i]->setToolTip(tips[i]);
        options->addWidget(optGroup[i]);
        // Toggling also fires false on the button being switched off; only the button turning on
        // sets kind_.
        connect(optGroup[i], &QRadioButton::toggled, this, [this, index](bool on) {
            if (on)
                kind_ = static_cast<RunKind>(index);
        });
    }

    lblBillingPeriod = label(this, {}, QStringLiteral("lblBillingPeriod"));
    txtBillingPeriod = lineEdit(this, QStringLiteral("txtBillingPeriod"), billingtext::BillingPeriodLength);
    // Wide enough for BillingPeriodLength 'n' characters in the box's own font.
    txtBillingPeriod->setMinimumWidth(txtBillingPeriod->fontMetrics().horizontalAdvance(
        QString(billingtext::BillingPeriodLength, QLatin1Char('n'))));
    cmdProceed = button(this, QStringLiteral("cmdProceed"), billingtext::ProceedButton);
    cmdExit = button(this, QStringLiteral("cmdExit"), billingtext::CancelButton);
    cmdProceed->setDefault(true);
    // With Exit not auto-default, Enter always triggers "Proceed".
    cmdExit->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    auto* period = new QGridLayout;
    period->addWidget(lblBillingPeriod, 0, 0);
    period->addWidget(txtBillingPeriod, 0, 1);
    period->addWidget(label(this, billingtext::PeriodHint, QStringLiteral("Label1")), 0, 2);
    period->setColumnStretch(2, 1);
    layout->addLayout(period);
    layout->addWidget(frmPrintBills);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdProceed);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);

    connect(cmdProceed, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);

    // Checked before loading the selection, so view-each is the choice even when the selection
    // cannot be opened.
    optGroup[1]->setChecked(true);
    // When this gives nothing the period label and text stay empty and opened() is false.
    selection_ = openBillingSelection(g_, dialogs_);
    if (!selection_)
        return;
    lblBillingPeriod->setText(selection_->lblBillingPeriod.trimmed());
    txtBillingPeriod->setText(selection_->txtBillingPeriod);
    // The stored kind is 1-based; checking the button fires toggled, which also sets kind_.
    optGroup[static_cast<std::size_t>(selection_->kind) - 1]->setChecked(true);
}

QString BillsSelectHowToFrm::billingPeriod() const {
    return txtBillingPeriod->text();
}

BillsPostfrm* BillsSelectHowToFrm::start(Globals& globals, Dialogs& dialogs, QWidget* parent) {
    BillsSelectHowToFrm select(globals, dialogs, parent);
    // An unopened screen is never shown, and neither is the global message.
    if (!select.opened())
        return nullptr;
    if (!select.globalMessage().isEmpty()) {
        GlobalMessageAwareFrm announcement(globals, dialogs, parent);
        announcement.exec();
    }
    // Any close other than "Proceed" ends the run before anything is printed or posted.
    if (select.exec() != QDialog::Accepted)
        return nullptr;
    return select.runChoice();
}

BillsPostfrm* BillsSelectHowToFrm::runChoice() {
    // The selection screen is a local of start() and is destroyed when start() returns, so every
    // window of the run, including the billing screen that outlives it, uses its parent.
    QWidget* owner = parentWidget();
    BillingRunHooks hooks;
    hooks.updatingLedgerNotice = [owner] {
        UpdatingLedgerInfoFrm notice(owner);
        notice.exec();
        return notice.dontShowAgain();
    };
    // A local: the progress hook holds it by reference, so the hooks must not be called after this
    // function returns.
    ProcessingBillsfrm processing(owner);
    hooks.progress = [&processing](qint64 done, qint64 total) { processing.showProgress(done, total); };
    // Also local and captured by reference in the print hooks, which are only valid while
    // run.run() is working.
    PrintTarget target(g_, dialogs_, QStringLiteral("Bill"), owner);
    if (kind_ == RunKind::PrintAll) {
        // The run asks once; after a cancel the first bill asks again, and a
        // second cancel ends the run before anything is printed or posted.
        hooks.choosePrinter = [&target] { (void)target.choosePrinter(); };
        hooks.print = [this, &target](const Bill& bill) { return printBillTo(target, g_, bill); };
    }

    BillingRun run(g_, dialogs_, std::move(hooks));
    outcome_ = run.run(kind_, billingPeriod());
    processing.hide();
    if (!outcome_.viewEach)
        return nullptr;
    // The billing screen works out its bills again from the same period text.
    auto* screen = new BillsPostfrm(g_, dialogs_, billingPeriod(), owner);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    screen->show();
    return screen;
}

} // namespace qv::ui
