/*
 * Lays out six charge lines, the first three with typed descriptions and the last three with
 * editable combo boxes, each with an amount, a tax percentage and a read-only total, plus gross,
 * tax and net totals. showForm() fills the controls from a ChargesForm, and form() reads them back
 * over the form last filled, so fields the tab does not show survive the round trip. Typing in an
 * amount or a percentage calls edited(), which applies qv::ChargesEditor's rules to a fresh form()
 * and writes back that row's percentage and total and the three totals. The filling_ flag, held by
 * QScopedValueRollback, keeps those writes and showForm()'s own from re-entering edited().
 */
#include "ui/ChargesTab.h"

#include "ui/FormBuilder.h"
#include "ui/WizardFrame.h"

#include <QGridLayout>
#include <QScopedValueRollback>

namespace qv::ui {

// The rules behind the controls share this class's name.
using Rules = qv::ChargesEditor;

namespace {

// A total as the tab shows it: with its leading zero ("0.00", "0.50"), where
// the figure the logic keeps (and bills print) may read ".00" or nothing.
QString totalOnScreen(const QString& money) {
    // Examples: "" gives "0.00", ".5" gives "0.5", "-.25" gives "-0.25", and "12.00" is returned
    // trimmed but otherwise unchanged.
    const QString t = money.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0.00");
    if (t.startsWith(QLatin1Char('.')))
        return QLatin1Char('0') + t;
    // mid(1) drops the '-' and keeps ".25", so "-0" + ".25" reads "-0.25".
    if (t.startsWith(QLatin1String("-.")))
        return QStringLiteral("-0") + t.mid(1);
    return t;
}

} // namespace

ChargesTab::ChargesTab(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ChargesTab"));
    auto* grid = new QGridLayout(this);
    Label1_12 = label(this, {}, QStringLiteral("Label1_12"));
    LblTenantName3 = label(this, {}, QStringLiteral("LblTenantName3"));
    grid->addWidget(Label1_12, 0, 0, 1, 2);
    grid->addWidget(LblTenantName3, 0, 2, 1, 3);
    grid->addWidget(label(this, QStringLiteral("Amount")), 1, 2);
    grid->addWidget(label(this, QStringLiteral("Tax %")), 1, 3);
    grid->addWidget(label(this, QStringLiteral("Total")), 1, 4);

    int r = 2;
    grid->addWidget(label(this, QStringLiteral("Permanent Charges")), r++, 0, 1, 2);
    for (std::size_t k = 0; k < txtCHARGES.size(); ++k) {
        // `line` is 1-based and matches both the control names and the index into the form's rows.
        const int line = static_cast<int>(k) + 1;
        // The heading takes a grid row of its own just before the fourth line, the first one-time
        // charge.
        if (k == 3)
            grid->addWidget(label(this, QStringLiteral("One Time Charges")), r++, 0, 1, 2);
        if (k < 3) {
            txtPERM_CHARGES[k] = lineEdit(this, QStringLiteral("txtPERM_CHARGES%1").arg(line), 30);
            grid->addWidget(txtPERM_CHARGES[k], r, 0, 1, 2);
        } else {
            // The combo must be editable, since its line edit is used to limit one-time
            // descriptions to 40 characters.
            QComboBox* combo = comboBox(this, QStringLiteral("OneTimeChargeCbox%1").arg(line - 3), true);
            combo->lineEdit()->setMaxLength(40);
            OneTimeChargeCbox[k - 3] = combo;
            grid->addWidget(combo, r, 0, 1, 2);
        }
        txtCHARGES[k] = lineEdit(this, QStringLiteral("txtCHARGES%1").arg(line));
        txtPERCENT[k] = lineEdit(this, QStringLiteral("txtPERCENT%1").arg(line), 5);
        txtTOTAL[k] = displayBox(this, QStringLiteral("txtTOTAL%1").arg(line));
        for (QLineEdit* figure : {txtCHARGES[k], txtPERCENT[k], txtTOTAL[k]})
            figure->setAlignment(Qt::AlignRight);
        grid->addWidget(txtCHARGES[k], r, 2);
        grid->addWidget(txtPERCENT[k], r, 3);
        grid->addWidget(txtTOTAL[k], r++, 4);
        // The flag tells the rules which box changed: true for the amount, false for the
        // percentage.
        connect(txtCHARGES[k], &QLineEdit::textChanged, this, [this, line] { edited(line, true); });
        connect(txtPERCENT[k], &QLineEdit::textChanged, this, [this, line] { edited(line, false); });
    }
    AmountSymbolLbl2 = label(this, QStringLiteral("$"), QStringLiteral("AmountSymbolLbl2"));
    txtGROSS_TOTAL = displayBox(this, QStringLiteral("txtGROSS_TOTAL"));
    txtTAX_TOTAL = displayBox(this, QStringLiteral("txtTAX_TOTAL"));
    txtNET_TOTAL = displayBox(this, QStringLiteral("txtNET_TOTAL"));
    for (QLineEdit* figure : {txtGROSS_TOTAL, txtTAX_TOTAL, txtNET_TOTAL})
        figure->setAlignment(Qt::AlignRight);
    // The tax total is an amount, not a rate: it has its own heading over the totals.
    grid->addWidget(label(this, QStringLiteral("Tax"), QStringLiteral("LblTaxTotal")), r++, 3,
                    Qt::AlignRight | Qt::AlignBottom);
    grid->addWidget(label(this, QStringLiteral("Totals ")), r, 0);
    grid->addWidget(AmountSymbolLbl2, r, 1, Qt::AlignRight);
    grid->addWidget(txtGROSS_TOTAL, r, 2);
    grid->addWidget(txtTAX_TOTAL, r, 3);
    grid->addWidget(txtNET_TOTAL, r++, 4);

    cmdSave3 = button(this, QStringLiteral("cmdSave3"), QStringLiteral("&Save"));
    Command5 = button(this, QStringLiteral("Command5"), QStringLiteral("&Cancel"));
    grid->addLayout(packedRow({cmdSave3, Command5}), r++, 0, 1, 5);
    grid->addWidget(new WizardFrame(QStringLiteral("b"), this), r++, 0, 1, 5);
    grid->setRowStretch(r, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);

    connect(cmdSave3, &QPushButton::clicked, this, &ChargesTab::saveClicked);
    connect(Command5, &QPushButton::clicked, this, &ChargesTab::cancelClicked);
}

ChargesForm ChargesTab::form() const {
    // Starting from the last filled form keeps whatever the tab has no control for, such as the
    // combo items; rows are taken from index 1, so the form needs at least seven rows.
    ChargesForm f = filled_.value_or(ChargesForm{});
    for (std::size_t k = 0; k < txtCHARGES.size(); ++k) {
        ChargeRow& row = f.rows[k + 1];
        row.description = k < 3 ? txtPERM_CHARGES[k]->text() : OneTimeChargeCbox[k - 3]->currentText();
        row.amount = txtCHARGES[k]->text();
        row.tax = txtPERCENT[k]->text();
        row.total = txtTOTAL[k]->text();
    }
    f.gross = txtGROSS_TOTAL->text();
    f.taxTotal = txtTAX_TOTAL->text();
    // Totals are read back as shown, after totalOnScreen() has added any leading zero.
    f.net = txtNET_TOTAL->text();
    f.propertyName = Label1_12->text();
    f.tenantName = LblTenantName3->text();
    f.moneySymbol = AmountSymbolLbl2->text();
    return f;
}

std::optional<ChargesForm> ChargesTab::filledForm() const {
    if (!filled_)
        return std::nullopt;
    return form();
}

void ChargesTab::showForm(const std::optional<ChargesForm>& form) {
    // An empty form leaves filledForm() empty and fills the controls from a default ChargesForm.
    filled_ = form;
    const ChargesForm f = form.value_or(ChargesForm{});
    // Restored when this function returns, so the textChanged signals raised by the setText calls
    // below never reach the rules.
    const QScopedValueRollback<bool> filling(filling_, true);
    // Item lists are replaced only when the form carries items; otherwise each combo keeps its old
    // list. Index 0 is then overridden by the row's description below.
    if (!f.descriptionItems.isEmpty()) {
        for (QComboBox* combo : OneTimeChargeCbox) {
            combo->clear();
            combo->addItems(f.descriptionItems);
            combo->setCurrentIndex(0);
        }
    }
    for (std::size_t k = 0; k < txtCHARGES.size(); ++k) {
        const ChargeRow& row = f.rows[k + 1];
        if (k < 3)
            txtPERM_CHARGES[k]->setText(row.description);
        else
            OneTimeChargeCbox[k - 3]->setEditText(row.description);
        txtCHARGES[k]->setText(row.amount);
        txtPERCENT[k]->setText(row.tax);
        txtTOTAL[k]->setText(row.total);
    }
    showTotals(f);
    Label1_12->setText(f.propertyName);
    LblTenantName3->setText(f.tenantName);
    AmountSymbolLbl2->setText(f.moneySymbol);
}

void ChargesTab::edited(int row, bool amountChanged) {
    // Ignores text set by showForm() or by this function's own writes.
    if (filling_)
        return;
    ChargesForm f = form();
    Rules::edited(f, row, amountChanged);
    const auto k = static_cast<std::size_t>(row - 1);
    const QScopedValueRollback<bool> filling(filling_, true);
    // The percentage box may be the one being typed in; the total box is a display and is always
    // rewritten.
    setTextIfDifferent(txtPERCENT[k], f.rows[k + 1].tax);
    txtTOTAL[k]->setText(f.rows[k + 1].total);
    showTotals(f);
}

void ChargesTab::showTotals(const ChargesForm& f) {
    // Gross, tax and net are shown with a leading zero even where the form keeps ".00" or an empty
    // string.
    txtGROSS_TOTAL->setText(totalOnScreen(f.gross));
    txtTAX_TOTAL->setText(totalOnScreen(f.taxTotal));
    txtNET_TOTAL->setText(totalOnScreen(f.net));
}

} // namespace qv::ui
