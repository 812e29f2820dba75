/*
 * Builds the write-off dialog for one tenant and keeps it in step with screen_, which holds the
 * figures and does the loading and saving. The constructor lays out the controls, wires the
 * description box, Save and Exit, then loads the tenant and fills every control from
 * screen_.form(). Only the description is made with lineEdit, and each edit is passed straight to
 * screen_; the tenant and amount boxes are made with displayBox and only ever set from the form.
 * After Save, fill() runs again so the figures and the Save button follow whatever the screen now
 * holds.
 */
#include "ui/BadDebtFrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/Numbers.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qv::ui {

BadDebtFrm::BadDebtFrm(Globals& globals, Dialogs& dialogs, const QString& tenantCode, QWidget* parent)
    : QDialog(parent), screen_(globals, dialogs) {
    setObjectName(QStringLiteral("BadDebtFrm"));
    addScreenHelp(*this, dialogs, helpsection::Tenants);
    setWindowTitle(baddebttext::Caption);
    buildControls();

    // textEdited fires only for the user's typing, not for setText, so putting the loaded
    // description into the box below does not echo it back into screen_.
    connect(DescTxt, &QLineEdit::textEdited, this,
            [this](const QString& text) { screen_.setDescription(text); });
    connect(SaveCmd, &QPushButton::clicked, this, &BadDebtFrm::save);
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::accept);

    (void)screen_.load(tenantCode);
    // Set here and not in fill(), so refilling after a save leaves what the user typed in the box.
    DescTxt->setText(screen_.form().description);
    fill();
}

BadDebtFrm::~BadDebtFrm() = default;

void BadDebtFrm::buildControls() {
    auto* outer = new QVBoxLayout(this);
    Label1 = label(this, baddebttext::Heading, QStringLiteral("Label1"));
    outer->addWidget(Label1);

    // The codes name the accounts the amounts were worked out for, so they are
    // shown, not typed.
    auto* tenant = named(new QGroupBox(QStringLiteral("Tenant"), this), QStringLiteral("Frame1"));
    auto* grid = new QGridLayout(tenant);
    TenantCodeTxt = displayBox(tenant, QStringLiteral("TenantCodeTxt"));
    PropCodeTxt = displayBox(tenant, QStringLiteral("PropCodeTxt"));
    TenantNameTxt = displayBox(tenant, QStringLiteral("TenantNameTxt"));
    txtAddr1 = displayBox(tenant, QStringLiteral("txtAddr1"));
    txtAddr2 = displayBox(tenant, QStringLiteral("txtAddr2"));
    txtSub = displayBox(tenant, QStringLiteral("txtSub"));
    txtPOSTCODE = displayBox(tenant, QStringLiteral("txtPOSTCODE"));
    // Each pair becomes one grid row in this order, caption in column 0 and box in column 1; for
    // example "Zip Code" is the seventh pair and lands in row 6.
    const std::pair<const char*, QLineEdit*> rows[] = {
        {"Tenant Code", TenantCodeTxt}, {"Property Code", PropCodeTxt}, {"Tenant Name", TenantNameTxt},
        {"Mail Address 1", txtAddr1},   {"Mail Address 2", txtAddr2},   {"Mail Address 3", txtSub},
        {"Zip Code", txtPOSTCODE},
    };
    int row = 0;
    for (const auto& [caption, box] : rows) {
        grid->addWidget(label(tenant, QString::fromLatin1(caption)), row, 0);
        grid->addWidget(box, row++, 1);
    }
    outer->addWidget(tenant);

    auto* amount = named(new QGroupBox(QStringLiteral("Amount"), this), QStringLiteral("Frame2"));
    auto* amounts = new QGridLayout(amount);
    Label2 = label(amount, baddebttext::Explanation, QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    // Left empty here; fill() puts in the form's money symbol. Plain text keeps a symbol from
    // being read as rich text.
    MoneyLbl = label(amount, {}, QStringLiteral("MoneyLbl"));
    MoneyLbl->setTextFormat(Qt::PlainText);
    MoneyLbl->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    WrittenOffTxt = displayBox(amount, QStringLiteral("WrittenOffTxt"));
    WrittenOffTxt->setAlignment(Qt::AlignRight);
    ChargesTxt = displayBox(amount, QStringLiteral("ChargesTxt"));
    ChargesTxt->setAlignment(Qt::AlignRight);
    // Charges and tax are shown greyed; the written-off total beside MoneyLbl stays enabled.
    ChargesTxt->setEnabled(false);
    TaxLbl = label(amount, {}, QStringLiteral("TaxLbl"));
    TaxLbl->setTextFormat(Qt::PlainText);
    TaxTxt = displayBox(amount, QStringLiteral("TaxTxt"));
    TaxTxt->setAlignment(Qt::AlignRight);
    TaxTxt->setEnabled(false);
    PartsLbl = label(amount, {}, QStringLiteral("PartsLbl"));
    PartsLbl->setTextFormat(Qt::PlainText);
    DescTxt = lineEdit(amount, QStringLiteral("DescTxt"), kExtraDescriptionWidth);
    // Row 0 is the explanation across all four columns, row 3 holds charges in columns 0–1 and tax
    // in columns 2–3, and row 4 is the per-property line across all four columns.
    amounts->addWidget(Label2, 0, 0, 1, 4);
    amounts->addWidget(MoneyLbl, 1, 0);
    amounts->addWidget(WrittenOffTxt, 1, 1);
    amounts->addWidget(label(amount, QStringLiteral("Split up")), 2, 0);
    amounts->addWidget(label(amount, QStringLiteral("Charges")), 3, 0);
    amounts->addWidget(ChargesTxt, 3, 1);
    amounts->addWidget(TaxLbl, 3, 2);
    amounts->addWidget(TaxTxt, 3, 3);
    amounts->addWidget(PartsLbl, 4, 0, 1, 4);
    amounts->addWidget(label(amount, QStringLiteral("Extra Description")), 5, 0);
    amounts->addWidget(DescTxt, 5, 1);
    outer->addWidget(amount);

    SaveCmd = button(this, QStringLiteral("SaveCmd"), QStringLiteral("Save"));
    // A write-off is never the answer to Enter typed in the description.
    SaveCmd->setAutoDefault(false);
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveCmd);
    buttons->addWidget(ExitCmd);
    outer->addLayout(buttons);
}

void BadDebtFrm::fill() {
    const BadDebtForm& f = screen_.form();
    TenantCodeTxt->setText(f.tenantCode);
    PropCodeTxt->setText(f.propertyCode);
    TenantNameTxt->setText(f.tenantName);
    txtAddr1->setText(f.address1);
    txtAddr2->setText(f.address2);
    txtSub->setText(f.address3);
    txtPOSTCODE->setText(f.zipCode);
    MoneyLbl->setText(f.moneySymbol);
    TaxLbl->setText(f.taxLabel);
    WrittenOffTxt->setText(f.writtenOff);
    ChargesTxt->setText(f.charges);
    TaxTxt->setText(f.tax);
    QStringList parts;
    // With one part the split adds nothing to the total already shown, so parts are listed only
    // when there are two or more, each as "code: amount" through moneyText, joined by three
    // spaces.
    if (f.parts.size() > 1) {
        for (const WriteOffPart& p : f.parts)
            parts << QStringLiteral("%1: %2").arg(p.propertyCode, moneyText(p.writtenOff));
    }
    PartsLbl->setText(parts.join(QStringLiteral("   ")));
    // Hidden when nothing was listed, so a single-property tenant sees no empty line.
    PartsLbl->setVisible(!parts.isEmpty());
    SaveCmd->setEnabled(f.saveEnabled);
}

void BadDebtFrm::save() {
    (void)screen_.save();
    fill();
}

} // namespace qv::ui
