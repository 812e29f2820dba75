#include "cli/Cli.h"
#include "cli/PasswordGate.h"

#include "cli/CliSupport.h"

#include "store/CompanyChange.h"
#include "store/Folders.h"
#include "store/PrivateFiles.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>

#include <cstdio>
#include <map>
#include <memory>

namespace qv::cli {
namespace {

struct Command {
    CommandSpec spec;
    CommandFn fn;
};

std::map<QString, Command>& commands() {
    static std::map<QString, Command> table;
    return table;
}

QString usageText() {
    QString text = QStringLiteral("usage: quorvia-cli [--home DIR] COMMAND ...\n"
                                  "       quorvia-cli COMMAND --help | help COMMAND\n"
                                  "       quorvia-cli --version\ncommands:\n");
    for (const auto& [name, command] : commands())
        text += QStringLiteral("  ") + QString::fromLatin1(command.spec.usage) + QLatin1Char('\n');
    return text;
}

// The words before the command: --home DIR, --version, --help (or -h), and
// "--" before a command that starts with dashes. Everything from the command
// on is the command's own.
struct ProgramLine {
    QCommandLineParser parser;
    const QCommandLineOption home{QStringLiteral("home"), QStringLiteral("The program folder."),
                                  QStringLiteral("DIR")};
    const QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Print the version.")};
    const QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("List the commands.")};

    ProgramLine() {
        parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
        parser.addOptions({home, version, help});
    }
    // True when the line is well formed and names at most one program folder.
    bool read(const QStringList& arguments) {
        return parser.parse(arguments) && parser.values(home).size() <= 1;
    }
};

// True when everything the command wrote reached standard output; a
// failed write (a full disk, a closed pipe, /dev/full) is an error of its own.
bool outputWritten(QTextStream& out, QTextStream& errors) {
    out.flush();
    const bool written = out.status() == QTextStream::Ok && std::fflush(stdout) == 0 && !std::ferror(stdout);
    if (!written)
        errors << Error::of(err::PathFileAccess, QStringLiteral("standard output"),
                            QStringLiteral("The output could not be written"))
                      .text()
               << Qt::endl;
    return written;
}

// A command that changes data holds its folder's lock from before its first
// read (the password check and the finishing of steps a kill left half done
// included) to its end, as one change. A company whose folder is not there is
// not locked: the command reports that itself.
Result<std::optional<CompanyChange>> beginChange(const CommandSpec& spec, const CommandLine& line,
                                                 const QString& programFolder) {
    const ChangeScope scope = spec.changes ? spec.changes(line) : ChangeScope::None;
    QString folder = programFolder;
    if (scope == ChangeScope::None)
        return std::optional<CompanyChange>();
    if (scope == ChangeScope::Company) {
        const auto named = OpenCompany::named(programFolder);
        if (!named || !QFileInfo(named->company().folder()).isDir())
            return std::optional<CompanyChange>();
        folder = named->company().folder();
    }
    auto change = CompanyChange::begin(folder);
    if (!change)
        return change.error();
    return std::optional<CompanyChange>(std::move(*change));
}

// The application this use of a command runs in: a core application unless
// it draws. Pages need fonts, so a GUI application without a display; the
// report's chart is drawn with Qt Charts, which needs a widget application.
std::unique_ptr<QCoreApplication> applicationFor(Drawing drawing, int& argc, char** argv) {
    if (drawing == Drawing::Nothing)
        return std::make_unique<QCoreApplication>(argc, argv);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (drawing == Drawing::Pages)
        return std::make_unique<QGuiApplication>(argc, argv);
    return std::make_unique<QApplication>(argc, argv);
}

// Qt's own warnings (a missing runtime folder, a font substituted) are not
// the command's output: they stay off the terminal. Critical and fatal
// messages still reach stderr.
void keepQtWarningsOffTheTerminal(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", message.toLocal8Bit().constData());
}

// True when --home names a folder that is not there and the command is not
// init: only init makes a program folder, any other command would leave
// empty folders behind and then find no company in them.
bool homeMissing(const CommandSpec& spec, const QString& home) {
    return !home.isEmpty() && !QFileInfo(home).isDir() && QLatin1String(spec.name) != QLatin1String("init");
}

int unknownCommand(const QString& name, QTextStream& err) {
    err << "Unknown command: " << name << "\n" << usageText() << Qt::flush;
    return 2;
}

// "help" alone lists the commands; "help COMMAND" is that command's --help.
int help(const QStringList& words, QTextStream& out, QTextStream& err) {
    if (words.size() > 2) {
        err << usageText() << Qt::flush;
        return 2;
    }
    if (words.size() == 1) {
        out << usageText() << Qt::flush;
        return 0;
    }
    const auto command = commands().find(words[1]);
    if (command == commands().end())
        return unknownCommand(words[1], err);
    out << CommandLine(command->second.spec).helpText() << Qt::flush;
    return 0;
}

int runCommand(const Command& command, const QStringList& args, const QString& home, QTextStream& out,
               QTextStream& err, int& argc, char** argv) {
    CommandLine line(command.spec);
    switch (line.read(args)) {
    case CommandLine::Reading::Help:
        out << line.helpText() << Qt::flush;
        return 0;
    case CommandLine::Reading::UsageError:
        if (!line.errorText().isEmpty())
            err << line.errorText() << '\n';
        err << line.usageLine() << Qt::endl;
        return 2;
    case CommandLine::Reading::Go:
        break;
    }
    const auto app =
        applicationFor(command.spec.draws ? command.spec.draws(line) : Drawing::Pages, argc, argv);
    if (homeMissing(command.spec, home)) {
        err << QStringLiteral("The program folder %1 does not exist.").arg(home) << Qt::endl;
        return 1;
    }
    const auto folder = resolveProgramFolder(home);
    if (!folder) {
        err << folder.error().text() << Qt::endl;
        return 1;
    }
    makeProgramFolderPrivate(*folder);
    Context context{*folder, line, out, err};
    auto change = beginChange(command.spec, line, *folder);
    if (!change) {
        err << change.error().text() << Qt::endl;
        return 1;
    }
    if (const auto refused = passwordGate(context, command.spec.guard))
        return *refused;
    const int status = command.fn(context);
    return outputWritten(out, err) ? status : 1;
}

} // namespace

Registration::Registration(CommandSpec spec, CommandFn fn) {
    const QString name = QString::fromLatin1(spec.name);
    commands().insert_or_assign(name, Command{std::move(spec), fn});
}

Result<OpenCompany*> Context::openCompany() {
    if (!opened)
        opened = OpenCompany::open(programFolder);
    if (!*opened)
        return opened->error();
    (*opened)->grant(access);
    return &**opened;
}

OpenCompany* Context::company() {
    auto open = openCompany();
    if (!open) {
        fail(open.error().text());
        return nullptr;
    }
    return *open;
}

std::optional<OpenCompany> Context::namedCompany() {
    auto named = OpenCompany::named(programFolder);
    if (!named) {
        fail(named.error().text());
        return std::nullopt;
    }
    named->grant(access);
    return std::move(*named);
}

std::optional<Company> openedCompany(Context& c) {
    const OpenCompany* open = c.company();
    return open ? std::optional<Company>(open->company()) : std::nullopt;
}

std::optional<Globals> companyGlobals(Context& c) {
    const OpenCompany* open = c.company();
    return open ? std::optional<Globals>(open->globals()) : std::nullopt;
}

int Context::fail(const QString& message, int status) {
    err << message << Qt::endl;
    return status;
}

int Context::usage() {
    return fail(line.usageLine(), 2);
}

int run(int argc, char** argv) {
    qInstallMessageHandler(keepQtWarningsOffTheTerminal);
    QTextStream out(stdout);
    QTextStream err(stderr);
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    ProgramLine program;
    const bool wellFormed = program.read(arguments);
    if (program.parser.isSet(program.version)) {
        out << "quorvia-cli " << QUORVIA_VERSION << Qt::endl;
        return 0;
    }
    if (!wellFormed) {
        if (const QString why = program.parser.errorText(); !why.isEmpty())
            err << why << '\n';
        err << usageText() << Qt::flush;
        return 2;
    }
    const QStringList words = program.parser.positionalArguments();
    if (program.parser.isSet(program.help)) {
        out << usageText() << Qt::flush;
        return 0;
    }
    if (words.value(0) == QLatin1String("help"))
        return help(words, out, err);
    if (words.isEmpty()) {
        err << usageText() << Qt::flush;
        return 2;
    }
    const auto command = commands().find(words.first());
    if (command == commands().end())
        return unknownCommand(words.first(), err);
    return runCommand(command->second, words.mid(1), program.parser.value(program.home), out, err, argc,
                      argv);
}

} // namespace qv::cli
