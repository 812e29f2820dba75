/*
 * A modal dialog for entering receipts. Each edit is forwarded to a ReceiptsScreen (screen_), and
 * fill() redraws the widgets from screen_.form(). fill() blocks the combo's and the date box's
 * signals and rewrites a text only when it differs, so its own updates do not reach the screen
 * again. The property codes live in a QStringListModel, which is loaded once in the constructor
 * and again after a bank statement is entered. Printing asks target_.choosePage() through
 * callbacks passed to enter() and exit(). done() runs screen_.exit() once, however the dialog
 * closes.
 */
#include "ui/ReceiptsFrm.h"

#include "ui/BankStatementFrm.h"
#include "ui/DateBox.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/DateText.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

const QString kAmountTip = QStringLiteral("Receipt amount");
const QString kPaidToTip = QStringLiteral("Enter the \"Paid to\" Date if desired.");
const QString kProcessTip = QStringLiteral("Click to process Receipt and calculate Balance.");
// Typed at most; the ledger keeps 16 and 12 characters and the logic says so.
constexpr int kTypedWidth = 30;

// A hidden control keeps its place, so the window does not jump as the late
// fee comes and goes.
template <class W> W* keepPlace(W* w) {
    // A size policy that keeps its size when hidden makes the layout reserve the control's space.
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
    return w;
}

} // namespace

// The signals are connected after buildControls(). The list is loaded, and fill() runs, only after
// screen_.load().
ReceiptsFrm::ReceiptsFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), screen_(globals, dialogs),
      target_(globals, dialogs, QStringLiteral("Receipt"), this) {
    setObjectName(QStringLiteral("ReceiptsFrm"));
    addScreenHelp(*this, dialogs, helpsection::Receipts);
    setWindowTitle(receipttext::Caption);
    buildControls();

    // The code is read from the model row for the chosen index, not from the edit text.
    connect(cboProperty, &QComboBox::activated, this, [this](int index) {
        screen_.chooseProperty(codes_->index(index).data().toString());
        fill();
    });
    // textEdited comes only from typing, so setEditText in fill() does not call this again. Each
    // keystroke chooses a property.
    connect(cboProperty->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& code) {
        screen_.chooseProperty(code);
        fill();
    });
    connect(DTPicker1, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        screen_.setDate(date);
        fill();
    });
    connect(RecAmountTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        screen_.setAmount(text);
        fill();
    });
    // These two are passed on without fill(), so typing a reference or paid-to date does not
    // redraw the form.
    connect(txtReference, &QLineEdit::textEdited, this,
            [this](const QString& text) { screen_.setReference(text); });
    connect(PaidToTxt, &QLineEdit::textEdited, this,
            [this](const QString& text) { screen_.setPaidTo(text); });
    connect(DaysLateTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        screen_.setDaysLate(text);
        fill();
    });
    connect(TaxTxt, &QLineEdit::textEdited, this, [this](const QString& text) {
        screen_.setTaxRate(text);
        fill();
    });
    connect(PrintChk, &QCheckBox::clicked, this, [this](bool ticked) {
        showFailure(screen_.setPrint(ticked));
        fill();
    });
    // A failure is shown, and the form is not refilled.
    connect(PrintOption1, &QRadioButton::clicked, this,
            [this] { showFailure(screen_.setReceiptsPerPage(1)); });
    connect(PrintOption2, &QRadioButton::clicked, this,
            [this] { showFailure(screen_.setReceiptsPerPage(2)); });
    connect(cmdProcess, &QPushButton::clicked, this, &ReceiptsFrm::enter);
    connect(CancelCmd, &QPushButton::clicked, this, &ReceiptsFrm::cancel);
    // The Exit button accepts the dialog; done() still runs the screen's exit.
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdBankStatement, &QPushButton::clicked, this, &ReceiptsFrm::openBankStatement);

    // A data file that could not be read makes the balances wrong: say so.
    showFailure(screen_.load());
    {
        // The blocker keeps the combo's own signals quiet while its list is replaced. An empty
        // list leaves no item current (-1).
        const QSignalBlocker quiet(cboProperty);
        codes_->setStringList(screen_.form().properties);
        cboProperty->setCurrentIndex(screen_.form().properties.isEmpty() ? -1 : 0);
    }
    fill();
}

ReceiptsFrm::~ReceiptsFrm() = default;

// Each symbol label is plain text, right-aligned, and kept in symbols_, so fill() can write the
// money symbol into all of them at once.
QLabel* ReceiptsFrm::symbol(const QString& name) {
    QLabel* l = label(this, {}, name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    symbols_ << l;
    return l;
}

void ReceiptsFrm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    auto caption = [this](const QString& text) {
        QLabel* l = label(this, text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };

    // Property and date
    Label1 = caption({});
    Label1->setObjectName(QStringLiteral("Label1"));
    cboProperty = comboBox(this, QStringLiteral("cboProperty"), true);
    // The list holds every property; a model keeps it cheap with many.
    codes_ = new QStringListModel(this);
    cboProperty->setModel(codes_);
    // Without a completer, typed text is not completed inline and goes to the screen just as
    // typed.
    cboProperty->setCompleter(nullptr);
    cboProperty->setMinimumContentsLength(12);
    cboProperty->setMaxVisibleItems(20);
    lblDate = caption({});
    lblDate->setObjectName(QStringLiteral("lblDate"));
    DTPicker1 = dateBox(this, QStringLiteral("DTPicker1"));
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(cboProperty, 0, 1, 1, 2);
    grid->addWidget(lblDate, 0, 3);
    grid->addWidget(DTPicker1, 0, 4, 1, 2);

    // Tenant
    RecvdFromtxt = displayBox(this, QStringLiteral("RecvdFromtxt"));
    FromAddress1Lbl = label(this, {}, QStringLiteral("FromAddress1Lbl"));
    FromAddress1Lbl->setTextFormat(Qt::PlainText);
    grid->addWidget(caption(QStringLiteral("Received from ")), 1, 0);
    grid->addWidget(RecvdFromtxt, 1, 1, 1, 5);
    grid->addWidget(FromAddress1Lbl, 2, 1, 1, 5);

    // Amount, balance, reference and paid-to
    RecAmountTxt = lineEdit(this, QStringLiteral("RecAmountTxt"), 0, kAmountTip);
    RecAmountTxt->setAlignment(Qt::AlignRight);
    AccntBalTxt = displayBox(this, QStringLiteral("AccntBalTxt"));
    AccntBalTxt->setAlignment(Qt::AlignRight);
    txtReference = lineEdit(this, QStringLiteral("txtReference"), kTypedWidth);
    PaidToTxt = lineEdit(this, QStringLiteral("PaidToTxt"), kTypedWidth, kPaidToTip);
    grid->addWidget(caption(QStringLiteral("Amount ")), 3, 0);
    grid->addWidget(symbol(QStringLiteral("lblAmountSymbol")), 3, 1);
    grid->addWidget(RecAmountTxt, 3, 2);
    grid->addWidget(caption(QStringLiteral("Account Balance ")), 3, 3);
    grid->addWidget(symbol(QStringLiteral("lblBalanceSymbol")), 3, 4);
    grid->addWidget(AccntBalTxt, 3, 5);
    grid->addWidget(caption(QStringLiteral("Reference")), 4, 0);
    grid->addWidget(txtReference, 4, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Paid to (date)")), 5, 0);
    grid->addWidget(PaidToTxt, 5, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(5, 1);
    outer->addLayout(grid);

    // Hidden: the description of receipt entries, the code chosen and the
    // post box (every receipt entered is posted).
    txtDescription = displayBox(this, QStringLiteral("txtDescription"));
    txtDescription->setText(receipttext::Description);
    txtDescription->hide();
    txtPropertyCode = displayBox(this, QStringLiteral("txtPropertyCode"));
    txtPropertyCode->hide();
    PostChk = checkBox(this, QStringLiteral("PostChk"), QStringLiteral("Update Ledger on \"Ok\""));
    // Checked and disabled, and hidden too, so the post box can never be changed.
    PostChk->setChecked(true);
    PostChk->setEnabled(false);
    PostChk->hide();

    // Late fee
    LateFeeFrm = keepPlace(named(new QGroupBox(receipttext::LateFee, this), QStringLiteral("LateFeeFrm")));
    DaysLateLbl = label(LateFeeFrm, {}, QStringLiteral("DaysLateLbl"));
    DaysLateTxt = keepPlace(lineEdit(LateFeeFrm, QStringLiteral("DaysLateTxt"), 6));
    lblTax = label(LateFeeFrm, receipttext::TaxPercent, QStringLiteral("lblTax"));
    TaxTxt = keepPlace(lineEdit(LateFeeFrm, QStringLiteral("TaxTxt"), 8));
    LateFeeChargeLbl = label(LateFeeFrm, {}, QStringLiteral("LateFeeChargeLbl"));
    LateFeeChargeLbl->setTextFormat(Qt::PlainText);
    Label4 =
        keepPlace(label(LateFeeFrm, QStringLiteral("Late Fee will be Charged."), QStringLiteral("Label4")));
    QLabel* feeSymbol = symbol(QStringLiteral("lblFeeSymbol"));
    // Moved into the late-fee frame but still kept in symbols_, so fill() updates it with the
    // others.
    feeSymbol->setParent(LateFeeFrm);
    auto* lateFee = new QGridLayout(LateFeeFrm);
    lateFee->addWidget(DaysLateLbl, 0, 0);
    lateFee->addWidget(DaysLateTxt, 0, 1);
    lateFee->addWidget(lblTax, 1, 0);
    lateFee->addWidget(TaxTxt, 1, 1);
    auto* fee = new QHBoxLayout;
    fee->addWidget(feeSymbol);
    fee->addWidget(LateFeeChargeLbl);
    fee->addStretch();
    lateFee->addLayout(fee, 2, 0, 1, 2);
    lateFee->addWidget(Label4, 3, 0, 1, 2);
    LateFeeFrm->hide();

    // Printing
    PrintChk = checkBox(this, QStringLiteral("PrintChk"), QStringLiteral("Print Receipt/s"));
    PrintOption1 =
        optionButton(this, QStringLiteral("PrintOption1"), QStringLiteral("Print Only this Receipt"));
    PrintOption2 =
        optionButton(this, QStringLiteral("PrintOption2"), QStringLiteral("Print ALL Receipts 2 per Page"));
    auto* printing = new QVBoxLayout;
    printing->addWidget(PrintChk);
    printing->addWidget(PrintOption1);
    printing->addWidget(PrintOption2);
    printing->addStretch();
    auto* middle = new QHBoxLayout;
    middle->addLayout(printing);
    middle->addStretch();
    middle->addWidget(LateFeeFrm);
    outer->addLayout(middle);

    // Commands
    cmdProcess = button(this, QStringLiteral("cmdProcess"), QStringLiteral("Enter Receipt"), kProcessTip);
    CancelCmd = button(this, QStringLiteral("CancelCmd"), QStringLiteral("&Cancel"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Exit"));
    cmdBankStatement = button(this, QStringLiteral("cmdBankStatement"), QStringLiteral("&Bank Statement..."),
                              QStringLiteral("Enter a month's receipts from the bank's statement"));
    auto* commands = new QHBoxLayout;
    lblStatus = label(this, {}, QStringLiteral("lblStatus"));
    commands->addWidget(lblStatus, 1);
    for (QPushButton* b : {cmdBankStatement, cmdProcess, CancelCmd, cmdCancel}) {
        // Enter in a box must not post a receipt by accident.
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    outer->addLayout(commands);
    resize(640, 360);
}

// Blocking the combo and the date box stops setEditText and setDate from raising signals that
// would call the screen again.
void ReceiptsFrm::fill() {
    const ReceiptsForm& f = screen_.form();
    const QSignalBlocker quietList(cboProperty);
    const QSignalBlocker quietDate(DTPicker1);

    Label1->setText(f.selectLabel);
    // The edit text is replaced only when it differs, so the cursor does not jump while the user
    // is typing a code.
    if (cboProperty->currentText() != f.property)
        cboProperty->setEditText(f.property);
    txtPropertyCode->setText(f.property.trimmed());
    lblDate->setText(f.dateHeading);
    // An invalid date in the form leaves the picker as it is.
    if (f.date.isValid() && DTPicker1->date() != f.date)
        DTPicker1->setDate(f.date);
    RecvdFromtxt->setText(f.receivedFrom);
    FromAddress1Lbl->setText(f.fromAddress1);
    setTextIfDifferent(RecAmountTxt, f.amount);
    setTextIfDifferent(txtReference, f.reference);
    setTextIfDifferent(PaidToTxt, f.paidTo);
    AccntBalTxt->setText(f.accountBalance);
    for (QLabel* s : symbols_)
        s->setText(f.moneySymbol);

    const LateFeeFrame& lf = f.lateFee;
    LateFeeFrm->setVisible(lf.shown);
    DaysLateLbl->setText(lf.daysLateLabel);
    DaysLateTxt->setVisible(lf.daysLateShown);
    setTextIfDifferent(DaysLateTxt, f.daysLate);
    lblTax->setText(lf.taxLabel);
    TaxTxt->setVisible(lf.taxShown);
    setTextIfDifferent(TaxTxt, f.taxRate);
    LateFeeChargeLbl->setText(lf.fee);
    // Said only while a fee is due.
    Label4->setVisible(!lf.fee.isEmpty() && lf.fee != QLatin1String("0"));

    PrintChk->setChecked(f.print);
    (f.receiptsPerPage == 2 ? PrintOption2 : PrintOption1)->setChecked(true);
    PrintOption1->setEnabled(f.print);
    PrintOption2->setEnabled(f.print);
}

// A status that tests true means success and shows nothing. On failure the error's text is shown
// in a message.
void ReceiptsFrm::showFailure(const Status& s) {
    if (!s)
        dialogs_.inform(s.error().text());
}

// choosePage is passed as a callback, and the screen calls it when it prints. Afterwards the
// amount box gets the focus with its text selected, so the next receipt can be typed straight over
// it.
void ReceiptsFrm::enter() {
    // Refusals and failures have been shown by the screen.
    lblStatus->setText(screen_.enter([this] { return target_.choosePage(); }).confirmation());
    fill();
    RecAmountTxt->setFocus();
    RecAmountTxt->selectAll();
}

void ReceiptsFrm::cancel() {
    screen_.cancel();
    fill();
}

// The bank dialog lives in its own scope, so it is destroyed before the screen reloads. If nothing
// was entered, nothing is reloaded.
void ReceiptsFrm::openBankStatement() {
    bool entered = false;
    {
        BankStatementFrm bank(g_, dialogs_, this);
        bank.exec();
        entered = bank.entered();
    }
    if (!entered)
        return;
    // The balances changed: the screen reads them again, on the property it showed.
    const QString shown = screen_.form().property;
    showFailure(screen_.load());
    {
        const QSignalBlocker quiet(cboProperty);
        codes_->setStringList(screen_.form().properties);
    }
    // The property shown before is chosen again only if its trimmed code is still in the list;
    // otherwise the choice made by load() stands.
    if (screen_.form().properties.contains(shown.trimmed()))
        screen_.chooseProperty(shown);
    fill();
}

// Accept, reject and closing the window all end here. exited_ makes screen_.exit() run only once,
// even if done() is called again.
void ReceiptsFrm::done(int result) {
    if (!exited_) {
        exited_ = true;
        // Prints what still waits; a cancelled dialog has been announced.
        (void)screen_.exit([this] { return target_.choosePage(); });
    }
    QDialog::done(result);
}

} // namespace qv::ui
