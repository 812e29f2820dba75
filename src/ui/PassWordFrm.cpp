/*
 * Runs the start-up password prompt. ask builds the window and runs it modally. check passes the
 * typed text to enterPasswordOrRefuse with a fresh ActivityLog, then closes the window as Accepted
 * or Rejected depending on the level it returns.
 */
#include "ui/PassWordFrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "company/Passwords.h"
#include "store/ActivityLog.h"

#include <QGroupBox>
#include <QVBoxLayout>

namespace qv::ui {

// The "no close box" frame of the password windows.
constexpr Qt::WindowFlags kNoCloseBox = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;

PassWordFrm::PassWordFrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent, kNoCloseBox), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("PassWordFrm"));
    addScreenHelp(*this, dialogs, helpsection::Passwords);
    setWindowTitle(passwordtext::RequestCaption);
    auto* frame = named(new QGroupBox(passwordtext::RequestCaption, this), QStringLiteral("Frame1"));
    PassWordTxt = lineEdit(frame, QStringLiteral("PassWordTxt"), kPasswordLength);
    PassWordTxt->setEchoMode(QLineEdit::Password);
    Command1 = button(frame, QStringLiteral("Command1"), passwordtext::Ok);
    // Because this is the default button, Enter in the text box runs check.
    Command1->setDefault(true);
    auto* inner = new QVBoxLayout(frame);
    inner->addWidget(label(frame, passwordtext::EnterLabel));
    inner->addWidget(PassWordTxt);
    inner->addLayout(packedRow({Command1}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    connect(Command1, &QPushButton::clicked, this, &PassWordFrm::check);
}

void PassWordFrm::check() {
    const PasswordEntry entry =
        enterPasswordOrRefuse(g_, dialogs_, PassWordTxt->text(), ActivityLog(g_.gProgramPath, *g_.clock));
    // done is called directly because the overridden reject does nothing. Refused gives Rejected,
    // and any other level gives Accepted.
    done(entry.level == AccessLevel::Refused ? QDialog::Rejected : QDialog::Accepted);
}

bool PassWordFrm::ask(Globals& g, Dialogs& dialogs, QWidget* parent) {
    PassWordFrm window(g, dialogs, parent);
    // The result is true only when the window closed as accepted.
    return window.exec() == QDialog::Accepted;
}

} // namespace qv::ui
