/*
 * Starts the program. It creates a console-only application for help and version requests and a
 * windowed one otherwise. It then reads the command line, works out the program folder and opens
 * the first main window through PropertyEditFrm::launch before entering the event loop. A folder
 * that cannot be resolved, or a failed launch, ends the program with exit code 1.
 */
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/PrivateFiles.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/PropertyEditFrm.h"

#include <QApplication>
#include <QCommandLineParser>

#include <memory>

namespace {

// The arguments are scanned before any application object exists, because that choice decides
// which kind of application is created.
bool asksOnlyForText(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "--version" || arg == "-v" || arg == "--help" || arg == "--help-all" || arg == "-h" ||
            arg == "-?")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    // --version and --help answer without a display: no window system is
    // opened for them.
    std::unique_ptr<QCoreApplication> app;
    if (asksOnlyForText(argc, argv))
        app = std::make_unique<QCoreApplication>(argc, argv);
    else
        app = std::make_unique<QApplication>(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quorvia"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORVIA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Bookkeeping for landlords and property managers."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program folder."),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    // For --help or --version, QCommandLineParser::process prints the text and exits the process,
    // so the code below runs only for a normal start.
    parser.process(*app);

    qv::ui::MessageBoxDialogs dialogs;
    const auto folder = qv::resolveProgramFolder(parser.value(home));
    if (!folder) {
        // The folder error is shown in a message box, and the program exits with 1 before any
        // window opens.
        dialogs.ask(qv::Buttons::OkCancelStop, folder.error().text());
        return 1;
    }

    qv::makeProgramFolderPrivate(*folder);

    // The run-wide values outlive every main window: a change of company opens a fresh one.
    qv::Globals globals;
    // A failed launch exits with 1 without entering the event loop.
    if (!qv::ui::PropertyEditFrm::launch(*folder, globals, dialogs))
        return 1;
    return QCoreApplication::exec();
}
