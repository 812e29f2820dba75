// message show and message set: the global billing message as its editor
// shows and saves it.

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// Returns an empty array for a missing file, so before-and-after comparisons also work when no
// file exists.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CliMessageTest : public ::testing::Test {
protected:
    // runCli is given the program folder path here.
    CliRun run(const QStringList& args) { return runCli(tc.programFolder(), args); }
    QString globalFile() const { return tc.file("Global.dat"); }
    TestCompany tc;
};

TEST_F(CliMessageTest, SetShowAndEmptyGoThroughTheEditor) {
    // With no Global.dat, the message is empty and is shown as a bare line end.
    const CliRun none = run({"message", "show"});
    ASSERT_EQ(none.status, 0) << none.err.toStdString();
    EXPECT_EQ(none.out, "\n");
    EXPECT_FALSE(QFileInfo::exists(globalFile())) << "showing writes nothing";

    // When saved, the double quotes become single quotes and the line break becomes a space.
    const CliRun set = run({"message", "set", "Office closed on \"Boxing Day\"\nback on the 27th"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    EXPECT_EQ(set.out, "Global message saved\n");
    // One quoted line: the message ends at a double quote and the file holds one line.
    EXPECT_EQ(tc.lines("Global.dat"), QStringList{"\"Office closed on 'Boxing Day' back on the 27th\""});
    EXPECT_EQ(run({"message", "show"}).out, "Office closed on 'Boxing Day' back on the 27th\n");
    const QJsonObject shown =
        QJsonDocument::fromJson(run({"message", "show", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(shown.value("message").toString(), "Office closed on 'Boxing Day' back on the 27th");

    // An empty message is allowed and is stored as an empty quoted line.
    const CliRun emptied = run({"message", "set", "", "--json"});
    ASSERT_EQ(emptied.status, 0) << emptied.err.toStdString();
    EXPECT_EQ(emptied.out, "{\"message\":\"\"}\n");
    EXPECT_EQ(tc.lines("Global.dat"), QStringList{"\"\""});
}

TEST_F(CliMessageTest, RefusalsChangeNothing) {
    ASSERT_EQ(run({"message", "set", "Rent rises in March"}).status, 0);
    // Each refusal below must leave these bytes unchanged.
    const QByteArray before = bytesOf(globalFile());
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"message", "set", QString(81, 'x')}, 1, "TEXT: At most 80 characters."},
        {{"message", "set", QStringLiteral("Tick \u2713")}, 1, "cannot be stored"},
        {{"message", "set", "two", "words"}, 2, "usage:"},
        {{"message", "set"}, 2, "usage:"},
        {{"message", "delete"}, 2, "usage:"},
    };
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string what = c.args.join(' ').toStdString() + '\n' + r.err.toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << what;
        // A refusal must leave Global.dat exactly as it was before.
        EXPECT_EQ(bytesOf(globalFile()), before) << what;
    }
}

} // namespace
