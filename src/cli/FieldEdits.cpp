/*
 * Helpers shared by the commands that change a record from KEY=VALUE arguments and by `dump`.
 * readFieldEdits splits each argument into a FieldEdit, and the is*Field and asPlainField helpers
 * let a command match an edit against its record's plain and array fields. The not* checks return
 * an empty string for an acceptable value and a refusal text otherwise, so the caller passes its
 * own key to refusedValue. Usage-type failures exit with status 2. fieldText and jsonRecord turn
 * decoded FieldValues into the text and JSON that `dump` prints.
 */
#include "cli/FieldEdits.h"

#include "store/DateText.h"
#include "store/Numbers.h"

#include <QJsonArray>

#include <QRegularExpression>
#include <cmath>

namespace qv::cli {

std::optional<std::vector<FieldEdit>> readFieldEdits(Context& c, const QStringList& pairs) {
    static const QRegularExpression keyPattern(QStringLiteral("^([A-Za-z_][A-Za-z0-9_]*?)([0-9]*)$"));
    std::vector<FieldEdit> edits;
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // With no '=' (index -1) or a leading '=' (index 0), the empty string is matched, and it
        // never matches. The split is at the first '=', so the value may be empty or contain '='.
        const QRegularExpressionMatch m = keyPattern.match(eq > 0 ? pair.left(eq) : QString());
        if (!m.hasMatch()) {
            c.fail(QStringLiteral("Not KEY=VALUE: %1").arg(pair), 2);
            return std::nullopt;
        }
        const QString digits = m.captured(2);
        edits.push_back(
            {pair.left(eq), m.captured(1), digits.isEmpty() ? 0 : digits.toInt(), pair.mid(eq + 1)});
    }
    return edits;
}

// The whole key is compared, digits and all, so a field whose name ends in a digit is matched as
// plain.
bool isPlainField(const FieldEdit& edit, const char* field) {
    return edit.key == QLatin1String(field);
}

bool isArrayField(const FieldEdit& edit, const char* field, int lines) {
    return edit.field == QLatin1String(field) && edit.line >= 1 && edit.line <= lines;
}

FieldEdit asPlainField(FieldEdit edit) {
    edit.field = edit.key;
    edit.line = 0;
    return edit;
}

int unknownKey(Context& c, const FieldEdit& edit) {
    return c.fail(QStringLiteral("Unknown key: %1").arg(edit.key), 2);
}

int refusedValue(Context& c, const QString& key, const QString& why) {
    return c.fail(QStringLiteral("%1: %2").arg(key, why));
}

QString notAnAmount(const QString& value) {
    bool ok = false;
    const double n = value.trimmed().toDouble(&ok);
    if (value.trimmed().isEmpty() || (ok && std::isfinite(n)))
        return {};
    return QStringLiteral("\"%1\" is not an amount.").arg(value);
}

QString notAPercentage(const QString& value) {
    if (QString why = notAnAmount(value); !why.isEmpty())
        return why;
    // A blank value reaches this point, reads as 0 and passes. The range is inclusive, so "100"
    // passes and "100.5" is refused.
    const double n = value.trimmed().toDouble();
    if (n < 0 || n > 100)
        return QStringLiteral("A percentage is from 0 to 100.");
    return {};
}

QString notYesOrNo(const QString& value) {
    // The match is exact and untrimmed, so "Yes" and " yes" are refused. notAFlag trims and also
    // takes -1 and 0.
    if (value == QLatin1String("yes") || value == QLatin1String("no"))
        return {};
    return QStringLiteral("Give yes or no.");
}

std::optional<int> choiceOption(Context& c, const char* option, const QStringList& choices) {
    const auto value = c.line.value(option);
    if (!value)
        return 0;
    // The value is trimmed and then matched case-sensitively. For choices a, b, c, a miss reports
    // "a, b or c"; a single choice is named alone.
    const auto index = choices.indexOf(value->trimmed());
    if (index < 0) {
        QStringList listed = choices;
        const QString last = listed.takeLast();
        const QString words =
            listed.isEmpty() ? last : listed.join(QStringLiteral(", ")) + QStringLiteral(" or ") + last;
        c.fail(QStringLiteral("--%1 takes %2.").arg(QLatin1String(option), words), 2);
        return std::nullopt;
    }
    return static_cast<int>(index);
}

QString notAFlag(const QString& value) {
    static const QStringList flags{QStringLiteral("yes"), QStringLiteral("no"), QStringLiteral("-1"),
                                   QStringLiteral("0")};
    return flags.contains(value.trimmed()) ? QString() : QStringLiteral("Give yes or no.");
}

bool flagValue(const QString& value) {
    // Only yes and -1 give true, and anything else gives false, so the value is checked with
    // notAFlag first.
    return value.trimmed() == QLatin1String("yes") || value.trimmed() == QLatin1String("-1");
}

QString tooLong(const QString& value, int width) {
    // Length is measured after trimming, so surrounding spaces do not count toward `width`.
    if (value.trimmed().size() <= width)
        return {};
    return QStringLiteral("At most %1 characters.").arg(width);
}

Answer ConfirmedDialogs::ask(Buttons buttons, const QString& text, const QString& title) {
    // Only an exact match of the question's text is auto-answered. A confirmed question is never
    // printed.
    if (confirmed_.contains(text))
        return Answer::Yes;
    return stderr_.ask(buttons, text, title);
}

QString fieldText(const FieldValue& f) {
    switch (f.kind) {
    case FieldValue::Kind::Text:
        return f.text.trimmed();
    case FieldValue::Kind::Integer:
        // Integers are truncated to qint64, and singles go through float so they print in their
        // shortest form.
        return QString::number(qint64(f.number));
    case FieldValue::Kind::Single:
        return shortestText(float(f.number));
    case FieldValue::Kind::Date: {
        const auto date = serialToDate(f.number);
        // A serial that does not convert to a date prints as empty text.
        return date ? date->toString(Qt::ISODate) : QString();
    }
    }
    return {};
}

namespace {

// The plain text, but numbers as numbers and a date that is none as null.
QJsonValue jsonValue(const FieldValue& f) {
    switch (f.kind) {
    case FieldValue::Kind::Integer:
        return qint64(f.number);
    case FieldValue::Kind::Single:
        return jsonNumber(float(f.number));
    case FieldValue::Kind::Date:
        // A valid date is not handled here. It falls through to fieldText's ISO text.
        if (!serialToDate(f.number))
            return QJsonValue::Null;
        break;
    case FieldValue::Kind::Text:
        break;
    }
    return fieldText(f);
}

// The text fields that hold a short date.
bool isDateText(const FieldValue& f) {
    static const QStringList names{QStringLiteral("EntryDate"), QStringLiteral("ExpenseDate"),
                                   QStringLiteral("ReviewDate")};
    // Only plain text fields with one of these names qualify, never the elements of an array
    // field.
    return f.kind == FieldValue::Kind::Text && f.index < 0 && names.contains(f.name);
}

} // namespace

QJsonObject jsonRecord(qint64 n, const std::vector<FieldValue>& fields) {
    QJsonObject record{{QStringLiteral("record"), n}};
    for (const FieldValue& f : fields) {
        if (isDateText(f)) {
            insertDate(record, f.name, f.text);
            continue;
        }
        if (f.index < 0) {
            record.insert(f.name, jsonValue(f));
            continue;
        }
        // Each element of an array field is appended to the array already under its name. The
        // array therefore follows the order of `fields`, not the index values.
        QJsonArray elements = record.value(f.name).toArray();
        elements.append(jsonValue(f));
        record.insert(f.name, elements);
    }
    return record;
}

} // namespace qv::cli
