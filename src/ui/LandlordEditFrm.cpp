/*
 * Builds the company details dialog around a CompanyDetails object chosen by mode, and keeps the
 * widgets in step with it. showLines fills the five heading boxes, showLocks sets their read-only
 * state and the Font menu, and showDetails sets the company list and Save and Exit button. Focus
 * on the code or a line box tells CompanyDetails which box is active before the locks are redrawn.
 * fonts_ holds each line's font as it will be saved, and boxLines joins it with the typed texts
 * for save. A failed save keeps the dialog open, and a record changed elsewhere is read back into
 * the boxes.
 */
#include "ui/LandlordEditFrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/ShownRecord.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Picks the factory for the mode; Edit, like any value outside the three, falls through to
// forCurrent.
CompanyDetails detailsFor(Globals& g, Dialogs& dialogs, CompanyDetails::Mode mode) {
    switch (mode) {
    case CompanyDetails::Mode::NewCompany:
        return CompanyDetails::forNewCompany(g, dialogs);
    case CompanyDetails::Mode::Welcome:
        return CompanyDetails::forWelcome(g, dialogs);
    case CompanyDetails::Mode::Edit:
        break;
    }
    return CompanyDetails::forCurrent(g, dialogs);
}

} // namespace

// QFontDialog reports a cancel through ok; the font is returned only when ok was set.
std::optional<QFont> askFont(const QFont& current, QWidget* parent) {
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, current, parent);
    if (!ok)
        return std::nullopt;
    return font;
}

LandlordEditFrm::LandlordEditFrm(Globals& g, Dialogs& dialogs, CompanyDetails::Mode mode, QWidget* parent)
    : QDialog(parent), details_(detailsFor(g, dialogs, mode)), fontChooser_(askFont) {
    setObjectName(QStringLiteral("LandlordEditFrm"));
    addScreenHelp(*this, dialogs, helpsection::Configuration);
    setWindowTitle(detailstext::Caption);

    auto* bar = named(new QMenuBar(this), QStringLiteral("MenuBar"));
    QMenu* file = bar->addMenu(detailstext::FileMenu);
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuSave = file->addAction(detailstext::SaveMenu);
    mnuSave->setObjectName(QStringLiteral("mnuSave"));
    // Companies are added and removed on the main window's Companies tab.
    for (const QString& caption : {detailstext::AddMenu, detailstext::DeleteMenu})
        file->addAction(caption)->setEnabled(false);
    file->addSeparator();
    mnuExit = file->addAction(detailstext::ExitMenu);
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    MnuFont = bar->addAction(detailstext::FontMenu);
    MnuFont->setObjectName(QStringLiteral("MnuFont"));

    auto* headings = named(new QGroupBox(detailstext::HeadingsFrame, this), QStringLiteral("Frame1"));
    CompanyCbo = comboBox(headings, QStringLiteral("CompanyCbo"), false);
    // The company list is shown but never takes focus, so Tab skips it.
    CompanyCbo->setFocusPolicy(Qt::NoFocus);
    txtLL_CODE = lineEdit(headings, QStringLiteral("txtLL_CODE"), 10);
    // Watched so that focus and key releases reach eventFilter.
    txtLL_CODE->installEventFilter(this);
    auto* grid = new QGridLayout(headings);
    auto* top = new QHBoxLayout;
    QLabel* codeLabel = label(headings, detailstext::CodeLabel, QStringLiteral("LblLLCode"));
    top->addWidget(CompanyCbo, 1);
    top->addWidget(codeLabel);
    top->addWidget(txtLL_CODE);
    grid->addWidget(label(headings, detailstext::CompanyLabel, QStringLiteral("LblCompany")), 0, 0);
    grid->addLayout(top, 0, 1);
    // Row i+1 holds line i; the name, width and label tables each give one entry per box.
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i] = lineEdit(headings, kLandlordLineNames[i], kLandlordLineWidths[i]);
        lines_[i]->installEventFilter(this);
        const int row = static_cast<int>(i) + 1;
        grid->addWidget(label(headings, detailstext::LineLabels[i]), row, 0);
        grid->addWidget(lines_[i], row, 1);
    }

    SaveCmd2 = button(this, QStringLiteral("SaveCmd2"), detailstext::SaveAndExit);
    Cancel2Cmd = button(this, QStringLiteral("Cancel2Cmd"), detailstext::Cancel);

    NewCmpnyFrm = named(new QGroupBox(this), QStringLiteral("NewCmpnyFrm"));
    NewCmpnyTxt = lineEdit(NewCmpnyFrm, QStringLiteral("NewCmpnyTxt"), 10);
    SaveCmd = button(NewCmpnyFrm, QStringLiteral("SaveCmd"), detailstext::Save);
    CancelCmd = button(NewCmpnyFrm, QStringLiteral("CancelCmd"), detailstext::Cancel);
    auto* newCompany = new QHBoxLayout;
    newCompany->addWidget(label(NewCmpnyFrm, detailstext::NewCompanyCode));
    newCompany->addWidget(NewCmpnyTxt, 1);
    newCompany->addWidget(SaveCmd);
    newCompany->addWidget(CancelCmd);
    auto* newCompanyFrame = new QVBoxLayout(NewCmpnyFrm);
    newCompanyFrame->addLayout(newCompany);
    newCompanyFrame->addWidget(
        label(NewCmpnyFrm, detailstext::NewCompanyHint, QStringLiteral("NewCmpnyHintLbl")));

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(SaveCmd2);
    buttons->addWidget(Cancel2Cmd);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(bar);
    layout->addWidget(headings);
    layout->addWidget(NewCmpnyFrm);
    layout->addLayout(buttons);
    resize(640, 420);

    showLines();
    txtLL_CODE->setText(details_.code());
    txtLL_CODE->setReadOnly(details_.codeLocked());
    // Shown only for the welcome window's company, greyed.
    txtLL_CODE->setVisible(details_.codeShown());
    codeLabel->setVisible(details_.codeShown());
    txtLL_CODE->setEnabled(false);
    NewCmpnyFrm->setVisible(details_.newCompanyFrameVisible());
    // A new company needs its code before anything else can be saved.
    if (details_.newCompanyFrameVisible())
        NewCmpnyTxt->setFocus();
    showDetails();
    showLocks();

    connect(mnuSave, &QAction::triggered, this, [this] { save(); });
    connect(mnuExit, &QAction::triggered, this, [this] { saveAndClose(Closing::Exit); });
    connect(MnuFont, &QAction::triggered, this, &LandlordEditFrm::chooseFont);
    connect(SaveCmd2, &QPushButton::clicked, this, [this] { saveAndClose(Closing::SaveAndExit); });
    connect(Cancel2Cmd, &QPushButton::clicked, this, [this] {
        // Cancel records its reason before reject, so reopenMainWindow becomes true; closing by
        // the window frame leaves None.
        closing_ = Closing::Cancel;
        reject();
    });
    connect(SaveCmd, &QPushButton::clicked, this, &LandlordEditFrm::createCompany);
    // This only hides the new-company frame; nothing is created.
    connect(CancelCmd, &QPushButton::clicked, NewCmpnyFrm, &QWidget::hide);
}

void LandlordEditFrm::showLines() {
    const HeadingLines shown = details_.lines();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
        lines_[i]->setText(shown[i].text);
        lines_[i]->setFont(shown[i].font());
    }
    // fonts_ starts as the record's lines, so a line never given a new font is saved with its old
    // one.
    fonts_ = shown;
}

void LandlordEditFrm::showDetails() {
    CompanyCbo->clear();
    // An empty name leaves the list empty rather than holding a blank entry.
    if (const QString name = details_.companyName(); !name.isEmpty())
        CompanyCbo->addItem(name);
    SaveCmd2->setEnabled(details_.saveAndExitEnabled());
}

void LandlordEditFrm::showLocks() {
    for (std::size_t i = 0; i < lines_.size(); ++i)
        lines_[i]->setReadOnly(details_.lineLocked(static_cast<int>(i)));
    // Font is usable only while some line is unlocked, and chooseFont applies to that line.
    MnuFont->setEnabled(details_.unlockedLine().has_value());
}

bool LandlordEditFrm::eventFilter(QObject* watched, QEvent* event) {
    // On FocusIn, the box gaining focus is reported to CompanyDetails, then the locks of all five
    // line boxes and the Font menu are redrawn.
    if (event->type() == QEvent::FocusIn) {
        if (watched == txtLL_CODE)
            details_.focusCode();
        for (std::size_t i = 0; i < lines_.size(); ++i)
            if (watched == lines_[i])
                details_.focusLine(static_cast<int>(i));
        showLocks();
    } else if (event->type() == QEvent::KeyRelease && watched == txtLL_CODE) {
        // After each key release the whole text is tested, and a rejected text beeps and empties
        // the box rather than dropping only the last key.
        if (!CompanyDetails::codeKeyAccepted(txtLL_CODE->text())) {
            QApplication::beep();
            txtLL_CODE->clear();
        }
    }
    // Events still pass to the base filter, so the boxes handle focus and keys as usual.
    return QDialog::eventFilter(watched, event);
}

void LandlordEditFrm::chooseFont() {
    const std::optional<int> line = details_.unlockedLine();
    if (!line)
        return;
    const auto i = static_cast<std::size_t>(*line);
    const std::optional<QFont> chosen = fontChooser_(lines_[i]->font(), this);
    // A cancelled dialog leaves the box and fonts_ unchanged and is reported to CompanyDetails.
    if (!chosen) {
        details_.fontCancelled();
        return;
    }
    lines_[i]->setFont(*chosen);
    // The family, the point size as a float, and italic go into fonts_ for saving.
    fonts_[i].fontName = chosen->family();
    fonts_[i].fontSize = static_cast<float>(chosen->pointSizeF());
    fonts_[i].italic = chosen->italic();
    details_.applyFont(lines_[i]->text(), *chosen);
}

HeadingLines LandlordEditFrm::boxLines() const {
    // Fonts come from fonts_ and texts from the boxes, so a line given a new font and new text
    // saves both.
    HeadingLines lines = fonts_;
    for (std::size_t i = 0; i < lines.size(); ++i)
        lines[i].text = lines_[i]->text();
    return lines;
}

void LandlordEditFrm::createCompany() {
    // On failure, the frame stays as it is with its code.
    if (!details_.createCompany(NewCmpnyTxt->text()).ok())
        return;
    NewCmpnyFrm->hide();
    showDetails();
    // This is emitted only after the company list and Save and Exit button are redrawn.
    Q_EMIT companyCreated();
}

bool LandlordEditFrm::save() {
    if (const Status s = details_.save(boxLines()); !s) {
        // Read again after a change elsewhere: the boxes show the record as it is now.
        if (isChangedElsewhere(s.error()))
            showLines();
        return false;
    }
    // saved_ turns true on the first successful save and is never cleared.
    saved_ = true;
    return true;
}

void LandlordEditFrm::saveAndClose(Closing how) {
    // A failed save was shown; the window stays so nothing typed is lost.
    if (!save())
        return;
    // closing_ is set only after a successful save, so Exit and SaveAndExit always mean saved.
    closing_ = how;
    accept();
}

} // namespace qv::ui
