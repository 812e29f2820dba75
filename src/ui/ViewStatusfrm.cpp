/*
 * Drives the property status report from a StatusReport that holds all screen state in form().
 * Each signal calls a report_ action, then fill() copies the form onto the labels, the late-fee
 * panel and the buttons. showList() also replaces the list's lines and drops the selection. A
 * click on a line asks report_.select(), which may open the late-fee panel for Apply or Cancel.
 * Print goes through PrintTarget with a preview, and report_.print fills each page.
 */
#include "ui/ViewStatusfrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QListView>
#include <QStringListModel>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

const QString kLateFeeTip = QStringLiteral("Enter the Late Fee charge.");

} // namespace

ViewStatusfrm::ViewStatusfrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), report_(globals, dialogs),
      target_(globals, dialogs, statustext::PrintTitle, this) {
    setObjectName(QStringLiteral("ViewStatusfrm"));
    addScreenHelp(*this, dialogs, helpsection::Status);
    setWindowTitle(statustext::Caption);
    buildControls();

    connect(lboPropReport, &QListView::clicked, this,
            [this](const QModelIndex& index) { lineClicked(index.row()); });
    connect(ShowAllOpt, &QRadioButton::clicked, this, [this] {
        report_.show(StatusShow::All);
        showList();
    });
    connect(ShowUnpaidOpt, &QRadioButton::clicked, this, [this] {
        report_.show(StatusShow::Unpaid);
        showList();
    });
    connect(ApplyCmd, &QPushButton::clicked, this, &ViewStatusfrm::apply);
    connect(CancelCmd, &QPushButton::clicked, this, [this] {
        report_.cancelLateFee();
        fill();
    });
    connect(cmdPrintReport, &QPushButton::clicked, this, &ViewStatusfrm::print);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);

    (void)report_.load();
    // Runs whatever load() returned, so the screen shows whatever the report's form holds.
    showList();
}

ViewStatusfrm::~ViewStatusfrm() = default;

void ViewStatusfrm::buildControls() {
    auto* outer = new QVBoxLayout(this);

    lblBusName = label(this, {}, QStringLiteral("lblBusName"));
    lblHeading1 = label(this, statustext::Heading1, QStringLiteral("lblHeading1"));
    lblHeading1->setAlignment(Qt::AlignCenter);
    QFont headingFont = lblHeading1->font();
    headingFont.setBold(true);
    lblHeading1->setFont(headingFont);
    lblDate = label(this, {}, QStringLiteral("lblDate"));
    lblDate->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* top = new QHBoxLayout;
    top->addWidget(lblBusName, 1);
    top->addWidget(lblHeading1, 1);
    top->addWidget(lblDate, 1);
    outer->addLayout(top);

    lblHeading2 = label(this, {}, QStringLiteral("lblHeading2"));
    outer->addWidget(lblHeading2);

    // Every property is a line; a model keeps a long portfolio cheap.
    lboPropReport = named(new QListView(this), QStringLiteral("lboPropReport"));
    lines_ = new QStringListModel(this);
    lboPropReport->setModel(lines_);
    // Lines can only be selected, never edited in place.
    lboPropReport->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Uniform item sizes let the view skip measuring every line, which keeps a long list cheap.
    lboPropReport->setUniformItemSizes(true);
    // A monospaced font gives every character the same width, so text laid out in columns lines
    // up.
    QFont listFont(QStringLiteral("Courier New"));
    listFont.setStyleHint(QFont::Monospace);
    listFont.setPointSizeF(9.75);
    lboPropReport->setFont(listFont);
    // The minimum width fits 76 characters of that font; the minimum height is 320 pixels.
    lboPropReport->setMinimumSize(QFontMetrics(listFont).horizontalAdvance(QString(76, QLatin1Char('0'))),
                                  320);
    outer->addWidget(lboPropReport, 1);

    ShowAllOpt = optionButton(this, QStringLiteral("ShowAllOpt"), statustext::ShowAll);
    ShowUnpaidOpt = optionButton(this, QStringLiteral("ShowUnpaidOpt"), statustext::ShowUnpaid);
    // The starting check is replaced as soon as fill() sets both buttons from f.show.
    ShowAllOpt->setChecked(true);
    Label1 = label(this, statustext::Hint, QStringLiteral("Label1"));
    auto* options = packedRow({ShowAllOpt, ShowUnpaidOpt});
    options->addWidget(Label1);
    outer->addLayout(options);

    LateFeePanel = named(new QGroupBox(this), QStringLiteral("LateFeePanel"));
    LateFee = lineEdit(LateFeePanel, QStringLiteral("LateFee"), 12, kLateFeeTip);
    LateFee->setAlignment(Qt::AlignRight);
    TaxPercent = lineEdit(LateFeePanel, QStringLiteral("TaxPercent"), 8);
    TaxPercent->setAlignment(Qt::AlignRight);
    ApplyCmd = button(LateFeePanel, QStringLiteral("ApplyCmd"), QStringLiteral("Apply"));
    CancelCmd = button(LateFeePanel, QStringLiteral("CancelCmd"), QStringLiteral("Cancel"));
    auto* panel = new QHBoxLayout(LateFeePanel);
    panel->addWidget(label(LateFeePanel, QStringLiteral("Amount")));
    panel->addWidget(LateFee);
    panel->addWidget(label(LateFeePanel, QStringLiteral("of Late Fee")));
    panel->addSpacing(12);
    panel->addWidget(label(LateFeePanel, QStringLiteral("Tax %")));
    panel->addWidget(TaxPercent);
    panel->addSpacing(12);
    panel->addWidget(ApplyCmd);
    panel->addWidget(CancelCmd);
    panel->addStretch();
    outer->addWidget(LateFeePanel);

    Label5 = label(this, statustext::LateFeeEntered, QStringLiteral("Label5"));
    Label6 = label(this, {}, QStringLiteral("Label6"));
    // Plain text, so a tenant name that looks like markup is shown literally.
    Label6->setTextFormat(Qt::PlainText);
    QFont nameFont = Label6->font();
    nameFont.setBold(true);
    Label6->setFont(nameFont);
    outer->addLayout(packedRow({Label5, Label6}));
    // These three are the widgets fill() hides and shows.
    keepRoomWhenHidden({LateFeePanel, Label5, Label6});

    cmdPrintReport = button(this, QStringLiteral("cmdPrintReport"), QStringLiteral("Print"));
    cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrintReport);
    buttons->addWidget(cmdExit);
    outer->addLayout(buttons);
}

// The model takes the report's current lines. Selection and current index are cleared because,
// after switching between All and Unpaid, a row number refers to a different property.
void ViewStatusfrm::showList() {
    lines_->setStringList(report_.form().list.lines);
    lboPropReport->clearSelection();
    lboPropReport->setCurrentIndex({});
    fill();
}

// Both radio buttons are set from f.show, so the pair matches the report even when the change came
// from the report rather than a click.
void ViewStatusfrm::fill() {
    const StatusForm& f = report_.form();
    lblBusName->setText(f.businessName);
    lblDate->setText(f.date);
    lblHeading2->setText(f.heading2);
    ShowAllOpt->setChecked(f.show == StatusShow::All);
    ShowUnpaidOpt->setChecked(f.show == StatusShow::Unpaid);
    LateFeePanel->setVisible(f.lateFeeShown);
    ApplyCmd->setEnabled(f.applyEnabled);
    Label5->setVisible(f.confirmed);
    Label6->setVisible(f.confirmed);
    Label6->setText(f.confirmedName);
}

// When select() refuses the row, the highlight is removed so no line looks chosen. Focus moves to
// the fee box only when the panel is shown.
void ViewStatusfrm::lineClicked(int row) {
    if (!report_.select(row))
        lboPropReport->clearSelection();
    fill();
    if (report_.form().lateFeeShown)
        LateFee->setFocus();
}

// The result of applyLateFee is not checked here. fill() redraws from the form, which carries the
// outcome through confirmed and confirmedName.
void ViewStatusfrm::apply() {
    (void)report_.applyLateFee(LateFee->text(), TaxPercent->text());
    fill();
}

// The page callback fills a page through report_.print. A failure is logged and also shown through
// the Dialogs passed to the callback, and its Status is returned to the target. DataSent is shown
// only when target_.print returns success.
void ViewStatusfrm::print() {
    // The target asks for the printer; a cancel prints nothing.
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    PrintDocument document;
    document.name = statustext::PrintTitle;
    const Status printed = target_.print(
        document,
        [&](Page& page, Dialogs& dialogs) {
            Status s = report_.print(page);
            if (!s) {
                log.error(statustext::PrintLabel, s.error());
                dialogs.inform(s.error().text());
            }
            return s;
        },
        PrintTarget::Preview::Yes);
    if (printed)
        dialogs_.inform(statustext::DataSent);
}

} // namespace qv::ui
