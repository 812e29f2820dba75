/*
 * Shows the stored global message read-only, with Edit, Delete and Ok buttons. Edit runs a
 * GlobalEditFrm modally over this dialog and copies every messageChanged it emits into the box.
 * Delete empties the box only when the announcement reports the message deleted, and Ok accepts.
 */
#include "ui/GlobalMessageAwareFrm.h"

#include "ui/FormBuilder.h"
#include "ui/GlobalEditFrm.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

GlobalMessageAwareFrm::GlobalMessageAwareFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs), announcement_(globals, dialogs) {
    setObjectName(QStringLiteral("GlobalMessageAwareFrm"));
    setWindowTitle(messagetext::GlobalAwareCaption);

    AnnounceLbl = label(this, messagetext::AnnounceLbl, QStringLiteral("AnnounceLbl"));
    GlobalMessageTxt = textArea(this, QStringLiteral("GlobalMessageTxt"));
    // The text is changed only through the edit dialog, never typed here.
    GlobalMessageTxt->setReadOnly(true);
    GlobalMessageTxt->setMinimumWidth(
        GlobalMessageTxt->fontMetrics().horizontalAdvance(QString(45, QLatin1Char('n'))));
    GlobalMessageTxt->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GlobalMessageTxt->setFixedHeight(GlobalMessageTxt->fontMetrics().lineSpacing() * 5);
    EditCmd = button(this, QStringLiteral("EditCmd"), QStringLiteral("Edit Message"));
    DeleteCmd = button(this, QStringLiteral("DeleteCmd"), QStringLiteral("Delete Message"));
    OkCmd = button(this, QStringLiteral("OkCmd"), QStringLiteral("Ok"));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AnnounceLbl);
    layout->addWidget(GlobalMessageTxt);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(EditCmd);
    buttons->addWidget(DeleteCmd);
    buttons->addStretch();
    buttons->addWidget(OkCmd);
    EditCmd->setAutoDefault(false);
    DeleteCmd->setAutoDefault(false);
    // Ok is the one default button, so Enter accepts; the other two never take the default when
    // focused.
    OkCmd->setDefault(true);
    layout->addLayout(buttons);

    connect(EditCmd, &QPushButton::clicked, this, &GlobalMessageAwareFrm::edit);
    connect(DeleteCmd, &QPushButton::clicked, this, &GlobalMessageAwareFrm::remove);
    connect(OkCmd, &QPushButton::clicked, this, &QDialog::accept);

    GlobalMessageTxt->setPlainText(announcement_.open());
}

void GlobalMessageAwareFrm::edit() {
    // The editor lives on the stack for the modal exec(), and its connection ends when it is
    // destroyed on return.
    GlobalEditFrm editor(g_, dialogs_, this);
    connect(&editor, &GlobalEditFrm::messageChanged, GlobalMessageTxt, &QPlainTextEdit::setPlainText);
    editor.exec();
}

void GlobalMessageAwareFrm::remove() {
    // On a failed or refused delete, the box keeps showing the message.
    if (announcement_.deleteMessage())
        GlobalMessageTxt->clear();
}

} // namespace qv::ui
