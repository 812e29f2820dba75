#include "ui/ReportIncomefrm.h"

#include "charts/MonthlyChart.h"
#include "ui/DateBox.h"
#include "ui/FormBuilder.h"

#include "store/LandlordRecord.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTextDocument>
#include <QVBoxLayout>

namespace qv::ui {

// Sets the report's headings and labels bold, block by block as the text
// shows them, so a long report is not formatted all at once.
class ReportHighlighter final : public QSyntaxHighlighter {
public:
    explicit ReportHighlighter(QTextDocument* document) : QSyntaxHighlighter(document) {}
    void setLines(const std::vector<ReportLine>* lines) {
        lines_ = lines;
        rehighlight();
    }

protected:
    void highlightBlock(const QString&) override {
        const int n = currentBlock().blockNumber();
        if (!lines_ || n < 0 || n >= int(lines_->size()))
            return;
        for (const BoldSpan& span : (*lines_)[std::size_t(n)].bold) {
            QTextCharFormat format;
            format.setFontWeight(QFont::Bold);
            format.setFontPointSize(span.points);
            format.setFontUnderline(span.underline);
            setFormat(span.from, span.length, format);
        }
    }

private:
    const std::vector<ReportLine>* lines_ = nullptr;
};

ReportIncomefrm::ReportIncomefrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), screen_(globals, dialogs),
      target_(globals, dialogs, reporttext::IncomeReport, this) {
    setObjectName(QStringLiteral("ReportIncomefrm"));
    setWindowTitle(reporttext::Caption);
    buildControls();

    for (QRadioButton* option :
         {ReportOption1, ReportOption2, ReportOption3, PropertyOption, TenantOption, DescriptionOption})
        connect(option, &QRadioButton::clicked, this, &ReportIncomefrm::optionClicked);
    connect(ReportOption4, &QRadioButton::clicked, this, [this] {
        close();
        Q_EMIT ledgerChosen();
    });
    connect(OkCmd, &QPushButton::clicked, this, &ReportIncomefrm::ok);
    connect(PrintCmd, &QPushButton::clicked, this, &ReportIncomefrm::print);
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::close);

    (void)screen_.load();
    showReport();
}

ReportIncomefrm::~ReportIncomefrm() = default;

QWidget* ReportIncomefrm::buildOptions() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    auto* kind = named(new QGroupBox(panel), QStringLiteral("ReportFrame"));
    ReportOption1 = optionButton(kind, QStringLiteral("ReportOption1"), reporttext::IncomeOnly);
    ReportOption2 = optionButton(kind, QStringLiteral("ReportOption2"), reporttext::ExpensesOnly);
    ReportOption3 = optionButton(kind, QStringLiteral("ReportOption3"), reporttext::IncomeExpenses);
    ReportOption4 = optionButton(kind, QStringLiteral("ReportOption4"), reporttext::Ledger);
    auto* kinds = new QVBoxLayout(kind);
    for (QRadioButton* b : {ReportOption1, ReportOption2, ReportOption3, ReportOption4})
        kinds->addWidget(b);
    column->addWidget(kind);

    ShowFrame = named(new QGroupBox(reporttext::Show, panel), QStringLiteral("ShowFrame"));
    PropertyOption = optionButton(ShowFrame, QStringLiteral("PropertyOption_0"), reporttext::Property);
    TenantOption = optionButton(ShowFrame, QStringLiteral("TenantOption_1"), reporttext::Tenant);
    DescriptionOption =
        optionButton(ShowFrame, QStringLiteral("DescriptionOption_2"), reporttext::Description);
    auto* show = new QVBoxLayout(ShowFrame);
    for (QRadioButton* b : {PropertyOption, TenantOption, DescriptionOption}) {
        // A hidden grouping keeps its place, so nothing below it moves.
        QSizePolicy policy = b->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        b->setSizePolicy(policy);
        show->addWidget(b);
    }
    column->addWidget(ShowFrame);

    auto* include = named(new QGroupBox(reporttext::Include, panel), QStringLiteral("IncludeFrame"));
    ChargesChk = checkBox(include, QStringLiteral("ChargesChk"), reporttext::Charges);
    ReceiptsChk = checkBox(include, QStringLiteral("ReceiptsChk"), reporttext::Receipts);
    auto* includes = new QVBoxLayout(include);
    includes->addWidget(ChargesChk);
    includes->addWidget(ReceiptsChk);
    column->addWidget(include);
    TotalsChk = checkBox(panel, QStringLiteral("TotalsChk"), reporttext::TotalsOnly);
    column->addWidget(TotalsChk);

    auto* dates = new QGridLayout;
    DTPickerStart = dateBox(panel, QStringLiteral("DTPickerStart"));
    DTPickerFinish = dateBox(panel, QStringLiteral("DTPickerFinish"));
    DTPickerStart->setMinimumDate(ReportOptions::zeroDate());
    DTPickerFinish->setMinimumDate(ReportOptions::zeroDate());
    dates->addWidget(label(panel, reporttext::StartDate), 0, 0);
    dates->addWidget(DTPickerStart, 0, 1);
    dates->addWidget(label(panel, reporttext::EndDate), 1, 0);
    dates->addWidget(DTPickerFinish, 1, 1);
    column->addLayout(dates);
    column->addStretch();

    OkCmd = button(panel, QStringLiteral("OkCmd"), reporttext::Ok);
    PrintCmd = button(panel, QStringLiteral("PrintCmd"), reporttext::Print);
    ExitCmd = button(panel, QStringLiteral("ExitCmd"), reporttext::Exit);
    for (QPushButton* b : {OkCmd, PrintCmd, ExitCmd})
        column->addWidget(b);
    return panel;
}

void ReportIncomefrm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    Label1 = label(this, {}, QStringLiteral("Label1"));
    QFont titleFont = Label1->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    Label1->setFont(titleFont);
    Label2 = label(this, {}, QStringLiteral("Label2"));
    DateLbl = label(this, {}, QStringLiteral("DateLbl"));
    for (QLabel* l : {Label1, Label2, DateLbl}) {
        l->setAlignment(Qt::AlignCenter);
        outer->addWidget(l);
    }

    auto* body = new QHBoxLayout;
    body->addWidget(buildOptions());

    Tabs = named(new QTabWidget(this), QStringLiteral("ReportTabs"));
    RichTextBox1 = textArea(Tabs, QStringLiteral("RichTextBox1"));
    RichTextBox1->setReadOnly(true);
    RichTextBox1->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(9);
    RichTextBox1->setFont(fixed);
    RichTextBox1->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(96, QLatin1Char('0'))), 420);
    highlighter_ = new ReportHighlighter(RichTextBox1->document());
    Tabs->addTab(RichTextBox1, reporttext::ReportTab);

    ChartView = named(new QChartView(Tabs), QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    Tabs->addTab(ChartView, reporttext::ChartTab);
    body->addWidget(Tabs, 1);
    outer->addLayout(body, 1);
}

void ReportIncomefrm::fillOptions() {
    const ReportIncomeForm& f = screen_.form();
    const ReportOptions& o = f.options;
    ReportOption1->setChecked(o.type == ReportType::Income);
    ReportOption2->setChecked(o.type == ReportType::Expenses);
    ReportOption3->setChecked(o.type == ReportType::IncomeExpenses);
    PropertyOption->setChecked(o.by == ReportBy::Property);
    TenantOption->setChecked(o.by == ReportBy::Tenant);
    DescriptionOption->setChecked(o.by == ReportBy::Description);
    ChargesChk->setChecked(o.charges);
    ReceiptsChk->setChecked(o.receipts);
    TotalsChk->setChecked(o.totalsOnly);
    DTPickerStart->setDate(o.start);
    DTPickerFinish->setDate(o.end);

    const OptionStates& s = f.states;
    ChargesChk->setEnabled(s.chargesEnabled);
    ReceiptsChk->setEnabled(s.receiptsEnabled);
    PropertyOption->setEnabled(s.propertyEnabled);
    TenantOption->setEnabled(s.tenantEnabled);
    TenantOption->setVisible(s.tenantVisible);
    DescriptionOption->setEnabled(s.descriptionEnabled);
    DescriptionOption->setVisible(s.descriptionVisible);
}

void ReportIncomefrm::showReport() {
    fillOptions();
    const ReportIncomeForm& f = screen_.form();
    Label1->setText(f.title);
    Label2->setText(f.subtitle);
    DateLbl->setText(f.dates);
    highlighter_->setLines(nullptr);
    RichTextBox1->setPlainText(f.report.text());
    highlighter_->setLines(&f.report.lines);
    std::unique_ptr<QChart> chart = monthlyChart(f.months, readLandlord(g_.company()).MoneySymbol.trimmed());
    QChart* old = ChartView->chart();
    ChartView->setChart(chart.release());
    delete old;
}

ReportOptions ReportIncomefrm::chosen() const {
    ReportOptions o;
    o.type = ReportOption2->isChecked()   ? ReportType::Expenses
             : ReportOption3->isChecked() ? ReportType::IncomeExpenses
                                          : ReportType::Income;
    o.by = TenantOption->isChecked()        ? ReportBy::Tenant
           : DescriptionOption->isChecked() ? ReportBy::Description
                                            : ReportBy::Property;
    o.charges = ChargesChk->isChecked();
    o.receipts = ReceiptsChk->isChecked();
    o.totalsOnly = TotalsChk->isChecked();
    o.start = DTPickerStart->date();
    o.end = DTPickerFinish->date();
    return o;
}

void ReportIncomefrm::optionClicked() {
    screen_.choose(chosen());
    fillOptions();
}

void ReportIncomefrm::ok() {
    (void)screen_.ok(chosen());
    showReport();
}

void ReportIncomefrm::print() {
    const bool chart = Tabs->currentWidget() == ChartView;
    (void)screen_.ok(chosen());
    showReport();
    if (!screen_.form().refusal.isEmpty() || !target_.choosePrinter())
        return;
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    PrintDocument document;
    document.name = chart ? reporttext::ChartTitle : screen_.form().title;
    (void)target_.print(
        document,
        [&](Page& page, Dialogs& dialogs) {
            const ReportIncomeForm& f = screen_.form();
            const Status s = chart ? printMonthlyChart(page, readLandlord(g_.company()), f.options, f.months)
                                   : screen_.print(page);
            if (!s) {
                log.error(reporttext::PrintLabel, s.error());
                dialogs.inform(s.error().text());
            }
            return s;
        },
        PrintTarget::Preview::Yes);
}

} // namespace qv::ui
