/*
 * Builds the "Rental Details" tab and keeps its late-fee controls in step with the rules of
 * RentalDetailsEditor. showForm fills the controls from a form and keeps that form in filled_;
 * form reads the controls back over it, so fields with no control, such as the property's
 * identity, carry through. When the late fee is ticked or a rule picked, the handler reads the
 * form, lets Rules change it and shows the result again through showEdited. filling_ is set while
 * showForm runs, so the signals it causes are not taken as edits. The four buttons only emit
 * signals.
 */
#include "ui/RentalDetailsTab.h"

#include "ui/FormBuilder.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace qv::ui {

// The rules behind the controls share this class's name.
using Rules = qv::RentalDetailsEditor;

namespace {

// Sets a radio button without its group unticking the others, so that
// neither option of a pair may be chosen.
void setOption(QRadioButton* option, bool checked) {
    // A checked auto-exclusive button ignores setChecked(false), so exclusivity is turned off
    // first; for LateFeeRule::None both options end up unticked this way.
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(true);
}

} // namespace

RentalDetailsTab::RentalDetailsTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("RentalTab"));
    auto* grid = new QGridLayout(this);
    txtSTART = lineEdit(this, QStringLiteral("txtSTART"), 10,
                        QStringLiteral("Enter the Occupancy or Lease Start Date."));
    txtEND = lineEdit(this, QStringLiteral("txtEND"), 10,
                      QStringLiteral("Enter the Occupancy or Lease End Date."));
    txtREVIEW = lineEdit(this, QStringLiteral("txtREVIEW"), 10, QStringLiteral("Enter Date of Rent Review."));
    txtDueDate = lineEdit(this, QStringLiteral("txtDueDate"), 17,
                          QStringLiteral("This entry will appear on Bill against \"Payment Due\""));
    txtCommenceRental = lineEdit(this, QStringLiteral("txtCommenceRental"), 20,
                                 QStringLiteral("Enter the Rent at Start of Occupency."));
    Label1_10 = label(this, QStringLiteral("$"), QStringLiteral("Label1_10"));
    // The tenant's name arrives with the form.
    LblTenantName2 = label(this, {}, QStringLiteral("LblTenantName2"));
    txtRentalComments = textArea(this, QStringLiteral("txtRentalComments"));
    txtPropertyMessage = lineEdit(this, QStringLiteral("txtPropertyMessage"), 85);
    // The message cannot be typed here; it changes through Change/Write Message and comes back
    // through messageSaved.
    txtPropertyMessage->setEnabled(false);
    CmdChangeMessage =
        button(this, QStringLiteral("CmdChangeMessage"), QStringLiteral("Change/Write Message"));

    int r = 0;
    grid->addWidget(LblTenantName2, r++, 0, 1, 4);
    const std::pair<const char*, QLineEdit*> dates[] = {{"Lease Start Date", txtSTART},
                                                        {"Lease End Date", txtEND},
                                                        {"Review Date", txtREVIEW},
                                                        {"Payment Due by", txtDueDate}};
    for (const auto& [caption, box] : dates) {
        grid->addWidget(label(this, QString::fromLatin1(caption)), r, 0);
        grid->addWidget(box, r++, 1);
    }
    grid->addWidget(label(this, QStringLiteral("Commencing Rental")), r, 0);
    auto* rent = new QHBoxLayout;
    rent->addWidget(Label1_10);
    rent->addWidget(txtCommenceRental);
    grid->addLayout(rent, r++, 1);
    grid->addWidget(label(this, QStringLiteral("Comments")), r, 0);
    grid->addWidget(txtRentalComments, r++, 1, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Special Message to be printed on this Tenants Next Bill.")),
                    r++, 0, 1, 4);
    grid->addWidget(txtPropertyMessage, r, 0, 1, 3);
    grid->addWidget(CmdChangeMessage, r++, 3);
    // The late-fee frame fills rows 1 to 5 of columns 2 and 3, beside the four date rows and the
    // rent row.
    grid->addWidget(buildLateFee(), 1, 2, 5, 2);

    CmdSave2 = button(this, QStringLiteral("CmdSave2"), QStringLiteral("Save"));
    Command2 = button(this, QStringLiteral("Command2"), QStringLiteral("&Cancel"));
    MoreCmd = button(this, QStringLiteral("MoreCmd"), QStringLiteral("More......."));
    grid->addLayout(packedRow({CmdSave2, Command2, MoreCmd}), r++, 0, 1, 4);
    // The empty row below the buttons takes the spare height, keeping the boxes at the top.
    grid->setRowStretch(r, 1);

    connect(CmdSave2, &QPushButton::clicked, this, &RentalDetailsTab::saveClicked);
    connect(Command2, &QPushButton::clicked, this, &RentalDetailsTab::cancelClicked);
    connect(MoreCmd, &QPushButton::clicked, this, &RentalDetailsTab::moreClicked);
    connect(CmdChangeMessage, &QPushButton::clicked, this, &RentalDetailsTab::changeMessageClicked);
    connect(ChkLateFee, &QCheckBox::toggled, this, &RentalDetailsTab::lateFeeTicked);
    // Only the button being switched on reports, so moving between the two options calls
    // ruleChosen once.
    connect(OptionGroupCharge1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ruleChosen(LateFeeRule::EveryDays);
    });
    connect(OptionGroupCharge2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ruleChosen(LateFeeRule::DayOfMonth);
    });
}

QGroupBox* RentalDetailsTab::buildLateFee() {
    LateFeeFrm = named(new QGroupBox(QStringLiteral("Late Fee"), this), QStringLiteral("LateFeeFrm"));
    auto* lf = new QVBoxLayout(LateFeeFrm);
    ChkLateFee =
        checkBox(LateFeeFrm, QStringLiteral("ChkLateFee"), QStringLiteral("I want a Late Fee to Apply."),
                 QStringLiteral("Tick Box if you want a late fee to apply to this property."));
    lf->addWidget(ChkLateFee);
    lateFeeControls = new QWidget(LateFeeFrm);
    lateFeeControls->setObjectName(QStringLiteral("LateFeeControls"));
    auto* rules = new QGridLayout(lateFeeControls);
    // The money symbol follows in its own label.
    OptionGroupCharge1 =
        optionButton(lateFeeControls, QStringLiteral("OptionGroupCharge1"), QStringLiteral("Charge"));
    OptionGroupCharge2 =
        optionButton(lateFeeControls, QStringLiteral("OptionGroupCharge2"), QStringLiteral("Charge  $"));
    LateFeeAmountTxt = lineEdit(lateFeeControls, QStringLiteral("LateFeeAmountTxt"), 6,
                                QStringLiteral("Amount per period."));
    LateFeePeriodTxt = lineEdit(lateFeeControls, QStringLiteral("LateFeePeriodTxt"), 3,
                                QStringLiteral("Number of late days used to calculate late fee."));
    LateFeeAmount2Txt = lineEdit(lateFeeControls, QStringLiteral("LateFeeAmount2Txt"), 6);
    LateFeeDateCb = comboBox(lateFeeControls, QStringLiteral("LateFeeDateCb"), false);
    // The day list comes from the rules, with their default day chosen until a form says
    // otherwise.
    LateFeeDateCb->addItems(Rules::dayTexts());
    LateFeeDateCb->setCurrentText(Rules::defaultDay());
    AmountSymbolLbl = label(lateFeeControls, QStringLiteral("$"), QStringLiteral("AmountSymbolLbl"));
    auto text = [this](const char* caption) { return label(lateFeeControls, QString::fromLatin1(caption)); };
    rules->addWidget(OptionGroupCharge1, 0, 0);
    rules->addWidget(AmountSymbolLbl, 0, 1);
    rules->addWidget(LateFeeAmountTxt, 0, 2);
    rules->addWidget(text("Every"), 0, 3);
    rules->addWidget(LateFeePeriodTxt, 0, 4);
    rules->addWidget(text("Days Late"), 0, 5);
    rules->addWidget(text("or"), 1, 0);
    rules->addWidget(OptionGroupCharge2, 2, 0);
    rules->addWidget(text("Amount"), 2, 1);
    rules->addWidget(LateFeeAmount2Txt, 2, 2);
    rules->addWidget(text("if not paid by"), 2, 3);
    rules->addWidget(LateFeeDateCb, 2, 4);
    rules->addWidget(text("of the month."), 2, 5);
    lf->addWidget(lateFeeControls);
    lf->addStretch();
    // The frame keeps its size while the rules are hidden, so the boxes beside
    // it do not change size as the late fee is ticked on and off.
    QSizePolicy keep = lateFeeControls->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    lateFeeControls->setSizePolicy(keep);
    // The rules show only once a form or the tick box calls for them.
    lateFeeControls->hide();
    return LateFeeFrm;
}

RentalDetailsForm RentalDetailsTab::form() const {
    // Starting from the filled form keeps fields no control shows; with no form loaded, the
    // defaults are used.
    RentalDetailsForm f = filled_.value_or(RentalDetailsForm{});
    f.leaseStart = txtSTART->text();
    f.leaseEnd = txtEND->text();
    f.reviewDate = txtREVIEW->text();
    f.paymentDue = txtDueDate->text();
    f.commencingRent = txtCommenceRental->text();
    f.comments = txtRentalComments->toPlainText();
    f.propertyMessage = txtPropertyMessage->text();
    f.tenantName = LblTenantName2->text();
    f.moneySymbol = Label1_10->text();
    f.lateFee = ChkLateFee->isChecked();
    f.rule = OptionGroupCharge1->isChecked()   ? LateFeeRule::EveryDays
             : OptionGroupCharge2->isChecked() ? LateFeeRule::DayOfMonth
                                               : LateFeeRule::None;
    f.everyAmount = LateFeeAmountTxt->text();
    f.everyDays = LateFeePeriodTxt->text();
    f.dayAmount = LateFeeAmount2Txt->text();
    f.day = LateFeeDateCb->currentText();
    // isHidden is used because isVisible would also be false whenever the tab itself is off
    // screen.
    f.lateFeeControlsShown = !lateFeeControls->isHidden();
    // Enabled state up to the frame only, so a disabled tab or window does not read as disabled
    // boxes.
    f.everyBoxesEnabled = LateFeeAmountTxt->isEnabledTo(LateFeeFrm);
    f.dayBoxesEnabled = LateFeeAmount2Txt->isEnabledTo(LateFeeFrm);
    return f;
}

std::optional<RentalDetailsForm> RentalDetailsTab::filledForm() const {
    if (!filled_)
        return std::nullopt;
    return form();
}

void RentalDetailsTab::showForm(const std::optional<RentalDetailsForm>& form) {
    // filled_ follows the argument, so showing nothing also forgets the property.
    filled_ = form;
    const RentalDetailsForm f = form.value_or(RentalDetailsForm{});
    // filling_ returns to its earlier value when showForm returns, by whatever path.
    const QScopedValueRollback<bool> filling(filling_, true);
    txtSTART->setText(f.leaseStart);
    txtEND->setText(f.leaseEnd);
    txtREVIEW->setText(f.reviewDate);
    txtDueDate->setText(f.paymentDue);
    txtCommenceRental->setText(f.commencingRent);
    // setPlainText resets the cursor and undo history, so unchanged comments are left alone.
    if (txtRentalComments->toPlainText() != f.comments)
        txtRentalComments->setPlainText(f.comments);
    txtPropertyMessage->setText(f.propertyMessage);
    LblTenantName2->setText(f.tenantName);
    Label1_10->setText(f.moneySymbol);
    AmountSymbolLbl->setText(f.moneySymbol);
    ChkLateFee->setChecked(f.lateFee);
    setOption(OptionGroupCharge1, f.rule == LateFeeRule::EveryDays);
    setOption(OptionGroupCharge2, f.rule == LateFeeRule::DayOfMonth);
    setTextIfDifferent(LateFeeAmountTxt, f.everyAmount);
    setTextIfDifferent(LateFeePeriodTxt, f.everyDays);
    setTextIfDifferent(LateFeeAmount2Txt, f.dayAmount);
    // Without a day of its own the list offers the usual one.
    const int day = LateFeeDateCb->findText(f.day.trimmed());
    LateFeeDateCb->setCurrentIndex(day >= 0 ? day : LateFeeDateCb->findText(Rules::defaultDay()));
    // Visibility and enabled boxes come from the form, as the rules set them, not from the tick
    // box directly.
    lateFeeControls->setVisible(f.lateFeeControlsShown);
    LateFeeAmountTxt->setEnabled(f.everyBoxesEnabled);
    LateFeePeriodTxt->setEnabled(f.everyBoxesEnabled);
    LateFeeAmount2Txt->setEnabled(f.dayBoxesEnabled);
    LateFeeDateCb->setEnabled(f.dayBoxesEnabled);
}

void RentalDetailsTab::blankBoxes() {
    // The property message, tenant and late fee stay as they were.
    for (QLineEdit* box : {txtDueDate, txtSTART, txtEND, txtREVIEW, txtCommenceRental})
        box->clear();
    txtRentalComments->clear();
}

void RentalDetailsTab::messageSaved(qint64 record, const QString& message) {
    // A message for another property, or arriving while no form is loaded, is ignored so the box
    // never shows another property's message.
    if (!filled_ || filled_->identity.record != record)
        return;
    // filled_ is updated too, so a later reading starts from the saved message.
    filled_->propertyMessage = message;
    txtPropertyMessage->setText(message);
}

void RentalDetailsTab::lateFeeTicked(bool ticked) {
    // Ticks caused by showForm itself are not edits.
    if (filling_)
        return;
    RentalDetailsForm f = form();
    Rules::setLateFee(f, ticked);
    showEdited(f);
}

void RentalDetailsTab::ruleChosen(LateFeeRule rule) {
    if (filling_)
        return;
    // The rule is applied to the boxes as they read now, so typed amounts survive the change.
    RentalDetailsForm f = form();
    Rules::chooseRule(f, rule);
    showEdited(f);
}

void RentalDetailsTab::showEdited(const RentalDetailsForm& form) {
    // showForm stores the edited form in filled_; when the tab held no property, filled_ is
    // cleared again so filledForm still reports none, e.g. after ticking the late fee on an empty
    // tab.
    const bool filled = filled_.has_value();
    showForm(form);
    if (!filled)
        filled_.reset();
}

} // namespace qv::ui
