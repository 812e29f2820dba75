#include "cli/CommandLine.h"

#include <algorithm>

namespace qv::cli {
namespace {

// Marks an argument the parser must not read as an option; taken off again
// wherever a value or a positional argument is handed out.
constexpr QChar kShield(0xE000);

bool needsShield(const QString& arg) {
    const bool longOption = arg.startsWith(QLatin1String("--")) && arg.size() > 2;
    return (arg.startsWith(QLatin1Char('-')) && !longOption) || arg.startsWith(kShield);
}

QString unshielded(const QString& arg) {
    return arg.startsWith(kShield) ? arg.mid(1) : arg;
}

} // namespace

CommandLine::CommandLine(const CommandSpec& spec) : spec_(spec) {
    for (const OptionSpec& o : spec.options) {
        QCommandLineOption option(QString::fromLatin1(o.name), QString::fromLatin1(o.description));
        if (o.valueName)
            option.setValueName(QString::fromLatin1(o.valueName));
        parser_.addOption(option);
    }
    // Not addHelpOption(): "-h" and "-?" stay positional arguments here.
    parser_.addOption(QCommandLineOption(QStringLiteral("help"), QStringLiteral("Show this help and exit.")));
    for (const ArgumentSpec& a : spec.arguments) {
        const QString name = QString::fromLatin1(a.name);
        parser_.addPositionalArgument(name, QString::fromLatin1(a.description),
                                      a.optional ? QStringLiteral("[%1]").arg(name) : QString());
    }
}

CommandLine::Reading CommandLine::read(const QStringList& args) {
    QStringList shielded{QStringLiteral("quorvia-cli")}; // the parser skips the program's name
    for (const QString& arg : args)
        shielded << (needsShield(arg) ? kShield + arg : arg);
    const bool parsed = parser_.parse(shielded);
    if (parser_.isSet(QStringLiteral("help")))
        return Reading::Help;
    if (!parsed) {
        error_ = parser_.errorText();
        return Reading::UsageError;
    }
    if (const QString repeated = repeatedOption(); !repeated.isEmpty()) {
        error_ = QStringLiteral("The option --%1 is given more than once.").arg(repeated);
        return Reading::UsageError;
    }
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
        if (o.valueName && parser_.values(name).size() > 1)
            return name;
    }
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
    return unshielded(parser_.value(QString::fromLatin1(name)));
}

QStringList CommandLine::arguments() const {
    QStringList args;
    for (const QString& arg : parser_.positionalArguments())
        args << unshielded(arg);
    return args;
}

} // namespace qv::cli
