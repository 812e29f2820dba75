#pragma once

// What the commands that change a record from KEY=VALUE arguments share: the
// arguments read into field edits, the checks of a value's form, questions
// the command itself confirmed, and the record as `dump --json` shows it.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "store/Dialogs.h"
#include "store/RecordFields.h"
#include "store/RecordFile.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv::cli {

// One KEY=VALUE argument: the record's field name, the 1-based line of an
// array field (0 for a plain field) and the value as typed.
struct FieldEdit {
    QString key;   // as typed, for messages
    QString field; // the key without its line number
    int line = 0;
    QString value;
};

// The KEY=VALUE arguments; nothing, after the refusal on stderr (exit 2),
// when one is not of that form.
std::optional<std::vector<FieldEdit>> readFieldEdits(Context& c, const QStringList& pairs);

// Whether the edit's key names the plain field `field` (its whole key, digits
// and all: Address1), or a line 1..`lines` of the array field `field`.
bool isPlainField(const FieldEdit& edit, const char* field);
bool isArrayField(const FieldEdit& edit, const char* field, int lines);
// The edit of a plain field: its whole key is the field, with no line.
FieldEdit asPlainField(FieldEdit edit);

// A key the command does not know: named on stderr, exit status 2.
int unknownKey(Context& c, const FieldEdit& edit);
// A value refused: the key and why on stderr, exit status 1.
int refusedValue(Context& c, const QString& key, const QString& why);

// The refusals of a value's form; empty when it is fine.
QString notAnAmount(const QString& value);
QString notAPercentage(const QString& value);
QString notYesOrNo(const QString& value);
QString tooLong(const QString& value, int width);
// A flag as the command line takes it: yes or no, or as `dump` shows it (-1 or 0).
QString notAFlag(const QString& value);
bool flagValue(const QString& value);

// The index of an option's value among `choices`, the screen's options in
// their order; 0 (the screen's first) without the option. Nothing, after the
// refusal on stderr (exit status 2), for another value.
std::optional<int> choiceOption(Context& c, const char* option, const QStringList& choices);

// The screens' questions that the command line already answered (adding or
// deleting what it names) are taken as Yes without a word; everything else
// goes to stderr and gets StderrDialogs' answer.
class ConfirmedDialogs final : public Dialogs {
public:
    ConfirmedDialogs(QTextStream& err, QStringList confirmed)
        : stderr_(err), confirmed_(std::move(confirmed)) {}
    Answer ask(Buttons buttons, const QString& text, const QString& title = {}) override;

private:
    StderrDialogs stderr_;
    QStringList confirmed_;
};

// A field's value as `dump` prints it: text stripped, numbers shortest, dates ISO.
QString fieldText(const FieldValue& f);

// A record as `dump --json` gives it: `record`, then each field (a short-date
// text as YYYY-MM-DD, or null and the stored text under NAMEText), the elements of
// an array field as one array.
QJsonObject jsonRecord(qint64 n, const std::vector<FieldValue>& fields);

// Record `n` of the record file at `path` as one `dump --json` line on
// stdout; exit status 0, or 1 after the read's error on stderr.
template <class Rec> int printJsonRecord(Context& c, const QString& path, qint64 n) {
    auto rec = RecordStore<Rec>(path).read(n);
    if (!rec)
        return c.fail(rec.error().text());
    writeJsonLine(c.out, jsonRecord(n, fieldValues(*rec)));
    return 0;
}

} // namespace qv::cli
