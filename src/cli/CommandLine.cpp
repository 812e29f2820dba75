/*
 * Reads one command's arguments with QCommandLineParser after rewriting them, so that single-dash
 * words, words after a lone "--" and option values that look like options reach the parser as
 * plain text behind a marker character. The constructor registers the spec's options, its own help
 * option and the positional arguments. read() rewrites the arguments with shielded(), parses them,
 * and then checks in turn for help, parse errors, repeated value options, values of the wrong kind
 * and the count of positional arguments, keeping the message in error_. value() and arguments()
 * strip the marker before handing text out, so they give meaningful results only after read(). The
 * free functions dateArgument and valueRefusal check option values by their ValueKind.
 */
#include "cli/CommandLine.h"

#include "store/Numbers.h"

#include <QRegularExpression>

#include <algorithm>

namespace qv::cli {
namespace {

// Marks an argument the parser must not read as an option; taken off again
// wherever a value or a positional argument is handed out.
constexpr QChar kShield(0xE000);

// "-5", "-h", "-" and "--" itself are shielded, but "--name" is not; an argument that already
// starts with the marker gets a second one, so unshielded() removes only the added one and gives
// back the argument as typed.
bool needsShield(const QString& arg) {
    const bool longOption = arg.startsWith(QLatin1String("--")) && arg.size() > 2;
    return (arg.startsWith(QLatin1Char('-')) && !longOption) || arg.startsWith(kShield);
}

QString unshielded(const QString& arg) {
    return arg.startsWith(kShield) ? arg.mid(1) : arg;
}

const QLatin1String kEndOfOptions("--");

// Groups are captured as day, month, year; numbers out of range, as in 31/02/2024, build an
// invalid QDate, which dateArgument then refuses.
std::optional<QDate> dayFirstDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})$"));
    const auto match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    return QDate(match.captured(3).toInt(), match.captured(2).toInt(), match.captured(1).toInt());
}

std::optional<QDate> isoDate(const QString& text) {
    static const QRegularExpression form(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    if (!form.match(text).hasMatch())
        return std::nullopt;
    return QDate::fromString(text, Qt::ISODate);
}

// At most nine digits, so the number always fits in an int; no sign is allowed, so "-3" is
// refused.
bool isCount(const QString& text) {
    static const QRegularExpression digits(QStringLiteral("^\\d{1,9}$"));
    return digits.match(text.trimmed()).hasMatch();
}

// Both bounds are inclusive: 0 and 100 pass, and anything above 100 fails.
bool isPercent(const QString& text) {
    const auto rate = typedNumber(text);
    return rate && *rate >= 0 && *rate <= 100;
}

} // namespace

// The day-first form is tried first: "5/3/2024" is 5 March 2024, the same day as "2024-03-05";
// "0999-01-01" matches the ISO form but fails the year check.
std::optional<QDate> dateArgument(const QString& text) {
    const QString trimmed = text.trimmed();
    auto date = dayFirstDate(trimmed);
    if (!date)
        date = isoDate(trimmed);
    if (!date || !date->isValid() || date->year() < 1000 || date->year() > 9999)
        return std::nullopt;
    return date;
}

// Text accepts any value; the return after the switch covers a kind outside the enum.
QString valueRefusal(const OptionSpec& option, const QString& text) {
    const QString name = QString::fromLatin1(option.name);
    switch (option.kind) {
    case ValueKind::Text:
        return {};
    case ValueKind::Number:
        if (typedNumber(text))
            return {};
        return QStringLiteral("The option --%1 takes a number, such as 125.50, not \"%2\".").arg(name, text);
    case ValueKind::Count:
        if (isCount(text))
            return {};
        return QStringLiteral("The option --%1 takes a whole number from 0, not \"%2\".").arg(name, text);
    case ValueKind::Percent:
        if (isPercent(text))
            return {};
        return QStringLiteral("The option --%1 takes a percentage from 0 to 100, not \"%2\".")
            .arg(name, text);
    case ValueKind::Date:
        if (dateArgument(text))
            return {};
        return QStringLiteral("The option --%1 takes a date (DD/MM/YYYY or YYYY-MM-DD, a four-digit year "
                              "from 1000 to 9999). Not a date (DD/MM/YYYY): %2")
            .arg(name, text);
    }
    return {};
}

// spec is kept by reference, so it must outlive this object; an option with a valueName takes a
// value, any other is a flag.
CommandLine::CommandLine(const CommandSpec& spec) : spec_(spec) {
    for (const OptionSpec& o : spec.options) {
        QCommandLineOption option(QString::fromLatin1(o.name), QString::fromLatin1(o.description));
        if (o.valueName)
            option.setValueName(QString::fromLatin1(o.valueName));
        parser_.addOption(option);
    }
    // Not addHelpOption(): "-?" stays a positional argument here; read() makes "-h" --help.
    parser_.addOption(QCommandLineOption(QStringLiteral("help"), QStringLiteral("Show this help and exit.")));
    // An optional argument shows as "[NAME]" in the help; an empty syntax lets the parser show the
    // plain name.
    for (const ArgumentSpec& a : spec.arguments) {
        const QString name = QString::fromLatin1(a.name);
        parser_.addPositionalArgument(name, QString::fromLatin1(a.description),
                                      a.optional ? QStringLiteral("[%1]").arg(name) : QString());
    }
}

// True when `arg` is "--name" of an option that takes a value, so the next
// argument is that value.
bool CommandLine::takesValue(const QString& arg) const {
    // "--ref=x" carries its value inline, so the next argument is not a value; "--" leaves an
    // empty name.
    if (!arg.startsWith(kEndOfOptions) || arg.contains(QLatin1Char('=')))
        return false;
    const QString name = arg.mid(2);
    return std::any_of(spec_.options.begin(), spec_.options.end(),
                       [&](const OptionSpec& o) { return o.valueName && name == QLatin1String(o.name); });
}

// The arguments as the parser is to read them: "-h" made --help, what follows
// "--" and every single-dash argument shielded, the "--" itself dropped.
QStringList CommandLine::shielded(const QStringList& args) const {
    QStringList words{QStringLiteral("quorvia-cli")}; // the parser skips the program's name
    // True while the previous argument was an option taking a value, so this one is that value: it
    // is only shielded, never treated as "--" or "-h".
    bool value = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        // Even "--name" after the lone "--" gets the marker, so the parser takes it as positional.
        if (!value && arg == kEndOfOptions) {
            for (const QString& rest : args.mid(i + 1))
                words << kShield + rest;
            break;
        }
        if (!value && arg == QLatin1String("-h"))
            words << QStringLiteral("--help");
        else
            words << (needsShield(arg) ? kShield + arg : arg);
        // A value never makes the next argument a value too: in "--ref --description x",
        // "--description" is the value of --ref and "x" is positional.
        value = !value && takesValue(arg);
    }
    return words;
}

CommandLine::Reading CommandLine::read(const QStringList& args) {
    // Help is tested before the parse result, so a --help the parser recorded is answered even
    // when parsing failed.
    const bool parsed = parser_.parse(shielded(args));
    if (parser_.isSet(QStringLiteral("help")))
        return Reading::Help;
    if (!parsed) {
        error_ = parser_.errorText();
        return Reading::UsageError;
    }
    // The first failing check sets error_; later checks are not made.
    if (const QString repeated = repeatedOption(); !repeated.isEmpty()) {
        error_ = QStringLiteral("The option --%1 is given more than once.").arg(repeated);
        return Reading::UsageError;
    }
    if (QString refusal = refusedValue(); !refusal.isEmpty()) {
        error_ = std::move(refusal);
        return Reading::UsageError;
    }
    // With two required arguments, one optional and no moreArguments, 2 or 3 given is Go, while 1
    // or 4 is a usage error that leaves error_ as it was.
    const auto given = parser_.positionalArguments().size();
    const auto required = std::count_if(spec_.arguments.begin(), spec_.arguments.end(),
                                        [](const ArgumentSpec& a) { return !a.optional; });
    if (given < required || (given > qsizetype(spec_.arguments.size()) && !spec_.moreArguments))
        return Reading::UsageError;
    return Reading::Go;
}

// A value given twice would leave one of them unused.
QString CommandLine::repeatedOption() const {
    for (const OptionSpec& o : spec_.options) {
        QString name = QString::fromLatin1(o.name);
        // Flags may repeat; only options taking a value are checked, in spec order.
        if (o.valueName && parser_.values(name).size() > 1)
            return name;
    }
    return {};
}

// The first option given a value its kind does not take.
QString CommandLine::refusedValue() const {
    // value() strips the marker first, so a shielded "-5" is checked as "-5".
    for (const OptionSpec& o : spec_.options)
        if (const auto text = value(o.name))
            if (QString refusal = valueRefusal(o, *text); !refusal.isEmpty())
                return refusal;
    return {};
}

QString CommandLine::usageLine() const {
    return QStringLiteral("usage: quorvia-cli [--home DIR] ") + QString::fromLatin1(spec_.usage);
}

QString CommandLine::helpText() const {
    // The parser's own first line names the program without the command.
    const QString optionsAndArguments = parser_.helpText().section(QLatin1Char('\n'), 1);
    return usageLine() + QStringLiteral("\n\n") + QString::fromLatin1(spec_.about) + QLatin1Char('\n') +
           optionsAndArguments;
}

bool CommandLine::isSet(const char* name) const {
    return parser_.isSet(QString::fromLatin1(name));
}

std::optional<QString> CommandLine::value(const char* name) const {
    if (!isSet(name))
        return std::nullopt;
    // The parser gives the last value given; repeatedOption has already refused more than one.
    return unshielded(parser_.value(QString::fromLatin1(name)));
}

QStringList CommandLine::arguments() const {
    QStringList args;
    // Positional arguments still carry the marker added by shielded().
    for (const QString& arg : parser_.positionalArguments())
        args << unshielded(arg);
    return args;
}

} // namespace qv::cli
