/*
 * Drives company management through the program: adding, selecting, listing as text and as JSON,
 * deleting with and without --yes, and the refusals with their messages. Results are checked on
 * disk and in the program folder's settings, read with SettingsFile through the `setting` helper,
 * which looks up one key such as "DefaultCompany=". The first test runs its steps in order on one
 * program folder, each step relying on the state the one before left. The second takes a snapshot
 * of the folders first so it can show that no refused command created one.
 */
#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TestCompany.h"

#include "store/SettingsFile.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;

QString setting(const QString& home, const QString& key) {
    auto lines = qv::SettingsFile(home).lines();
    return lines ? qv::SettingsFile::firstValue(*lines, key).value_or("<missing>") : "<no file>";
}

TEST(CompaniesCommand, AddSelectListAndDelete) {
    qv::test::TestCompany t;
    const QString home = t.programFolder();

    // Adding creates the company folder with its data files and makes the new company the default,
    // stored with a trailing backslash.
    CliRun run = runCli(home, {"company", "add", "Harbour"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(t.folder().exists("Harbour/landlord.dat"));
    EXPECT_TRUE(t.folder().exists("Harbour/Property.dat"));
    EXPECT_EQ(setting(home, "DefaultCompany="), "Harbour\\");

    run = runCli(home, {"companies"});
    ASSERT_EQ(run.status, 0);
    // Companies are listed in slot order, the current one marked with "* " and the others indented
    // by two spaces.
    EXPECT_EQ(run.out, "  MyBus\n* Harbour\n");

    run = runCli(home, {"company", "select", "MyBus"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(setting(home, "DefaultCompany="), "MyBus\\");

    // One JSON object per line; the second company is in slot 2, matching the "Company2=" key
    // checked below.
    run = runCli(home, {"companies", "--json"});
    ASSERT_EQ(run.status, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 2);
    const QJsonObject second = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(second["slot"].toInt(), 2);
    EXPECT_EQ(second["company"].toString(), "Harbour");
    EXPECT_EQ(second["folder"].toString(), "Harbour"); // a plain name, no separator
    EXPECT_FALSE(second["current"].toBool());
    EXPECT_TRUE(QJsonDocument::fromJson(lines[0].toUtf8()).object()["current"].toBool());

    // Without --yes the confirmation question goes to stderr, the delete is refused and the slot
    // stays filled.
    run = runCli(home, {"company", "delete", "Harbour"});
    EXPECT_NE(run.status, 0) << "a delete needs --yes";
    EXPECT_TRUE(run.err.contains("Deleting Harbour, Are you sure? ")) << run.err.toStdString();
    EXPECT_EQ(setting(home, "Company2="), "Harbour\\");

    // With --yes the slot is emptied but the folder and files are left on disk.
    run = runCli(home, {"company", "delete", "Harbour", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains("This will Remove Harbour from the list.")) << run.err.toStdString();
    EXPECT_EQ(setting(home, "Company2="), "");
    EXPECT_EQ(setting(home, "DefaultCompany="), "MyBus\\") << "the current company stays current";
    EXPECT_TRUE(t.folder().exists("Harbour/landlord.dat")) << "the folder stays";
}

TEST(CompaniesCommand, RefusalsGiveTheTabsMessagesOnStderr) {
    qv::test::TestCompany t;
    const QString home = t.programFolder();
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"company", "add", "../Escape"}, "A company code cannot hold \"/\""},
        {{"company", "add", "MYBUS"}, "Path or File access error!  Folder name may already be in use."},
        {{"company", "select", "Nowhere"}, "No company Nowhere"},
        {{"company", "delete", "MyBus", "--yes"}, "Cannot Delete. There MUST be at least 1 Company left"},
        {{"company", "rename", "MyBus"}, "usage"},
        {{"company", "add"}, "usage"},
    };
    const QStringList dirsBefore = QDir(home).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const auto& c : cases) {
        const CliRun run = runCli(home, c.args);
        EXPECT_NE(run.status, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    EXPECT_EQ(QDir(home).entryList(QDir::Dirs | QDir::NoDotAndDotDot), dirsBefore);
    EXPECT_FALSE(QDir(home).exists("../Escape"));
    EXPECT_EQ(setting(home, "DefaultCompany="), "MyBus\\");

    // Turns password protection on with a level-one and a level-two password and sets
    // ProtectEditing3; a run given the level-two password is then refused the add, and no folder
    // appears.
    qv::LandlordRecord rec = t.landlord();
    rec.PasswordActive = -1;
    rec.PasswordLevel1 = "boss";
    rec.PasswordLevel2 = "clerk";
    rec.ProtectEditing3 = -1;
    t.setLandlord(rec);
    const qv::test::ScopedEnv clerk("QUORVIA_PASSWORD", QByteArray("clerk"));
    const CliRun barred = runCli(home, {"company", "add", "Second"});
    EXPECT_NE(barred.status, 0);
    EXPECT_TRUE(barred.err.contains("Access Denied - PassWord Protected")) << barred.err.toStdString();
    EXPECT_FALSE(t.folder().exists("Second"));
}

} // namespace
