/*
 * Builds and runs the window that sets the passwords. The constructor logs the form's load and
 * reads the landlord record to learn whether passwords are stored. It then lays out two password
 * boxes, each followed by a confirm box, inside one frame. save checks the confirmations, writes
 * through savePasswords, and closes the window only after a successful write.
 */
#include "ui/PassWordEnterFrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "company/Passwords.h"
#include "store/ActivityLog.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Every box masks its text. A level box gets the stored placeholder only when the company already
// has passwords; confirm boxes never get it.
QLineEdit* passwordBox(QWidget* parent, const QString& name, bool stored) {
    QLineEdit* box = lineEdit(parent, name, kPasswordLength);
    box->setEchoMode(QLineEdit::Password);
    if (stored)
        box->setPlaceholderText(passwordtext::Stored);
    return box;
}

} // namespace

// The flags give the window a title bar without a close box.
PassWordEnterFrm::PassWordEnterFrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("PassWordEnterFrm"));
    addScreenHelp(*this, dialogs, helpsection::Passwords);
    setWindowTitle(passwordtext::SetCaption);
    ActivityLog(g_.gProgramPath, *g_.clock).entry(QStringLiteral("PassWordEnterFrm_Form_Load"));
    const bool stored = hasPasswords(readLandlord(g_.company()));

    auto* frame = named(new QGroupBox(passwordtext::SetCaption, this), QStringLiteral("Frame1"));
    TextLevel1 = passwordBox(frame, QStringLiteral("TextLevel1"), stored);
    TextConfirm1 = passwordBox(frame, QStringLiteral("TextConfirm1"), false);
    TextLevel2 = passwordBox(frame, QStringLiteral("TextLevel2"), stored);
    TextConfirm2 = passwordBox(frame, QStringLiteral("TextConfirm2"), false);
    Command1 = button(frame, QStringLiteral("Command1"), passwordtext::Save);
    CancelCmd = button(frame, QStringLiteral("CancelCmd"), passwordtext::Cancel);
    auto* form = new QFormLayout(frame);
    form->addRow(label(frame, passwordtext::Level1Label), TextLevel1);
    form->addRow(label(frame, passwordtext::ConfirmLabel), TextConfirm1);
    form->addRow(label(frame, passwordtext::Level1Hint));
    form->addRow(label(frame, passwordtext::Level2Label), TextLevel2);
    form->addRow(label(frame, passwordtext::ConfirmLabel), TextConfirm2);
    form->addRow(packedRow({Command1, CancelCmd}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);

    connect(Command1, &QPushButton::clicked, this, &PassWordEnterFrm::save);
    // Cancel rejects the window, so saved() stays false.
    connect(CancelCmd, &QPushButton::clicked, this, &QDialog::reject);
}

void PassWordEnterFrm::save() {
    // A failed confirmation leaves the window open.
    if (!passwordsConfirmed(dialogs_, TextLevel1->text(), TextConfirm1->text(), TextLevel2->text(),
                            TextConfirm2->text()))
        return;
    const PasswordsSaved result = savePasswords(g_, dialogs_, ActivityLog(g_.gProgramPath, *g_.clock),
                                                TextLevel1->text(), TextLevel2->text());
    // A write that did not take place also keeps the window open.
    if (!result.saved)
        return;
    // saved_ is set before accept, so a caller that reads saved() after exec sees true.
    saved_ = true;
    accept();
}

} // namespace qv::ui
