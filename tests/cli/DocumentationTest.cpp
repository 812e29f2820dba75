#include "cli/CliTestSupport.h"
#include "support/TestPaths.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using qv::test::runCli;

using qv::test::registeredCommands;

QString sourceFile(const QString& relative) {
    QString text = qv::test::sourceFile(relative);
    EXPECT_FALSE(text.isEmpty()) << relative.toStdString();
    return text;
}

QString manualPage() {
    return sourceFile(QStringLiteral("resources/man/quorvia-cli.1"));
}

// The manual page's COMMANDS section, up to the next section.
QString commandsSection(const QString& man) {
    return man.section(QStringLiteral(".SH COMMANDS"), 1).section(QStringLiteral(".SH "), 0, 0);
}

// The command's name as a whole word: "company" is not "companies".
QString commandWord(const QString& name) {
    return QRegularExpression::escape(name) + QStringLiteral("(?![A-Za-z-])");
}

// A command's name where roff sets it in bold.
QRegularExpression boldCommand(const QString& name) {
    return QRegularExpression(QStringLiteral("(\\.B |\\\\fB)") + commandWord(name));
}

// The entries of the COMMANDS section whose heading (".TP" then ".B ...")
// names the command, joined. An entry runs to the next command's heading; the
// option lists nested in it (".RS", ".TP" then "\fB\-\-name", ".RE") stay part
// of it. A command named in several headings ("property add" and "property
// sort") gets all of them.
QString manualEntryOf(const QString& commands, const QString& name) {
    static const QRegularExpression nextHeading(QStringLiteral("\\n\\.TP\\n(?=\\.B )"));
    const QRegularExpression named = boldCommand(name);
    QString entry;
    for (const QString& part : commands.split(nextHeading))
        if (part.section(QLatin1Char('\n'), 0, 0).contains(named))
            entry += part;
    return entry;
}

// The options a command's --help lists, without --help itself, which the
// page describes once for every command.
QStringList helpOptions(const QString& command) {
    const qv::test::CliRun run = runCli({command, QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0) << command.toStdString() << ": " << run.err.toStdString();
    const QString options =
        run.out.section(QStringLiteral("\nOptions:\n"), 1).section(QStringLiteral("\n\n"), 0, 0);
    static const QRegularExpression optionLine(QStringLiteral("^  --([a-z0-9-]+)"),
                                               QRegularExpression::MultilineOption);
    QStringList names;
    for (const auto& match : optionLine.globalMatch(options))
        names << match.captured(1);
    EXPECT_TRUE(names.removeOne(QStringLiteral("help")))
        << command.toStdString() << " --help lists no options";
    return names;
}

// "--dry-run" as roff spells it: "\-\-dry\-run", and not the start of a
// longer option ("--post" is not "--post-all").
QRegularExpression roffOption(const QString& option) {
    const QString roff =
        QStringLiteral("\\-\\-") + QString(option).replace(QLatin1Char('-'), QStringLiteral("\\-"));
    return QRegularExpression(QRegularExpression::escape(roff) + QStringLiteral("(?![A-Za-z0-9]|\\\\-)"));
}

// Every command the program registers has its entry in the manual page's
// COMMANDS section and a row in the README's table, so neither can drift
// behind a new command.
TEST(Documentation, TheManualPageAndTheReadmeNameEveryCommand) {
    const QStringList commands = registeredCommands();
    ASSERT_GE(commands.size(), 20) << "the usage text lists the commands";
    const QString man = manualPage();
    const QString manCommands = commandsSection(man);
    const QString readme = sourceFile(QStringLiteral("README.md"));
    for (const QString& name : commands) {
        const QString word = commandWord(name);
        EXPECT_TRUE(manCommands.contains(boldCommand(name)))
            << "quorvia-cli.1 has no entry for " << name.toStdString();
        EXPECT_TRUE(readme.contains(QRegularExpression(QStringLiteral("\\| `") + word)) ||
                    readme.contains(QRegularExpression(QStringLiteral(", `") + word)))
            << "README.md has no row for " << name.toStdString();
    }
    EXPECT_TRUE(man.contains(QStringLiteral("QUORVIA_PASSWORD")));
}

// Every option a command's --help lists is named in that command's entry of
// the manual page, so an option added to a command cannot go undocumented.
TEST(Documentation, TheManualPageNamesEveryOptionOfEveryCommand) {
    const QStringList commands = registeredCommands();
    ASSERT_GE(commands.size(), 20) << "the usage text lists the commands";
    const QString manCommands = commandsSection(manualPage());
    for (const QString& name : commands) {
        const QString entry = manualEntryOf(manCommands, name);
        for (const QString& option : helpOptions(name))
            EXPECT_TRUE(entry.contains(roffOption(option)))
                << "quorvia-cli.1 does not name --" << option.toStdString() << " in its entry for "
                << name.toStdString();
    }
}

} // namespace
