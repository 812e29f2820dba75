#include "ui/Restorefrm.h"

#include "ui/BackUpfrm2.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

Restorefrm::Restorefrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), restore_(g, dialogs) {
    setObjectName(QStringLiteral("Restorefrm"));
    addScreenHelp(*this, dialogs, helpsection::BackupRestore);
    setWindowTitle(restoretext::Caption);

    Label3 = label(this, restoretext::Title, QStringLiteral("Label3"));
    QFont titleFont = Label3->font();
    titleFont.setPointSize(titleFont.pointSize() + 6);
    titleFont.setBold(true);
    Label3->setFont(titleFont);
    Label4 = label(this, restoretext::Restoring, QStringLiteral("Label4"));
    Label2 = label(this, {}, QStringLiteral("Label2"));
    Label2->setWordWrap(true);
    chooser_ =
        new FolderChooser(QStringLiteral("BackupDriveDlb"), QStringLiteral("RestoreFromFolderFlb"), this);
    Text1 = displayBox(this, QStringLiteral("Text1"));
    cmdRestoreUp = button(this, QStringLiteral("cmdRestoreUp"), restoretext::RestoreButton);
    cmdExit = button(this, QStringLiteral("cmdExit"), restoretext::ExitButton);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdRestoreUp);
    buttons->addWidget(cmdExit);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label3, 0, Qt::AlignHCenter);
    layout->addWidget(Label4);
    layout->addWidget(Label2);
    layout->addWidget(chooser_, 1);
    layout->addWidget(Text1);
    layout->addLayout(buttons);
    resize(520, 460);

    // A missing backup device leaves the lists where they are; another folder
    // can still be chosen.
    if (const RestoreSetup setup = restore_.load(); setup.available) {
        chooser_->showFolder(setup.folder);
        Label4->setText(restore_.companyLabel());
        Label2->setText(restore_.fromLabel(chooser_->folder()));
    }

    connect(chooser_, &FolderChooser::folderChosen, this, &Restorefrm::chooseFolder);
    connect(chooser_, &FolderChooser::driveChosen, this, &Restorefrm::chooseDrive);
    connect(cmdRestoreUp, &QPushButton::clicked, this, &Restorefrm::runRestore);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
}

QString Restorefrm::folder() const {
    return chooser_->folder();
}

void Restorefrm::chooseFolder(const QString& path) {
    if (path != chooser_->folder())
        chooser_->showFolder(path);
    Label2->setText(restore_.fromLabel(chooser_->folder()));
}

void Restorefrm::chooseDrive(const QString& path) {
    chooseFolder(path);
    Label4->setText(restore_.companyLabel());
}

void Restorefrm::runRestore() {
    // The folder cannot change under a running copy.
    chooser_->setEnabled(false);
    const RestoreOutcome result = restore_.run(folder(), [this](const QString& text, int) {
        Text1->setText(text);
        // The copy blocks the event loop; show each step as it starts.
        Text1->repaint();
    });
    chooser_->setEnabled(true);
    // A refused or cancelled restore copied nothing: the window stays so that
    // another folder can be chosen. Otherwise the messages told what came back.
    if (result.kind == RestoreOutcome::Kind::Refused || result.kind == RestoreOutcome::Kind::Cancelled)
        return;
    outcome_ = Outcome::Restored;
    accept();
}

} // namespace qv::ui
