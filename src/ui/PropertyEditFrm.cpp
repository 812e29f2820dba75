#include "ui/PropertyEditFrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/BillsPostfrm.h"
#include "ui/BillsSelectHowToFrm.h"
#include "ui/CompaniesTab.h"
#include "ui/ConfigMessagefrm.h"
#include "ui/FormBuilder.h"
#include "ui/GlobalEditFrm.h"
#include "ui/InsertPictureFrame.h"
#include "ui/PropertyDefinedFrm.h"
#include "ui/ReceiptsFrm.h"
#include "ui/ReminderViewFrm.h"
#include "ui/Restorefrm.h"
#include "ui/SetBillingDefaults.h"
#include "ui/TenantFrm.h"
#include "ui/frmChangeMessage.h"

#include "properties/PropertyFiles.h"
#include "startup/Backup.h"
#include "store/ActivityLog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QListWidget>
#include <QMenuBar>
#include <QProgressBar>
#include <QScreen>
#include <QStringListModel>
#include <QTabWidget>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include <memory>

namespace qv {

using namespace ui;

namespace {

// Screens that come with later features: present, but not usable yet.
const char* const kLaterActions[] = {
    "BtnExpenses",  "BtnLedger",     "BtnReports",     "mnuExport", "mnuLedger",
    "mnuConfigure", "mnuGetStarted", "mnuSetupWizard", "mnuFAQ",    "mnuWebPage",
};

// Sets a radio button without its group unticking the others, so that
// neither option of a pair may be chosen.
void setOption(QRadioButton* option, bool checked) {
    option->setAutoExclusive(false);
    option->setChecked(checked);
    option->setAutoExclusive(true);
}

// Sets a box only when its text differs, so a box being typed in keeps its cursor.
void setIfDifferent(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

} // namespace

PropertyEditFrm::PropertyEditFrm(const QString& programFolder, Globals& g, Dialogs& dialogs, QWidget* parent)
    : QMainWindow(parent), programFolder_(programFolder), g_(g), dialogs_(dialogs),
      startup_(RunStartup(programFolder, g, dialogs)), navigator_(g, dialogs) {
    setObjectName(QStringLiteral("PropertyEditFrm"));
    setWindowTitle(propertytext::DesignCaption);
    buildMenus();
    buildToolbar();

    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(buildDetailsTab(), QStringLiteral("Property Details"));
    SSTab1->addTab(buildRentalTab(), QStringLiteral("Rental Details"));
    SSTab1->addTab(buildChargesTab(), QStringLiteral("Charges"));
    SSTab1->addTab(buildCompaniesTab(), QStringLiteral("Companies    "));
    setCentralWidget(SSTab1);
    buildSortFrame();
    FrmInsertPicture = new InsertPictureFrame(g_, dialogs_, SSTab1->widget(0));
    FrmInsertPicture->hide();
    setFixedSize(960, 720);
    connectControls();

    if (!startup_.ok) {
        dialogs_.inform(startup_.failureMessage);
        return;
    }
    if (startup_.passwordRefused)
        return;
    started_ = openWindow();
}

PropertyEditFrm::~PropertyEditFrm() = default;

PropertyEditFrm* PropertyEditFrm::launch(const QString& programFolder, Globals& g, Dialogs& dialogs,
                                         bool offerWelcome, int tab) {
    auto window = std::make_unique<PropertyEditFrm>(programFolder, g, dialogs);
    if (!window->started())
        return nullptr;
    if (offerWelcome && window->startup().showWelcome) {
        ConfigMessagefrm welcome(g, dialogs);
        bool reopen = false;
        connect(&welcome, &ConfigMessagefrm::reopenRequested, &welcome, [&reopen] { reopen = true; });
        welcome.exec();
        // The company record was written: read everything again.
        if (reopen) {
            window = std::make_unique<PropertyEditFrm>(programFolder, g, dialogs);
            if (!window->started())
                return nullptr;
        }
    }
    PropertyEditFrm* w = window.release();
    w->setAttribute(Qt::WA_DeleteOnClose);
    connect(w, &PropertyEditFrm::programEnding, qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    w->SSTab1->setCurrentIndex(tab);
    if (const QScreen* screen = w->screen())
        w->move(screen->availableGeometry().center() - w->rect().center());
    w->show();
    return w;
}

// ---------------------------------------------------------------------------
// Layout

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
    // The list holds every code; a model keeps the refill cheap with many properties.
    codes_ = new QStringListModel(this);
    cboPropertyId->setModel(codes_);
    // Inline completion would put an existing code into a new property's box.
    cboPropertyId->setCompleter(nullptr);
    cboPropertyId->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cboPropertyId->setMinimumContentsLength(14);
    cboPropertyId->setMaxVisibleItems(20);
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

    const QString captions[] = {{},
                                {},
                                QStringLiteral("Property Name"),
                                QStringLiteral("Address1"),
                                QStringLiteral("Address2"),
                                QStringLiteral("Address3"),
                                QStringLiteral("Tenant Code"),
                                QStringLiteral("Property Description")};
    // Label1(2)..(7) follow the configured words; (0), (1) are not used here.
    for (std::size_t i = 2; i < Label1.size(); ++i)
        Label1[i] = label(tab, captions[i], QStringLiteral("Label1_%1").arg(i));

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
    auto* essentialLabel = label(tab, QStringLiteral("Essential"));
    essentialLabel->setStyleSheet(QStringLiteral("color: red"));
    grid->addWidget(essentialLabel, r++, 2);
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

    auto* picture = new QVBoxLayout;
    Image1 = label(tab, {}, QStringLiteral("Image1"));
    Image1->setFixedSize(200, 150);
    Image1->setFrameShape(QFrame::Box);
    Image1->setScaledContents(true);
    CmdInsertPicture =
        button(tab, QStringLiteral("CmdInsertPicture"), QStringLiteral("Insert/Remove Picture"));
    picture->addWidget(Image1);
    picture->addWidget(CmdInsertPicture);
    picture->addStretch();
    grid->addLayout(picture, 0, 3, r, 1);

    auto* nav = new QHBoxLayout;
    cmdPrevious = button(tab, QStringLiteral("cmdPrevious"), QStringLiteral("<<"));
    txtPAGE_NO = displayBox(tab, QStringLiteral("txtPAGE_NO"));
    txtPAGE_NO->setMinimumWidth(
        txtPAGE_NO->fontMetrics().horizontalAdvance(QStringLiteral("   Record  10000 of  10000  ")));
    cmdNext = button(tab, QStringLiteral("cmdNext"), QStringLiteral(">>"));
    AddPropertyCmd = button(tab, QStringLiteral("AddPropertyCmd"), QStringLiteral("+"),
                            QStringLiteral("Add a New Property"));
    DelPropertyCmd = button(tab, QStringLiteral("DelPropertyCmd"), QStringLiteral("-"),
                            QStringLiteral("Delete this Property"));
    cmdSAVE1 = button(tab, QStringLiteral("cmdSAVE1"), QStringLiteral("Save"));
    CmdCancel = button(tab, QStringLiteral("CmdCancel"), QStringLiteral("&Cancel"));
    ExitCmd = button(tab, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    for (QWidget* w : std::initializer_list<QWidget*>{cmdPrevious, txtPAGE_NO, cmdNext, AddPropertyCmd,
                                                      DelPropertyCmd, cmdSAVE1, CmdCancel, ExitCmd})
        nav->addWidget(w);
    for (QPushButton* b : {cmdPrevious, cmdNext, AddPropertyCmd, DelPropertyCmd})
        b->setMaximumWidth(48);
    nav->addStretch();
    grid->addLayout(nav, r++, 0, 1, 4);

    auto* company = new QHBoxLayout;
    company->addWidget(label(tab, QStringLiteral("Current Company")));
    CompanyNameTxt = displayBox(tab, QStringLiteral("CompanyNameTxt"));
    CompanyNameTxt->setMaximumWidth(200);
    company->addWidget(CompanyNameTxt);
    company->addStretch();
    grid->addLayout(company, r++, 0, 1, 4);

    ReminderFrame = named(new QGroupBox(QStringLiteral("Reminders"), tab), QStringLiteral("ReminderFrame"));
    auto* reminders = new QVBoxLayout(ReminderFrame);
    ReminderLst = named(new QListWidget(ReminderFrame), QStringLiteral("ReminderLst"));
    QFont fixed(QStringLiteral("Courier New"), 9);
    fixed.setStyleHint(QFont::TypeWriter);
    ReminderLst->setFont(fixed);
    reminders->addWidget(ReminderLst);
    ReminderFrame->hide();
    grid->addWidget(ReminderFrame, r++, 0, 1, 5);
    grid->setRowStretch(r, 1);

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
    // The getting-started text and the setup wizard come later.
    GettingStartedOption[0]->setEnabled(false);
    GettingStartedOption[1]->setEnabled(false);
    GettingStartedCheck1 = checkBox(ShowGettingStartedFrm, QStringLiteral("Check1"),
                                    QStringLiteral("Don't show this screen again."));
    OkCmd = button(ShowGettingStartedFrm, QStringLiteral("OkCmd"), QStringLiteral("Ok"));
    for (QWidget* w : std::initializer_list<QWidget*>{GettingStartedOption[0], GettingStartedOption[1],
                                                      GettingStartedOption[2], GettingStartedCheck1, OkCmd})
        gs->addWidget(w);
    ShowGettingStartedFrm->setMinimumWidth(ShowGettingStartedFrm->sizeHint().width());
    grid->addWidget(ShowGettingStartedFrm, 0, 4, 6, 1, Qt::AlignTop);
    return tab;
}

void PropertyEditFrm::buildSortFrame() {
    // Over the tabs, so the menu item works from every tab.
    frmSortSelect = named(new QGroupBox(QStringLiteral("Sorting"), this), QStringLiteral("frmSortSelect"));
    frmSortSelect->setAutoFillBackground(true);
    auto* sort = new QVBoxLayout(frmSortSelect);
    sort->addWidget(label(frmSortSelect, QStringLiteral("Sort by")));
    const QString sortCaptions[] = {QStringLiteral("-   Property Code"), QStringLiteral("-   Property Name"),
                                    QStringLiteral("-   Tenant Code")};
    for (std::size_t i = 0; i < Option2.size(); ++i) {
        Option2[i] = optionButton(frmSortSelect, QStringLiteral("Option2_%1").arg(i), sortCaptions[i]);
        sort->addWidget(Option2[i]);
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
    lateFeeControls->setObjectName(QStringLiteral("LateFeeControls"));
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
    LateFeeDateCb->addItems(RentalDetailsTab::dayTexts());
    LateFeeDateCb->setCurrentText(RentalDetailsTab::defaultDay());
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
    lf->addStretch();
    lateFeeControls->hide();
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
    grid->setRowStretch(r, 1);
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
    for (std::size_t k = 0; k < txtCHARGES.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        if (k == 3)
            grid->addWidget(label(tab, QStringLiteral("One Time Charges")), r++, 0, 1, 2);
        if (k < 3) {
            txtPERM_CHARGES[k] = lineEdit(tab, QStringLiteral("txtPERM_CHARGES%1").arg(row), 30);
            grid->addWidget(txtPERM_CHARGES[k], r, 0, 1, 2);
        } else {
            QComboBox* combo = comboBox(tab, QStringLiteral("OneTimeChargeCbox%1").arg(row - 3), true);
            combo->lineEdit()->setMaxLength(40);
            OneTimeChargeCbox[k - 3] = combo;
            grid->addWidget(combo, r, 0, 1, 2);
        }
        txtCHARGES[k] = lineEdit(tab, QStringLiteral("txtCHARGES%1").arg(row));
        txtPERCENT[k] = lineEdit(tab, QStringLiteral("txtPERCENT%1").arg(row), 5);
        txtTOTAL[k] = displayBox(tab, QStringLiteral("txtTOTAL%1").arg(row));
        for (QLineEdit* figure : {txtCHARGES[k], txtPERCENT[k], txtTOTAL[k]})
            figure->setAlignment(Qt::AlignRight);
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
    for (QLineEdit* figure : {txtGROSS_TOTAL, txtTAX_TOTAL, txtNET_TOTAL})
        figure->setAlignment(Qt::AlignRight);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(2, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnStretch(4, 1);
    return tab;
}

QWidget* PropertyEditFrm::buildCompaniesTab() {
    // The company buttons read the settings file, which exists only once the start-up ran.
    if (!startup_.ok) {
        auto* tab = new QWidget;
        tab->setObjectName(QStringLiteral("CompaniesTab"));
        return tab;
    }
    companiesTab_ = new CompaniesTab(g_, dialogs_, startup_.landlord);
    // The tab changes gPath at once: the window must not go on with the company it loaded.
    connect(companiesTab_, &CompaniesTab::companySelectionChanged, this, [this] { reopen(3); });
    connect(companiesTab_, &CompaniesTab::companyChosen, this, [this] { reopen(0); });
    return companiesTab_;
}

void PropertyEditFrm::placeOverlay(QWidget* frame) {
    frame->adjustSize();
    const QRect area = frame->parentWidget()->rect();
    frame->move(area.center() - QPoint(frame->width() / 2, frame->height() / 2));
    frame->raise();
    frame->show();
}

void PropertyEditFrm::connectControls() {
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    for (const char* name : kLaterActions)
        action(name)->setEnabled(false);

    connect(action("BtnTenants"), &QAction::triggered, this, [this] { openTenants(true); });
    connect(action("BtnReceipts"), &QAction::triggered, this, &PropertyEditFrm::openReceipts);
    connect(action("BtnReminders"), &QAction::triggered, this, [this] {
        if (navigator_.toolbar(ToolbarButton::Reminders))
            openReminders();
    });
    connect(action("mnuBackup"), &QAction::triggered, this, &PropertyEditFrm::backup);
    connect(action("mnuRestore"), &QAction::triggered, this, &PropertyEditFrm::restore);
    connect(action("mnuEXIT"), &QAction::triggered, this, &QWidget::close);
    connect(action("mnuAdd"), &QAction::triggered, this, &PropertyEditFrm::add);
    connect(action("mnuDeleteProperty"), &QAction::triggered, this, &PropertyEditFrm::remove);
    connect(action("mnuSortProperties"), &QAction::triggered, this, &PropertyEditFrm::showSortFrame);
    connect(action("mnuTenant"), &QAction::triggered, this, [this] { openTenants(false); });
    connect(action("mnuReminder"), &QAction::triggered, this, &PropertyEditFrm::openReminders);
    connect(action("mnuBillHeadings"), &QAction::triggered, this, [this] {
        SetBillingDefaults headings(g_, dialogs_, this);
        headings.exec();
    });
    connect(action("mnuHelpMenu"), &QAction::triggered, this, &PropertyEditFrm::help);
    connect(action("mnuAbout"), &QAction::triggered, this, &PropertyEditFrm::about);

    connect(SSTab1, &QTabWidget::currentChanged, this, &PropertyEditFrm::tabChanged);

    // Property Details tab
    connect(cmdNext, &QPushButton::clicked, this, &PropertyEditFrm::next);
    connect(cmdPrevious, &QPushButton::clicked, this, &PropertyEditFrm::previous);
    connect(cboPropertyId, &QComboBox::activated, this, &PropertyEditFrm::choose);
    connect(cboPropertyId->lineEdit(), &QLineEdit::textEdited, this, &PropertyEditFrm::codeTyped);
    connect(txtTenCode_Tab1, &QLineEdit::editingFinished, this, &PropertyEditFrm::tenantCodeLeft);
    connect(AddPropertyCmd, &QPushButton::clicked, this, &PropertyEditFrm::add);
    connect(DelPropertyCmd, &QPushButton::clicked, this, &PropertyEditFrm::remove);
    connect(cmdSAVE1, &QPushButton::clicked, this, &PropertyEditFrm::save);
    connect(CmdCancel, &QPushButton::clicked, this, &PropertyEditFrm::cancel);
    connect(ExitCmd, &QPushButton::clicked, this, &QWidget::close);
    connect(CmdInsertPicture, &QPushButton::clicked, this, &PropertyEditFrm::pictureButton);
    connect(FrmInsertPicture, &InsertPictureFrame::okClicked, this, &PropertyEditFrm::pictureChosen);
    connect(ReminderLst, &QListWidget::itemDoubleClicked, this, &PropertyEditFrm::reminderDoubleClicked);
    connect(OkCmd, &QPushButton::clicked, this, &PropertyEditFrm::gettingStartedOk);
    connect(cmdOk, &QPushButton::clicked, this, &PropertyEditFrm::sortOk);
    connect(cmdCancel3, &QPushButton::clicked, this, &PropertyEditFrm::closeSortFrame);

    // Rental Details tab
    connect(CmdSave2, &QPushButton::clicked, this, &PropertyEditFrm::saveRental);
    connect(Command2, &QPushButton::clicked, this, &PropertyEditFrm::fillRental);
    connect(MoreCmd, &QPushButton::clicked, this, [this] {
        PropertyDefinedFrm fields(g_, dialogs_, navigator_.state(), this);
        fields.exec();
    });
    connect(ChkLateFee, &QCheckBox::toggled, this, &PropertyEditFrm::lateFeeTicked);
    connect(OptionGroupCharge1, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ruleChosen(LateFeeRule::EveryDays);
    });
    connect(OptionGroupCharge2, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            ruleChosen(LateFeeRule::DayOfMonth);
    });

    // Charges tab
    for (std::size_t k = 0; k < txtCHARGES.size(); ++k) {
        const int row = static_cast<int>(k) + 1;
        connect(txtCHARGES[k], &QLineEdit::textChanged, this, [this, row] { chargeEdited(row, true); });
        connect(txtPERCENT[k], &QLineEdit::textChanged, this, [this, row] { chargeEdited(row, false); });
    }
    connect(cmdSave3, &QPushButton::clicked, this, &PropertyEditFrm::saveCharges);
    connect(Command5, &QPushButton::clicked, this, &PropertyEditFrm::fillCharges);

    connectBilling();
}

// ---------------------------------------------------------------------------
// Opening

bool PropertyEditFrm::openWindow() {
    auto opened = navigator_.open();
    if (!opened) {
        dialogs_.inform(propertytext::FormLoadError);
        return false;
    }
    // Steps of the start-up that failed and were passed over (already logged).
    QStringList skipped;
    for (const Error& e : startup_.initialMessageErrors + startup_.firstRunReport.errors)
        skipped << e.text();
    if (!skipped.isEmpty())
        dialogs_.ask(Buttons::OkCancelStop,
                     QStringLiteral("Some start-up steps failed and were passed over:\n") +
                         skipped.join(QLatin1Char('\n')));

    CompanyNameTxt->setText(startup_.companyName);
    ShowGettingStartedFrm->setVisible(startup_.showGettingStarted);
    setConfiguredWords();
    fillList(opened->list);
    showView(opened->view);

    const ActivityLog log(g_.gProgramPath, *g_.clock);
    if (Status s = cleanUpReminders(g_.company(), g_.today(), reminders_, log); !s)
        showError(s.error());
    rebuildReminders();
    return true;
}

void PropertyEditFrm::setConfiguredWords() {
    const ConfiguredWords w = configuredWords(startup_.landlord);
    SSTab1->setTabText(0, w.detailsTab);
    LblCode_1->setText(w.codeLabel);
    Label1[2]->setText(w.nameLabel);
    Label1[3]->setText(w.address1Label);
    Label1[4]->setText(w.address2Label);
    Label1[5]->setText(w.address3Label);
    Label1[6]->setText(w.tenantCodeLabel);
    Label1[7]->setText(w.descriptionLabel);
}

void PropertyEditFrm::showError(const Error& e) {
    dialogs_.ask(Buttons::OkCancelStop, e.text());
}

// ---------------------------------------------------------------------------
// Property Details tab

PropertyDetailsForm PropertyEditFrm::detailsForm() const {
    PropertyDetailsForm f;
    f.code = cboPropertyId->currentText();
    f.tenantCode = txtTenCode_Tab1->text();
    f.name = txtDESCRIPTION->text();
    f.address1 = txtADDRESS1->text();
    f.address2 = txtADDRESS2->text();
    f.address3 = txtSUBURB->text();
    f.description = TxtPropDescription->toPlainText();
    return f;
}

void PropertyEditFrm::fillList(const PropertyList& list) {
    const QSignalBlocker quiet(cboPropertyId);
    codes_->setStringList(list.codes);
    cboPropertyId->setCurrentIndex(static_cast<int>(list.selected));
}

void PropertyEditFrm::showView(const PropertyView& view) {
    filling_ = true;
    {
        const QSignalBlocker quiet(cboPropertyId);
        const bool listed = !view.adding && view.record >= 1 && view.record <= codes_->rowCount();
        cboPropertyId->setCurrentIndex(listed ? static_cast<int>(view.record - 1) : -1);
        cboPropertyId->setEditText(view.form.code);
    }
    txtTenCode_Tab1->setText(view.form.tenantCode);
    txtDESCRIPTION->setText(view.form.name);
    txtADDRESS1->setText(view.form.address1);
    txtADDRESS2->setText(view.form.address2);
    txtSUBURB->setText(view.form.address3);
    TxtPropDescription->setPlainText(view.form.description);
    LblTenantName->setText(view.tenantName);
    txtPAGE_NO->setText(view.positionText);
    cmdPrevious->setEnabled(view.previousEnabled);
    nextEnabled_ = view.nextEnabled;
    cmdNext->setEnabled(nextEnabled_ && frmSortSelect->isHidden());
    setWindowTitle(view.caption);
    showPicture(view.picturePath);
    filling_ = false;
}

void PropertyEditFrm::applyDetails(const DetailsOutcome& outcome, bool refillShownTab) {
    if (outcome.list)
        fillList(*outcome.list);
    if (outcome.blankRentalBoxes) {
        filling_ = true;
        LblTenantName->clear();
        for (QLineEdit* box : {txtDueDate, txtSTART, txtEND, txtREVIEW, txtCommenceRental})
            box->clear();
        txtRentalComments->clear();
        filling_ = false;
    }
    if (!outcome.view)
        return;
    showView(*outcome.view);
    // The other tabs always show the current property: one in view follows at once.
    if (refillShownTab) {
        if (SSTab1->currentIndex() == 1)
            fillRental();
        else if (SSTab1->currentIndex() == 2)
            fillCharges();
    }
}

void PropertyEditFrm::showPicture(const QString& path) {
    pictureShown_ = false;
    Image1->clear();
    if (path.trimmed().isEmpty())
        return;
    // A bare file name is looked for in the program folder.
    const QString file = QDir(g_.gProgramPath).absoluteFilePath(path.trimmed());
    if (!navigator_.details().checkCorrectPicture(file))
        return;
    const QImage image = QImageReader(file).read();
    if (image.isNull())
        return;
    Image1->setPixmap(QPixmap::fromImage(image));
    pictureShown_ = true;
}

void PropertyEditFrm::refreshTenantName() {
    auto name = tenantNameFor(g_.company(), txtTenCode_Tab1->text());
    if (!name) {
        showError(name.error());
        return;
    }
    LblTenantName->setText(*name);
}

void PropertyEditFrm::next() {
    applyDetails(navigator_.next(detailsForm()));
}

void PropertyEditFrm::previous() {
    applyDetails(navigator_.previous(detailsForm()));
}

void PropertyEditFrm::choose(int index) {
    const QString code = codes_->index(index).data().toString();
    applyDetails(navigator_.choose(code));
}

void PropertyEditFrm::codeTyped(const QString& text) {
    if (auto cut = PropertyDetails::limitCode(text, dialogs_)) {
        QApplication::beep();
        cboPropertyId->lineEdit()->setText(*cut);
    }
}

void PropertyEditFrm::tenantCodeLeft() {
    // Asked once per typed code, not again when the focus merely passes through.
    if (!txtTenCode_Tab1->isModified())
        return;
    txtTenCode_Tab1->setModified(false);
    const QString code = txtTenCode_Tab1->text().trimmed();
    if (!navigator_.details().offerTenantDetails(code, false))
        return;
    auto* tenants = new TenantFrm(g_, dialogs_, this);
    tenants->setAttribute(Qt::WA_DeleteOnClose);
    connect(tenants, &TenantFrm::tenantsChanged, this, &PropertyEditFrm::refreshTenantName);
    tenants->startAdding(code);
    tenants->show();
}

void PropertyEditFrm::add() {
    const DetailsOutcome out = navigator_.details().add();
    applyDetails(out);
    if (out.done)
        cboPropertyId->setFocus();
}

void PropertyEditFrm::save() {
    applyDetails(navigator_.details().save(detailsForm()));
}

void PropertyEditFrm::cancel() {
    applyDetails(navigator_.details().cancel());
}

void PropertyEditFrm::remove() {
    const DetailsOutcome out = navigator_.details().deleteCurrent();
    applyDetails(out);
    if (!out.done)
        cboPropertyId->setFocus();
}

void PropertyEditFrm::pictureButton() {
    if (pictureShown_) {
        const DetailsOutcome out = navigator_.details().removePicture();
        if (out.done)
            showPicture({});
        applyDetails(out);
        return;
    }
    FrmInsertPicture->open(pictureFolder_.isEmpty() ? g_.gProgramPath : pictureFolder_);
    placeOverlay(FrmInsertPicture);
}

void PropertyEditFrm::pictureChosen() {
    FrmInsertPicture->hide();
    pictureFolder_ = FrmInsertPicture->folder();
    applyDetails(navigator_.details().insertPicture(FrmInsertPicture->choice(), detailsForm()));
}

// ---------------------------------------------------------------------------
// Rental Details tab

RentalDetailsForm PropertyEditFrm::rentalForm() const {
    RentalDetailsForm f = rental_.value_or(RentalDetailsForm{});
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
    f.lateFeeControlsShown = !lateFeeControls->isHidden();
    f.everyBoxesEnabled = LateFeeAmountTxt->isEnabledTo(LateFeeFrm);
    f.dayBoxesEnabled = LateFeeAmount2Txt->isEnabledTo(LateFeeFrm);
    return f;
}

void PropertyEditFrm::showRental(const std::optional<RentalDetailsForm>& form) {
    rental_ = form;
    const RentalDetailsForm f = form.value_or(RentalDetailsForm{});
    filling_ = true;
    txtSTART->setText(f.leaseStart);
    txtEND->setText(f.leaseEnd);
    txtREVIEW->setText(f.reviewDate);
    txtDueDate->setText(f.paymentDue);
    txtCommenceRental->setText(f.commencingRent);
    if (txtRentalComments->toPlainText() != f.comments)
        txtRentalComments->setPlainText(f.comments);
    txtPropertyMessage->setText(f.propertyMessage);
    LblTenantName2->setText(f.tenantName);
    Label1_10->setText(f.moneySymbol);
    AmountSymbolLbl->setText(f.moneySymbol);
    ChkLateFee->setChecked(f.lateFee);
    setOption(OptionGroupCharge1, f.rule == LateFeeRule::EveryDays);
    setOption(OptionGroupCharge2, f.rule == LateFeeRule::DayOfMonth);
    setIfDifferent(LateFeeAmountTxt, f.everyAmount);
    setIfDifferent(LateFeePeriodTxt, f.everyDays);
    setIfDifferent(LateFeeAmount2Txt, f.dayAmount);
    // Without a day of its own the list offers the usual one.
    const int day = LateFeeDateCb->findText(f.day.trimmed());
    LateFeeDateCb->setCurrentIndex(day >= 0 ? day : LateFeeDateCb->findText(RentalDetailsTab::defaultDay()));
    lateFeeControls->setVisible(f.lateFeeControlsShown);
    LateFeeAmountTxt->setEnabled(f.everyBoxesEnabled);
    LateFeePeriodTxt->setEnabled(f.everyBoxesEnabled);
    LateFeeAmount2Txt->setEnabled(f.dayBoxesEnabled);
    LateFeeDateCb->setEnabled(f.dayBoxesEnabled);
    filling_ = false;
}

void PropertyEditFrm::fillRental() {
    auto filled = navigator_.rental().fill();
    if (!filled) {
        showError(filled.error());
        return;
    }
    showRental(*filled);
}

void PropertyEditFrm::saveRental() {
    const RentalOutcome out = navigator_.rental().save(rentalForm());
    if (out.form)
        showRental(out.form);
}

void PropertyEditFrm::lateFeeTicked(bool ticked) {
    if (filling_)
        return;
    RentalDetailsForm f = rentalForm();
    RentalDetailsTab::setLateFee(f, ticked);
    const bool filled = rental_.has_value();
    showRental(f);
    if (!filled)
        rental_.reset();
}

void PropertyEditFrm::ruleChosen(LateFeeRule rule) {
    if (filling_)
        return;
    RentalDetailsForm f = rentalForm();
    RentalDetailsTab::chooseRule(f, rule);
    const bool filled = rental_.has_value();
    showRental(f);
    if (!filled)
        rental_.reset();
}

// ---------------------------------------------------------------------------
// Charges tab

ChargesForm PropertyEditFrm::chargesForm() const {
    ChargesForm f = charges_.value_or(ChargesForm{});
    for (std::size_t k = 0; k < txtCHARGES.size(); ++k) {
        ChargeRow& row = f.rows[k + 1];
        row.description = k < 3 ? txtPERM_CHARGES[k]->text() : OneTimeChargeCbox[k - 3]->currentText();
        row.amount = txtCHARGES[k]->text();
        row.tax = txtPERCENT[k]->text();
        row.total = txtTOTAL[k]->text();
    }
    f.gross = txtGROSS_TOTAL->text();
    f.taxTotal = txtTAX_TOTAL->text();
    f.net = txtNET_TOTAL->text();
    f.propertyName = Label1_12->text();
    f.tenantName = LblTenantName3->text();
    f.moneySymbol = AmountSymbolLbl2->text();
    return f;
}

void PropertyEditFrm::showCharges(const std::optional<ChargesForm>& form) {
    charges_ = form;
    const ChargesForm f = form.value_or(ChargesForm{});
    filling_ = true;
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
    txtGROSS_TOTAL->setText(f.gross);
    txtTAX_TOTAL->setText(f.taxTotal);
    txtNET_TOTAL->setText(f.net);
    Label1_12->setText(f.propertyName);
    LblTenantName3->setText(f.tenantName);
    AmountSymbolLbl2->setText(f.moneySymbol);
    filling_ = false;
}

void PropertyEditFrm::fillCharges() {
    showCharges(navigator_.charges().fill().form);
}

void PropertyEditFrm::saveCharges() {
    const ChargesOutcome out = navigator_.charges().save(chargesForm());
    if (out.form)
        showCharges(out.form);
}

void PropertyEditFrm::chargeEdited(int row, bool amountChanged) {
    if (filling_)
        return;
    ChargesForm f = chargesForm();
    ChargesTab::edited(f, row, amountChanged);
    const auto k = static_cast<std::size_t>(row - 1);
    filling_ = true;
    setIfDifferent(txtPERCENT[k], f.rows[k + 1].tax);
    txtTOTAL[k]->setText(f.rows[k + 1].total);
    txtGROSS_TOTAL->setText(f.gross);
    txtTAX_TOTAL->setText(f.taxTotal);
    txtNET_TOTAL->setText(f.net);
    filling_ = false;
}

// ---------------------------------------------------------------------------
// Tabs, frames and other screens

void PropertyEditFrm::tabChanged(int k) {
    const PropertyDetailsForm details = detailsForm();
    std::optional<RentalDetailsForm> rental;
    if (rental_)
        rental = rentalForm();
    std::optional<ChargesForm> charges;
    if (charges_)
        charges = chargesForm();
    const TabSwitchOutcome out =
        navigator_.switchTab(k, {&details, rental ? &*rental : nullptr, charges ? &*charges : nullptr});

    if (out.detailsSave)
        applyDetails(*out.detailsSave, false);
    if (k == 1)
        showRental(out.rental);
    else if (k == 2)
        showCharges(out.charges);
    mnuFile->menuAction()->setEnabled(out.fileAndEditMenusEnabled && frmSortSelect->isHidden());
    mnuEdit->menuAction()->setEnabled(out.fileAndEditMenusEnabled);
    if (out.sortMessageAddEnabled) {
        findChild<QAction*>(QStringLiteral("mnuSortProperties"))->setEnabled(true);
        findChild<QAction*>(QStringLiteral("mnuAdd"))->setEnabled(true);
    }
    if (k == 3 && companiesTab_)
        companiesTab_->refresh();
    if (out.rebuildReminders)
        rebuildReminders();
}

void PropertyEditFrm::showSortFrame() {
    ProgressBar1->reset();
    placeOverlay(frmSortSelect);
    mnuFile->menuAction()->setEnabled(false);
    for (QPushButton* b : {cmdSAVE1, CmdCancel, cmdNext})
        b->setEnabled(false);
}

void PropertyEditFrm::sortOk() {
    ProgressBar1->setRange(0, static_cast<int>(qMax<qint64>(1, g_.gPropertyCount)));
    ProgressBar1->setValue(0);
    // Only the Property Details tab sorts; from another tab the frame just closes.
    if (SSTab1->currentIndex() != 0) {
        closeSortFrame();
        return;
    }
    PropertySortKey key = PropertySortKey::Code;
    if (Option2[1]->isChecked())
        key = PropertySortKey::Name;
    else if (Option2[2]->isChecked())
        key = PropertySortKey::TenantCode;
    const DetailsOutcome out = navigator_.sort(key);
    ProgressBar1->setValue(0);
    closeSortFrame();
    applyDetails(out);
}

void PropertyEditFrm::closeSortFrame() {
    frmSortSelect->hide();
    mnuFile->menuAction()->setEnabled(SSTab1->currentIndex() != 3);
    cmdSAVE1->setEnabled(true);
    CmdCancel->setEnabled(true);
    cmdNext->setEnabled(nextEnabled_);
}

void PropertyEditFrm::gettingStartedOk() {
    if (Status s = navigator_.gettingStartedOk(GettingStartedCheck1->isChecked()); !s)
        showError(s.error());
    ShowGettingStartedFrm->hide();
}

void PropertyEditFrm::rebuildReminders() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    auto lines = rebuildMainWindowList(g_.company(), g_.today(), reminders_, log);
    ReminderLst->clear();
    const bool any = lines && !lines->empty();
    if (!lines)
        showError(lines.error());
    else
        for (const ReminderLine& line : *lines) {
            auto* item = new QListWidgetItem(line.text, ReminderLst);
            item->setData(Qt::UserRole, line.record);
        }
    ReminderLst->setVisible(any);
    ReminderFrame->setVisible(any);
}

void PropertyEditFrm::reminderDoubleClicked(QListWidgetItem* item) {
    reminders_.selected = item->data(Qt::UserRole).toLongLong();
    openReminders();
}

void PropertyEditFrm::openReminders() {
    ReminderViewFrm view(g_, dialogs_, reminders_, this);
    view.exec();
    rebuildReminders();
}

void PropertyEditFrm::openTenants(bool bringToFront) {
    navigator_.toolbar(ToolbarButton::Tenants);
    TenantFrm tenants(g_, dialogs_, this);
    tenants.exec();
    refreshTenantName();
    if (bringToFront) {
        raise();
        activateWindow();
    }
}

void PropertyEditFrm::backup() {
    BackUpfrm2 window(g_, dialogs_, this);
    window.exec();
    switch (window.outcome()) {
    case BackUpfrm2::Outcome::EndProgram:
        runExit(false);
        close();
        break;
    case BackUpfrm2::Outcome::BackedUp:
        // The company record now names the backup folder: read it again.
        reopen(0);
        break;
    case BackUpfrm2::Outcome::Closed:
        break;
    }
}

void PropertyEditFrm::restore() {
    Restorefrm window(g_, dialogs_, this);
    window.exec();
    // Every data file may have come back: read them all again.
    reopen(0);
}

void PropertyEditFrm::about() {
    dialogs_.inform(QStringLiteral("Quorvia %1\nRental property bookkeeping for landlords.")
                        .arg(QStringLiteral(QUORVIA_VERSION)),
                    QStringLiteral("About Quorvia"));
}

void PropertyEditFrm::help() {
    const QString page =
        QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help/index.html"));
    if (!QFileInfo::exists(page)) {
        dialogs_.inform(QStringLiteral("The help page was not found: %1").arg(page));
        return;
    }
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(page)))
        dialogs_.inform(QStringLiteral("No program could be started to show the help page %1").arg(page));
}

void PropertyEditFrm::reopen(int tab) {
    replacing_ = true;
    PropertyEditFrm* fresh = launch(programFolder_, g_, dialogs_, false, tab);
    if (!fresh) {
        // The start-up failed on the other company and said so: the program ends.
        runExit(false);
        close();
        return;
    }
    fresh->move(pos());
    close();
}

void PropertyEditFrm::runExit(bool offerBackup) {
    if (ending_)
        return;
    ending_ = true;
    if (offerBackup && ExitBackupFlow(dialogs_).offer(readLandlord(g_.company()))) {
        BackUpfrm2 window(g_, dialogs_, this);
        window.exec();
    }
    Q_EMIT programEnding();
}

void PropertyEditFrm::closeEvent(QCloseEvent* event) {
    // Exit, File > Exit and the window's close box all end the program the same way.
    if (!replacing_)
        runExit(started_);
    QMainWindow::closeEvent(event);
}

// ---------------------------------------------------------------------------
// Receipts

void PropertyEditFrm::openReceipts() {
    if (!navigator_.toolbar(ToolbarButton::Receipts))
        return;
    {
        ReceiptsFrm screen(g_, dialogs_, this);
        screen.exec();
    }
    // The Rental Details tab is saved only while it holds the current property.
    std::optional<RentalDetailsForm> shown;
    if (rental_)
        shown = rentalForm();
    const RentalOutcome saved = navigator_.afterReceipts(shown ? &*shown : nullptr);
    if (saved.form)
        showRental(saved.form);
}

// ---------------------------------------------------------------------------
// Billing and the billing messages

void PropertyEditFrm::connectBilling() {
    auto action = [this](const char* name) { return findChild<QAction*>(QString::fromLatin1(name)); };
    connect(action("BtnBilling"), &QAction::triggered, this, &PropertyEditFrm::openBilling);
    connect(action("mnuGlobalMessage"), &QAction::triggered, this, &PropertyEditFrm::openGlobalMessage);
    connect(action("mnuChangeMessage"), &QAction::triggered, this, &PropertyEditFrm::openPropertyMessage);
    connect(CmdChangeMessage, &QPushButton::clicked, this, &PropertyEditFrm::changeMessage);
}

void PropertyEditFrm::openBilling() {
    // One billing screen at a time: the one still open comes to the front.
    for (auto* open : findChildren<BillsPostfrm*>(QString(), Qt::FindDirectChildrenOnly))
        if (open->isVisible()) {
            open->raise();
            open->activateWindow();
            return;
        }
    SSTab1->setCurrentIndex(0);
    if (!navigator_.toolbar(ToolbarButton::Billing))
        return;
    if (BillsPostfrm* screen = BillsSelectHowToFrm::start(g_, dialogs_, this)) {
        connect(screen, &QDialog::finished, this, &PropertyEditFrm::billingClosed);
        return;
    }
    billingClosed();
    raise();
    activateWindow();
}

void PropertyEditFrm::billingClosed() {
    // The billing screens move gCurrentProperty and leave it 0; this window
    // still shows its own property, which becomes current again.
    g_.gCurrentProperty = qMax<qint64>(1, navigator_.state().shown.record);
}

void PropertyEditFrm::openGlobalMessage() {
    GlobalEditFrm editor(g_, dialogs_, this);
    editor.exec();
}

void PropertyEditFrm::openPropertyMessage() {
    auto* screen = new frmChangeMessage(g_, dialogs_, this);
    screen->setAttribute(Qt::WA_DeleteOnClose);
    connect(screen, &frmChangeMessage::messageSaved, this, &PropertyEditFrm::propertyMessageSaved);
    screen->show();
}

void PropertyEditFrm::changeMessage() {
    std::optional<RentalDetailsForm> shown;
    if (rental_)
        shown = rentalForm();
    RentalOutcome saved;
    if (!navigator_.changeMessage(shown ? &*shown : nullptr, &saved))
        return;
    if (saved.form)
        showRental(saved.form);
    openPropertyMessage();
}

void PropertyEditFrm::propertyMessageSaved(qint64 record, const QString& message, bool currentProperty) {
    if (!currentProperty || !rental_ || rental_->identity.record != record)
        return;
    rental_->propertyMessage = message;
    txtPropertyMessage->setText(message);
}

} // namespace qv
