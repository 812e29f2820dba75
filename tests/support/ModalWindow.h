#pragma once

#include <QApplication>
#include <QDialog>
#include <QObject>
#include <QTimer>

namespace qv::test {

// Runs `trigger`, which may open a modal window of type W, and hands that
// window to `action` once it is up. A window `action` leaves open is rejected,
// so a test cannot hang. True when such a window came up.
template <class W, class Trigger, class Action> bool withModal(Trigger trigger, Action action) {
    QObject context;
    bool seen = false;
    QTimer::singleShot(0, &context, [&] {
        auto* window = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen = true;
        action(*window);
        if (window->isVisible())
            window->reject();
    });
    trigger();
    return seen;
}

} // namespace qv::test
