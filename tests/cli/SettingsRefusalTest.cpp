// A settings file that names no company, or a company that is not one plain
// folder of the program folder, stops every command with the same refusal
// before anything is written.

#include "cli/CliTestSupport.h"
#include "support/Snapshot.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::snapshot;

// name labels the failure messages, settings holds the raw bytes written as Rprtdata.lst, and
// message is the text stderr must contain.
struct SettingsCase {
    const char* name;
    QByteArray settings;
    const char* message;
};

const char* const kBadName = "is not a plain folder name";
const char* const kNoCompany = "No company is named in the settings file";

TEST(SettingsRefusal, EveryCommandRefusesABadOrMissingCompanyAndWritesNothing) {
    // The cases cover upward names with either separator, the parent folder alone, an absolute
    // path and files naming no company. The "first listed" case expects the bad-name refusal even
    // though DefaultCompany is empty.
    const SettingsCase cases[] = {
        {"backslashes up", "Company1=MyBus\\\r\nDefaultCompany=..\\outside\\\r\n", kBadName},
        {"slashes up", "Company1=MyBus\\\r\nDefaultCompany=../outside/\r\n", kBadName},
        {"parent itself", "DefaultCompany=..\\\r\n", kBadName},
        {"absolute", "DefaultCompany=/tmp/\r\n", kBadName},
        {"first listed", "Company1=..\\outside\\\r\nDefaultCompany=\r\n", kBadName},
        {"empty file", "", kNoCompany},
        {"garbage", QByteArray("\x00\xff garbage\r\n[Companies]\r\n", 21), kNoCompany},
    };
    // The commands mix reads and writes, including backup and restore. In each one "@" is later
    // replaced by the temporary root path.
    const QList<QStringList> commands = {
        {"init"},
        {"properties"},
        {"tenants"},
        {"reminders"},
        {"companies"},
        {"balance", "P1"},
        {"bill", "--post-all"},
        {"receipt", "--property", "P1", "--amount", "10"},
        {"company", "select", "MyBus"},
        {"backup", "--to", "@/backups"},
        {"restore", "--from", "@/backups"},
    };
    for (const SettingsCase& c : cases) {
        qv::test::TempFolder root;
        const QString home = root.file("program");
        // init creates the program folder first. Its settings file is then overwritten with the
        // case's bytes.
        ASSERT_EQ(runCli(home, {"init"}).status, 0) << c.name;
        // The folder a name leading upwards would reach, with a file to restore from.
        root.write("outside/keep.txt", "outside");
        root.write("backups/outside/Property.dat", QByteArray(1791, ' '));
        root.write("program/Rprtdata.lst", c.settings);
        // The snapshot covers the whole temporary root, including "outside" and "backups". Any
        // file a command creates, changes or deletes anywhere there shows up in the comparison.
        const auto before = snapshot(root.path());
        // args is taken by value, so replaceInStrings edits a copy and the shared command list
        // keeps its "@" markers for the next case.
        for (QStringList args : commands) {
            args.replaceInStrings("@", root.path());
            const CliRun run = runCli(home, args);
            EXPECT_EQ(run.status, 1) << c.name << ": " << args.join(' ').toStdString();
            EXPECT_TRUE(run.err.contains(QLatin1String(c.message)))
                << c.name << ": " << args.join(' ').toStdString() << "\n"
                << run.err.toStdString();
            auto after = snapshot(root.path());
            after.remove(root.file("program/QV.log")); // the refusal is logged
            auto expected = before;
            expected.remove(root.file("program/QV.log"));
            // Keys are compared first so a failure names the files that appeared or vanished,
            // before the full content comparison.
            EXPECT_EQ(after.keys(), expected.keys()) << c.name << ": " << args.join(' ').toStdString();
            EXPECT_TRUE(after == expected) << c.name << ": " << args.join(' ').toStdString();
        }
    }
}

TEST(SettingsRefusal, ACompanyCodeOnTheCommandLineMustBeAPlainFolderName) {
    qv::test::TempFolder root;
    const QString home = root.file("program");
    ASSERT_EQ(runCli(home, {"init"}).status, 0);
    const QByteArray settings = root.read("program/Rprtdata.lst");
    // The codes cover the parent, the parent with a separator, an upward path, a nested backslash
    // path and an absolute path. Each is tried with select and delete, with --yes so no prompt is
    // needed.
    for (const char* code : {"..", "..\\", "../outside", "a\\b", "/tmp"}) {
        for (const char* action : {"select", "delete"}) {
            const CliRun run = runCli(home, {"company", action, code, "--yes"});
            EXPECT_EQ(run.status, 1) << action << " " << code;
            EXPECT_TRUE(run.err.contains(QLatin1String(kBadName))) << run.err.toStdString();
        }
        // For "add" only the status is checked, not the message.
        const CliRun add = runCli(home, {"company", "add", code});
        EXPECT_EQ(add.status, 1) << "add " << code;
    }
    EXPECT_EQ(root.read("program/Rprtdata.lst"), settings);
    // No refused code may have created a folder beside the program folder.
    EXPECT_FALSE(root.exists("outside"));
}

} // namespace
