#pragma once

#include "store/Dialogs.h"

#include <QList>
#include <QString>

#include <deque>

namespace qv::test {

// Answers questions from a script and records every message shown. With the
// script used up, each question gets the safe answer of its button set.
class ScriptedDialogs final : public Dialogs {
public:
    struct Shown {
        Buttons buttons;
        QString text;
    };

    void plan(Answer a) { answers_.push_back(a); }
    Answer ask(Buttons buttons, const QString& text, const QString& title = {}) override;

    const QList<Shown>& shown() const { return shown_; }
    QStringList texts() const;

private:
    std::deque<Answer> answers_;
    QList<Shown> shown_;
};

} // namespace qv::test
