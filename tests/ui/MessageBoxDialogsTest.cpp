/*
 * Checks each button set of the message box helper by letting a zero-delay timer find the modal
 * box once it is up, record its icon, buttons, text and title, and press its default button as
 * Enter would. The answer from ask must be the one that default stands for, so each row ties the
 * icon, the offered buttons and the default together.
 */
#include "ui/MessageBoxDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace qv::ui {
namespace {

// What a message box looked like when it came up.
struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QMessageBox::StandardButtons buttons;
    QString text;
    QString title;
};

// One row: the button set asked for, the icon and standard buttons the box must show, and the
// answer its default button must give.
struct Case {
    Buttons buttons;
    QMessageBox::Icon icon;
    QMessageBox::StandardButtons offered;
    Answer onEnter;
};

TEST(MessageBoxDialogs, EachButtonSetHasItsIconButtonsAndDefault) {
    const Case cases[] = {
        {Buttons::Ok, QMessageBox::NoIcon, QMessageBox::Ok, Answer::Ok},
        {Buttons::OkCancelStop, QMessageBox::Critical, QMessageBox::Ok | QMessageBox::Cancel, Answer::Cancel},
        {Buttons::YesNoStop, QMessageBox::Critical, QMessageBox::Yes | QMessageBox::No, Answer::No},
        {Buttons::YesNoQuestion, QMessageBox::Question, QMessageBox::Yes | QMessageBox::No, Answer::Yes},
        {Buttons::YesNoCancel, QMessageBox::NoIcon, QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel,
         Answer::Yes},
    };
    MessageBoxDialogs dialogs;
    for (const Case& c : cases) {
        // Press the box's default button, as Enter does, and note what was shown.
        auto seen = std::make_shared<SeenBox>();
        // The timer is queued before ask opens the box, so it fires inside the box's own event
        // loop; the shared pointer lets the test read the record after the lambda has run.
        QTimer::singleShot(0, [seen] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            *seen = {box->icon(), box->standardButtons(), box->text(), box->windowTitle()};
            box->defaultButton()->click();
        });
        const Answer answer = dialogs.ask(c.buttons, QStringLiteral("Are you sure?"));
        EXPECT_EQ(answer, c.onEnter) << int(c.buttons);
        EXPECT_EQ(seen->icon, c.icon) << int(c.buttons);
        EXPECT_EQ(seen->buttons, c.offered) << int(c.buttons);
        EXPECT_EQ(seen->text, "Are you sure?");
        EXPECT_EQ(seen->title, "Quorvia");
    }
}

} // namespace
} // namespace qv::ui
