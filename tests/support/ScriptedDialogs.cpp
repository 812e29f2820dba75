/*
 * Answers each question from the planned queue in order, recording every prompt first; once the
 * queue is empty, each button set gets its fixed fallback.
 */
#include "support/ScriptedDialogs.h"

namespace qv::test {

Answer ScriptedDialogs::ask(Buttons buttons, const QString& text, const QString&) {
    shown_.push_back({buttons, text});
    if (!answers_.empty()) {
        const Answer a = answers_.front();
        answers_.pop_front();
        return a;
    }
    // Ok alone gets Ok, sets holding Cancel get Cancel, and every other set gets No.
    switch (buttons) {
    case Buttons::Ok:
        return Answer::Ok;
    case Buttons::OkCancelStop:
    case Buttons::YesNoCancel:
        return Answer::Cancel;
    default:
        return Answer::No;
    }
}

QStringList ScriptedDialogs::texts() const {
    QStringList list;
    for (const Shown& s : shown_)
        list << s.text;
    return list;
}

} // namespace qv::test
