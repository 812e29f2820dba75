/*
 * Shows one bill at a time for a billing period and lets the user step through the properties,
 * print the bills and post them to the ledger, with screen_ holding the bills and doing the work.
 * buildControls registers each label and box with a function of the Bill in fields_; refresh()
 * runs every one of them against screen_.bill(), so each navigation or change of setting is
 * followed by a refresh. printBillTo is the path that sends one Bill to a PrintTarget. done()
 * makes screen_.exit() run a single time however the dialog is closed.
 */
#include "ui/BillsPostfrm.h"

#include "billing/BillPrinter.h"
#include "ui/DateBox.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/ActivityLog.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QSignalBlocker>
#include <QStringListModel>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Starts from the dialog's font and overrides the family only when it is not blank after trimming,
// the size only when it is positive, and the italic flag always; for example family "  " and size
// 0 keep the dialog's family and size.
QFont headingFont(const QFont& base, const QString& family, float size, const QString& italic) {
    QFont f = base;
    if (!family.trimmed().isEmpty())
        f.setFamily(family.trimmed());
    if (size > 0)
        f.setPointSizeF(size);
    f.setItalic(LandlordRecord::italic(italic));
    return f;
}

// Control names of bill line n (1..7).
struct LineNames {
    QString description, amountSymbol, amount, tax, totalSymbol, total;
};
// For example n=2 gives lblPermCharges2, lblCHARGES2, txtSymbol2 and txtSymbol8; n=5 gives
// lblOneTimeCharges2, lblCharges5, txtSymbol5 and txtSymbol11; n=7 gives lblLateFeeCharge,
// lblCharges7, txtSymbol19 and txtSymbol20.
LineNames lineNames(int n) {
    LineNames l;
    l.description = n <= 3   ? QStringLiteral("lblPermCharges%1").arg(n)
                    : n <= 6 ? QStringLiteral("lblOneTimeCharges%1").arg(n - 3)
                             : QStringLiteral("lblLateFeeCharge");
    l.amount = n <= 3 ? QStringLiteral("lblCHARGES%1").arg(n) : QStringLiteral("lblCharges%1").arg(n);
    l.tax = QStringLiteral("lblPercent%1").arg(n);
    l.total = QStringLiteral("lblTOTAL%1").arg(n);
    l.amountSymbol = QStringLiteral("txtSymbol%1").arg(n <= 6 ? n : 19);
    l.totalSymbol = QStringLiteral("txtSymbol%1").arg(n <= 6 ? n + 6 : 20);
    return l;
}

constexpr Qt::Alignment kFigure = Qt::AlignRight | Qt::AlignVCenter;

} // namespace

// The document is named after the property code, carries the property record and is titled "code -
// tenant" with both parts trimmed. The company and log are made once and captured by reference in
// the page callback, which is only valid while target.print runs.
Status printBillTo(PrintTarget& target, const Globals& globals, const Bill& bill,
                   PrintTarget::Preview preview) {
    const Company company = globals.company();
    const ActivityLog log(globals.gProgramPath, *globals.clock);
    PrintDocument document;
    document.name = bill.property.PropertyCode;
    document.record = bill.propertyRecord;
    document.title = bill.propertyCode.trimmed() + QStringLiteral(" - ") + bill.tenantName.trimmed();
    return target.print(
        document, [&](Page& page, Dialogs& dialogs) { return printBill(page, bill, company, dialogs, log); },
        preview);
}

// ---------------------------------------------------------------------------
// BillsPostfrm

BillsPostfrm::BillsPostfrm(Globals& globals, Dialogs& dialogs, const QString& billingPeriod, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), screen_(globals, dialogs),
      target_(globals, dialogs, QStringLiteral("Bill"), this) {
    setObjectName(QStringLiteral("BillsPostfrm"));
    addScreenHelp(*this, dialogs, helpsection::Billing);
    setWindowTitle(QStringLiteral("Invoice Form"));
    buildControls();

    connect(cmdNext, &QPushButton::clicked, this, &BillsPostfrm::next);
    connect(cmdPrevious, &QPushButton::clicked, this, &BillsPostfrm::previous);
    connect(cboTenants, &QComboBox::activated, this, &BillsPostfrm::choose);
    // Only the user's typing reaches here, not the setEditText in refresh; Post is re-evaluated
    // because it needs both postEnabled and at least one bill.
    connect(cboTenants->lineEdit(), &QLineEdit::textEdited, this, [this] {
        screen_.listEdited();
        cmdPost->setEnabled(screen_.postEnabled() && screen_.count() > 0);
    });
    connect(cmdPrint, &QPushButton::clicked, this, &BillsPostfrm::print);
    connect(cmdPost, &QPushButton::clicked, this, &BillsPostfrm::post);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
    // Applying charges changes the figures, so the whole bill is redrawn; refresh sets this box
    // with its signals blocked, so it does not call back into this handler.
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) {
        screen_.setApplyCharges(on);
        refresh();
    });
    // The date is only handed to screen_; nothing is redrawn.
    connect(DTPicker1, &QDateEdit::dateChanged, this,
            [this](const QDate& date) { screen_.setBillDate(date); });

    // A data file that could not be read makes the bills wrong: say so.
    if (Status s = screen_.load(billingPeriod); !s)
        dialogs_.inform(s.error().text());
    fillList();
    refresh();
}

BillsPostfrm::~BillsPostfrm() = default;

// The label's text is left empty here; refresh() sets it from the registered function.
QLabel* BillsPostfrm::field(const QString& name, BillText text, Qt::Alignment align) {
    QLabel* l = label(this, {}, name);
    l->setTextFormat(Qt::PlainText);
    l->setAlignment(align);
    fields_.emplace_back(l, std::move(text));
    return l;
}

// Unframed boxes get a transparent background as well as no frame, so they blend with the labels
// around them.
QLineEdit* BillsPostfrm::box(const QString& name, BillText text, bool framed) {
    QLineEdit* e = displayBox(this, name);
    if (!framed) {
        // Reads like the labels around it.
        e->setFrame(false);
        e->setStyleSheet(QStringLiteral("QLineEdit { background: transparent; }"));
    }
    fields_.emplace_back(e, std::move(text));
    return e;
}

void BillsPostfrm::buildControls() {
    auto* outer = new QVBoxLayout(this);

    // Company heading
    txtManagerName = box(QStringLiteral("txtManagerName"), billText(&Bill::managerName), false);
    txtManagerName->setAlignment(Qt::AlignCenter);
    lblManagerAddress1 =
        field(QStringLiteral("lblManagerAddress1"), billText(&Bill::managerAddress1), Qt::AlignCenter);
    lblManagerAddress2 =
        field(QStringLiteral("lblManagerAddress2"), billText(&Bill::managerAddress2), Qt::AlignCenter);
    lblManagerAddress3 =
        field(QStringLiteral("lblManagerAddress3"), billText(&Bill::managerAddress3), Qt::AlignCenter);
    lblInvoice = field(QStringLiteral("lblInvoice"), billText(&Bill::billTitle), Qt::AlignCenter);
    LogoMessageTxt = box(QStringLiteral("LogoMessageTxt"), billText(&Bill::logoNote));
    LogoMessageTxt->setAlignment(Qt::AlignCenter);
    // Hidden at first; refresh() shows it only when the bill has a logo note.
    LogoMessageTxt->hide();
    for (QWidget* w : std::initializer_list<QWidget*>{txtManagerName, lblManagerAddress1, lblManagerAddress2,
                                                      lblManagerAddress3, lblInvoice, LogoMessageTxt})
        outer->addWidget(w);

    // Property, period and date on the left; the tenant on the right.
    auto* details = new QGridLayout;
    details->addWidget(field(QStringLiteral("lblPropertyCode"), billText(&Bill::propertyCodeCaption)), 0, 0);
    details->addWidget(field(QStringLiteral("lblPropertyId"), billText(&Bill::propertyCode)), 0, 1);
    details->addWidget(field(QStringLiteral("lblPropertyAddress"), billText(&Bill::propertyAddressCaption)),
                       1, 0);
    details->addWidget(field(QStringLiteral("lblPropertyDescription"), billText(&Bill::propertyName)), 1, 1);
    details->addWidget(field(QStringLiteral("lblPropertyAddress1"), billText(&Bill::propertyAddress1)), 2, 1);
    details->addWidget(field(QStringLiteral("lblPeriodCommence"), billText(&Bill::periodHeading)), 3, 0);
    details->addWidget(field(QStringLiteral("lblPeriodCommencing"), billText(&Bill::billingPeriod)), 3, 1);
    DTPicker1 = dateBox(this, QStringLiteral("DTPicker1"));
    details->addWidget(label(this, QStringLiteral("Date")), 4, 0);
    details->addWidget(DTPicker1, 4, 1, Qt::AlignLeft);
    // Printed on the bill, not shown.
    DueByLbl = field(QStringLiteral("DueByLbl"), billText(&Bill::dueBy));
    DueByLbl->hide();
    auto* tenant = new QVBoxLayout;
    tenant->addWidget(box(QStringLiteral("txtTenantName"), billText(&Bill::tenantName), false));
    tenant->addWidget(field(QStringLiteral("lblTenantAddress1"), billText(&Bill::tenantAddress1)));
    tenant->addWidget(field(QStringLiteral("lblTenantAddress2"), billText(&Bill::tenantAddress2)));
    tenant->addWidget(field(QStringLiteral("lblTenantSuburb"), billText(&Bill::tenantSuburb)));
    tenant->addStretch();
    // The tenant's name and address span rows 0 to 4 in column 2, beside the property details.
    details->addLayout(tenant, 0, 2, 5, 1);
    details->setColumnStretch(1, 1);
    details->setColumnStretch(2, 1);
    outer->addLayout(details);

    // The charge lines: description, symbol, amount, tax, symbol, total.
    auto* table = new QGridLayout;
    table->setHorizontalSpacing(6);
    table->setVerticalSpacing(2);
    QLabel* lblTax = field(QStringLiteral("lblTax"), billText(&Bill::taxHeading), kFigure);
    table->addWidget(label(this, QStringLiteral("Description")), 0, 0);
    table->addWidget(label(this, QStringLiteral("Amount")), 0, 2, kFigure);
    table->addWidget(lblTax, 0, 3);
    table->addWidget(label(this, QStringLiteral("Total")), 0, 5, kFigure);
    // taxColumn_ gathers every tax widget (the heading, each line's tax, the tax total and the
    // summary's tax caption and value) so refresh can hide them all when no tax applies.
    taxColumn_ << lblTax;
    auto symbol = [this](const QString& name, BillText text) {
        QLineEdit* s = box(name, std::move(text), false);
        s->setAlignment(Qt::AlignRight);
        // Each currency-symbol box is fixed at the width of four "W" characters so the symbol
        // columns line up.
        s->setFixedWidth(s->fontMetrics().horizontalAdvance(QStringLiteral("WWWW")));
        return s;
    };
    // Rows 1 to 7 hold one bill line each; row 8 holds the totals.
    for (int n = 1; n <= 7; ++n) {
        const LineNames names = lineNames(n);
        table->addWidget(field(names.description, billLineText(n, &BillLine::description)), n, 0);
        table->addWidget(symbol(names.amountSymbol, [n](const Bill& bill) { return bill.amountSymbol(n); }),
                         n, 1);
        table->addWidget(field(names.amount, billLineText(n, &BillLine::amount), kFigure), n, 2);
        QLabel* tax = field(names.tax, billLineText(n, &BillLine::tax), kFigure);
        taxColumn_ << tax;
        table->addWidget(tax, n, 3);
        table->addWidget(symbol(names.totalSymbol, [n](const Bill& bill) { return bill.totalSymbol(n); }), n,
                         4);
        table->addWidget(field(names.total, billLineText(n, &BillLine::total), kFigure), n, 5);
    }
    const int totals = 8;
    table->addWidget(label(this, QStringLiteral("Total       ")), totals, 0, Qt::AlignRight);
    table->addWidget(field(QStringLiteral("lblGROSS_TOTAL"), billText(&Bill::grossTotal), kFigure), totals,
                     2);
    QLabel* taxTotal = field(QStringLiteral("lblTAX_TOTAL"), billText(&Bill::taxTotal), kFigure);
    taxColumn_ << taxTotal;
    table->addWidget(taxTotal, totals, 3);
    table->addWidget(field(QStringLiteral("lblNET_TOTAL"), billText(&Bill::netTotal), kFigure), totals, 5);
    table->setColumnStretch(0, 1);
    // The three figure columns are kept at least as wide as "000000000.00" in the dialog's font,
    // so large amounts are not cut off.
    const int figureWidth = fontMetrics().horizontalAdvance(QStringLiteral("000000000.00"));
    for (int c : {2, 3, 5})
        table->setColumnMinimumWidth(c, figureWidth);
    outer->addLayout(table);

    // The summary and the amount due.
    auto* summary = new QGridLayout;
    auto row = [&](int r, const QString& caption, QWidget* value) {
        QLabel* l = label(this, caption);
        summary->addWidget(l, r, 1, Qt::AlignRight);
        summary->addWidget(value, r, 2);
        return l;
    };
    row(0, QStringLiteral("Prev. Balance "),
        field(QStringLiteral("lblPrevBal"), billText(&Bill::previousBalance), kFigure));
    row(1, QStringLiteral("Since Paid"),
        field(QStringLiteral("SincePaidLbl"), billText(&Bill::sincePaid), kFigure));
    row(2, QStringLiteral("Net Charges  "),
        field(QStringLiteral("lblGROSS_TOTAL2"), billText(&Bill::appliedCharges), kFigure));
    QLabel* taxTotal2 = field(QStringLiteral("lblTAX_TOTAL2"), billText(&Bill::appliedTax), kFigure);
    // row() returns the caption label, so the "Tax" caption is hidden along with its value.
    taxColumn_ << taxTotal2 << row(3, QStringLiteral("Tax  "), taxTotal2);
    QLineEdit* amountDue = box(QStringLiteral("txtAmountDue"), billText(&Bill::amountDue));
    amountDue->setAlignment(Qt::AlignRight);
    QFont bold = amountDue->font();
    bold.setBold(true);
    amountDue->setFont(bold);
    row(4, QStringLiteral("Amount Due "), amountDue);
    summary->setColumnStretch(0, 1);
    summary->setColumnMinimumWidth(2, figureWidth);
    outer->addLayout(summary);

    // The messages printed on the bill.
    outer->addWidget(box(QStringLiteral("txtGlobalMessage"), billText(&Bill::globalMessage)));
    outer->addWidget(box(QStringLiteral("txtPropertyMessage"), billText(&Bill::propertyMessage)));

    // Commands
    Check1 = checkBox(this, QStringLiteral("Check1"), billingscreentext::Check1);
    Check1->setChecked(true);
    // Hidden but registered, so it always holds the bill's copy count as text.
    HowManyPagesToPrintTxt = box(QStringLiteral("HowManyPagesToPrintTxt"),
                                 [](const Bill& bill) { return QString::number(bill.copies); });
    HowManyPagesToPrintTxt->hide();
    cmdPrevious =
        button(this, QStringLiteral("cmdPrevious"), QStringLiteral("<< "), billingscreentext::PreviousTip);
    cboTenants = comboBox(this, QStringLiteral("cboTenants"), true);
    // The list holds every property; a model keeps it cheap with many.
    list_ = new QStringListModel(this);
    cboTenants->setModel(list_);
    // The model holds the full property list; with the completer removed, typing only fires
    // textEdited and does not pop up matches.
    cboTenants->setCompleter(nullptr);
    cboTenants->setMinimumContentsLength(10);
    cboTenants->setMaxVisibleItems(20);
    cmdNext = button(this, QStringLiteral("cmdNext"), QStringLiteral(">> "), billingscreentext::NextTip);
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("Print"), billingscreentext::PrintTip);
    cmdPost =
        button(this, QStringLiteral("cmdPost"), QStringLiteral("Update Ledger"), billingscreentext::PostTip);
    cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    auto* commands = new QHBoxLayout;
    commands->addWidget(Check1);
    commands->addStretch();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdPrevious, cboTenants, cmdNext, cmdPrint, cmdPost, cmdExit})
        commands->addWidget(w);
    // With autoDefault off, Enter typed in the tenant box does not click Print, Post or any other
    // button.
    for (QPushButton* b : {cmdPrevious, cmdNext, cmdPrint, cmdPost, cmdExit})
        b->setAutoDefault(false);
    outer->addLayout(commands);
    lblStatus = label(this, {}, QStringLiteral("lblStatus"));
    outer->addWidget(lblStatus);
    resize(720, 640);
}

void BillsPostfrm::fillList() {
    // Signals are blocked so replacing the list and choosing the first entry do not reach
    // choose(); with no bills nothing is chosen.
    const QSignalBlocker quiet(cboTenants);
    list_->setStringList(screen_.propertyList());
    cboTenants->setCurrentIndex(screen_.count() > 0 ? 0 : -1);
}

void BillsPostfrm::refresh() {
    const Bill& bill = screen_.bill();
    // The title is reset from Bill::Caption on every refresh.
    setWindowTitle(Bill::Caption);
    // fields_ holds both labels and line edits, so each widget is cast to find which setText to
    // call.
    for (const auto& [w, text] : fields_) {
        if (auto* l = qobject_cast<QLabel*>(w))
            l->setText(text(bill));
        else if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setText(text(bill));
    }
    LogoMessageTxt->setVisible(!bill.logoNote.isEmpty());
    for (QWidget* w : taxColumn_)
        w->setVisible(bill.taxApplicable);

    const LandlordRecord& c = bill.landlord;
    txtManagerName->setFont(headingFont(font(), c.NameFont, c.NameFontSize, c.NameItalic));
    lblManagerAddress1->setFont(headingFont(font(), c.AddressFont, c.AddressFontSize, c.AddressItalic));
    lblManagerAddress2->setFont(headingFont(font(), c.Other1Font, c.Other1FontSize, c.Other1Italic));
    lblManagerAddress3->setFont(headingFont(font(), c.Other2Font, c.Other2FontSize, c.Other2Italic));
    lblInvoice->setFont(headingFont(font(), c.BillTitleFont, c.BillTitleFontSize, c.BillTitleItalic));

    {
        // Without these blockers, setDate would fire dateChanged into setBillDate, and setChecked
        // would fire toggled, which calls setApplyCharges and refresh again. An invalid bill date
        // leaves the picker on its previous date.
        const QSignalBlocker quietDate(DTPicker1);
        if (bill.billDate.isValid())
            DTPicker1->setDate(bill.billDate);
        const QSignalBlocker quietCheck(Check1);
        Check1->setChecked(bill.applyCharges);
        const QSignalBlocker quietList(cboTenants);
        // With no bills the box keeps its text rather than showing an empty tenant code.
        if (screen_.count() > 0)
            cboTenants->setEditText(bill.property.TenantCode.trimmed());
    }
    const bool any = screen_.count() > 0;
    // Previous and Next follow what screen_ allows; Print needs at least one bill, and Post needs
    // a bill and screen_'s permission.
    cmdPrevious->setEnabled(screen_.previousEnabled());
    cmdNext->setEnabled(screen_.nextEnabled());
    cmdPrint->setEnabled(any);
    cmdPost->setEnabled(any && screen_.postEnabled());
}

void BillsPostfrm::next() {
    screen_.next();
    refresh();
}

void BillsPostfrm::previous() {
    screen_.previous();
    refresh();
}

void BillsPostfrm::choose(int index) {
    // The index is looked up in the model and the text of that entry is passed to screen_.
    screen_.choose(list_->index(index).data().toString());
    refresh();
}

void BillsPostfrm::print() {
    // With no bills Print does nothing. Otherwise screen_ is given a callback that previews and
    // prints one bill through printBillTo, and a callback that asks target_ for a printer.
    if (screen_.count() == 0)
        return;
    // Failures have been shown; a preview closed without printing says nothing.
    (void)screen_.print(
        [this](const Bill& bill) { return printBillTo(target_, g_, bill, PrintTarget::Preview::Yes); },
        [this] { return target_.choosePrinter(); });
}

void BillsPostfrm::post() {
    // A failure has been shown by the screen.
    lblStatus->setText(screen_.post().confirmation());
    refresh();
}

// Accept, reject and closing the window all end in done(); exited_ makes screen_.exit() run only
// the first time, even if done() is called again.
void BillsPostfrm::done(int result) {
    if (!exited_) {
        exited_ = true;
        screen_.exit();
    }
    QDialog::done(result);
}

} // namespace qv::ui
