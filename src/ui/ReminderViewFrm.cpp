/*
 * Shows the "Reminders" list. A ReminderList, built on the company, the shared session and an
 * activity log, does the work; this dialog turns clicks into its calls and redraws the list widget
 * from list_.lines() with fill after each one. Add and Edit prepare the session through list_.add
 * or list_.edit and then run ReminderEditFrmNew modally on the same session, after which the list
 * is read from the file again. Saved edits, deletes and sorts set changed_ and emit
 * remindersChanged. Failures come back as a Status and are shown by report.
 */
#include "ui/ReminderViewFrm.h"

#include "store/Dialogs.h"
#include "store/Globals.h"
#include "ui/FormBuilder.h"
#include "ui/ReminderEditFrmNew.h"
#include "ui/ScreenHelp.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

namespace qv::ui {

ReminderViewFrm::ReminderViewFrm(Globals& globals, Dialogs& dialogs, ReminderSession& session,
                                 QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), session_(session),
      list_(globals.company(), session, ActivityLog(globals.gProgramPath, *globals.clock)) {
    setObjectName(QStringLiteral("ReminderViewFrm"));
    addScreenHelp(*this, dialogs, helpsection::Reminders);
    setWindowTitle(QStringLiteral("Reminders"));

    List1 = named(new QListWidget(this), QStringLiteral("List1"));
    // The lines are laid out in columns of characters.
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    fixed.setFixedPitch(true);
    List1->setFont(fixed);
    // Wide enough for 94 characters of the fixed font, the width of one reminder line.
    List1->setMinimumWidth(QFontMetrics(fixed).horizontalAdvance(QString(94, QLatin1Char('M'))));

    cmdAdd = button(this, QStringLiteral("cmdAdd"), QStringLiteral("Add"));
    CmdEdit = button(this, QStringLiteral("CmdEdit"), QStringLiteral("&Edit"));
    cmdDelete = button(this, QStringLiteral("cmdDelete"), QStringLiteral("&Delete"));
    cmdSort = button(this, QStringLiteral("cmdSort"), QStringLiteral("&Sort"));
    EndCmd = button(this, QStringLiteral("EndCmd"), QStringLiteral("E&xit"));

    SortFrm = named(new QGroupBox(this), QStringLiteral("SortFrm"));
    auto* sortBox = new QHBoxLayout(SortFrm);
    Option1_0 = optionButton(SortFrm, QStringLiteral("Option1_0"), QStringLiteral("Year + Month"));
    Option1_1 = optionButton(SortFrm, QStringLiteral("Option1_1"), QStringLiteral("Month + Day"));
    // Month + Day is the sort offered first.
    Option1_1->setChecked(true);
    CmdOk = button(SortFrm, QStringLiteral("CmdOk"), QStringLiteral("&Ok"));
    sortBox->addWidget(Option1_0);
    sortBox->addWidget(Option1_1);
    sortBox->addStretch();
    sortBox->addWidget(CmdOk);
    // The sort choices appear only after Sort is clicked.
    SortFrm->hide();

    // None of the buttons becomes the default, so Enter does not click one.
    for (QPushButton* b : {cmdAdd, CmdEdit, cmdDelete, cmdSort, EndCmd, CmdOk})
        b->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    outer->addWidget(List1);
    outer->addWidget(SortFrm);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdAdd, CmdEdit, cmdDelete, cmdSort})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(EndCmd);
    outer->addLayout(buttons);

    // Moving the selection tells the list which record is chosen; fill blocks this signal, so
    // redrawing does not select anew.
    connect(List1, &QListWidget::currentRowChanged, this, [this](int row) { list_.click(row); });
    // The double-clicked row is chosen first, so Edit opens that reminder rather than the earlier
    // selection.
    connect(List1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        list_.click(List1->row(item));
        list_.edit();
        openEditor();
    });
    connect(cmdAdd, &QPushButton::clicked, this, [this] {
        list_.add();
        openEditor();
    });
    connect(CmdEdit, &QPushButton::clicked, this, [this] {
        list_.edit();
        openEditor();
    });
    connect(cmdDelete, &QPushButton::clicked, this, [this] {
        // The selection is checked before the delete, so a change is marked only when a row was
        // selected.
        const bool any = list_.selectedRow() >= 0;
        report(list_.deleteSelected());
        if (any)
            markChanged();
        fill();
    });
    connect(cmdSort, &QPushButton::clicked, this, [this] {
        // Sort shows the choices and sorts at once by the option ticked now; Ok sorts again by the
        // final choice and hides them.
        SortFrm->show();
        sortBy();
    });
    connect(CmdOk, &QPushButton::clicked, this, [this] {
        sortBy();
        SortFrm->hide();
    });
    connect(EndCmd, &QPushButton::clicked, this, &QDialog::accept);
    // However the screen closes, the selected record is forgotten.
    connect(this, &QDialog::finished, this, [this] { list_.exit(); });

    // An open that fails is reported, and the list is still drawn from whatever it holds.
    report(list_.open());
    fill();
}

void ReminderViewFrm::report(const Status& s) {
    if (!s)
        dialogs_.inform(s.error().text());
}

void ReminderViewFrm::markChanged() {
    changed_ = true;
    Q_EMIT remindersChanged();
}

void ReminderViewFrm::fill() {
    // Clearing and refilling would otherwise send currentRowChanged and move the list's selection.
    const QSignalBlocker block(List1);
    List1->clear();
    for (const ReminderLine& line : list_.lines())
        List1->addItem(line.text);
    // A selected row of -1 leaves no current row, and the selection is cleared so no line stays
    // highlighted.
    List1->setCurrentRow(list_.selectedRow());
    if (list_.selectedRow() < 0)
        List1->clearSelection();
}

void ReminderViewFrm::openEditor() {
    // The editor works on the same session that list_.add or list_.edit has just prepared.
    ReminderEditFrmNew editor(g_, dialogs_, session_, this);
    if (editor.exec() == QDialog::Accepted)
        markChanged();
    // Saved or not, the list shows what the file holds.
    report(list_.refill());
    fill();
}

void ReminderViewFrm::sortBy() {
    // A sort counts as a change whatever its status, and the list is redrawn in the new order.
    report(list_.sort(Option1_0->isChecked() ? ReminderSortKey::YearMonth : ReminderSortKey::MonthDay));
    markChanged();
    fill();
}

} // namespace qv::ui
