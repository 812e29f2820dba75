/*
 * Builds the four-tab Configuration dialog, fills its controls from ConfigurationScreen's form,
 * and reads them back into a ConfigurationForm for Apply and for layout decisions. The fonts of
 * the bill title and heading lines live in billTitleFont_ and headingFonts_, apart from the boxes;
 * shownForm joins each stored font with the text its box shows. The constructor loads the screen,
 * fills the controls and only then connects their signals. fill therefore runs showLayout once, at
 * its end, rather than on every box it sets. The event filter tracks which box last had focus, so
 * the Font menu knows what it changes.
 */
#include "ui/ConfigureFrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/FormBuilder.h"
#include "ui/LandlordEditFrm.h"
#include "ui/PassWordEnterFrm.h"
#include "ui/ScreenHelp.h"
#include "ui/SetBillingDefaults.h"

#include "store/Access.h"
#include "store/ShownRecord.h"

#include <QDir>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QListWidget>
#include <QMenuBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Entry i names and captions protect_[i], which fill and shownForm tie to f.protect[i]. Both
// arrays must keep that order.
const std::array<const char*, kProtectCount> kProtectBoxes{"BillingCb",  "ReceiptsCb", "LedgerCb",
                                                           "ExpensesCb", "ManagerCb",  "PropertiesCb"};
const std::array<const char*, kProtectCount> kProtectCaptions{"Billing",  "Receipts", "Ledger",
                                                              "Expenses", "Manager",  "Editing Functions"};
// These follow the addTab order in the constructor: General 0, Backup 1, Company 2, Password 3.
// Reordering the tabs means changing these too.
constexpr int kCompanyTab = 2;
constexpr int kPasswordTab = 3;
constexpr int kPreviewSize = 96;
constexpr int kFileListWidth = 200;

// Returns the index of the first checked button, or NoPosition when none is checked.
template <std::size_t N> int checkedIndex(const std::array<QRadioButton*, N>& options) {
    for (std::size_t i = 0; i < N; ++i)
        if (options[i]->isChecked())
            return int(i);
    return NoPosition;
}

// Sets the button at index checked and asks every other button to be unchecked.
template <std::size_t N> void check(const std::array<QRadioButton*, N>& options, int index) {
    for (std::size_t i = 0; i < N; ++i)
        options[i]->setChecked(int(i) == index);
}

// Object names are built as name_i, e.g. "AutoBackupOpt_0" and "AutoBackupOpt_1", with the
// captions taken in the same order.
template <std::size_t N>
std::array<QRadioButton*, N> optionArray(QWidget* parent, const char* name,
                                         std::array<const char*, N> captions) {
    std::array<QRadioButton*, N> options{};
    for (std::size_t i = 0; i < N; ++i)
        options[i] = optionButton(parent, QStringLiteral("%1_%2").arg(QLatin1String(name)).arg(i),
                                  QString::fromLatin1(captions[i]));
    return options;
}

// Only the font is applied here; fill sets each box's text separately.
void applyFont(QLineEdit* box, const HeadingLine& line) {
    box->setFont(line.font());
}

} // namespace

// fontChooser_ starts as askFont and can be swapped through setFontChooser. headingsOpener_ runs
// SetBillingDefaults modally over the widget it is given.
ConfigureFrm::ConfigureFrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(g), dialogs_(dialogs), screen_(g, dialogs), fontChooser_(askFont),
      headingsOpener_([this](QWidget* over) {
          SetBillingDefaults headings(g_, dialogs_, over);
          headings.exec();
      }) {
    setObjectName(QStringLiteral("ConfigureFrm"));
    addScreenHelp(*this, dialogs, helpsection::Configuration);
    setWindowTitle(configtext::Caption);

    auto* menus = new QMenuBar(this);
    MnuFont = named(menus->addAction(QStringLiteral("Font")), QStringLiteral("MnuFont"));
    SSTab1 = named(new QTabWidget(this), QStringLiteral("SSTab1"));
    SSTab1->addTab(buildGeneralTab(), configtext::Tabs[0]);
    SSTab1->addTab(buildBackupTab(), configtext::Tabs[1]);
    SSTab1->addTab(buildCompanyTab(), configtext::Tabs[2]);
    SSTab1->addTab(buildPasswordTab(), configtext::Tabs[3]);
    CmdApply = button(this, QStringLiteral("CmdApply"), QStringLiteral("Apply"));
    CmdExit = button(this, QStringLiteral("CmdExit"), QStringLiteral("Exit"));
    // Exit stays disabled until Apply runs; apply then enables it whenever screen_.exitEnabled()
    // says so.
    CmdExit->setEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(menus);
    layout->addWidget(SSTab1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CmdApply);
    buttons->addWidget(CmdExit);
    layout->addLayout(buttons);
    resize(720, 600);

    // load must come first, because fill reads screen_.form() and screen_.companyName().
    screen_.load();
    fill(screen_.form());
    // The activate box and the whole Password tab are offered only when the screen reports the
    // password tab as enabled.
    const bool administrator = screen_.passwordTabEnabled();
    cbPWord->setVisible(administrator);
    SSTab1->setTabEnabled(kPasswordTab, administrator);
    // The Font menu starts off. Switching to the Company tab, or the pointer entering txtBillDesc,
    // turns it on.
    MnuFont->setEnabled(false);
    connectControls();
}

ConfigureFrm::~ConfigureFrm() = default;

// ---------------------------------------------------------------------------
// Layout

QWidget* ConfigureFrm::buildGeneralTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("GeneralTab"));
    txtBillDesc = lineEdit(tab, QStringLiteral("txtBillDesc"), 15);
    // The filter records this box as the font target when it gets focus.
    txtBillDesc->installEventFilter(this);
    cboPeriods = comboBox(tab, QStringLiteral("cboPeriods"), true);
    for (const QString& unit : configtext::Periods)
        cboPeriods->addItem(unit);
    TxtMoneySymbol = lineEdit(tab, QStringLiteral("TxtMoneySymbol"), 5);
    TxtBillingPeriod = lineEdit(tab, QStringLiteral("TxtBillingPeriod"), 20);
    DateFormatCbo = comboBox(tab, QStringLiteral("DateFormatCbo"), false);
    DateFormatCbo->addItems({configtext::DayFirst, configtext::MonthFirst});
    // Printed on every bill, so the name can be put right here.
    TaxDescTxt = lineEdit(tab, QStringLiteral("TaxDescTxt"), 8);
    PostImmediateChk = checkBox(tab, QStringLiteral("PostImmediateChk"),
                                QStringLiteral("Enter Receipts immediately to Ledger"));
    PrintReceiptChk =
        checkBox(tab, QStringLiteral("PrintReceiptChk"), QStringLiteral("Always Print Receipts"));
    PrintRemittanceChk = checkBox(tab, QStringLiteral("PrintRemittanceChk"),
                                  QStringLiteral("Print Remittance Slips on Bills"));
    SetDefaults = button(tab, QStringLiteral("SetDefaults"), QStringLiteral("Change Default Headings"));

    auto* form = new QFormLayout(tab);
    form->addRow(label(tab, QStringLiteral("Bill Description")), txtBillDesc);
    form->addRow(label(tab, QStringLiteral("Billing Charged by")), cboPeriods);
    form->addRow(label(tab, QStringLiteral("Money Symbol")), TxtMoneySymbol);
    form->addRow(label(tab, QStringLiteral("Tax Description")), TaxDescTxt);
    QLabel* periodLabel = label(tab, QStringLiteral("Bill Period Heading."));
    QLabel* dateLabel = label(tab, QStringLiteral("Date Format"));
    form->addRow(periodLabel, TxtBillingPeriod);
    form->addRow(dateLabel, DateFormatCbo);
    // These rows are hidden, but fill still sets them and shownForm still reads them, so their
    // loaded values pass through Apply as they were.
    for (QWidget* hidden :
         std::initializer_list<QWidget*>{periodLabel, TxtBillingPeriod, dateLabel, DateFormatCbo})
        hidden->hide();
    form->addRow(PostImmediateChk);
    form->addRow(PrintReceiptChk);
    form->addRow(PrintRemittanceChk);
    form->addRow(packedRow({SetDefaults}));
    return tab;
}

QWidget* ConfigureFrm::buildBackupTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("BackupTab"));
    auto* frame = named(new QGroupBox(QStringLiteral("Backup to"), tab), QStringLiteral("BackupFrame"));
    backupFolder_ = new FolderChooser(QStringLiteral("DriveListBox1"), QStringLiteral("DirListBox1"), frame);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(backupFolder_);
    DontBackupChk = checkBox(tab, QStringLiteral("DontBackupChk"), QStringLiteral("Don't Backup on Exit"));
    AutoBackupOpt = optionArray<2>(tab, "AutoBackupOpt", {"Auto Backup on Exit", "Ask to Backup on Exit"});
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(frame, 1);
    layout->addWidget(DontBackupChk);
    layout->addWidget(AutoBackupOpt[0]);
    layout->addWidget(AutoBackupOpt[1]);
    return tab;
}

QGroupBox* ConfigureFrm::buildHeadingFrame(QWidget* parent) {
    auto* frame = named(new QGroupBox(detailstext::HeadingsFrame, parent), QStringLiteral("HeadingFrame"));
    // CompanyCbo is read-only and shows the screen's company name. The hidden txtLL_CODE holds the
    // same name.
    CompanyCbo = lineEdit(frame, QStringLiteral("CompanyCbo"));
    CompanyCbo->setReadOnly(true);
    txtLL_CODE = lineEdit(frame, QStringLiteral("txtLL_CODE"), 10);
    txtLL_CODE->hide();
    auto* form = new QFormLayout(frame);
    form->addRow(label(frame, detailstext::CompanyLabel), CompanyCbo);
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        // Entry i pairs with detailstext::LineLabels[i] and with f.headings[i] in fill and
        // shownForm.
        lines_[i] = lineEdit(frame, kLandlordLineNames[i], kLandlordLineWidths[i]);
        lines_[i]->installEventFilter(this);
        form->addRow(label(frame, detailstext::LineLabels[i]), lines_[i]);
    }
    SaveCmd2 = button(frame, QStringLiteral("SaveCmd2"), QStringLiteral("Save"));
    ExitCmd = button(frame, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    form->addRow(packedRow({SaveCmd2, ExitCmd}));
    // The frame starts hidden. editCompanyDetails shows it when the screen allows, and ExitCmd
    // hides it again.
    frame->hide();
    return frame;
}

QWidget* ConfigureFrm::buildLogoChooser(QWidget* parent) {
    auto* chooser = named(new QWidget(parent), QStringLiteral("LogoChooser"));
    logoFolder_ = new FolderChooser(QStringLiteral("DrvDrive"), QStringLiteral("DirDirectory"), chooser);
    FilFiles = named(new QListWidget(chooser), QStringLiteral("FilFiles"));
    FilFiles->setMinimumWidth(kFileListWidth);
    LogoNameLbl = label(chooser, {}, QStringLiteral("LogoNameLbl"));
    LogoPreview = label(chooser, {}, QStringLiteral("LogoPreview"));
    LogoPreview->setFixedSize(kPreviewSize, kPreviewSize);
    LogoPreview->setAlignment(Qt::AlignCenter);
    LogoPreview->setFrameShape(QFrame::Box);
    auto* lists = new QHBoxLayout;
    auto* folders = new QVBoxLayout;
    folders->addWidget(label(chooser, QStringLiteral("Folders")));
    folders->addWidget(logoFolder_, 1);
    auto* files = new QVBoxLayout;
    files->addWidget(label(chooser, QStringLiteral("Graphic Files")));
    files->addWidget(FilFiles, 1);
    auto* logo = new QVBoxLayout;
    logo->addWidget(label(chooser, QStringLiteral("Logo")));
    logo->addWidget(LogoNameLbl);
    logo->addWidget(LogoPreview);
    logo->addStretch();
    lists->addLayout(folders, 1);
    lists->addLayout(files, 1);
    lists->addLayout(logo);
    chooser->setLayout(lists);
    lists->setContentsMargins(0, 0, 0, 0);
    return chooser;
}

QWidget* ConfigureFrm::buildCompanyTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("CompanyTab"));
    ManagerCmd = button(tab, QStringLiteral("ManagerCmd"), QStringLiteral("Edit Company Details"));
    headingFrame_ = buildHeadingFrame(tab);
    DblWinEnvChk =
        checkBox(tab, QStringLiteral("DblWinEnvChk"), QStringLiteral("Use Double Window Envelopes."));
    HeadingOption = optionArray<3>(
        tab, "HeadingOption", {"Print Heading on Left", "Print Heading in Middle", "Print Heading on Right"});
    LogoShowChk = checkBox(tab, QStringLiteral("LogoShowChk"), QStringLiteral("Show Company Logo on Bills"));
    LogoDisplay = optionArray<3>(
        tab, "LogoDisplay",
        {"Display Logo on the Left", "Display Logo in the Center", "Display Logo on the Right"});
    logoChooser_ = buildLogoChooser(tab);

    auto* headingGroup = named(new QWidget(tab), QStringLiteral("HeadingOptions"));
    auto* headingRow = new QHBoxLayout(headingGroup);
    headingRow->setContentsMargins(0, 0, 0, 0);
    auto* logoGroup = named(new QWidget(tab), QStringLiteral("LogoOptions"));
    auto* logoRow = new QHBoxLayout(logoGroup);
    logoRow->setContentsMargins(0, 0, 0, 0);
    for (QRadioButton* option : HeadingOption)
        headingRow->addWidget(option);
    for (QRadioButton* option : LogoDisplay)
        logoRow->addWidget(option);

    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(packedRow({ManagerCmd}));
    layout->addWidget(headingFrame_);
    layout->addWidget(DblWinEnvChk);
    layout->addWidget(headingGroup);
    layout->addWidget(LogoShowChk);
    layout->addWidget(logoGroup);
    layout->addWidget(logoChooser_, 1);
    layout->addStretch();
    // These are the widgets that showLayout, editCompanyDetails and ExitCmd hide and show.
    keepRoomWhenHidden({headingFrame_, HeadingOption[Left], HeadingOption[Middle], LogoDisplay[0],
                        LogoDisplay[1], LogoDisplay[2], logoChooser_});
    return tab;
}

QWidget* ConfigureFrm::buildPasswordTab() {
    auto* tab = new QWidget;
    tab->setObjectName(QStringLiteral("PasswordTab"));
    cbPWord = checkBox(tab, QStringLiteral("cbPWord"), QStringLiteral("Activate Password Protection"));
    ChangeCb = button(tab, QStringLiteral("ChangeCb"), QStringLiteral("Set/Change Passwords"));
    prohibitFrame_ =
        named(new QGroupBox(QStringLiteral("Prohibit Access"), tab), QStringLiteral("ProhibitFrame"));
    auto* inner = new QVBoxLayout(prohibitFrame_);
    inner->addWidget(
        label(prohibitFrame_, QStringLiteral("Select Items for Password Protection at Level 2")));
    for (std::size_t i = 0; i < protect_.size(); ++i) {
        protect_[i] = checkBox(prohibitFrame_, QString::fromLatin1(kProtectBoxes[i]),
                               QString::fromLatin1(kProtectCaptions[i]));
        inner->addWidget(protect_[i]);
    }
    auto* layout = new QVBoxLayout(tab);
    layout->addWidget(cbPWord);
    layout->addLayout(packedRow({ChangeCb}));
    layout->addWidget(prohibitFrame_);
    layout->addStretch();
    return tab;
}

void ConfigureFrm::connectControls() {
    connect(CmdApply, &QPushButton::clicked, this, &ConfigureFrm::apply);
    connect(CmdExit, &QPushButton::clicked, this, &ConfigureFrm::exitScreen);
    connect(MnuFont, &QAction::triggered, this, &ConfigureFrm::chooseFont);
    connect(SetDefaults, &QPushButton::clicked, this, [this] { headingsOpener_(this); });
    // Tab changes switch the Font menu on only for the Company tab; eventFilter can switch it off
    // again inside that tab.
    connect(SSTab1, &QTabWidget::currentChanged, this,
            [this](int tab) { MnuFont->setEnabled(tab == kCompanyTab); });
    // Focus in any of these switches the Font menu off, through eventFilter.
    for (QWidget* box : std::initializer_list<QWidget*>{TxtMoneySymbol, PostImmediateChk, PrintReceiptChk})
        box->installEventFilter(this);
    // Each of these boxes changes what else is shown or enabled, so showLayout recomputes
    // everything from the whole form.
    connect(DontBackupChk, &QCheckBox::toggled, this, &ConfigureFrm::showLayout);
    connect(DblWinEnvChk, &QCheckBox::toggled, this, &ConfigureFrm::showLayout);
    connect(LogoShowChk, &QCheckBox::toggled, this, &ConfigureFrm::showLayout);
    // Either signal marks the logo folder as chosen, so shownForm saves logoFolder_'s folder
    // instead of the loaded one. It also refills the file list for that folder.
    for (auto signal : {&FolderChooser::folderChosen, &FolderChooser::driveChosen})
        connect(logoFolder_, signal, this, [this](const QString& folder) {
            logoFolderChosen_ = true;
            showLogoFiles(folder);
        });
    // showLogoFiles clears the list, which reports an empty current text. That text is ignored so
    // the logo name shown is kept.
    connect(FilFiles, &QListWidget::currentTextChanged, this, [this](const QString& name) {
        if (name.isEmpty())
            return;
        LogoNameLbl->setText(name);
        showLogoPreview();
    });
    // clicked fires only for the user (or click()), not for fill's setChecked. Only real clicks
    // reach the screen and show or hide ChangeCb.
    connect(cbPWord, &QCheckBox::clicked, this, [this](bool checked) {
        screen_.passwordBoxClicked(checked);
        ChangeCb->setVisible(checked);
    });
    connect(ChangeCb, &QPushButton::clicked, this, &ConfigureFrm::changePasswords);
    connect(ManagerCmd, &QPushButton::clicked, this, &ConfigureFrm::editCompanyDetails);
    connect(SaveCmd2, &QPushButton::clicked, this, &ConfigureFrm::saveCompanyDetails);
    // Hides the frame without saving the heading lines.
    connect(ExitCmd, &QPushButton::clicked, headingFrame_, &QWidget::hide);
}

// ---------------------------------------------------------------------------
// Filling and reading the controls

void ConfigureFrm::fill(const ConfigurationForm& f) {
    // The whole line record is kept, because the box holds only text and a display font; shownForm
    // puts the edited text back into this record.
    billTitleFont_ = f.billTitle;
    txtBillDesc->setText(f.billTitle.text);
    applyFont(txtBillDesc, f.billTitle);
    cboPeriods->setCurrentText(f.chargedBy);
    TxtMoneySymbol->setText(f.moneySymbol);
    TxtBillingPeriod->setText(f.periodHeading);
    DateFormatCbo->setCurrentText(dateFormatText(f.dateFormat));
    TaxDescTxt->setText(f.taxName);
    PostImmediateChk->setChecked(f.postImmediately);
    PrintReceiptChk->setChecked(f.alwaysPrintReceipts);
    PrintRemittanceChk->setChecked(f.printRemittance);

    backupFolder_->showFolder(f.backupFolder);
    DontBackupChk->setChecked(f.dontBackup);
    // autoBackup checks option 0 ("Auto Backup"); otherwise option 1 ("Ask") is checked.
    check(AutoBackupOpt, f.autoBackup ? 0 : 1);

    headingFonts_ = f.headings;
    CompanyCbo->setText(screen_.companyName());
    txtLL_CODE->setText(screen_.companyName());
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->setText(f.headings[i].text);
        applyFont(lines_[i], f.headings[i]);
    }
    DblWinEnvChk->setChecked(f.doubleWindow);
    check(HeadingOption, f.heading);
    LogoShowChk->setChecked(f.showLogo);
    check(LogoDisplay, f.logo);
    // An empty logo folder leaves the folder chooser and the file list as they were.
    if (!f.logoFolder.isEmpty()) {
        logoFolder_->showFolder(f.logoFolder);
        showLogoFiles(f.logoFolder);
    }
    LogoNameLbl->setText(f.logoFile);
    showLogoPreview();

    cbPWord->setChecked(f.passwordActive);
    ChangeCb->setVisible(f.passwordActive);
    for (std::size_t i = 0; i < protect_.size(); ++i)
        protect_[i]->setChecked(f.protect[i]);
    // Runs last, because layoutOf reads the fully filled controls through shownForm.
    showLayout();
}

// The fonts come from billTitleFont_ and headingFonts_, and each text comes from its box. The
// result is a whole form, even when only the layout needs it.
ConfigurationForm ConfigureFrm::shownForm() const {
    ConfigurationForm f;
    f.billTitle = billTitleFont_;
    f.billTitle.text = txtBillDesc->text();
    f.chargedBy = cboPeriods->currentText();
    f.moneySymbol = TxtMoneySymbol->text();
    f.periodHeading = TxtBillingPeriod->text();
    f.dateFormat = dateFormatOf(DateFormatCbo->currentText());
    f.taxName = TaxDescTxt->text();
    f.postImmediately = PostImmediateChk->isChecked();
    f.alwaysPrintReceipts = PrintReceiptChk->isChecked();
    f.printRemittance = PrintRemittanceChk->isChecked();
    f.backupFolder = backupFolder_->folder();
    f.dontBackup = DontBackupChk->isChecked();
    f.autoBackup = AutoBackupOpt[0]->isChecked();
    f.headings = headingFonts_;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        f.headings[i].text = lines_[i]->text();
    f.doubleWindow = DblWinEnvChk->isChecked();
    // With double-window envelopes the heading is always Right, whatever option is checked.
    // showLayout also hides Left and Middle in that case.
    f.heading = f.doubleWindow ? int(Right) : checkedIndex(HeadingOption);
    f.showLogo = LogoShowChk->isChecked();
    // This can be NoPosition when no logo option is checked.
    f.logo = checkedIndex(LogoDisplay);
    // Until the folder chooser has reported a choice, the folder stored in the screen's form is
    // kept, not whatever the chooser happens to show.
    f.logoFolder = logoFolderChosen_ ? logoFolder_->folder() : screen_.form().logoFolder;
    f.logoFile = LogoNameLbl->text();
    f.passwordActive = cbPWord->isChecked();
    for (std::size_t i = 0; i < protect_.size(); ++i)
        f.protect[i] = protect_[i]->isChecked();
    return f;
}

// The double-window, logo and backup boxes decide what else is shown.
void ConfigureFrm::showLayout() {
    // Every call rebuilds the form from all the controls, so the result depends on every box, not
    // only the one just toggled.
    const ConfigurationLayout layout = layoutOf(shownForm());
    HeadingOption[Left]->setVisible(layout.leftAndMiddleHeadingsVisible);
    HeadingOption[Middle]->setVisible(layout.leftAndMiddleHeadingsVisible);
    // When Left and Middle are hidden, Right is checked, so a hidden option cannot stay selected.
    if (!layout.leftAndMiddleHeadingsVisible)
        HeadingOption[Right]->setChecked(true);
    for (QRadioButton* option : LogoDisplay)
        option->setVisible(layout.logoControlsVisible);
    logoChooser_->setVisible(layout.logoControlsVisible);
    for (QRadioButton* option : AutoBackupOpt)
        option->setEnabled(layout.backupOptionsEnabled);
}

void ConfigureFrm::showLogoFiles(const QString& folder) {
    FilFiles->clear();
    // LogoPattern is split on ';' into name filters; a pattern written as "*.bmp;*.jpg" would give
    // two filters. Only files are listed, sorted by name without regard to case.
    FilFiles->addItems(QDir(folder).entryList(configtext::LogoPattern.split(QLatin1Char(';')), QDir::Files,
                                              QDir::Name | QDir::IgnoreCase));
}

void ConfigureFrm::showLogoPreview() {
    // The path is logoFolder_'s current folder plus the name in the label. The preview therefore
    // stays empty when that folder does not hold the named file.
    const QString path = QDir(logoFolder_->folder()).filePath(LogoNameLbl->text());
    QImageReader reader(path);
    // An empty name gives a null image without reading anything. A file that cannot be read gives
    // a null image too; either way the preview is cleared.
    const QImage image = LogoNameLbl->text().isEmpty() ? QImage() : reader.read();
    if (image.isNull()) {
        LogoPreview->setPixmap({});
        return;
    }
    // The image is scaled to fit 96x96 and keeps its aspect ratio, so a 200x100 image becomes
    // 96x48.
    LogoPreview->setPixmap(QPixmap::fromImage(
        image.scaled(kPreviewSize, kPreviewSize, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
}

bool ConfigureFrm::eventFilter(QObject* watched, QEvent* event) {
    // Focus in the bill title or a heading line makes that box the font target. Focus in any other
    // filtered widget switches the menu off. fontTarget_ is never cleared, so it stays on the last
    // such box.
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtBillDesc || std::find(lines_.begin(), lines_.end(), watched) != lines_.end())
            fontTarget_ = static_cast<QLineEdit*>(watched);
        else
            MnuFont->setEnabled(false); // the money symbol and the receipt boxes have no font
    }
    // The pointer entering txtBillDesc switches the menu on, even outside the Company tab.
    if (event->type() == QEvent::Enter && watched == txtBillDesc)
        MnuFont->setEnabled(true);
    // The event is never consumed: every widget still handles it normally.
    return QDialog::eventFilter(watched, event);
}

void ConfigureFrm::chooseFont() {
    // When no font box has had focus yet, the bill description is changed.
    QLineEdit* box = fontTarget_ ? fontTarget_ : txtBillDesc;
    const std::optional<QFont> chosen = fontChooser_(box->font(), this);
    if (!chosen)
        return;
    // The bill title's record is the default target; a box found among lines_ uses its
    // headingFonts_ entry instead. Only the family, point size and italic go into the record,
    // while the box shows the whole chosen font.
    HeadingLine* line = &billTitleFont_;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        if (lines_[i] == box)
            line = &headingFonts_[i];
    line->fontName = chosen->family();
    line->fontSize = static_cast<float>(chosen->pointSizeF());
    line->italic = chosen->italic();
    box->setFont(*chosen);
}

// ---------------------------------------------------------------------------
// Commands

void ConfigureFrm::apply() {
    // The screen decides what to write. After that, Exit follows the screen's own exit rule.
    const ConfigurationOutcome outcome = screen_.apply(shownForm());
    CmdExit->setEnabled(screen_.exitEnabled());
    // Unchecking fires toggled when the box was checked, which runs showLayout and hides the logo
    // controls.
    if (outcome.uncheckLogo)
        LogoShowChk->setChecked(false);
    // When the screen has read its record again, every control is refilled from it.
    if (outcome.reloaded)
        fill(screen_.form());
}

void ConfigureFrm::exitScreen() {
    // The caller reads this through endProgram(); the dialog is accepted in either case.
    endProgram_ = screen_.exit();
    accept();
}

void ConfigureFrm::changePasswords() {
    PassWordEnterFrm passwords(g_, dialogs_, this);
    passwords.exec();
    // Nothing changes unless the password window saved.
    if (!passwords.saved())
        return;
    screen_.passwordsSaved();
    // The box now follows the screen's form, and the view returns to the Password tab.
    cbPWord->setChecked(screen_.form().passwordActive);
    ChangeCb->setVisible(cbPWord->isChecked());
    SSTab1->setCurrentIndex(kPasswordTab);
}

void ConfigureFrm::editCompanyDetails() {
    // The heading frame opens only when the screen allows it.
    if (!screen_.openCompanyDetails())
        return;
    headingFrame_->show();
}

void ConfigureFrm::saveCompanyDetails() {
    // Same merge as in shownForm, but only for the heading lines.
    HeadingLines lines = headingFonts_;
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines[i].text = lines_[i]->text();
    // After a change elsewhere the screen was read again: every control shows it.
    if (const Status s = screen_.saveCompanyDetails(lines); !s && isChangedElsewhere(s.error()))
        fill(screen_.form());
}

} // namespace qv::ui
