#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;

// Run from cron, ssh or as root there is no runtime folder and no display:
// a command prints its own output and nothing of Qt's, whether it draws
// nothing, pages or a chart.
TEST(QuietTerminal, NoCommandPrintsQtsWarnings) {
    qv::test::TempFolder home;
    ASSERT_EQ(runCli({"--home", home.path(), "init"}).status, 0);
    const qv::test::ScopedEnv noRuntime("XDG_RUNTIME_DIR", std::nullopt);
    const qv::test::ScopedEnv noPlatform("QT_QPA_PLATFORM", std::nullopt);
    const QString pdf = home.path() + QStringLiteral("/pdf");
    QDir().mkpath(pdf);
    const QList<QStringList> runs = {
        {"--version"},
        {"--home", home.path(), "properties"},
        {"--home", home.path(), "config", "set", "NameFont=Arial"},
        {"--home", home.path(), "status", "--print", "--pdf", pdf},
        {"--home", home.path(), "bill", "--print-all", "--pdf", pdf},
        {"--home", home.path(), "report", "--chart", "--pdf", pdf},
    };
    for (const QStringList& args : runs) {
        const CliRun run = runCli(args);
        EXPECT_EQ(run.status, 0) << args.join(' ').toStdString() << ": " << run.err.toStdString();
        for (const char* qtSays : {"XDG_RUNTIME_DIR", "QStandardPaths", "QFont", "qt.", "QPA"})
            EXPECT_FALSE(run.err.contains(QLatin1String(qtSays)))
                << args.join(' ').toStdString() << ": " << run.err.toStdString();
    }
}

} // namespace
