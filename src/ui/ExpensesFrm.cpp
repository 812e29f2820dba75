/*
 * Works as a thin view over ExpensesScreen: each menu item, filter box, list click or button calls
 * one screen_ method and then fill(), which copies the screen's ExpensesForm snapshot into every
 * control. The constructor needs its order: buildControls creates every widget, screen_.load()
 * reads the data, and only then can fill() run, since it dereferences every control pointer. The
 * list holds no rows of its own. A LineListModel asks screen_ for the row count and each line's
 * text, so model_->refresh() in fill() is what makes the list follow the screen. While fill runs,
 * filling_ is set, so the current-row changes fill makes are not taken as the user's selections.
 * Printing and the vendor list run outside screen_, and both end with fill() as well.
 */
#include "ui/ExpensesFrm.h"

#include "ui/DateBox.h"
#include "ui/FormBuilder.h"
#include "ui/FrameCover.h"
#include "ui/LineListModel.h"
#include "ui/ScreenHelp.h"
#include "ui/VendorList.h"

#include "accounts/ExpenseReport.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QListView>
#include <QMenuBar>
#include <QStyle>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Built once, on the first call, as a function-local static. The heading and the list share this
// fixed-pitch font, so the heading's words can line up over the list's columns.
const QFont& listFont() {
    static const QFont font = [] {
        QFont f(QStringLiteral("Courier New"));
        f.setPointSizeF(9.75);
        return f;
    }();
    return font;
}

} // namespace

// target_ gets this dialog as its window, so the print preview opens over it.
ExpensesFrm::ExpensesFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), screen_(globals, dialogs),
      target_(globals, dialogs, expensetext::Caption, this) {
    setObjectName(QStringLiteral("ExpensesFrm"));
    addScreenHelp(*this, dialogs, helpsection::Expenses);
    setWindowTitle(expensetext::Caption);
    // Must come before fill(): until the controls are built, every control pointer is null.
    buildControls();
    screen_.load();
    fill();
}

ExpensesFrm::~ExpensesFrm() = default;

// The caller passes a QMenuBar as bar, which is why the static_cast holds.
void ExpensesFrm::buildMenus(QWidget* bar) {
    auto* menus = static_cast<QMenuBar*>(bar);
    const auto item = menuAction;
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    QAction* mnuPrint = item(file, "mnuPrint", QStringLiteral("&Print"));
    mnuExit = item(file, "mnuExit", QStringLiteral("&Exit"));
    editMenu_ = menus->addMenu(QStringLiteral("&Edit"));
    editMenu_->setObjectName(QStringLiteral("mnuEdit"));
    mnuAdd = item(editMenu_, "mnuAdd", QStringLiteral("&Add"));
    mnuDelete = item(editMenu_, "mnuDelete", QStringLiteral("&Delete"));
    mnuDelete->setVisible(false);
    QMenu* view = menus->addMenu(QStringLiteral("&View"));
    // Kept in a member because fill() renames this item from f.byPropertyCaption.
    byProperty = item(view, "byProperty", QStringLiteral("by &Property"));
    QAction* byCode = item(view, "mnuByExpense", QStringLiteral("by &Expense Code"));
    QAction* byDate = item(view, "mnuDate", QStringLiteral("by &Date"));
    QAction* vendors = menus->addAction(QStringLiteral("&List Vendors"));
    vendors->setObjectName(QStringLiteral("mnuList"));

    connect(mnuPrint, &QAction::triggered, this, &ExpensesFrm::print);
    connect(mnuExit, &QAction::triggered, this, &QDialog::reject);
    connect(mnuAdd, &QAction::triggered, this, [this] {
        screen_.add();
        fill();
        // The new expense is typed from its first box, Save the button Enter presses.
        if (!screen_.form().covered) {
            cboPropertyId->setFocus();
            cmdSave->setDefault(true);
        }
    });
    // Each of the three views only asks the screen to regroup the list, and fill() then shows the
    // result.
    connect(byProperty, &QAction::triggered, this, [this] {
        screen_.viewByProperty();
        fill();
    });
    connect(byCode, &QAction::triggered, this, [this] {
        screen_.viewByCode();
        fill();
    });
    connect(byDate, &QAction::triggered, this, [this] {
        screen_.viewByDate();
        fill();
    });
    connect(vendors, &QAction::triggered, this, &ExpensesFrm::listVendors);
}

// The three arrows sit in columns 0, 2 and 4, before the property box, the code box and the period
// frame. fill() shows at most one of them at a time.
void ExpensesFrm::buildFilters(QVBoxLayout* layout) {
    // Controls shown and hidden by the view keep their room, so nothing moves.
    const auto keepRoom = [](QWidget* w) {
        QSizePolicy policy = w->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        w->setSizePolicy(policy);
    };
    for (int i = 0; i < 3; ++i) {
        lblArrow[i] = label(this, expensetext::Arrow, QStringLiteral("lblArrow%1").arg(i + 1));
        keepRoom(lblArrow[i]);
    }
    // Starts without text; fill() sets it from f.propertyLabel.
    lblChooseProp = label(this, {}, QStringLiteral("lblChooseProp"));
    cboProperty = comboBox(this, QStringLiteral("cboProperty"), false);
    lblChooseCode = label(this, expensetext::ChooseCode, QStringLiteral("lblChooseCode"));
    cboExpenseCode = comboBox(this, QStringLiteral("cboExpenseCode"), false);
    for (QComboBox* box : {cboProperty, cboExpenseCode})
        box->setMinimumContentsLength(12);

    frmSelectDate = named(new QGroupBox(expensetext::Period, this), QStringLiteral("frmSelectDate"));
    PeriodFromTxt = lineEdit(frmSelectDate, QStringLiteral("PeriodFromTxt"), 10);
    PeriodToTxt = lineEdit(frmSelectDate, QStringLiteral("PeriodToTxt"), 10);
    for (QLineEdit* box : {PeriodFromTxt, PeriodToTxt})
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 12);
    lblDatesRequired = label(frmSelectDate, expensetext::DatesRequired, QStringLiteral("lblDatesRequired"));
    keepRoom(lblDatesRequired);
    auto* period = new QGridLayout(frmSelectDate);
    period->addWidget(label(frmSelectDate, QStringLiteral("From")), 0, 0);
    period->addWidget(PeriodFromTxt, 0, 1);
    period->addWidget(label(frmSelectDate, QStringLiteral("To")), 0, 2);
    period->addWidget(PeriodToTxt, 0, 3);
    period->addWidget(lblDatesRequired, 1, 0, 1, 4);
    // Laid over the period frame; fill() covers or uncovers it from f.periodCovered.
    periodCover_ = new FrameCover(frmSelectDate, QStringLiteral("frmPeriodHide"));

    auto* filters = new QGridLayout;
    filters->addWidget(lblChooseProp, 0, 1);
    filters->addWidget(lblArrow[0], 1, 0);
    filters->addWidget(cboProperty, 1, 1);
    filters->addWidget(lblChooseCode, 0, 3);
    filters->addWidget(lblArrow[1], 1, 2);
    filters->addWidget(cboExpenseCode, 1, 3);
    filters->addWidget(lblArrow[2], 1, 4);
    // The period frame spans both rows. The stretch in column 6 takes the spare width, which keeps
    // the filters packed to the left.
    filters->addWidget(frmSelectDate, 0, 5, 2, 1);
    filters->setColumnStretch(6, 1);
    layout->addLayout(filters);

    // textActivated fires only on a user's choice, not on fillBox's setCurrentText, so the fill()
    // here cannot start another choice.
    connect(cboProperty, &QComboBox::textActivated, this, [this](const QString& code) {
        screen_.chooseProperty(code);
        fill();
    });
    connect(cboExpenseCode, &QComboBox::textActivated, this, [this](const QString& code) {
        screen_.chooseCode(code);
        fill();
    });
}

void ExpensesFrm::buildPanel(QVBoxLayout* layout) {
    PropExpEditfrm = named(new QGroupBox(this), QStringLiteral("PropExpEditfrm"));
    // The helper makes these boxes editable with NoInsert, so a typed value is never added to the
    // list. The length limits below cap what can be typed: 10 characters for the property and 20
    // for the expense and payee.
    cboPropertyId = comboBox(PropExpEditfrm, QStringLiteral("cboPropertyId"), true);
    DTPicker1 = dateBox(PropExpEditfrm, QStringLiteral("DTPicker1"));
    cboExpense = comboBox(PropExpEditfrm, QStringLiteral("cboExpense"), true);
    cboPayTo = comboBox(PropExpEditfrm, QStringLiteral("cboPayTo"), true);
    cboPropertyId->lineEdit()->setMaxLength(10);
    cboPropertyId->setMinimumContentsLength(10);
    for (QComboBox* box : {cboExpense, cboPayTo}) {
        box->lineEdit()->setMaxLength(20);
        box->setMinimumContentsLength(20);
    }
    // Starts without text; fill() puts the money symbol here, in front of the cost box.
    Label7 = label(PropExpEditfrm, {}, QStringLiteral("Label7"));
    txtPermCharges = lineEdit(PropExpEditfrm, QStringLiteral("txtPermCharges"), 12);
    cmdSave = button(PropExpEditfrm, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(PropExpEditfrm, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdDelete = button(PropExpEditfrm, QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    auto* grid = new QGridLayout(PropExpEditfrm);
    auto* cost = new QHBoxLayout;
    cost->addWidget(Label7);
    cost->addWidget(txtPermCharges);
    // Each caption goes in row 0 over its box in row 1. After the loop, column is 4: Cost takes
    // column 4, and the button row spans all 5 columns.
    const std::pair<const char*, QWidget*> fields[] = {
        {"Property ID", cboPropertyId}, {"Date", DTPicker1}, {"Expense", cboExpense}, {"Pay to", cboPayTo}};
    int column = 0;
    for (const auto& [caption, box] : fields) {
        grid->addWidget(label(PropExpEditfrm, QString::fromLatin1(caption)), 0, column);
        grid->addWidget(box, 1, column++);
    }
    grid->addWidget(label(PropExpEditfrm, QStringLiteral("Cost")), 0, column);
    grid->addLayout(cost, 1, column++);
    grid->addLayout(packedRow({cmdSave, cmdCancel, cmdDelete}), 2, 0, 1, column);
    layout->addWidget(PropExpEditfrm);
    // The cover holds lblLimitedViewMode, which fill() later finds by that name to show or hide
    // it.
    panelCover_ = new FrameCover(PropExpEditfrm, QStringLiteral("EditHideFrm"));
    auto* limited =
        label(panelCover_->label(), expensetext::LimitedView, QStringLiteral("lblLimitedViewMode"));
    auto* coverLayout = new QVBoxLayout(panelCover_->label());
    coverLayout->addWidget(limited, 0, Qt::AlignCenter);

    // typed() reads all five panel boxes at the moment Save is pressed.
    connect(cmdSave, &QPushButton::clicked, this, [this] {
        screen_.save(typed());
        fill();
        // Once saved the panel is covered: the keys go to Add (focusing the
        // list would open its current line for editing).
        if (screen_.form().covered && AddCmd->isEnabled())
            AddCmd->setFocus();
    });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        screen_.cancel();
        fill();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        screen_.remove();
        fill();
    });
}

void ExpensesFrm::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    buildMenus(menus);
    layout->setMenuBar(menus);
    buildFilters(layout);

    // The heading in the list's own font, its words over the list's columns.
    Label4 = label(this, {}, QStringLiteral("Label4"));
    Label4->setFont(listFont());
    layout->addWidget(Label4);
    lstExpenses = named(new QListView(this), QStringLiteral("lstExpenses"));
    lstExpenses->setFont(listFont());
    lstExpenses->setUniformItemSizes(true);
    // Wide enough for 88 characters of the list font, the length of the lines the list is sized
    // for. The height is at least 260 pixels.
    lstExpenses->setMinimumSize(QFontMetrics(listFont()).horizontalAdvance(QString(88, QLatin1Char('0'))),
                                260);
    // Both lambdas read screen_ each time they are called, so the model never holds a stale copy
    // of the records.
    model_ = new LineListModel([this] { return int(screen_.listing().records.size()); },
                               [this](int row) { return screen_.lineText(row); }, this);
    lstExpenses->setModel(model_);
    layout->addWidget(lstExpenses, 1);
    // The indent is the list's frame, plus the focus margin, plus 1 pixel. This starts the
    // heading's text at the same x as the lines' text.
    Label4->setIndent(lstExpenses->frameWidth() +
                      lstExpenses->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
    buildPanel(layout);

    cmdOk = button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    AddCmd = button(this, QStringLiteral("AddCmd"), QStringLiteral("&Add"));
    cmdPrint = button(this, QStringLiteral("cmdPrint"), QStringLiteral("&Print"));
    cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    layout->addLayout(packedRow({cmdOk, AddCmd, cmdPrint, cmdExit}));

    // clicked also reports a click on the row that is already current, which currentRowChanged
    // does not. currentRowChanged covers moves made with the keys.
    connect(lstExpenses, &QListView::clicked, this, [this](const QModelIndex& index) {
        screen_.select(index.row());
        fill();
    });
    connect(lstExpenses->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // fill() calls setCurrentIndex, which would come back here and fill again. The
                // filling_ guard stops that loop. Invalid indexes, such as after a reset, are
                // ignored.
                if (filling_ || !current.isValid())
                    return;
                screen_.select(current.row());
                fill();
            });
    // The screen gets the period boxes' raw text and checks the dates itself.
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        screen_.build(PeriodFromTxt->text(), PeriodToTxt->text());
        fill();
    });
    // Add routes through the menu action, so both run the one handler. fill() still enables them
    // one by one.
    connect(AddCmd, &QPushButton::clicked, mnuAdd, &QAction::trigger);
    connect(cmdPrint, &QPushButton::clicked, this, &ExpensesFrm::print);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// Rebuilds the item list only when it differs, so an unchanged list is never cleared. On an
// editable box, setCurrentText puts the text into the edit field. On a fixed box, it picks a
// matching item and otherwise leaves the choice as it was.
void ExpensesFrm::fillBox(QComboBox* box, const QStringList& items, const QString& current) {
    QStringList shown;
    for (int i = 0; i < box->count(); ++i)
        shown << box->itemText(i);
    if (shown != items) {
        box->clear();
        box->addItems(items);
    }
    box->setCurrentText(current);
}

void ExpensesFrm::fill() {
    const ExpensesForm& f = screen_.form();
    filling_ = true;
    lblChooseProp->setText(f.propertyLabel);
    byProperty->setText(f.byPropertyCaption);
    fillBox(cboProperty, f.properties, f.property);
    fillBox(cboExpenseCode, f.codes, f.code);
    cboProperty->setEnabled(f.propertyEnabled);
    cboExpenseCode->setEnabled(f.codeEnabled);
    setTextIfDifferent(PeriodFromTxt, f.periodFrom);
    setTextIfDifferent(PeriodToTxt, f.periodTo);
    periodCover_->setCovered(f.periodCovered);
    lblDatesRequired->setVisible(f.datesRequiredShown);
    for (int i = 0; i < 3; ++i)
        lblArrow[i]->setVisible(f.arrow == i + 1);
    Label4->setText(f.alignedHeading);
    Label7->setText(f.moneySymbol);

    // The model is refreshed before the row is set, so that the index exists for the new row
    // count. A negative selectedRow leaves the current index where it was.
    model_->refresh();
    if (f.selectedRow >= 0)
        lstExpenses->setCurrentIndex(model_->index(int(f.selectedRow)));

    PropExpEditfrm->setTitle(f.panelCaption);
    fillBox(cboPropertyId, f.propertyIds, f.panel.property);
    fillBox(cboExpense, f.expenseCodes, f.panel.code);
    fillBox(cboPayTo, f.suppliers, f.panel.payTo);
    // This date box cannot show a blank, so a panel with no date shows today's date from the
    // globals.
    DTPicker1->setDate(f.panel.date.isValid() ? f.panel.date : g_.today());
    txtPermCharges->setText(f.panel.cost);
    panelCover_->setCovered(f.covered);
    panelCover_->label()->findChild<QLabel*>(QStringLiteral("lblLimitedViewMode"))->setVisible(f.limitedView);

    AddCmd->setEnabled(f.addEnabled);
    mnuAdd->setEnabled(f.addEnabled);
    editMenu_->setEnabled(f.editMenuEnabled);
    cmdExit->setEnabled(f.exitEnabled);
    mnuExit->setEnabled(f.exitEnabled);
    cmdDelete->setEnabled(f.deleteEnabled);
    cmdPrint->setEnabled(f.printEnabled);
    filling_ = false;
}

ExpenseInput ExpensesFrm::typed() const {
    // The braced values follow ExpenseInput's member order: property, date, expense code, cost,
    // payee. The cost is passed as typed text.
    return {cboPropertyId->currentText(), DTPicker1->date(), cboExpense->currentText(),
            txtPermCharges->text(), cboPayTo->currentText()};
}

void ExpensesFrm::print() {
    // A failure has been shown and logged by the target.
    (void)target_.print(
        {expenseReportTitle(screen_.view()), std::nullopt, {}},
        [this](Page& page, Dialogs&) { return screen_.drawReport(page); }, PrintTarget::Preview::Yes);
    // Refreshes the controls after the preview, as after every other action.
    fill();
}

void ExpensesFrm::listVendors() {
    {
        VendorList vendors(g_, dialogs_, this);
        vendors.exec();
    }
    screen_.refreshBoxes();
    fill();
}

} // namespace qv::ui
