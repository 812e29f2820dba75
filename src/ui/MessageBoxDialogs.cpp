/*
 * Shows Dialogs questions as modal QMessageBox windows. styleOf turns the requested button set
 * into an icon, a set of buttons and a default button. ask runs the box, and answerOf maps the
 * clicked standard button back to an Answer.
 */
#include "ui/MessageBoxDialogs.h"

#include <QMessageBox>

namespace qv::ui {
namespace {

struct BoxStyle {
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons buttons;
    QMessageBox::StandardButton defaultButton;
};

BoxStyle styleOf(Buttons buttons) {
    switch (buttons) {
    case Buttons::Ok:
        return {QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok};
    case Buttons::OkCancelStop:
        return {QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Cancel};
    case Buttons::YesNoStop:
        return {QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, QMessageBox::No};
    case Buttons::YesNoQuestion:
        return {QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes};
    case Buttons::YesNoCancel:
        return {QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
                QMessageBox::Yes};
    }
    // This is reached only by a value outside the enum, which gets a plain Ok box.
    return {QMessageBox::NoIcon, QMessageBox::Ok, QMessageBox::Ok};
}

Answer answerOf(int button) {
    switch (button) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    case QMessageBox::Ok:
        return Answer::Ok;
    // Any other button, including Cancel, counts as Cancel.
    default:
        return Answer::Cancel;
    }
}

} // namespace

Answer MessageBoxDialogs::ask(Buttons buttons, const QString& text, const QString& title) {
    const BoxStyle style = styleOf(buttons);
    // An empty title becomes "Quorvia". If the parent was destroyed, the QPointer gives null and
    // the box has no parent.
    QMessageBox box(style.icon, title.isEmpty() ? QStringLiteral("Quorvia") : title, text, style.buttons,
                    parent_.data());
    box.setDefaultButton(style.defaultButton);
    // For example, a YesNoQuestion box closed without a button answers Yes, its default, and an
    // OkCancelStop box answers Cancel.
    const int clicked = box.exec();
    // Closing a Yes/No box with the window's close button counts as its default.
    if (clicked != QMessageBox::Yes && clicked != QMessageBox::No && clicked != QMessageBox::Ok &&
        clicked != QMessageBox::Cancel)
        return answerOf(style.defaultButton);
    return answerOf(clicked);
}

} // namespace qv::ui
