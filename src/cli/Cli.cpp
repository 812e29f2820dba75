#include "cli/Cli.h"

#include "store/Folders.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <map>
#include <optional>

namespace qv::cli {
namespace {

struct Command {
    QString usage;
    CommandFn fn;
};

std::map<QString, Command>& commands() {
    static std::map<QString, Command> table;
    return table;
}

QString usageText() {
    QString text = QStringLiteral(
        "usage: quorvia-cli [--home DIR] COMMAND ...\n       quorvia-cli --version\ncommands:\n");
    for (const auto& [name, command] : commands())
        text += QStringLiteral("  ") + command.usage + QLatin1Char('\n');
    return text;
}

} // namespace

Registration::Registration(const char* name, const char* usage, CommandFn fn) {
    commands()[QString::fromLatin1(name)] = Command{QString::fromLatin1(usage), fn};
}

bool Context::takeFlag(const QString& flag) {
    return args.removeAll(flag) > 0;
}

std::optional<QString> Context::takeOption(const QString& name) {
    const qsizetype at = args.indexOf(name);
    if (at < 0 || at + 1 >= args.size())
        return std::nullopt;
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}

int Context::fail(const QString& message, int status) {
    err << message << Qt::endl;
    return status;
}

int Context::usage(const char* usageLine) {
    return fail(QStringLiteral("usage: quorvia-cli [--home DIR] ") + QString::fromLatin1(usageLine), 2);
}

int run(int argc, char** argv) {
    // Printing needs fonts, so a GUI application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);

    QStringList args = QCoreApplication::arguments().mid(1);
    QString home;
    if (args.value(0) == QLatin1String("--version")) {
        out << "quorvia-cli " << QUORVIA_VERSION << Qt::endl;
        return 0;
    }
    if (args.value(0) == QLatin1String("--home")) {
        if (args.size() < 2) {
            err << usageText();
            return 2;
        }
        home = args.at(1);
        args.remove(0, 2);
    }
    if (args.isEmpty() || args.first() == QLatin1String("--help") || args.first() == QLatin1String("help")) {
        (args.isEmpty() ? err : out) << usageText();
        return args.isEmpty() ? 2 : 0;
    }
    const auto command = commands().find(args.first());
    if (command == commands().end()) {
        err << "Unknown command: " << args.first() << "\n" << usageText();
        return 2;
    }
    const auto folder = resolveProgramFolder(home);
    if (!folder) {
        err << folder.error().text() << Qt::endl;
        return 1;
    }
    Context context{*folder, args.mid(1), out, err};
    return command->second.fn(context);
}

} // namespace qv::cli
