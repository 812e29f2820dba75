#pragma once

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

namespace qv::cli {

// The windows' messages on stderr. A command has no one to ask, so each kind
// of question gets the answer the command was given (by default the one that
// changes nothing).
class StderrDialogs final : public Dialogs {
public:
    explicit StderrDialogs(QTextStream& err, Answer yesNo = Answer::No, Answer yesNoCancel = Answer::Cancel)
        : err_(err), yesNo_(yesNo), yesNoCancel_(yesNoCancel) {}
    Answer ask(Buttons buttons, const QString& text, const QString& title = {}) override;

private:
    QTextStream& err_;
    Answer yesNo_;
    Answer yesNoCancel_;
};

// The current company of the settings file (DefaultCompany=); a program folder
// without a settings file uses the default company. Error 53 when its folder
// is missing.
Result<Company> currentCompany(const QString& programFolder);

// A single-precision amount as the shortest decimal that reads back as the
// same float (85.1, not 85.09999847); 0 for what is not a finite number.
QJsonValue jsonNumber(float value);

// One compact object on a line of its own (JSON Lines).
void writeJsonLine(QTextStream& out, const QJsonObject& object);

} // namespace qv::cli
