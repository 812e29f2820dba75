/*
 * Builds the "Edit Reminders" dialog over a ReminderEditor. The constructor lays out the controls,
 * asks the editor to open the reminder and copies the editor's form into the controls with
 * showForm. typed reads the controls back into a ReminderForm: the date handler passes it to
 * ReminderEditor::saveEnabled to set Save's state, and save hands it to the editor. A finished
 * save accepts the dialog; a save after which the editor read the file again refills the controls;
 * otherwise the dialog stays as typed.
 */
#include "ui/ReminderEditFrmNew.h"

#include "ui/DateBox.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// The picker shows no date while it holds this one.
const QDate kNoDate(100, 1, 1);

} // namespace

ReminderEditFrmNew::ReminderEditFrmNew(Globals& globals, Dialogs& dialogs, ReminderSession& session,
                                       QWidget* parent)
    : QDialog(parent), editor_(globals, session, dialogs), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ReminderEditFrmNew"));
    addScreenHelp(*this, dialogs, helpsection::Reminders);
    setWindowTitle(QStringLiteral("Edit Reminders"));

    // The property code may be typed as well as picked from the list.
    cboPropertyId = comboBox(this, QStringLiteral("cboPropertyId"), true);
    // The typed property code is held to 10 characters.
    cboPropertyId->lineEdit()->setMaxLength(10);
    // kNoDate is the blank value, so a reminder without a date shows an empty picker instead of a
    // real day.
    ReminderDateTxt = blankableDateBox(this, QStringLiteral("ReminderDateTxt"), kNoDate);
    ReminderMessageTxt = lineEdit(this, QStringLiteral("ReminderMessageTxt"), 80);
    // About 50 average characters show at once, although up to 80 may be typed.
    ReminderMessageTxt->setMinimumWidth(
        ReminderMessageTxt->fontMetrics().horizontalAdvance(QString(50, QLatin1Char('n'))));
    Option1 = optionButton(this, QStringLiteral("Option1"), QStringLiteral("Repeat every Year."));
    Option2 = optionButton(this, QStringLiteral("Option2"), QStringLiteral("Repeat every Month."));
    Option3 = optionButton(this, QStringLiteral("Option3"), QStringLiteral("Remove when Past."));
    DaysAheadTxt = lineEdit(this, QStringLiteral("DaysAheadTxt"), 6);
    DaysAheadTxt->setMaximumWidth(60);
    Check1 = checkBox(this, QStringLiteral("Check1"), QStringLiteral("Suppress for rest of this period"));
    cmdSave = button(this, QStringLiteral("cmdSave"), QStringLiteral("Save"));
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("Cancel"));
    // Neither button becomes the dialog's default, so pressing Enter in a box does not save or
    // cancel.
    cmdSave->setAutoDefault(false);
    cmdCancel->setAutoDefault(false);

    auto* outer = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    int r = 0;
    grid->addWidget(label(this, QStringLiteral("Property")), r, 0);
    grid->addWidget(cboPropertyId, r++, 1);
    grid->addWidget(label(this, QStringLiteral("Reminder Date")), r, 0);
    grid->addWidget(ReminderDateTxt, r++, 1);
    grid->addWidget(label(this, QStringLiteral("Reminder Message")), r, 0);
    grid->addWidget(ReminderMessageTxt, r++, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    outer->addLayout(grid);
    for (QWidget* w :
         {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3)})
        outer->addWidget(w);
    auto* days = new QHBoxLayout;
    days->addWidget(label(this, QStringLiteral("Remind me")));
    days->addWidget(DaysAheadTxt);
    days->addWidget(label(this, QStringLiteral("Days Ahead")));
    days->addStretch();
    outer->addLayout(days);
    outer->addWidget(Check1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdSave);
    buttons->addWidget(cmdCancel);
    outer->addLayout(buttons);

    // A failed open is reported, but the form is still shown with whatever the editor holds.
    if (const Status s = editor_.open(); !s)
        dialogs_.inform(s.error().text());
    showForm();

    // The message box refuses typing past its 80 characters; the beep tells the user why nothing
    // appeared.
    connect(ReminderMessageTxt, &QLineEdit::inputRejected, this, [] { QApplication::beep(); });
    // Save's state is checked against the typed form each time the date changes; no other control
    // re-checks it here.
    connect(ReminderDateTxt, &QDateEdit::dateChanged, this,
            [this] { cmdSave->setEnabled(ReminderEditor::saveEnabled(typed())); });
    connect(cmdSave, &QPushButton::clicked, this, &ReminderEditFrmNew::save);
    connect(cmdCancel, &QPushButton::clicked, this, &QDialog::reject);
    ReminderMessageTxt->setFocus();
}

void ReminderEditFrmNew::showForm() {
    const ReminderForm& f = editor_.form();
    cboPropertyId->clear();
    cboPropertyId->addItems(editor_.propertyCodes());
    cboPropertyId->setEditText(f.cboPropertyId);
    // A form without a date shows as kNoDate, the picker's blank.
    ReminderDateTxt->setDate(f.ReminderDateTxt.value_or(kNoDate));
    ReminderMessageTxt->setText(f.ReminderMessageTxt);
    // The stored repeat type is kept before the options are set, because a type none of the three
    // stands for leaves all of them unticked.
    storedRepeat_ = f.repeatType;
    Option1->setChecked(f.repeatType == ReminderRecord::RepeatYearly);
    Option2->setChecked(f.repeatType == ReminderRecord::RepeatMonthly);
    Option3->setChecked(f.repeatType == ReminderRecord::RemoveWhenPast);
    DaysAheadTxt->setText(f.DaysAheadTxt);
    Check1->setChecked(f.Check1);
}

ReminderForm ReminderEditFrmNew::typed() const {
    ReminderForm f;
    f.cboPropertyId = cboPropertyId->currentText();
    // kNoDate read back means no date, so the form's date stays empty.
    if (ReminderDateTxt->date() != kNoDate)
        f.ReminderDateTxt = ReminderDateTxt->date();
    f.ReminderMessageTxt = ReminderMessageTxt->text();
    // With no option ticked the stored type is kept: a stored value matching none of the three is
    // saved unchanged.
    f.repeatType = Option1->isChecked()   ? ReminderRecord::RepeatYearly
                   : Option2->isChecked() ? ReminderRecord::RepeatMonthly
                   : Option3->isChecked() ? ReminderRecord::RemoveWhenPast
                                          : storedRepeat_;
    f.DaysAheadTxt = DaysAheadTxt->text();
    f.Check1 = Check1->isChecked();
    return f;
}

void ReminderEditFrmNew::save() {
    const ReminderOutcome out = editor_.save(typed());
    // Neither done nor reloaded leaves the typed values in place for the user to correct.
    if (out.done)
        accept();
    else if (out.reloaded)
        showForm();
}

} // namespace qv::ui
