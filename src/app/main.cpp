#include "store/Folders.h"
#include "store/Globals.h"
#include "ui/MessageBoxDialogs.h"
#include "ui/PropertyEditFrm.h"

#include <QApplication>
#include <QCommandLineParser>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quorvia"));
    QApplication::setApplicationVersion(QStringLiteral(QUORVIA_VERSION));

    QCommandLineParser parser;
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Program folder."),
                                  QStringLiteral("DIR"));
    parser.addOption(home);
    parser.process(app);

    qv::MessageBoxDialogs dialogs;
    const auto folder = qv::resolveProgramFolder(parser.value(home));
    if (!folder) {
        dialogs.ask(qv::Buttons::OkCancelStop, folder.error().text());
        return 1;
    }

    // The run-wide values outlive every main window: a change of company opens a fresh one.
    qv::Globals globals;
    if (!qv::PropertyEditFrm::launch(*folder, globals, dialogs))
        return 1;
    return app.exec();
}
