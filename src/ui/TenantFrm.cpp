/*
 * Builds the tenant screen and passes every user action to a TenantEditor, which holds the record
 * state. The boxes' contents go to the editor as a TenantForm from typed(), and after each editor
 * call refresh() copies the editor's view back into the boxes and buttons. A separate TenantWizard
 * drives the setup wizard's tenant steps in a frame that is inserted at the top when first needed.
 * Saves, deletes and sorts that the editor reports as done are announced by tenantsChanged().
 */
#include "ui/TenantFrm.h"

#include "ui/BadDebtFrm.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"
#include "ui/TenantDefinedFrm.h"
#include "ui/WizardFrame.h"

#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// A caption with the red star of a box that must be filled.
QWidget* essential(QWidget* parent, const QString& caption) {
    auto* row = new QWidget(parent);
    auto* h = new QHBoxLayout(row);
    // Zero margins keep the starred caption lined up with the plain labels in the same grid
    // column.
    h->setContentsMargins(0, 0, 0, 0);
    auto* star = new QLabel(QStringLiteral("*"), row);
    star->setStyleSheet(QStringLiteral("color: red"));
    h->addWidget(star);
    h->addWidget(new QLabel(caption, row));
    h->addStretch();
    return row;
}

QComboBox* tenantCombo(QWidget* parent, const QString& name, int maxLength, const QString& toolTip = {}) {
    // The lineEdit() call below needs the combo to be editable.
    QComboBox* combo = comboBox(parent, name, true, toolTip);
    // Inline completion would put an existing tenant's code or name into a new tenant's box.
    combo->setCompleter(nullptr);
    // A maxLength of 0 leaves the length open, as for the code box.
    if (maxLength > 0)
        combo->lineEdit()->setMaxLength(maxLength);
    return combo;
}

} // namespace

TenantFrm::TenantFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), editor_(globals, dialogs) {
    setObjectName(QStringLiteral("TenantFrm"));
    addScreenHelp(*this, dialogs, helpsection::Tenants);
    setWindowTitle(QStringLiteral("Tenants"));
    // buildControls must come first: buildMenus puts its bar on the layout that buildControls sets
    // on the dialog.
    buildControls();
    buildMenus();
    (void)editor_.open();
    refresh();
}

TenantFrm::~TenantFrm() = default;

void TenantFrm::buildMenus() {
    auto* bar = named(new QMenuBar(this), QStringLiteral("MenuBar"));
    // layout() is the outer QVBoxLayout from buildControls; setMenuBar places the bar above its
    // contents.
    layout()->setMenuBar(bar);

    QMenu* mnuFile = bar->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    QAction* exit = mnuFile->addAction(QStringLiteral("Exit"));
    exit->setObjectName(QStringLiteral("mnuExit"));
    connect(exit, &QAction::triggered, this, &QDialog::accept);

    mnuEdit = bar->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QAction* addItem = mnuEdit->addAction(QStringLiteral("Add"));
    addItem->setObjectName(QStringLiteral("mnuAdd"));
    // The lambda calls add with no proposed code, since triggered's bool argument does not fit
    // add's QString parameter.
    connect(addItem, &QAction::triggered, this, [this] { add(); });
    QAction* deleteItem = mnuEdit->addAction(QStringLiteral("Delete"));
    deleteItem->setObjectName(QStringLiteral("mnuDelete"));
    connect(deleteItem, &QAction::triggered, this, &TenantFrm::remove);
    QAction* sortItem = mnuEdit->addAction(QStringLiteral("Sort"));
    sortItem->setObjectName(QStringLiteral("mnuSort"));
    connect(sortItem, &QAction::triggered, this, &TenantFrm::showSortOptions);
    mnuBadDebt = mnuEdit->addAction(QStringLiteral("Bad Debt"));
    mnuBadDebt->setObjectName(QStringLiteral("mnuBadDebt"));
    connect(mnuBadDebt, &QAction::triggered, this, &TenantFrm::openBadDebt);
}

// The write-off of the tenant shown.
void TenantFrm::openBadDebt() {
    // mayOpen decides first; the write-off then opens for the text now in the code box.
    if (!BadDebtScreen::mayOpen(g_, dialogs_))
        return;
    BadDebtFrm screen(g_, dialogs_, cboTenantCode->currentText(), this);
    screen.exec();
}

void TenantFrm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    outer->addLayout(grid);

    // A maxLength of 0 leaves the code's length unlimited.
    cboTenantCode =
        tenantCombo(this, QStringLiteral("cboTenantCode"), 0,
                    QStringLiteral("Tenant Code cannot be changed. Delete this Tenant or Add a new Tenant."));
    cboTenantName = tenantCombo(this, QStringLiteral("cboTenantName"), 40);
    txtAddr1 = lineEdit(this, QStringLiteral("txtAddr1"), 40);
    txtAddr2 = lineEdit(this, QStringLiteral("txtAddr2"), 40);
    txtSub = lineEdit(this, QStringLiteral("txtSub"), 20);
    txtPOSTCODE = lineEdit(this, QStringLiteral("txtPOSTCODE"), 10);
    TxtPhone = lineEdit(this, QStringLiteral("TxtPhone_0"), 20);
    txtMOBILE = lineEdit(this, QStringLiteral("txtMOBILE"), 20);
    txtCONTACT = lineEdit(this, QStringLiteral("txtCONTACT"), 20);
    TxtContactPhone = lineEdit(this, QStringLiteral("TxtContactPhone"), 20);
    TxtFax = lineEdit(this, QStringLiteral("TxtFax_1"), 20);
    txtBOND = lineEdit(this, QStringLiteral("txtBOND"), 10);
    txtTenantComments = textArea(this, QStringLiteral("txtTenantComments"));
    Label1_13 = label(this, {}, QStringLiteral("Label1_13"));
    Label1_13->setStyleSheet(QStringLiteral("font-weight: bold"));
    txtTENANT_NO = displayBox(this, QStringLiteral("txtTENANT_NO"));
    // The width fits five-digit record numbers, so the navigation row does not shift as the
    // position text changes.
    txtTENANT_NO->setMinimumWidth(
        txtTENANT_NO->fontMetrics().horizontalAdvance(QStringLiteral("Record  99999 of  99999")));

    int r = 0;
    grid->addWidget(essential(this, QStringLiteral("Tenant Code")), r, 0);
    grid->addWidget(cboTenantCode, r, 1);
    // Label1_13 spans columns 2 and 3 beside the code; refresh fills it with the rented property.
    grid->addWidget(Label1_13, r++, 2, 1, 2);
    grid->addWidget(essential(this, QStringLiteral("Tenant Name")), r, 0);
    grid->addWidget(cboTenantName, r++, 1, 1, 3);
    grid->addWidget(essential(this, QStringLiteral("Mail Address 1")), r, 0);
    grid->addWidget(txtAddr1, r++, 1, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Mail Address 2")), r, 0);
    grid->addWidget(txtAddr2, r++, 1, 1, 3);
    grid->addWidget(essential(this, QStringLiteral("Mail Address 3")), r, 0);
    grid->addWidget(txtSub, r, 1);
    grid->addWidget(label(this, QStringLiteral("Zip Code")), r, 2);
    grid->addWidget(txtPOSTCODE, r++, 3);
    grid->addWidget(label(this, QStringLiteral("Phone")), r, 0);
    grid->addWidget(TxtPhone, r, 1);
    grid->addWidget(label(this, QStringLiteral("Mobile (Cell)")), r, 2);
    grid->addWidget(txtMOBILE, r++, 3);
    grid->addWidget(label(this, QStringLiteral("Contact")), r, 0);
    grid->addWidget(txtCONTACT, r, 1);
    grid->addWidget(label(this, QStringLiteral("Contact Phone")), r, 2);
    grid->addWidget(TxtContactPhone, r++, 3);
    grid->addWidget(label(this, QStringLiteral("Fax")), r, 0);
    grid->addWidget(TxtFax, r, 1);
    grid->addWidget(label(this, QStringLiteral("Bond/Deposit")), r, 2);
    grid->addWidget(txtBOND, r++, 3);
    grid->addWidget(label(this, QStringLiteral("Comments")), r, 0, Qt::AlignTop);
    grid->addWidget(txtTenantComments, r++, 1, 1, 3);

    cmdPreviousTenant = button(this, QStringLiteral("cmdPreviousTenant"), QStringLiteral("<<"));
    cmdNextTenant = button(this, QStringLiteral("cmdNextTenant"), QStringLiteral(">>"));
    Command2 =
        button(this, QStringLiteral("Command2"), QStringLiteral("+"), QStringLiteral("Add a New Tenant"));
    Command3 =
        button(this, QStringLiteral("Command3"), QStringLiteral("-"), QStringLiteral("Delete this Tenant"));
    cmdSaveTen = button(this, QStringLiteral("cmdSaveTen"), QStringLiteral("&Save"));
    CmdCancel4 = button(this, QStringLiteral("CmdCancel4"), QStringLiteral("&Cancel"));
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    Command1 = button(this, QStringLiteral("Command1"), QStringLiteral("More......"));
    // Enter in a box must not press a button of the screen.
    for (QPushButton* b :
         {cmdPreviousTenant, cmdNextTenant, Command2, Command3, cmdSaveTen, CmdCancel4, ExitCmd, Command1})
        b->setAutoDefault(false);

    auto* nav = new QHBoxLayout;
    nav->addWidget(cmdPreviousTenant);
    nav->addWidget(txtTENANT_NO);
    nav->addWidget(cmdNextTenant);
    nav->addWidget(Command2);
    nav->addWidget(Command3);
    nav->addStretch();
    nav->addWidget(Command1);
    outer->addLayout(nav);
    auto* actions = new QHBoxLayout;
    actions->addStretch();
    actions->addWidget(cmdSaveTen);
    actions->addWidget(CmdCancel4);
    actions->addWidget(ExitCmd);
    outer->addLayout(actions);

    // The sort options stay hidden until Sort on the Edit menu shows them; OkCmd then runs sort().
    TenantSortOptions =
        named(new QGroupBox(QStringLiteral("Sort Tenants"), this), QStringLiteral("TenantSortOptions"));
    auto* sortBox = new QHBoxLayout(TenantSortOptions);
    Option1_0 =
        optionButton(TenantSortOptions, QStringLiteral("Option1_0"), QStringLiteral("Sort by Tenant Code"));
    Option1_1 =
        optionButton(TenantSortOptions, QStringLiteral("Option1_1"), QStringLiteral("Sort by Tenant Name"));
    Option1_0->setChecked(true);
    OkCmd = button(TenantSortOptions, QStringLiteral("OkCmd"), QStringLiteral("Ok"));
    OkCmd->setAutoDefault(false);
    sortBox->addWidget(Option1_0);
    sortBox->addWidget(Option1_1);
    sortBox->addStretch();
    sortBox->addWidget(OkCmd);
    TenantSortOptions->hide();
    outer->addWidget(TenantSortOptions);
    ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->hide();
    outer->addWidget(ProgressBar1);

    // textEdited fires only on typing, never on setEditText from fillCombo, so refresh does not
    // feed back into codeEdited.
    connect(cboTenantCode->lineEdit(), &QLineEdit::textEdited, this, &TenantFrm::codeEdited);
    // activated comes only from a user's choice; the screen refreshes only when the editor accepts
    // the chosen code.
    connect(cboTenantCode, &QComboBox::activated, this, [this](int index) {
        if (editor_.chooseCode(cboTenantCode->itemText(index)))
            refresh();
    });
    connect(cboTenantName, &QComboBox::activated, this, [this](int index) {
        if (editor_.chooseName(cboTenantName->itemText(index)))
            refresh();
    });
    // Focus arriving in the name box is caught in eventFilter.
    cboTenantName->installEventFilter(this);
    connect(cmdNextTenant, &QPushButton::clicked, this, [this] {
        editor_.next();
        refresh();
    });
    connect(cmdPreviousTenant, &QPushButton::clicked, this, [this] {
        editor_.previous();
        refresh();
    });
    connect(Command2, &QPushButton::clicked, this, [this] { add(); });
    connect(Command3, &QPushButton::clicked, this, &TenantFrm::remove);
    connect(cmdSaveTen, &QPushButton::clicked, this, &TenantFrm::save);
    connect(CmdCancel4, &QPushButton::clicked, this, [this] {
        editor_.cancel();
        refresh();
    });
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::accept);
    connect(Command1, &QPushButton::clicked, this, &TenantFrm::openUserFields);
    connect(OkCmd, &QPushButton::clicked, this, &TenantFrm::sort);
}

bool TenantFrm::eventFilter(QObject* watched, QEvent* event) {
    // Entering the name box hands all typed boxes to the editor first, so it sees the code and
    // details entered so far.
    if (watched == cboTenantName && event->type() == QEvent::FocusIn) {
        editor_.nameEntered(typed());
        refresh();
    }
    // The event is still passed on, so the box takes the focus as usual.
    return QDialog::eventFilter(watched, event);
}

TenantForm TenantFrm::typed() const {
    TenantForm f;
    f.cboTenantCode = cboTenantCode->currentText();
    f.cboTenantName = cboTenantName->currentText();
    f.txtAddr1 = txtAddr1->text();
    f.txtAddr2 = txtAddr2->text();
    f.txtSub = txtSub->text();
    f.txtPOSTCODE = txtPOSTCODE->text();
    f.TxtPhone = TxtPhone->text();
    f.txtMOBILE = txtMOBILE->text();
    f.txtCONTACT = txtCONTACT->text();
    f.TxtContactPhone = TxtContactPhone->text();
    f.TxtFax = TxtFax->text();
    f.txtBOND = txtBOND->text();
    f.txtTenantComments = txtTenantComments->toPlainText();
    return f;
}

// Only a box whose text differs is set, so the cursor of the box being typed in stays put.
void TenantFrm::setText(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

void TenantFrm::fillCombo(QComboBox* combo, const QStringList& items, const QString& text) {
    // The blocker keeps clearing and refilling from emitting any of the combo's signals.
    const QSignalBlocker block(combo);
    QStringList current;
    for (int i = 0; i < combo->count(); ++i)
        current << combo->itemText(i);
    // The list is rebuilt only when its items differ, which keeps the edit text and cursor while
    // the user types.
    if (current != items) {
        combo->clear();
        combo->addItems(items);
    }
    if (combo->currentText() != text)
        combo->setEditText(text);
}

void TenantFrm::refresh() {
    const TenantView& v = editor_.view();
    fillCombo(cboTenantCode, editor_.codes(), v.form.cboTenantCode);
    fillCombo(cboTenantName, editor_.names(), v.form.cboTenantName);
    setText(txtAddr1, v.form.txtAddr1);
    setText(txtAddr2, v.form.txtAddr2);
    setText(txtSub, v.form.txtSub);
    setText(txtPOSTCODE, v.form.txtPOSTCODE);
    setText(TxtPhone, v.form.TxtPhone);
    setText(txtMOBILE, v.form.txtMOBILE);
    setText(txtCONTACT, v.form.txtCONTACT);
    setText(TxtContactPhone, v.form.TxtContactPhone);
    setText(TxtFax, v.form.TxtFax);
    setText(txtBOND, v.form.txtBOND);
    // The comment box is compared the same way as setText does, so its cursor stays put when
    // nothing changed.
    if (txtTenantComments->toPlainText() != v.form.txtTenantComments)
        txtTenantComments->setPlainText(v.form.txtTenantComments);
    Label1_13->setText(v.rentedProperty);
    txtTENANT_NO->setText(v.positionText);
    cmdPreviousTenant->setEnabled(v.previousEnabled);
    cmdNextTenant->setEnabled(v.nextEnabled);
    ExitCmd->setEnabled(editor_.exitEnabled());
    // When the editor bars editing, Save and the whole Edit menu are off, while the navigation
    // buttons follow the view.
    const bool barred = editor_.editingBarred();
    cmdSaveTen->setEnabled(!barred);
    mnuEdit->menuAction()->setEnabled(!barred);
}

void TenantFrm::codeEdited() {
    editor_.codeEdited(typed());
    refresh();
    // The focus returns to the code box only when the view asks for it.
    if (editor_.view().focus == TenantFocus::Code)
        cboTenantCode->setFocus();
}

bool TenantFrm::add(const QString& proposedCode) {
    const bool started = editor_.add(proposedCode);
    refresh();
    // The focus moves only when adding started; a No to the question leaves it where it was.
    if (started)
        (editor_.view().focus == TenantFocus::Name ? cboTenantName : cboTenantCode)->setFocus();
    return started;
}

void TenantFrm::startAdding(const QString& proposedCode) {
    editor_.startAdding(proposedCode);
    refresh();
    (editor_.view().focus == TenantFocus::Name ? cboTenantName : cboTenantCode)->setFocus();
}

void TenantFrm::save() {
    const TenantOutcome outcome = editor_.save(typed());
    // refresh runs whatever the outcome, so a refused save still shows the editor's state; only a
    // completed save is signalled.
    refresh();
    if (outcome.done)
        Q_EMIT tenantsChanged();
}

void TenantFrm::remove() {
    const TenantOutcome outcome = editor_.remove();
    refresh();
    if (editor_.view().focus == TenantFocus::Code)
        cboTenantCode->setFocus();
    if (outcome.done)
        Q_EMIT tenantsChanged();
}

void TenantFrm::showSortOptions() {
    // The bar is reset before each sort; the editor's callback then sets its maximum and value.
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    TenantSortOptions->show();
    OkCmd->setFocus();
}

void TenantFrm::sort() {
    const TenantSortKey key = Option1_0->isChecked() ? TenantSortKey::Code : TenantSortKey::Name;
    const TenantOutcome outcome = editor_.sort(key, [this](qint64 done, qint64 total) {
        // Both counts are clamped to INT_MAX because QProgressBar takes int, so a total of
        // 3000000000 shows as 2147483647.
        ProgressBar1->setMaximum(static_cast<int>(std::min<qint64>(total, INT_MAX)));
        ProgressBar1->setValue(static_cast<int>(std::min<qint64>(done, INT_MAX)));
    });
    TenantSortOptions->hide();
    ProgressBar1->hide();
    refresh();
    if (outcome.done)
        Q_EMIT tenantsChanged();
}

void TenantFrm::openUserFields() {
    // The user fields dialog shares editor_, so its save acts on the tenant now shown.
    TenantDefinedFrm fields(editor_, this);
    fields.exec();
}

// ---------------------------------------------------------------------------
// The setup wizard's tenant steps

void TenantFrm::showSetupSteps() {
    // The frame is made once and inserted at the top of the outer layout; later calls reuse it.
    if (!SWFramec) {
        SWFramec = new WizardFrame(QStringLiteral("c"), this);
        static_cast<QVBoxLayout*>(layout())->insertWidget(0, SWFramec);
        connect(SWFramec, &WizardFrame::nextClicked, this, &TenantFrm::setupNext);
        connect(SWFramec, &WizardFrame::cancelClicked, this, [this] {
            // setupCancelled is emitted before the screen closes.
            Q_EMIT setupCancelled();
            close();
        });
    }
    SWFramec->show();
    // Next is shown again, since a previous run's last step may have hidden it.
    SWFramec->nextButton()->show();
    // begin restarts the tenant steps from the first.
    applySetupStep(wizard_.begin());
}

void TenantFrm::setupNext() {
    applySetupStep(wizard_.next());
}

void TenantFrm::applySetupStep(const TenantWizardStep& step) {
    using Box = TenantWizardStep::Box;
    SWFramec->setText(step.label7c);
    // startAdding skips the add question and focuses as the view says; the step's focus below then
    // overrides that.
    if (step.startAdding)
        startAdding();
    if (step.hideNext)
        SWFramec->nextButton()->hide();
    if (step.tenantDone)
        Q_EMIT setupTenantDone();
    // Only these five boxes can take a step's focus; any other value leaves the focus where it
    // was.
    const std::pair<Box, QWidget*> boxes[] = {{Box::Name, cboTenantName},
                                              {Box::Address1, txtAddr1},
                                              {Box::Address2, txtAddr2},
                                              {Box::Suburb, txtSub},
                                              {Box::Zip, txtPOSTCODE}};
    for (const auto& [box, widget] : boxes)
        if (box == step.focus)
            widget->setFocus();
}

} // namespace qv::ui
