#include "store/Folders.h"
#include "ui/PropertyEditFrm.h"

#include <QApplication>
#include <QCommandLineParser>
#include <QMessageBox>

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

    const auto folder = qv::resolveProgramFolder(parser.value(home));
    if (!folder) {
        QMessageBox::critical(nullptr, QStringLiteral("Quorvia"), folder.error().text());
        return 1;
    }

    qv::PropertyEditFrm window;
    window.show();
    return app.exec();
}
