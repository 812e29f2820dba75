/*
 * Lays a label over a frame's contents rectangle and keeps it there. The constructor watches the
 * frame, so each resize places the cover again. setCovered places it before it disables or enables
 * the frame and shows or hides the cover.
 */
#include "ui/FrameCover.h"

#include <QEvent>
#include <QLabel>

namespace qv::ui {

FrameCover::FrameCover(QWidget* frame, const QString& name)
    : QObject(frame), frame_(frame), cover_(new QLabel(frame)) {
    cover_->setObjectName(name);
    cover_->setAutoFillBackground(true);
    cover_->setAlignment(Qt::AlignCenter);
    cover_->setStyleSheet(QStringLiteral("background-color: #b0b0b0;"));
    frame->installEventFilter(this);
}

void FrameCover::place() {
    cover_->setGeometry(frame_->contentsRect());
    cover_->raise();
}

void FrameCover::setCovered(bool covered) {
    place();
    frame_->setEnabled(!covered);
    cover_->setVisible(covered);
}

bool FrameCover::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Resize)
        place();
    // The resize is only observed, never consumed, so the frame still lays itself out.
    return QObject::eventFilter(watched, event);
}

} // namespace qv::ui
