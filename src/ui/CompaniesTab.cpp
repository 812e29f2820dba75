/*
 * Shows the companies as a grid of radio buttons, three to a column, beside buttons that choose,
 * add, delete and edit a company; the logic behind them is the companies_ object. Every button
 * state comes from refresh(), which copies the captions, enabled flags and selection from
 * companies_.buttons(). Selecting, deleting and leaving the details dialog compare g_.gPath before
 * and after and emit companySelectionChanged when the current company changed. "OK", or a details
 * dialog that saved or asks for the main window to reopen, emits companyChosen instead.
 */
#include "ui/CompaniesTab.h"

#include "ui/FormBuilder.h"
#include "ui/LandlordEditFrm.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

CompaniesTab::CompaniesTab(Globals& g, Dialogs& dialogs, const LandlordRecord& shown, QWidget* parent)
    : QWidget(parent), g_(g), dialogs_(dialogs), companies_(g, dialogs), shown_(shown) {
    setObjectName(QStringLiteral("CompaniesTab"));

    CompaniesFrm = named(new QGroupBox(this), QStringLiteral("CompaniesFrm"));
    auto* grid = new QGridLayout(CompaniesFrm);
    for (std::size_t i = 0; i < Option3.size(); ++i) {
        Option3[i] = optionButton(CompaniesFrm, QStringLiteral("Option3_%1").arg(i), companiestext::Empty);
        // Row i % 3, column i / 3: button 4 goes to row 1, column 1.
        grid->addWidget(Option3[i], static_cast<int>(i % 3), static_cast<int>(i / 3));
        // A click, or an arrow key moving through the buttons, gives the focus.
        connect(Option3[i], &QRadioButton::clicked, this, [this, i] { select(static_cast<int>(i)); });
    }

    AddCompanyCmd = button(this, QStringLiteral("AddCompanyCmd"), companiestext::AddCompany);
    DeleteCmd = button(this, QStringLiteral("DeleteCmd"), companiestext::DeleteCompany);
    Command3 = button(this, QStringLiteral("Command3"), companiestext::EditCompanyAddress);
    OkCmd3 = button(this, QStringLiteral("OkCmd3"), companiestext::Ok);
    auto* buttons = new QVBoxLayout;
    for (QPushButton* b : {OkCmd3, AddCompanyCmd, DeleteCmd, Command3})
        buttons->addWidget(b);
    buttons->addStretch(1);

    ExplainFrm = named(new QGroupBox(this), QStringLiteral("ExplainFrm"));
    auto* explain = new QVBoxLayout(ExplainFrm);
    explain->addWidget(label(ExplainFrm, companiestext::Explain1, QStringLiteral("Explain1Lbl")));
    explain->addWidget(label(ExplainFrm, companiestext::Explain2, QStringLiteral("Explain2Lbl")));
    explain->addWidget(label(ExplainFrm, companiestext::Explain3, QStringLiteral("Explain3Lbl")));

    auto* top = new QHBoxLayout;
    top->addWidget(CompaniesFrm, 1);
    top->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(ExplainFrm);
    layout->addStretch(1);

    // Filled before the buttons are connected.
    refresh();

    connect(OkCmd3, &QPushButton::clicked, this, &CompaniesTab::companyChosen);
    connect(AddCompanyCmd, &QPushButton::clicked, this, &CompaniesTab::addCompany);
    connect(DeleteCmd, &QPushButton::clicked, this, &CompaniesTab::deleteCompany);
    connect(Command3, &QPushButton::clicked, this, &CompaniesTab::editCompanyAddress);
}

void CompaniesTab::refresh() {
    auto buttons = companies_.buttons();
    if (!buttons) {
        // On failure the buttons keep their previous captions and states.
        dialogs_.ask(Buttons::OkCancelStop, buttons.error().text());
        return;
    }
    // A checked auto-exclusive button cannot be cleared, and gPath may name
    // no listed company: set every state with exclusivity off.
    for (QRadioButton* option : Option3)
        option->setAutoExclusive(false);
    for (std::size_t i = 0; i < Option3.size(); ++i) {
        // The list is read at every button index, so it must hold at least as many entries as
        // there are buttons.
        const CompanyButton& b = (*buttons)[i];
        Option3[i]->setText(b.caption);
        Option3[i]->setEnabled(b.enabled);
        Option3[i]->setChecked(b.selected);
    }
    for (QRadioButton* option : Option3)
        option->setAutoExclusive(true);
}

void CompaniesTab::select(int index) {
    const QString before = g_.gPath;
    if (Status s = companies_.select(index); !s)
        dialogs_.ask(Buttons::OkCancelStop, s.error().text());
    refresh();
    if (g_.gPath != before)
        Q_EMIT companySelectionChanged();
}

void CompaniesTab::addCompany() {
    // Asked with the landlord record shown in the main window; when it refuses, the details dialog
    // is not opened.
    if (companies_.mayAdd(shown_))
        openDetails(CompanyDetails::Mode::NewCompany);
}

void CompaniesTab::deleteCompany() {
    const QString before = g_.gPath;
    // The buttons are redrawn only after a removal succeeds, but the path check below runs either
    // way.
    if (companies_.removeCurrent(shown_).ok())
        refresh();
    if (g_.gPath != before)
        Q_EMIT companySelectionChanged();
}

void CompaniesTab::editCompanyAddress() {
    openDetails(CompanyDetails::Mode::Edit);
}

void CompaniesTab::openDetails(CompanyDetails::Mode mode) {
    const QString before = g_.gPath;
    LandlordEditFrm details(g_, dialogs_, mode, this);
    // The buttons are redrawn as soon as a company is created, while the dialog is still open.
    connect(&details, &LandlordEditFrm::companyCreated, this, &CompaniesTab::refresh);
    details.exec();
    // A record written and then left by "&Exit" would otherwise be written
    // back from the main window's older copy.
    if (details.reopenMainWindow() || details.saved())
        Q_EMIT companyChosen();
    else if (g_.gPath != before)
        Q_EMIT companySelectionChanged();
}

} // namespace qv::ui
