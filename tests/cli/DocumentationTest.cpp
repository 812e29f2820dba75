#include "cli/CliTestSupport.h"
#include "support/TestPaths.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using qv::test::runCli;

using qv::test::registeredCommands;

QString sourceFile(const QString& relative) {
    const QString text = qv::test::sourceFile(relative);
    EXPECT_FALSE(text.isEmpty()) << relative.toStdString();
    return text;
}

// Every command the program registers has its entry in the manual page's
// COMMANDS section and a row in the README's table, so neither can drift
// behind a new command.
TEST(Documentation, TheManualPageAndTheReadmeNameEveryCommand) {
    const QStringList commands = registeredCommands();
    ASSERT_GE(commands.size(), 20) << "the usage text lists the commands";
    const QString man = sourceFile(QStringLiteral("resources/man/quorvia-cli.1"));
    const QString manCommands =
        man.section(QStringLiteral(".SH COMMANDS"), 1).section(QStringLiteral(".SH "), 0, 0);
    const QString readme = sourceFile(QStringLiteral("README.md"));
    for (const QString& name : commands) {
        const QString word = QRegularExpression::escape(name) + QStringLiteral("(?![A-Za-z-])");
        EXPECT_TRUE(manCommands.contains(QRegularExpression(QStringLiteral("(\\.B |\\\\fB)") + word)))
            << "quorvia-cli.1 has no entry for " << name.toStdString();
        EXPECT_TRUE(readme.contains(QRegularExpression(QStringLiteral("\\| `") + word)) ||
                    readme.contains(QRegularExpression(QStringLiteral(", `") + word)))
            << "README.md has no row for " << name.toStdString();
    }
    EXPECT_TRUE(man.contains(QStringLiteral("QUORVIA_PASSWORD")));
}

} // namespace
