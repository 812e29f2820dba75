/*
 * Drives the bank statement dialog over bank_, a BankImport that reads the file, matches lines to
 * properties and enters receipts; this code shows its state and passes the user's actions to it. A
 * file and an optional CSV mapping are chosen, readStatement opens them into bank_, and fillLines
 * copies bank_.lines() into grdLines. Ticking, matching and clearing each change bank_ and then
 * redraw the whole table with fillLines; enterReceipts enters the ticked lines. The filling_ flag
 * keeps the itemChanged handler from reacting to the table's own refill, and rowChosen keeps the
 * property box and match buttons in step with the selected row.
 */
#include "ui/BankStatementFrm.h"

#include "ui/FormBuilder.h"

#include "store/DateText.h"
#include "store/Numbers.h"

#include <QApplication>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QProgressBar>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// The mapping box's first entry: the statement is OFX/QFX (or its format is told by its name).
const QString kNoMapping = QStringLiteral("(OFX/QFX: no mapping)");
const QString kFileFilter = QStringLiteral("Bank statements (*.ofx *.qfx *.csv *.txt);;All files (*)");

// Every table cell is read-only, since ItemIsEditable is never set; fillRow adds
// ItemIsUserCheckable to the tick cells that may be ticked.
QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setTextAlignment(alignment);
    return item;
}

} // namespace

BankStatementFrm::BankStatementFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), dialogs_(dialogs), bank_(globals, dialogs) {
    setObjectName(QStringLiteral("BankStatementFrm"));
    setWindowTitle(banktext::Caption);
    buildControls();
    fillMappings();

    connect(cmdBrowse, &QPushButton::clicked, this, &BankStatementFrm::browse);
    connect(cmdRead, &QPushButton::clicked, this, &BankStatementFrm::readStatement);
    connect(grdLines, &QTableWidget::itemSelectionChanged, this, &BankStatementFrm::rowChosen);
    // itemChanged also fires while fillRow replaces items, so filling_ screens those out and only
    // a user's tick in the Enter column reaches bank_.tick; the table is then redrawn so every
    // cell shows what bank_ now holds.
    connect(grdLines, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->column() != Enter)
            return;
        bank_.tick(item->row(), item->checkState() == Qt::Checked);
        fillLines();
    });
    connect(cmdChoose, &QPushButton::clicked, this, &BankStatementFrm::chooseProperty);
    connect(cmdClear, &QPushButton::clicked, this, &BankStatementFrm::clearMatch);
    connect(cmdEnter, &QPushButton::clicked, this, &BankStatementFrm::enterReceipts);
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::accept);
    // Nothing to enter before a statement is read.
    fillLines();
}

void BankStatementFrm::buildControls() {
    auto* outer = new QVBoxLayout(this);

    // The file and its mapping
    auto* source = new QGridLayout;
    txtFile = lineEdit(this, QStringLiteral("txtFile"), 0, QStringLiteral("The bank statement to read"));
    cmdBrowse = button(this, QStringLiteral("cmdBrowse"), QStringLiteral("&Choose File..."));
    cboMapping = comboBox(this, QStringLiteral("cboMapping"), false,
                          QStringLiteral("The CSV layout of the bank (quorvia-cli bank mapping add)"));
    cboMapping->setMinimumContentsLength(24);
    cmdRead = button(this, QStringLiteral("cmdRead"), QStringLiteral("&Read Statement"));
    source->addWidget(label(this, QStringLiteral("Statement")), 0, 0);
    source->addWidget(txtFile, 0, 1);
    source->addWidget(cmdBrowse, 0, 2);
    source->addWidget(label(this, QStringLiteral("CSV mapping")), 1, 0);
    source->addWidget(cboMapping, 1, 1);
    source->addWidget(cmdRead, 1, 2);
    source->setColumnStretch(1, 1);
    outer->addLayout(source);

    // Every line of the statement
    grdLines = named(new QTableWidget(0, Columns, this), QStringLiteral("grdLines"));
    grdLines->setHorizontalHeaderLabels(
        {QStringLiteral("Enter"), QStringLiteral("Line"), QStringLiteral("Date"), QStringLiteral("Amount"),
         QStringLiteral("Description"), QStringLiteral("Reference"), QStringLiteral("Property"),
         QStringLiteral("Matched by"), QStringLiteral("Balance After")});
    grdLines->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLines->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLines->verticalHeader()->hide();
    // Every column sizes to its contents except Description, which takes the width left over.
    grdLines->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grdLines->horizontalHeader()->setSectionResizeMode(Description, QHeaderView::Stretch);
    grdLines->setWordWrap(false);
    outer->addWidget(grdLines, 1);

    // The property of the line chosen
    auto* match = new QHBoxLayout;
    cboProperty = comboBox(this, QStringLiteral("cboProperty"), true,
                           QStringLiteral("The property of the line chosen"));
    cboProperty->setMinimumContentsLength(12);
    cmdChoose = button(this, QStringLiteral("cmdChoose"), QStringLiteral("&Match to Property"));
    cmdClear = button(this, QStringLiteral("cmdClear"), QStringLiteral("C&lear Match"));
    match->addWidget(label(this, QStringLiteral("Property of the line chosen")));
    match->addWidget(cboProperty);
    match->addWidget(cmdChoose);
    match->addWidget(cmdClear);
    match->addStretch();
    outer->addLayout(match);

    // Progress, what was entered, and the commands
    ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setTextVisible(false);
    ProgressBar1->hide();
    outer->addWidget(ProgressBar1);
    auto* commands = new QHBoxLayout;
    lblSummary = label(this, {}, QStringLiteral("lblSummary"));
    lblSummary->setTextFormat(Qt::PlainText);
    lblSummary->setWordWrap(true);
    cmdEnter = button(this, QStringLiteral("cmdEnter"), QStringLiteral("&Enter Receipts"),
                      QStringLiteral("Enter the ticked lines as receipts"));
    cmdClose = button(this, QStringLiteral("cmdClose"), QStringLiteral("&Close"));
    commands->addWidget(lblSummary, 1);
    // With autoDefault off, Enter pressed in the file or property box does not click one of these
    // buttons.
    for (QPushButton* b : {cmdEnter, cmdClose}) {
        // Enter in a box must not enter receipts by accident.
        b->setAutoDefault(false);
        commands->addWidget(b);
    }
    outer->addLayout(commands);
    for (QPushButton* b : {cmdBrowse, cmdRead, cmdChoose, cmdClear})
        b->setAutoDefault(false);
    resize(980, 560);
}

void BankStatementFrm::fillMappings() {
    cboMapping->clear();
    // Index 0 is always the no-mapping entry, so the company's mapping names start at index 1;
    // readStatement relies on this.
    cboMapping->addItem(kNoMapping);
    cboMapping->addItems(bank_.mappingNames());
}

void BankStatementFrm::browse() {
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Choose a Bank Statement"),
                                                      txtFile->text(), kFileFilter);
    if (path.isEmpty())
        return;
    txtFile->setText(path);
    // A newly chosen file is read at once so the table never shows lines from an earlier file
    // under the new name.
    readStatement();
}

BankProgress BankStatementFrm::progress() {
    return [this](int done, int total) {
        // A total of 0 would give QProgressBar a 0..0 range, which it draws as a busy indicator;
        // raising the maximum to at least 1 keeps the bar a plain fill.
        ProgressBar1->setMaximum(std::max(total, 1));
        ProgressBar1->setValue(done);
        // Repaints the bar during a long read or entry while leaving mouse and key events queued,
        // so no other button's slot can run in the middle of it.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
}

void BankStatementFrm::readStatement() {
    const QString path = txtFile->text().trimmed();
    if (path.isEmpty())
        return;
    // Choosing a mapping, say the one at index 2, passes its name and forces CSV; with the
    // no-mapping entry both the name and the format are left empty and the format is left to
    // bank_.open.
    const QString mapping = cboMapping->currentIndex() > 0 ? cboMapping->currentText() : QString();
    std::optional<StatementFormat> format;
    if (!mapping.isEmpty())
        format = StatementFormat::Csv;
    ProgressBar1->show();
    // A refusal has been shown by the logic; the table is then empty.
    (void)bank_.open(path, format, mapping, progress());
    ProgressBar1->hide();
    {
        // The property codes belong to the statement just read, so the box is refilled quietly and
        // left with nothing chosen.
        const QSignalBlocker quiet(cboProperty);
        cboProperty->clear();
        cboProperty->addItems(bank_.propertyCodes());
        cboProperty->setCurrentIndex(-1);
    }
    // The summary described the previous entry of receipts, so it is cleared for the new
    // statement.
    lblSummary->clear();
    fillLines();
}

void BankStatementFrm::fillLines() {
    filling_ = true;
    const int rows = static_cast<int>(bank_.lines().size());
    // The selected row is taken before the row count changes and chosen again only if it still
    // exists; for example row 5 selected and a new table of 3 rows leaves nothing selected.
    const int selected = grdLines->currentRow();
    // Painting is held off while every row's items are replaced, so the table repaints once rather
    // than for each cell.
    grdLines->setUpdatesEnabled(false);
    grdLines->setRowCount(rows);
    for (int row = 0; row < rows; ++row)
        fillRow(row);
    grdLines->setUpdatesEnabled(true);
    if (selected >= 0 && selected < rows)
        grdLines->selectRow(selected);
    filling_ = false;
    // Enter Receipts is enabled only while at least one line is ticked.
    int ticked = 0;
    for (const BankLine& line : bank_.lines())
        ticked += line.ticked ? 1 : 0;
    cmdEnter->setEnabled(ticked > 0);
    // After a refill the selected line may have become matched, cleared or entered, so the
    // property controls are worked out again.
    rowChosen();
}

void BankStatementFrm::fillRow(int row) {
    const BankLine& line = bank_.lines()[static_cast<std::size_t>(row)];
    const StatementLine& s = line.statement;
    auto* tick = cell({});
    // Lines that cannot be entered still show their tick state, but the user cannot change it.
    if (line.enterable())
        tick->setFlags(tick->flags() | Qt::ItemIsUserCheckable);
    tick->setCheckState(line.ticked ? Qt::Checked : Qt::Unchecked);
    grdLines->setItem(row, Enter, tick);
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    grdLines->setItem(row, Line, cell(QString::number(s.fileLine), right));
    grdLines->setItem(row, Date, cell(shortDate(s.date)));
    // Amounts are held in cents; for example 12345 cents is passed to moneyText as 123.45.
    grdLines->setItem(row, Amount, cell(moneyText(static_cast<double>(s.cents) / 100.0), right));
    grdLines->setItem(row, Description, cell(s.description));
    grdLines->setItem(row, Reference, cell(s.reference));
    grdLines->setItem(row, Property, cell(line.property));
    grdLines->setItem(row, Rule, cell(line.status()));
    grdLines->setItem(row, BalanceAfter, cell(line.balanceAfter, right));
}

void BankStatementFrm::rowChosen() {
    const int row = grdLines->currentRow();
    // The property box and match buttons work only on a valid row holding a credit that was not
    // entered before; any other row, or no selection, disables them.
    const bool credit = row >= 0 && row < static_cast<int>(bank_.lines().size()) &&
                        bank_.lines()[static_cast<std::size_t>(row)].isCredit() &&
                        !bank_.lines()[static_cast<std::size_t>(row)].enteredBefore;
    cboProperty->setEnabled(credit);
    cmdChoose->setEnabled(credit);
    // Clear Match is offered only when the line has a property to clear.
    cmdClear->setEnabled(credit && !bank_.lines()[static_cast<std::size_t>(row)].property.isEmpty());
    if (credit) {
        // Shows the line's current property in the box without the box emitting signals for the
        // change.
        const QSignalBlocker quiet(cboProperty);
        cboProperty->setEditText(bank_.lines()[static_cast<std::size_t>(row)].property);
    }
}

void BankStatementFrm::chooseProperty() {
    const int row = grdLines->currentRow();
    // choose returns refusal text, empty on success; a refusal is shown with an OK button and the
    // table is left as it was.
    if (const QString refusal = bank_.choose(row, cboProperty->currentText()); !refusal.isEmpty()) {
        dialogs_.ask(Buttons::Ok, refusal);
        return;
    }
    fillLines();
}

void BankStatementFrm::clearMatch() {
    (void)bank_.choose(grdLines->currentRow(), {});
    fillLines();
}

void BankStatementFrm::enterReceipts() {
    ProgressBar1->show();
    // Refusals and failures have been shown by the logic.
    const BankEntered done = bank_.enter(progress());
    ProgressBar1->hide();
    // When nothing was entered or skipped the earlier summary, if any, stays in place.
    if (done.receipts > 0 || done.skippedSeen > 0)
        lblSummary->setText(done.summary());
    // Once receipts have been entered, entered() stays true for the rest of the window's life even
    // if later entries add none.
    entered_ = entered_ || done.receipts > 0;
    fillLines();
}

} // namespace qv::ui
