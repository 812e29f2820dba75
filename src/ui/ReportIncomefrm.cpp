/*
 * Runs the income and expense report dialog: its option controls feed a ReportIncomeScreen, whose
 * form gives back the headings, the controls' enable states and the monthly figures. The
 * constructor and Ok start a build that composes report lines on a worker thread into a private
 * Build. While it runs, a 100 ms timer shows how many lines have come in, and Cancel sets the
 * build's flag. Only when the thread finishes does the window point shown_ at that build's lines,
 * which the list model and the bold-span delegate both read through shown_. Printing composes
 * again on the GUI thread, for either the text tab or the chart tab.
 */
#include "ui/ReportIncomefrm.h"

#include "charts/MonthlyChart.h"
#include "ui/DateBox.h"
#include "ui/FormBuilder.h"
#include "ui/LineListModel.h"
#include "ui/ScreenHelp.h"

#include "store/LandlordRecord.h"

#include <QChart>
#include <QChartView>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QThread>

#include <atomic>

namespace qv::ui {

// Draws a report line with its headings and labels bold, as the lines
// come from the book: only the lines in view are ever drawn.
class ReportLineDelegate final : public QStyledItemDelegate {
public:
    // The delegate keeps a reference to the window's shown_ pointer itself, not a copy of it, so
    // each time the window reassigns shown_ the next paint reads the new book without any call to
    // the delegate.
    ReportLineDelegate(const std::shared_ptr<const ReportLineBook>& book, QObject* parent)
        : QStyledItemDelegate(parent), book_(book) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        // The base item is drawn with its text cleared, which gives the style's background,
        // selection and focus; the text is then drawn by hand over it.
        QStyleOptionViewItem plain = option;
        initStyleOption(&plain, index);
        plain.text.clear();
        QStyle* style = plain.widget ? plain.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &plain, painter, plain.widget);
        const QString text = book_->text(index.row());
        const std::vector<BoldSpan> bold = book_->bold(index.row());
        painter->save();
        // Selected rows take the palette's highlighted text colour so the hand-drawn text stays
        // readable on the selection.
        painter->setPen(option.palette.color(option.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                                   : QPalette::Text));
        qreal x = option.rect.left();
        int at = 0;
        // Draws one run of the line in the given font at the current x, with the baseline at the
        // row's bottom less the font's descent, then moves x on by the run's width; empty or
        // negative runs draw nothing.
        const auto draw = [&](int from, int length, const QFont& font) {
            if (length <= 0)
                return;
            const QString part = text.mid(from, length);
            painter->setFont(font);
            const QFontMetricsF metrics(font);
            painter->drawText(QPointF(x, option.rect.bottom() - metrics.descent()), part);
            x += metrics.horizontalAdvance(part);
        };
        // Each span draws the plain text from the previous span's end up to its start, then itself
        // in bold at its own point size. For a 20-character line with one span from 4 of length 6,
        // the runs are 0-3 plain, 4-9 bold and 10-19 plain. A span that starts before the previous
        // one ended gives a negative plain run, which is skipped.
        for (const BoldSpan& span : bold) {
            draw(at, span.from - at, option.font);
            QFont strong = option.font;
            strong.setBold(true);
            strong.setPointSizeF(span.points);
            strong.setUnderline(span.underline);
            draw(span.from, span.length, strong);
            at = span.from + span.length;
        }
        // The tail after the last span, or the whole line when there are no spans, is drawn in the
        // plain font.
        draw(at, int(text.size()) - at, option.font);
        painter->restore();
    }

    // Every row gets the same hint: wide enough for 96 digits of the view font and as tall as a
    // bold 12-point line, which suits the view's uniform item sizes.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        QFont tallest = option.font;
        tallest.setBold(true);
        tallest.setPointSizeF(12);
        return {QFontMetrics(option.font).horizontalAdvance(QString(96, QLatin1Char('0'))),
                QFontMetrics(tallest).height()};
    }

private:
    const std::shared_ptr<const ReportLineBook>& book_; // the window's: always the lines shown
};

// A build on the worker thread: what it reads and composes, and what the
// window watches. Shared with the thread, so a window closed mid-way leaves
// the thread its own copy to finish with.
struct ReportIncomefrm::Build {
    // Set from the globals on the GUI thread before the worker starts; the worker reads only this
    // member.
    Company company;
    ReportOptions options;
    // Set on the GUI thread (by Cancel, a newer build or the destructor) and read by the worker
    // before each line it adds.
    std::atomic<bool> cancel{false};
    // Lines added so far; it is read only for the progress label, hence the relaxed ordering.
    std::atomic<qint64> lines{0};
    // Filled only by the worker; the window reads it only after the thread has finished, when
    // buildFinished points shown_ at it.
    ReportLineBook book;
    ComposedReport result;
};

// Connects the controls, then starts a first build with the options the screen had saved, so the
// report fills in while the window is already up.
ReportIncomefrm::ReportIncomefrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), screen_(globals, dialogs),
      target_(globals, dialogs, reporttext::IncomeReport, this) {
    setObjectName(QStringLiteral("ReportIncomefrm"));
    addScreenHelp(*this, dialogs, helpsection::Reports);
    setWindowTitle(reporttext::Caption);
    buildControls();

    for (QRadioButton* option :
         {ReportOption1, ReportOption2, ReportOption3, PropertyOption, TenantOption, DescriptionOption})
        connect(option, &QRadioButton::clicked, this, &ReportIncomefrm::optionClicked);
    // Ledger is not a report kind of this window: choosing it closes the dialog and signals the
    // opener.
    connect(ReportOption4, &QRadioButton::clicked, this, [this] {
        close();
        Q_EMIT ledgerChosen();
    });
    connect(OkCmd, &QPushButton::clicked, this, &ReportIncomefrm::ok);
    connect(PrintCmd, &QPushButton::clicked, this, &ReportIncomefrm::print);
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::close);

    connect(CancelCmd, &QPushButton::clicked, this, &ReportIncomefrm::cancelBuild);
    connect(&progressTimer_, &QTimer::timeout, this, &ReportIncomefrm::showProgress);

    startBuild(screen_.savedOptions());
}

// The worker holds its own shared pointer to the Build, so it runs until its next line after the
// window is gone, and the flag makes it stop there. The finished connection has this window as its
// context, so buildFinished is not called once the window is destroyed.
ReportIncomefrm::~ReportIncomefrm() {
    if (build_)
        build_->cancel = true;
}

// True from the moment startBuild hands a worker its Build until buildFinished runs for that same
// Build.
bool ReportIncomefrm::isBuilding() const {
    return build_ != nullptr;
}

void ReportIncomefrm::startBuild(const ReportOptions& options) {
    // A running build is told to stop and is dropped at once; its finished signal later finds
    // build_ no longer equal to it and is ignored.
    if (build_)
        build_->cancel = true;
    build_.reset();
    // The list empties straight away: the old lines leave the view before any new ones exist.
    shown_ = std::make_shared<const ReportLineBook>();
    model_->refresh();
    // When screen_.begin refuses the options, no worker starts, and showReport redraws the
    // headings, the empty list and the chart from the form as it stands.
    if (!screen_.begin(options)) {
        showReport();
        return;
    }
    showHeadings();
    auto build = std::make_shared<Build>();
    build->company = g_.company();
    // The options are taken from the form after begin, not from the argument, so the build
    // composes whatever begin made of them.
    build->options = screen_.form().options;
    build_ = build;
    // The lambda captures the Build shared pointer by value, which keeps the Build alive for the
    // whole run whatever happens to the window.
    QThread* worker = QThread::create([build] {
        build->result = ReportIncomeScreen::compose(build->company, build->options,
                                                    [&b = *build](const ReportLine& line) {
                                                        if (b.cancel.load(std::memory_order_relaxed))
                                                            throw ReportCancelled{};
                                                        b.book.add(line);
                                                        b.lines.fetch_add(1, std::memory_order_relaxed);
                                                    });
    });
    // The window is the context object, so the slot runs on the GUI thread; the Build is passed
    // along so that stale builds can be told apart.
    connect(worker, &QThread::finished, this, [this, build] { buildFinished(build); });
    // The QThread object deletes itself through the event loop once it has finished.
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    setBuilding(true);
    worker->start();
}

void ReportIncomefrm::buildFinished(const std::shared_ptr<Build>& build) {
    if (build != build_)
        return; // a build given up for a newer one
    // Clearing build_ first makes isBuilding false before setBuilding stops the timer.
    build_.reset();
    setBuilding(false);
    // Either compose reported the cancellation or the flag was set after compose had returned;
    // both cases keep the empty list from startBuild and show the cancelled message.
    if (build->result.cancelled || build->cancel) {
        ProgressLbl->setText(reporttext::BuildCancelled);
        ProgressLbl->show();
        return;
    }
    (void)screen_.finish(std::move(build->result));
    // The aliasing constructor points shown_ at the build's book while sharing ownership of the
    // whole Build, so the Build lives as long as its lines are shown.
    shown_ = std::shared_ptr<const ReportLineBook>(build, &build->book);
    showReport();
}

void ReportIncomefrm::cancelBuild() {
    // Only sets the flag; the controls are reset when the thread's finished signal reaches
    // buildFinished.
    if (build_)
        build_->cancel = true;
}

// The options stay live while a build runs: Ok starts a new build in its
// place, Print composes its own copy.
void ReportIncomefrm::setBuilding(bool building) {
    // The label and button keep their space when hidden (see buildControls), so showing or hiding
    // them does not move the layout.
    CancelCmd->setVisible(building);
    ProgressLbl->setVisible(building);
    if (building) {
        // Shows the count at once rather than waiting for the first tick; the timer then refreshes
        // it every 100 ms.
        showProgress();
        progressTimer_.start(100);
    } else {
        progressTimer_.stop();
    }
}

void ReportIncomefrm::showProgress() {
    // The text is refreshed only while a build is current.
    if (build_)
        ProgressLbl->setText(reporttext::Building.arg(build_->lines.load(std::memory_order_relaxed)));
}

QWidget* ReportIncomefrm::buildOptions() {
    auto* panel = new QWidget(this);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);

    // All four kind buttons have this group box as parent, so they are exclusive with one another.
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
    for (QRadioButton* b : {PropertyOption, TenantOption, DescriptionOption})
        show->addWidget(b);
    show->addStretch();
    // The frame keeps the height of all three, so nothing below it moves; a
    // hidden grouping leaves no gap between the ones shown.
    ShowFrame->setMinimumHeight(ShowFrame->sizeHint().height());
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
    // Both pickers refuse dates before ReportOptions::zeroDate().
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
    // Three centred labels for the title, subtitle and date range, filled from the form in
    // showHeadings.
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
    RichTextBox1 = named(new QListView(Tabs), QStringLiteral("RichTextBox1"));
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::Monospace);
    fixed.setPointSizeF(9);
    RichTextBox1->setFont(fixed);
    // Uniform sizes let the view use one size hint for every row instead of asking the delegate
    // line by line.
    RichTextBox1->setUniformItemSizes(true);
    RichTextBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The minimum width is 98 digits of the fixed font, two more than the delegate's row hint.
    RichTextBox1->setMinimumSize(QFontMetrics(fixed).horizontalAdvance(QString(98, QLatin1Char('0'))), 420);
    // Both lambdas read shown_ when they are called, so after shown_ is reassigned, refresh()
    // makes the model report the new book's size and text.
    model_ = new LineListModel([this] { return int(shown_->size()); },
                               [this](int row) { return shown_->text(row); }, RichTextBox1);
    RichTextBox1->setModel(model_);
    RichTextBox1->setItemDelegate(new ReportLineDelegate(shown_, RichTextBox1));
    Tabs->addTab(RichTextBox1, reporttext::ReportTab);

    ChartView = named(new QChartView(Tabs), QStringLiteral("ChartView"));
    ChartView->setRenderHint(QPainter::Antialiasing);
    Tabs->addTab(ChartView, reporttext::ChartTab);
    body->addWidget(Tabs, 1);
    outer->addLayout(body, 1);

    auto* progress = new QHBoxLayout;
    ProgressLbl = label(this, {}, QStringLiteral("ProgressLbl"));
    CancelCmd = button(this, QStringLiteral("CancelCmd"), reporttext::CancelBuild);
    progress->addWidget(ProgressLbl, 1);
    progress->addWidget(CancelCmd);
    // The row keeps its height whether or not a build is running.
    for (QWidget* w : std::initializer_list<QWidget*>{ProgressLbl, CancelCmd}) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
        // Hidden until a build runs.
        w->hide();
    }
    outer->addLayout(progress);
}

// Copies the form's options into the controls, then its enable and visibility states; the tenant
// and description choices can be hidden as well as disabled.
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

void ReportIncomefrm::showHeadings() {
    // The controls are made to match the form before the headings change.
    fillOptions();
    const ReportIncomeForm& f = screen_.form();
    Label1->setText(f.title);
    Label2->setText(f.subtitle);
    DateLbl->setText(f.dates);
}

void ReportIncomefrm::showReport() {
    showHeadings();
    const ReportIncomeForm& f = screen_.form();
    model_->refresh();
    // The chart is rebuilt from the form's monthly figures, using the landlord's money symbol
    // trimmed of spaces.
    std::unique_ptr<QChart> chart = monthlyChart(f.months, readLandlord(g_.company()).MoneySymbol.trimmed());
    QChart* old = ChartView->chart();
    // setChart takes the new chart and releases the old one without deleting it, so the old chart
    // is deleted here once the view has let go of it.
    ChartView->setChart(chart.release());
    delete old;
}

// Unchecked groups fall back: with neither Expenses nor Income & Expenses checked the type is
// Income, and with neither Tenant nor Description checked the report is by Property.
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
    // The screen reworks the option states for the new choice, and fillOptions shows them, which
    // may enable, disable or hide controls.
    screen_.choose(chosen());
    fillOptions();
}

void ReportIncomefrm::ok() {
    // The options are kept before the build starts, so they are saved even if the build is later
    // cancelled.
    screen_.keepOptions(chosen());
    startBuild(chosen());
}

void ReportIncomefrm::print() {
    // The tab is read first: the chart tab prints the chart, and any other tab prints the composed
    // text.
    const bool chart = Tabs->currentWidget() == ChartView;
    screen_.keepOptions(chosen());
    if (chart) {
        // The chart prints the figures of a whole build.
        if (!screen_.build(chosen()))
            return;
        // screen_.build runs on the GUI thread; the window then shows what it produced.
        showReport();
    } else if (!screen_.begin(chosen())) {
        showReport();
        return;
    }
    // Declining the printer choice ends printing with nothing sent.
    if (!target_.choosePrinter())
        return;
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    PrintDocument document;
    document.name = chart ? reporttext::ChartTitle : screen_.form().title;
    (void)target_.print(
        document,
        [&](Page& page, Dialogs& dialogs) {
            const ReportIncomeForm& f = screen_.form();
            // The page callback prints from the form as it stands at call time; a failure is
            // logged and told through the dialogs it is handed, and the status goes back to the
            // print target.
            Status s = chart ? printMonthlyChart(page, readLandlord(g_.company()), f.options, f.months)
                             : screen_.printComposed(page);
            if (!s) {
                log.error(reporttext::PrintLabel, s.error());
                dialogs.inform(s.error().text());
            }
            return s;
        },
        PrintTarget::Preview::Yes);
}

} // namespace qv::ui
