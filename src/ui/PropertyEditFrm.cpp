#include "ui/PropertyEditFrm.h"

#include "ui/FormBuilder.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QTabWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace qv {

using namespace ui;

PropertyEditFrm::PropertyEditFrm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("PropertyEditFrm"));
    setWindowTitle(QStringLiteral("Edit Rental Properties"));
    buildMenus();
    buildToolbar();

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(buildDetailsTab(), QStringLiteral("Property Details"));
    SSTab1->addTab(buildRentalTab(), QStringLiteral("Rental Details"));
    SSTab1->addTab(buildChargesTab(), QStringLiteral("Charges"));
    SSTab1->addTab(buildCompaniesTab(), QStringLiteral("Companies    "));
    setCentralWidget(SSTab1);
    setFixedSize(960, 720);
}

PropertyEditFrm::~PropertyEditFrm() = default;

QAction* PropertyEditFrm::menuItem(QMenu* menu, const QString& name, const QString& caption) {
    QAction* action = menu->addAction(caption);
    action->setObjectName(name);
    return action;
}

void PropertyEditFrm::buildMenus() {
    mnuFile = menuBar()->addMenu(QStringLiteral("&File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    menuItem(mnuFile, QStringLiteral("mnuBackup"), QStringLiteral("&Backup"));
    menuItem(mnuFile, QStringLiteral("mnuRestore"), QStringLiteral("&Restore"));
    menuItem(mnuFile, QStringLiteral("mnuExport"), QStringLiteral("&Export"));
    QAction* import = menuItem(mnuFile, QStringLiteral("mnuImport"), QStringLiteral("&Import"));
    import->setVisible(false);
    import->setEnabled(false);
    mnuFile->addSeparator();
    menuItem(mnuFile, QStringLiteral("mnuEXIT"), QStringLiteral("&Exit"));

    mnuEdit = menuBar()->addMenu(QStringLiteral("&Edit"));
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    QMenu* property = mnuEdit->addMenu(QStringLiteral("&Property"));
    property->setObjectName(QStringLiteral("mnuProperty"));
    menuItem(property, QStringLiteral("mnuAdd"), QStringLiteral("&Add"));
    menuItem(property, QStringLiteral("mnuDeleteProperty"), QStringLiteral("Delete"));
    menuItem(property, QStringLiteral("mnuSortProperties"), QStringLiteral("&Sort"));
    menuItem(mnuEdit, QStringLiteral("mnuTenant"), QStringLiteral("&Tenant"));
    QAction* manager = menuItem(mnuEdit, QStringLiteral("mnuManager"), QStringLiteral("&Manager/Landlord"));
    manager->setVisible(false);
    manager->setEnabled(false);
    menuItem(mnuEdit, QStringLiteral("mnuLedger"), QStringLiteral("&Ledger"));
    menuItem(mnuEdit, QStringLiteral("mnuGlobalMessage"), QStringLiteral("&Billing Message(Global)"));
    menuItem(mnuEdit, QStringLiteral("mnuChangeMessage"), QStringLiteral("&Property Message"));
    menuItem(mnuEdit, QStringLiteral("mnuReminder"), QStringLiteral("&Reminders"));
    menuItem(mnuEdit, QStringLiteral("mnuBillHeadings"), QStringLiteral("Bill &Headings"));
    menuItem(mnuEdit, QStringLiteral("mnuConfigure"), QStringLiteral("&Configure"));

    mnuHelp = menuBar()->addMenu(QStringLiteral("&Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    menuItem(mnuHelp, QStringLiteral("mnuHelpMenu"), QStringLiteral("&Help"));
    menuItem(mnuHelp, QStringLiteral("mnuGetStarted"), QStringLiteral("&Getting Started"));
    menuItem(mnuHelp, QStringLiteral("mnuSetupWizard"), QStringLiteral("&Setup Wizard"));
    menuItem(mnuHelp, QStringLiteral("mnuFAQ"), QStringLiteral("Frequently Asked Questions"));
    menuItem(mnuHelp, QStringLiteral("mnuWebPage"), QStringLiteral("Web Page"));
    menuItem(mnuHelp, QStringLiteral("mnuAbout"), QStringLiteral("&About"));
}

void PropertyEditFrm::buildToolbar() {
    Toolbar1 = addToolBar(QStringLiteral("Toolbar1"));
    Toolbar1->setObjectName(QStringLiteral("Toolbar1"));
    Toolbar1->setMovable(false);
    Toolbar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    const struct {
        const char* key;
        const char* caption;
        const char* tip;
    } buttons[] = {
        {"BtnTenants", "Tenants", "View Tenants"},       {"BtnReceipts", "Receipts", "Enter Receipts"},
        {"BtnExpenses", "Expenses", "Enter Expenses"},   {"BtnBilling", "Billing", "Produce Bills"},
        {"BtnLedger", "Ledger", "View Ledger"},          {"BtnReports", "Reports", "Get Reports"},
        {"BtnReminders", "Reminders", "Edit Reminders"},
    };
    for (const auto& b : buttons) {
        QAction* action = Toolbar1->addAction(QString::fromLatin1(b.caption));
        action->setObjectName(QString::fromLatin1(b.key));
        action->setToolTip(QString::fromLatin1(b.tip));
    }
}

QWidget* PropertyEditFrm::buildDetailsTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("DetailsTab"));
    auto* grid = new QGridLayout(tab);

    LblCode_1 = label(tab, QStringLiteral("Property Code"), QStringLiteral("LblCode_1"));
    cboPropertyId =
        comboBox(tab, QStringLiteral("cboPropertyId"), true,
                 QStringLiteral("The Property ID can be any code as long as it commences with a letter. "
                                "It is used only for internal sorting."));
    txtTenCode_Tab1 =
        lineEdit(tab, QStringLiteral("txtTenCode_Tab1"), 8,
                 QStringLiteral("The Tenant Code entered here MUST match the Tenant Code entered in "
                                "the Tenant Screen."));
    LblTenantName = label(tab, {}, QStringLiteral("LblTenantName"));
    txtDESCRIPTION = lineEdit(tab, QStringLiteral("txtDESCRIPTION"), 40);
    txtADDRESS1 = lineEdit(tab, QStringLiteral("txtADDRESS1"), 40);
    txtADDRESS2 = lineEdit(tab, QStringLiteral("txtADDRESS2"), 40);
    txtSUBURB = lineEdit(tab, QStringLiteral("txtSUBURB"), 20);
    TxtPropDescription = textArea(tab, QStringLiteral("TxtPropDescription"));
    TxtPropDescription->setMaximumHeight(60);

    const QString captions[] = {QStringLiteral("Property Code"), QStringLiteral("Tenant Code"),
                                QStringLiteral("Property Name"), QStringLiteral("Address1"),
                                QStringLiteral("Address2"),      QStringLiteral("Address3"),
                                QStringLiteral("Tenant Code"),   QStringLiteral("Property Description")};
    // Label1(2)..(7) follow the configured words; (0), (1) are unused here.
    for (int i = 2; i < 8; ++i)
        Label1[static_cast<std::size_t>(i)] = label(tab, captions[i], QStringLiteral("Label1_%1").arg(i));
    Label1[6]->setText(QStringLiteral("Tenant Code"));
    Label1[2]->setText(QStringLiteral("Property Name"));

    auto essential = [tab](QLabel* l) {
        auto* row = new QWidget(tab);
        auto* h = new QHBoxLayout(row);
        h->setContentsMargins(0, 0, 0, 0);
        auto* star = new QLabel(QStringLiteral("*"), row);
        star->setStyleSheet(QStringLiteral("color: red"));
        h->addWidget(star);
        h->addWidget(l);
        h->addStretch();
        return row;
    };

    int r = 0;
    grid->addWidget(essential(LblCode_1), r, 0);
    grid->addWidget(cboPropertyId, r, 1);
    grid->addWidget(label(tab, QStringLiteral("Essential")), r++, 2);
    grid->addWidget(Label1[6], r, 0);
    grid->addWidget(txtTenCode_Tab1, r, 1);
    grid->addWidget(LblTenantName, r++, 2);
    grid->addWidget(essential(Label1[2]), r, 0);
    grid->addWidget(txtDESCRIPTION, r++, 1, 1, 2);
    grid->addWidget(essential(Label1[3]), r, 0);
    grid->addWidget(txtADDRESS1, r++, 1, 1, 2);
    grid->addWidget(Label1[4], r, 0);
    grid->addWidget(txtADDRESS2, r++, 1, 1, 2);
    grid->addWidget(Label1[5], r, 0);
    grid->addWidget(txtSUBURB, r++, 1);
    grid->addWidget(Label1[7], r, 0);
    grid->addWidget(TxtPropDescription, r++, 1, 1, 2);

    Image1 = label(tab, {}, QStringLiteral("Image1"));
    Image1->setFixedSize(200, 150);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    CmdInsertPicture =
        button(tab, QStringLiteral("CmdInsertPicture"), QStringLiteral("Insert/Remove Picture"));
    grid->addWidget(Image1, 0, 3, 5, 1);
    grid->addWidget(CmdInsertPicture, 5, 3);

    auto* nav = new QHBoxLayout;
    cmdPrevious = button(tab, QStringLiteral("cmdPrevious"), QStringLiteral("<<"));
    txtPAGE_NO = displayBox(tab, QStringLiteral("txtPAGE_NO"));
    cmdNext = button(tab, QStringLiteral("cmdNext"), QStringLiteral(">>"));
    AddPropertyCmd = button(tab, QStringLiteral("AddPropertyCmd"), QStringLiteral("+"),
                            QStringLiteral("Add a New Property"));
    DelPropertyCmd = button(tab, QStringLiteral("DelPropertyCmd"), QStringLiteral("-"),
                            QStringLiteral("Delete this Property"));
    cmdSAVE1 = button(tab, QStringLiteral("cmdSAVE1"), QStringLiteral("Save"));
    CmdCancel = button(tab, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    ExitCmd = button(tab, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    for (QWidget* w : {static_cast<QWidget*>(cmdPrevious), static_cast<QWidget*>(txtPAGE_NO),
                       static_cast<QWidget*>(cmdNext), static_cast<QWidget*>(AddPropertyCmd),
                       static_cast<QWidget*>(DelPropertyCmd), static_cast<QWidget*>(cmdSAVE1),
                       static_cast<QWidget*>(CmdCancel), static_cast<QWidget*>(ExitCmd)})
        nav->addWidget(w);
    grid->addLayout(nav, r++, 0, 1, 4);

    auto* company = new QHBoxLayout;
    company->addWidget(label(tab, QStringLiteral("Current Company")));
    CompanyNameTxt = displayBox(tab, QStringLiteral("CompanyNameTxt"));
    company->addWidget(CompanyNameTxt);
    company->addStretch();
    grid->addLayout(company, r++, 0, 1, 4);

    ReminderFrame = named(new QGroupBox(QStringLiteral("Reminders"), tab), QStringLiteral("ReminderFrame"));
    auto* reminders = new QVBoxLayout(ReminderFrame);
    ReminderLst = named(new QListWidget(ReminderFrame), QStringLiteral("ReminderLst"));
    ReminderLst->setFont(QFont(QStringLiteral("Courier New"), 9));
    reminders->addWidget(ReminderLst);
    grid->addWidget(ReminderFrame, r++, 0, 1, 4);

    ShowGettingStartedFrm =
        named(new QGroupBox(QStringLiteral("Getting Started"), tab), QStringLiteral("ShowGettingStartedFrm"));
    auto* gs = new QVBoxLayout(ShowGettingStartedFrm);
    GettingStartedOption[0] = optionButton(ShowGettingStartedFrm, QStringLiteral("GettingStartedOption_0"),
                                           QStringLiteral("Read all about \"Getting Started\"."));
    GettingStartedOption[1] = optionButton(ShowGettingStartedFrm, QStringLiteral("GettingStartedOption_1"),
                                           QStringLiteral("Help Me Setup my System."));
    GettingStartedOption[2] = optionButton(ShowGettingStartedFrm, QStringLiteral("GettingStartedOption_2"),
                                           QStringLiteral("Try with the Sample Data."));
    GettingStartedOption[2]->setChecked(true);
    GettingStartedCheck1 = checkBox(ShowGettingStartedFrm, QStringLiteral("Check1"),
                                    QStringLiteral("Don't show this screen again."));
    OkCmd = button(ShowGettingStartedFrm, QStringLiteral("OkCmd"), QStringLiteral("Ok"));
    for (QWidget* w :
         {static_cast<QWidget*>(GettingStartedOption[0]), static_cast<QWidget*>(GettingStartedOption[1]),
          static_cast<QWidget*>(GettingStartedOption[2]), static_cast<QWidget*>(GettingStartedCheck1),
          static_cast<QWidget*>(OkCmd)})
        gs->addWidget(w);
    grid->addWidget(ShowGettingStartedFrm, 0, 4, 6, 1);

    frmSortSelect = named(new QGroupBox(QStringLiteral("Sorting"), tab), QStringLiteral("frmSortSelect"));
    auto* sort = new QVBoxLayout(frmSortSelect);
    sort->addWidget(label(frmSortSelect, QStringLiteral("Sort by")));
    const QString sortCaptions[] = {QStringLiteral("-   Property Code"), QStringLiteral("-   Property Name"),
                                    QStringLiteral("-   Tenant Code")};
    for (int i = 0; i < 3; ++i) {
        Option2[static_cast<std::size_t>(i)] =
            optionButton(frmSortSelect, QStringLiteral("Option2_%1").arg(i), sortCaptions[i]);
        sort->addWidget(Option2[static_cast<std::size_t>(i)]);
    }
    Option2[0]->setChecked(true);
    ProgressBar1 = named(new QProgressBar(frmSortSelect), QStringLiteral("ProgressBar1"));
    sort->addWidget(ProgressBar1);
    auto* sortButtons = new QHBoxLayout;
    cmdOk = button(frmSortSelect, QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    cmdCancel3 = button(frmSortSelect, QStringLiteral("cmdCancel3"), QStringLiteral("&Cancel"));
    sortButtons->addWidget(cmdOk);
    sortButtons->addWidget(cmdCancel3);
    sort->addLayout(sortButtons);
    frmSortSelect->hide();
    grid->addWidget(frmSortSelect, 6, 4, 4, 1);

    FrmInsertPicture =
        named(new QGroupBox(QStringLiteral("Insert Picture"), tab), QStringLiteral("FrmInsertPicture"));
    FrmInsertPicture->hide();
    return tab;
}

QWidget* PropertyEditFrm::buildRentalTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("RentalTab"));
    auto* grid = new QGridLayout(tab);
    txtSTART = lineEdit(tab, QStringLiteral("txtSTART"), 10,
                        QStringLiteral("Enter the Occupancy or Lease Start Date."));
    txtEND =
        lineEdit(tab, QStringLiteral("txtEND"), 10, QStringLiteral("Enter the Occupancy or Lease End Date."));
    txtREVIEW = lineEdit(tab, QStringLiteral("txtREVIEW"), 10, QStringLiteral("Enter Date of Rent Review."));
    txtDueDate = lineEdit(tab, QStringLiteral("txtDueDate"), 17,
                          QStringLiteral("This entry will appear on Bill against \"Payment Due\""));
    txtCommenceRental = lineEdit(tab, QStringLiteral("txtCommenceRental"), 20,
                                 QStringLiteral("Enter the Rent at Start of Occupency."));
    Label1_10 = label(tab, QStringLiteral("$"), QStringLiteral("Label1_10"));
    LblTenantName2 = label(tab, {}, QStringLiteral("LblTenantName2"));
    txtRentalComments = textArea(tab, QStringLiteral("txtRentalComments"));
    txtPropertyMessage = lineEdit(tab, QStringLiteral("txtPropertyMessage"), 85);
    txtPropertyMessage->setEnabled(false);
    CmdChangeMessage =
        button(tab, QStringLiteral("CmdChangeMessage"), QStringLiteral("Change/Write Message"));

    int r = 0;
    grid->addWidget(LblTenantName2, r++, 0, 1, 4);
    grid->addWidget(label(tab, QStringLiteral("Lease Start Date")), r, 0);
    grid->addWidget(txtSTART, r++, 1);
    grid->addWidget(label(tab, QStringLiteral("Lease End Date")), r, 0);
    grid->addWidget(txtEND, r++, 1);
    grid->addWidget(label(tab, QStringLiteral("Review Date")), r, 0);
    grid->addWidget(txtREVIEW, r++, 1);
    grid->addWidget(label(tab, QStringLiteral("Payment Due by")), r, 0);
    grid->addWidget(txtDueDate, r++, 1);
    grid->addWidget(label(tab, QStringLiteral("Commencing Rental")), r, 0);
    auto* rent = new QHBoxLayout;
    rent->addWidget(Label1_10);
    rent->addWidget(txtCommenceRental);
    grid->addLayout(rent, r++, 1);
    grid->addWidget(label(tab, QStringLiteral("Comments")), r, 0);
    grid->addWidget(txtRentalComments, r++, 1, 1, 3);
    grid->addWidget(label(tab, QStringLiteral("Special Message to be printed on this Tenants Next Bill.")),
                    r++, 0, 1, 4);
    grid->addWidget(txtPropertyMessage, r, 0, 1, 3);
    grid->addWidget(CmdChangeMessage, r++, 3);

    LateFeeFrm = named(new QGroupBox(QStringLiteral("Late Fee"), tab), QStringLiteral("LateFeeFrm"));
    auto* lf = new QVBoxLayout(LateFeeFrm);
    ChkLateFee =
        checkBox(LateFeeFrm, QStringLiteral("ChkLateFee"), QStringLiteral("I want a Late Fee to Apply."),
                 QStringLiteral("Tick Box if you want a late fee to apply to this property."));
    lf->addWidget(ChkLateFee);
    lateFeeControls = new QWidget(LateFeeFrm);
    auto* rules = new QGridLayout(lateFeeControls);
    OptionGroupCharge1 =
        optionButton(lateFeeControls, QStringLiteral("OptionGroupCharge1"), QStringLiteral("Charge  $"));
    OptionGroupCharge2 =
        optionButton(lateFeeControls, QStringLiteral("OptionGroupCharge2"), QStringLiteral("Charge  $"));
    LateFeeAmountTxt = lineEdit(lateFeeControls, QStringLiteral("LateFeeAmountTxt"), 6,
                                QStringLiteral("Amount per period."));
    LateFeePeriodTxt = lineEdit(lateFeeControls, QStringLiteral("LateFeePeriodTxt"), 3,
                                QStringLiteral("Number of late days used to calculate late fee."));
    LateFeeAmount2Txt = lineEdit(lateFeeControls, QStringLiteral("LateFeeAmount2Txt"), 6);
    LateFeeDateCb = comboBox(lateFeeControls, QStringLiteral("LateFeeDateCb"), false);
    AmountSymbolLbl = label(lateFeeControls, QStringLiteral("$"), QStringLiteral("AmountSymbolLbl"));
    rules->addWidget(OptionGroupCharge1, 0, 0);
    rules->addWidget(AmountSymbolLbl, 0, 1);
    rules->addWidget(LateFeeAmountTxt, 0, 2);
    rules->addWidget(label(lateFeeControls, QStringLiteral("Every")), 0, 3);
    rules->addWidget(LateFeePeriodTxt, 0, 4);
    rules->addWidget(label(lateFeeControls, QStringLiteral("Days Late")), 0, 5);
    rules->addWidget(label(lateFeeControls, QStringLiteral("or")), 1, 0);
    rules->addWidget(OptionGroupCharge2, 2, 0);
    rules->addWidget(label(lateFeeControls, QStringLiteral("Amount")), 2, 1);
    rules->addWidget(LateFeeAmount2Txt, 2, 2);
    rules->addWidget(label(lateFeeControls, QStringLiteral("if not paid by")), 2, 3);
    rules->addWidget(LateFeeDateCb, 2, 4);
    rules->addWidget(label(lateFeeControls, QStringLiteral("of the month.")), 2, 5);
    lf->addWidget(lateFeeControls);
    grid->addWidget(LateFeeFrm, 1, 2, 5, 2);

    auto* buttons = new QHBoxLayout;
    CmdSave2 = button(tab, QStringLiteral("CmdSave2"), QStringLiteral("Save"));
    Command2 = button(tab, QStringLiteral("Command2"), QStringLiteral("&Cancel"));
    MoreCmd = button(tab, QStringLiteral("MoreCmd"), QStringLiteral("More......."));
    buttons->addWidget(CmdSave2);
    buttons->addWidget(Command2);
    buttons->addWidget(MoreCmd);
    buttons->addStretch();
    grid->addLayout(buttons, r++, 0, 1, 4);
    return tab;
}

QWidget* PropertyEditFrm::buildChargesTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("ChargesTab"));
    auto* grid = new QGridLayout(tab);
    Label1_12 = label(tab, {}, QStringLiteral("Label1_12"));
    LblTenantName3 = label(tab, {}, QStringLiteral("LblTenantName3"));
    grid->addWidget(Label1_12, 0, 0, 1, 2);
    grid->addWidget(LblTenantName3, 0, 2, 1, 3);
    grid->addWidget(label(tab, QStringLiteral("Amount")), 1, 2);
    grid->addWidget(label(tab, QStringLiteral("Tax %")), 1, 3);
    grid->addWidget(label(tab, QStringLiteral("Total")), 1, 4);

    int r = 2;
    grid->addWidget(label(tab, QStringLiteral("Permanent Charges")), r++, 0, 1, 2);
    for (int i = 0; i < 6; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == 3)
            grid->addWidget(label(tab, QStringLiteral("One Time Charges")), r++, 0, 1, 2);
        if (i < 3) {
            txtPERM_CHARGES[k] = lineEdit(tab, QStringLiteral("txtPERM_CHARGES%1").arg(i + 1), 30);
            grid->addWidget(txtPERM_CHARGES[k], r, 0, 1, 2);
        } else {
            OneTimeChargeCbox[k - 3] = comboBox(tab, QStringLiteral("OneTimeChargeCbox%1").arg(i - 2), true);
            OneTimeChargeCbox[k - 3]->lineEdit()->setMaxLength(40);
            grid->addWidget(OneTimeChargeCbox[k - 3], r, 0, 1, 2);
        }
        txtCHARGES[k] = lineEdit(tab, QStringLiteral("txtCHARGES%1").arg(i + 1));
        txtPERCENT[k] = lineEdit(tab, QStringLiteral("txtPERCENT%1").arg(i + 1), 5);
        txtTOTAL[k] = displayBox(tab, QStringLiteral("txtTOTAL%1").arg(i + 1));
        grid->addWidget(txtCHARGES[k], r, 2);
        grid->addWidget(txtPERCENT[k], r, 3);
        grid->addWidget(txtTOTAL[k], r++, 4);
    }
    AmountSymbolLbl2 = label(tab, QStringLiteral("$"), QStringLiteral("AmountSymbolLbl2"));
    txtGROSS_TOTAL = displayBox(tab, QStringLiteral("txtGROSS_TOTAL"));
    txtTAX_TOTAL = displayBox(tab, QStringLiteral("txtTAX_TOTAL"));
    txtNET_TOTAL = displayBox(tab, QStringLiteral("txtNET_TOTAL"));
    grid->addWidget(label(tab, QStringLiteral("Totals ")), r, 0);
    grid->addWidget(AmountSymbolLbl2, r, 1, Qt::AlignRight);
    grid->addWidget(txtGROSS_TOTAL, r, 2);
    grid->addWidget(txtTAX_TOTAL, r, 3);
    grid->addWidget(txtNET_TOTAL, r++, 4);

    auto* buttons = new QHBoxLayout;
    cmdSave3 = button(tab, QStringLiteral("cmdSave3"), QStringLiteral("&Save"));
    Command5 = button(tab, QStringLiteral("Command5"), QStringLiteral("&Cancel"));
    buttons->addWidget(cmdSave3);
    buttons->addWidget(Command5);
    buttons->addStretch();
    grid->addLayout(buttons, r++, 0, 1, 5);
    grid->setRowStretch(r, 1);
    return tab;
}

QWidget* PropertyEditFrm::buildCompaniesTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("CompaniesTab"));
    return tab;
}

} // namespace qv
