/*
 * Shows the property ledger of a PropertyHistoryScreen (screen_) as a list of fixed-width lines,
 * with an edit panel, print commands, sorting and archive commands, and copies the screen's form
 * state into the widgets. Every user action calls one screen_ method. After that, fill() either
 * re-reads screen_.form() into every widget, or closeIf() closes the dialog when the method
 * returned false. The list is a LineListModel that asks screen_ for its row count and each row's
 * text, so lines are fetched only as the view needs them. While fill() runs, filling_ is set, so
 * the date, selection and click signals that its own widget updates raise do not reach the screen
 * again.
 */
#include "ui/PropertyHistoryFrm.h"

#include "ui/DateBox.h"
#include "ui/ExportFrm.h"
#include "ui/FormBuilder.h"
#include "ui/FrameCover.h"
#include "ui/LineListModel.h"
#include "ui/ScreenHelp.h"
#include "ui/SortLedgerFrm.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QListView>
#include <QMenuBar>
#include <QProgressBar>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <climits>

namespace qv::ui {

namespace {

// A function-local static: one font is built on first use and shared by the heading and the list.
// Because Courier New is fixed-pitch, the heading's words line up over the list's columns.
const QFont& listFont() {
    static const QFont font(QStringLiteral("Courier New"), 8);
    return font;
}

} // namespace

// The order matters. The widgets exist before load() runs, because load() reports progress through
// showListProgress(), which writes to the retrieving labels and to mainProgress_. If load() fails,
// fill() is skipped and loaded_ stays false; the dialog is not closed here, and the caller checks
// loaded().
PropertyHistoryFrm::PropertyHistoryFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), screen_(globals, dialogs),
      target_(globals, dialogs, historytext::ReportTitle, this) {
    setObjectName(QStringLiteral("PropertyHistoryFrm"));
    addScreenHelp(*this, dialogs, helpsection::Ledger);
    setWindowTitle(historytext::Caption);
    buildControls();
    // Searches the parent's top-level window for the main progress bar by object name. When none
    // is found the pointer stays null, and progress then shows only in this dialog's own labels.
    if (parent)
        mainProgress_ = parent->window()->findChild<QProgressBar*>(MainProgressBarName);
    screen_.setProgress([this](qint64 done, qint64 count) { showListProgress(done, count); });
    loaded_ = screen_.load();
    if (loaded_)
        fill();
}

PropertyHistoryFrm::~PropertyHistoryFrm() = default;

// The widget passed in must be a QMenuBar, because it is cast without a check; buildControls
// passes one. The mnu* actions made here are read later by fill() and by the CopyReceiptCmd
// connection.
void PropertyHistoryFrm::buildMenus(QWidget* bar) {
    auto* menus = static_cast<QMenuBar*>(bar);
    const auto item = menuAction;
    QMenu* file = menus->addMenu(QStringLiteral("&File"));
    mnuexport = item(file, "mnuexport", QStringLiteral("&Export"));
    mnuPrintCopyRec = item(file, "mnuPrintCopyRec", QStringLiteral("Print Copy Receipt"));
    QAction* exit = item(file, "mnuExit", QStringLiteral("&Exit"));
    QMenu* edit = menus->addMenu(QStringLiteral("&Edit"));
    mnuEdit = item(edit, "mnuEdit", QStringLiteral("&Edit"));
    mnuAdd = item(edit, "mnuAdd", QStringLiteral("&Add"));
    mnuDelete = item(edit, "mnuDelete", QStringLiteral("&Delete"));
    QAction* sortItem = item(edit, "mnuSort", QStringLiteral("&Sort"));
    QMenu* archive = menus->addMenu(QStringLiteral("&Archive"));
    mnuSendToArchive = item(archive, "mnuSendToArchive", QStringLiteral("&Send to Archive"));
    mnuReadArchive = item(archive, "mnuReadArchive", QStringLiteral("&View Archive"));

    // Commands whose screen method returns nothing refill the form afterwards. Commands that
    // return a bool go through closeIf, which closes the dialog when the result is false.
    connect(mnuPrintCopyRec, &QAction::triggered, this, [this] {
        screen_.startCopyReceipt();
        fill();
    });
    connect(exit, &QAction::triggered, this, &QDialog::reject);
    connect(mnuexport, &QAction::triggered, this, [this] {
        // Runs the export dialog modally on the stack. The history is not refilled afterwards.
        ExportFrm screen(g_, dialogs_, this);
        screen.exec();
    });
    connect(mnuEdit, &QAction::triggered, this, [this] {
        screen_.edit();
        fill();
    });
    connect(mnuAdd, &QAction::triggered, this, [this] {
        screen_.add();
        fill();
    });
    connect(mnuDelete, &QAction::triggered, this, [this] { closeIf(screen_.remove()); });
    connect(sortItem, &QAction::triggered, this, &PropertyHistoryFrm::sort);
    connect(mnuSendToArchive, &QAction::triggered, this, [this] {
        screen_.startArchive();
        fill();
    });
    connect(mnuReadArchive, &QAction::triggered, this, [this] { closeIf(screen_.viewArchive()); });
}

// buildMenus runs first, so mnuPrintCopyRec exists before CopyReceiptCmd is connected to it
// further down.
void PropertyHistoryFrm::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* menus = new QMenuBar(this);
    buildMenus(menus);
    layout->setMenuBar(menus);

    Label1 = label(this, {}, QStringLiteral("Label1"));
    cboProperty = comboBox(this, QStringLiteral("cboProperty"), false, historytext::SelectTooltip);
    frmSelectDate = named(new QGroupBox(QStringLiteral("Period"), this), QStringLiteral("frmSelectDate"));
    DateFromTxt = dateBox(frmSelectDate, QStringLiteral("DateFromTxt"));
    DateToTxt = dateBox(frmSelectDate, QStringLiteral("DateToTxt"));
    cmdClear = button(frmSelectDate, QStringLiteral("cmdClear"), historytext::EnableDates);
    auto* period = new QHBoxLayout(frmSelectDate);
    period->addWidget(DateFromTxt);
    period->addWidget(DateToTxt);
    period->addWidget(cmdClear);
    auto* top = packedRow({Label1, cboProperty, frmSelectDate});
    layout->addLayout(top);

    // The heading in the list's own font, its words over the list's columns.
    Label4 = label(this, {}, QStringLiteral("Label4"));
    Label4->setFont(listFont());
    layout->addWidget(Label4);
    // Uniform item sizes let the view take every row's height from one item instead of measuring
    // each row, which matters for a long ledger.
    lstHistory = named(new QListView(this), QStringLiteral("lstHistory"));
    lstHistory->setFont(listFont());
    lstHistory->setUniformItemSizes(true);
    lstHistory->setMinimumSize(820, 260);
    // The model has one row more than the listing has lines, so lineText is asked for rows 0 to
    // size. For example, 3 lines give 4 rows, numbered 0 to 3.
    model_ = new LineListModel([this] { return int(screen_.listing().lines.size()) + 1; },
                               [this](int row) { return screen_.lineText(row); }, this);
    lstHistory->setModel(model_);
    layout->addWidget(lstHistory, 1);
    // Items start inside the list's frame and their own margin.
    Label4->setIndent(lstHistory->frameWidth() +
                      lstHistory->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);

    RePrintTxt = label(this, {}, QStringLiteral("RePrintTxt"));
    SelectArchiveListFrm = label(this, historytext::ArchiveFrame, QStringLiteral("SelectArchiveListFrm"));
    layout->addWidget(RePrintTxt);
    layout->addWidget(SelectArchiveListFrm);
    RetrievingRecordTxt = label(this, historytext::Retrieving, QStringLiteral("RetrievingRecordTxt"));
    RecordNumTxt = label(this, {}, QStringLiteral("RecordNumTxt"));
    // Both labels stay hidden until showListProgress reports that a build is in progress.
    RetrievingRecordTxt->hide();
    RecordNumTxt->hide();
    layout->addLayout(packedRow({RetrievingRecordTxt, RecordNumTxt}));

    PropHistoryEditfrm = named(new QGroupBox(this), QStringLiteral("PropHistoryEditfrm"));
    auto* grid = new QGridLayout(PropHistoryEditfrm);
    lblPropId = label(PropHistoryEditfrm, {}, QStringLiteral("lblPropId"));
    lblTenantId = label(PropHistoryEditfrm, {}, QStringLiteral("lblTenantId"));
    lblTax = label(PropHistoryEditfrm, {}, QStringLiteral("lblTax"));
    txtPropId = lineEdit(PropHistoryEditfrm, QStringLiteral("txtPropId"), 10);
    txtTenantId = lineEdit(PropHistoryEditfrm, QStringLiteral("txtTenantId"), 10);
    DTPicker1 = dateBox(PropHistoryEditfrm, QStringLiteral("DTPicker1"));
    txtDescription = lineEdit(PropHistoryEditfrm, QStringLiteral("txtDescription"), 30);
    txtPermCharges = lineEdit(PropHistoryEditfrm, QStringLiteral("txtPermCharges"));
    txtTax = lineEdit(PropHistoryEditfrm, QStringLiteral("txtTax"));
    txtReceipts = lineEdit(PropHistoryEditfrm, QStringLiteral("txtReceipts"));
    txtRef = lineEdit(PropHistoryEditfrm, QStringLiteral("txtRef"), 16);
    txtPaidto = lineEdit(PropHistoryEditfrm, QStringLiteral("txtPaidto"), 12);
    cmdSave = button(PropHistoryEditfrm, QStringLiteral("cmdSave"), QStringLiteral("&Save"));
    cmdCancel = button(PropHistoryEditfrm, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"));
    cmdDelete = button(PropHistoryEditfrm, QStringLiteral("cmdDelete"), QStringLiteral("Delete"));
    const std::pair<QWidget*, QWidget*> fields[] = {
        {lblPropId, txtPropId},
        {lblTenantId, txtTenantId},
        {label(PropHistoryEditfrm, QStringLiteral("Date")), DTPicker1},
        {label(PropHistoryEditfrm, QStringLiteral("Description")), txtDescription},
        {label(PropHistoryEditfrm, QStringLiteral("Charges")), txtPermCharges},
        {lblTax, txtTax},
        {label(PropHistoryEditfrm, QStringLiteral("Receipts")), txtReceipts},
        {label(PropHistoryEditfrm, QStringLiteral("Reference")), txtRef},
        {label(PropHistoryEditfrm, QStringLiteral("Paid to")), txtPaidto},
    };
    // Each caption sits in row 0 above its box in row 1, one column per field. After the loop,
    // column equals the number of fields (9), so the button row spans all of them.
    int column = 0;
    for (const auto& [caption, box] : fields) {
        grid->addWidget(caption, 0, column);
        grid->addWidget(box, 1, column++);
    }
    grid->addLayout(packedRow({cmdSave, cmdCancel, cmdDelete}), 2, 0, 1, column);
    layout->addWidget(PropHistoryEditfrm);
    // The grey cover over the panel while no entry can be edited.
    cover_ = new FrameCover(PropHistoryEditfrm, QStringLiteral("txtHideEditHistory"));

    CopyReceiptCmd = button(this, QStringLiteral("CopyReceiptCmd"), QStringLiteral("Print Copy Receipt"));
    PrintCmd = button(this, QStringLiteral("PrintCmd"), QStringLiteral("Print"));
    Print2Cmd = button(this, QStringLiteral("Print2Cmd"), QStringLiteral("Print Report"));
    cmdOk = button(this, QStringLiteral("cmdOk"), QStringLiteral("&Ok"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("Ok"));
    cmdCancel2 = button(this, QStringLiteral("cmdCancel2"), QStringLiteral("&Cancel"));
    cmdExit = button(this, QStringLiteral("cmdExit"), QStringLiteral("&Exit"));
    layout->addLayout(packedRow({CopyReceiptCmd, PrintCmd, Print2Cmd, cmdOk, Command1, cmdCancel2, cmdExit}));

    // textActivated is emitted only when the user chooses an item, so the setCurrentText call in
    // fill() does not trigger this handler.
    connect(cboProperty, &QComboBox::textActivated, this,
            [this](const QString& code) { closeIf(screen_.chooseProperty(code)); });
    // Ctrl+F2 (and no other key) in the property box: reprint any line.
    auto* reprint = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_F2), cboProperty);
    // With a widget context the shortcut fires only while the property box has the focus.
    reprint->setContext(Qt::WidgetShortcut);
    connect(reprint, &QShortcut::activated, this, [this] {
        screen_.startReprint();
        fill();
    });
    connect(cmdClear, &QPushButton::clicked, this, [this] { closeIf(screen_.togglePeriod()); });
    for (QDateEdit* box : {DateFromTxt, DateToTxt})
        connect(box, &QDateEdit::dateChanged, this, [this] {
            if (!filling_)
                closeIf(screen_.setPeriod(DateFromTxt->date(), DateToTxt->date()));
        });
    connect(lstHistory->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                // Refreshing the model and setting the current index in fill() raise this signal,
                // and filling_ discards it. An invalid index, with no current row, is ignored too.
                if (filling_ || !current.isValid())
                    return;
                screen_.select(current.row());
                fill();
            });
    // A click on the line already selected opens it in the edit panel again
    // (the selection does not change, so the handler above is not called).
    connect(lstHistory, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
        if (filling_ || !index.isValid() || index.row() != screen_.form().selectedRow)
            return;
        screen_.select(index.row());
        fill();
    });
    // typed() takes the panel's contents at the moment of the click, as raw text for the screen to
    // check.
    connect(cmdSave, &QPushButton::clicked, this, [this] { closeIf(screen_.save(typed())); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] {
        screen_.cancelEdit();
        fill();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] { closeIf(screen_.remove()); });
    // The button triggers the menu action, so both run the same handler. fill() sets the enabled
    // state of both in step.
    connect(CopyReceiptCmd, &QPushButton::clicked, mnuPrintCopyRec, &QAction::trigger);
    connect(PrintCmd, &QPushButton::clicked, this, &PropertyHistoryFrm::printCopyReceipt);
    connect(Print2Cmd, &QPushButton::clicked, this, &PropertyHistoryFrm::printReport);
    connect(cmdOk, &QPushButton::clicked, this, [this] { closeIf(screen_.rebuild()); });
    connect(Command1, &QPushButton::clicked, this, [this] { closeIf(screen_.archiveSelected()); });
    connect(cmdCancel2, &QPushButton::clicked, this, [this] {
        screen_.cancelArchive();
        fill();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

// true keeps the dialog open and refreshes it. false clears loaded_ and rejects the dialog without
// refilling it.
void PropertyHistoryFrm::closeIf(bool keepOpen) {
    if (!keepOpen) {
        loaded_ = false;
        reject();
        return;
    }
    fill();
}

// Copies the edit panel's fields unparsed; the amounts stay text.
EntryInput PropertyHistoryFrm::typed() const {
    EntryInput in;
    in.property = txtPropId->text();
    in.tenant = txtTenantId->text();
    in.date = DTPicker1->date();
    in.description = txtDescription->text();
    in.charge = txtPermCharges->text();
    in.tax = txtTax->text();
    in.receipt = txtReceipts->text();
    in.reference = txtRef->text();
    in.paidTo = txtPaidto->text();
    return in;
}

// A one-way copy from screen_.form() into the widgets. filling_ stays set from start to end, and
// there is no early return, so it is always cleared again.
void PropertyHistoryFrm::fill() {
    const PropertyHistoryForm& f = screen_.form();
    filling_ = true;
    Label1->setText(f.propertyLabel);
    // The combo is cleared and refilled only when the number of properties differs from its item
    // count; otherwise only its current text is set.
    if (cboProperty->count() != f.properties.size()) {
        cboProperty->clear();
        cboProperty->addItems(f.properties);
    }
    cboProperty->setCurrentText(f.property);
    cboProperty->setEnabled(f.propertyEnabled);
    Label1->setEnabled(f.propertyEnabled);
    DateFromTxt->setDate(f.from);
    DateToTxt->setDate(f.to);
    DateFromTxt->setEnabled(f.periodEnabled);
    DateToTxt->setEnabled(f.periodEnabled);
    cmdClear->setText(f.periodCaption);
    Label4->setText(f.alignedHeading);
    lblPropId->setText(f.propertyIdLabel);
    lblTenantId->setText(f.tenantIdLabel);
    lblTax->setText(f.taxLabel);

    // The model is refreshed before the selection is restored, so the row index is looked up in
    // the new listing. A negative selectedRow leaves the current index unchanged.
    model_->refresh();
    if (f.selectedRow >= 0) {
        const QModelIndex current = model_->index(int(f.selectedRow));
        lstHistory->setCurrentIndex(current);
        lstHistory->scrollTo(current);
    }

    PropHistoryEditfrm->setTitle(f.panelCaption);
    const EntryInput& e = f.panel;
    txtPropId->setText(e.property);
    txtTenantId->setText(e.tenant);
    // An entry without a valid date shows today's date.
    DTPicker1->setDate(e.date.isValid() ? e.date : g_.today());
    txtDescription->setText(e.description);
    txtDescription->setReadOnly(f.descriptionLocked);
    txtPermCharges->setText(e.charge);
    txtTax->setText(e.tax);
    txtReceipts->setText(e.receipt);
    txtRef->setText(e.reference);
    txtPaidto->setText(e.paidTo);
    cover_->setCovered(f.covered);

    mnuAdd->setEnabled(f.addEnabled);
    mnuEdit->setEnabled(f.editEnabled);
    mnuDelete->setEnabled(f.deleteEnabled);
    // Delete on the panel stays usable while the panel is uncovered, even when the menu's Delete
    // is disabled.
    cmdDelete->setEnabled(f.deleteEnabled || !f.covered);
    // While an archive is being viewed, neither sending to the archive nor opening another archive
    // is offered.
    mnuSendToArchive->setEnabled(f.archiveEnabled && !f.archiveViewing);
    mnuReadArchive->setEnabled(!f.archiveViewing);
    CopyReceiptCmd->setEnabled(f.copyReceiptEnabled);
    mnuPrintCopyRec->setEnabled(f.copyReceiptEnabled);
    PrintCmd->setVisible(f.printShown);
    Print2Cmd->setVisible(f.report);
    RePrintTxt->setText(f.rePrintText);
    RePrintTxt->setVisible(!f.rePrintText.isEmpty());
    // While archive lines are being selected, the two prompt texts are joined with a space, and
    // Command1 takes the place of cmdOk.
    SelectArchiveListFrm->setText(f.archiveSelecting ? historytext::ArchiveSelect1 + QLatin1Char(' ') +
                                                           historytext::ArchiveSelect2
                                                     : QString());
    SelectArchiveListFrm->setVisible(f.archiveSelecting);
    Command1->setVisible(f.archiveSelecting);
    cmdOk->setVisible(!f.archiveSelecting);
    cmdOk->setEnabled(!f.archiveViewing);
    cmdCancel2->setEnabled(!f.archiveViewing);
    filling_ = false;
}

// Nothing is printed unless the screen confirms. The report is drawn page by page by the screen
// and shown as a preview. Afterwards the listing is rebuilt, and the dialog closes if the rebuild
// fails.
void PropertyHistoryFrm::printReport() {
    if (!screen_.confirmReport())
        return;
    // The print target shows and logs a failure itself.
    (void)target_.print(
        {historytext::ReportTitle, std::nullopt, {}},
        [this](Page& page, Dialogs&) { return screen_.drawReport(page); }, PrintTarget::Preview::Yes);
    closeIf(screen_.rebuild());
}

// When the screen has no receipt to copy, nothing is printed. copyReceiptPrinted() and fill()
// still run, so the screen leaves its copy-receipt state either way.
void PropertyHistoryFrm::printCopyReceipt() {
    const auto receipt = screen_.copyReceipt();
    if (receipt) {
        const LandlordRecord& company = screen_.company();
        // The print target shows and logs a failure itself.
        (void)target_.print({historytext::ReceiptTitle, std::nullopt, {}}, [&](Page& page, Dialogs&) {
            return qv::printCopyReceipt(page, company, *receipt);
        });
    }
    screen_.copyReceiptPrinted();
    fill();
}

// Progress is shown while done is below count. For example, done 500 of 1000 shows the labels and
// the bar at 500 of 1000; the call with done 1000 hides them all again. The values are clamped to
// INT_MAX because QProgressBar takes int.
void PropertyHistoryFrm::showListProgress(qint64 done, qint64 count) {
    const bool building = done < count;
    RetrievingRecordTxt->setVisible(building);
    RecordNumTxt->setVisible(building);
    RecordNumTxt->setText(QString::number(done));
    if (mainProgress_) {
        mainProgress_->setVisible(building);
        mainProgress_->setRange(0, int(std::min<qint64>(count, INT_MAX)));
        mainProgress_->setValue(int(std::min<qint64>(done, INT_MAX)));
    }
    // Long lists block the window; the texts are drawn as they change.
    if (building) {
        // The event loop does not run while the list is built, so the changes are painted at once
        // instead of waiting for the next event.
        RecordNumTxt->repaint();
        if (mainProgress_)
            mainProgress_->repaint();
    }
}

// A cancelled sort leaves the ledger as it is. After an accepted sort the ledger is loaded again,
// and the dialog closes if that load fails.
void PropertyHistoryFrm::sort() {
    SortLedgerFrm sorting(g_, dialogs_, this);
    if (sorting.exec() != QDialog::Accepted)
        return;
    // The ledger is read again, shown for "All".
    loaded_ = screen_.load();
    closeIf(loaded_);
}

} // namespace qv::ui
