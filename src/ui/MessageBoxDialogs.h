#pragma once

#include "store/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace qv::ui {

// Dialogs shown as modal message boxes over a parent window.
class MessageBoxDialogs final : public Dialogs {
public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : parent_(parent) {}
    Answer ask(Buttons buttons, const QString& text, const QString& title = {}) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace qv::ui
