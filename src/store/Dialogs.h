#pragma once

#include <QString>

namespace qv {

// The five ways the program asks or tells the user something.
enum class Buttons {
    Ok,            // plain information
    OkCancelStop,  // warning with the stop icon, Cancel the default
    YesNoStop,     // destructive question with the stop icon, No the default
    YesNoQuestion, // question with the question icon
    YesNoCancel,   // three-way question
};

enum class Answer { Ok, Cancel, Yes, No };

// Logic asks the user only through this interface: the program shows message
// boxes, tests answer from a script.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    virtual Answer ask(Buttons buttons, const QString& text, const QString& title = {}) = 0;

    void inform(const QString& text, const QString& title = {}) { ask(Buttons::Ok, text, title); }
};

} // namespace qv
