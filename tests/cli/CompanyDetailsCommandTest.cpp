// company details and company details set: the current company's heading
// lines as the company details window shows and saves them.

#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/TestCompany.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to an
// empty one.
QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Each test starts from a landlord record with known heading values, plus a money symbol that lies
// outside the heading lines.
class CompanyDetailsCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        qv::LandlordRecord r = tc.landlord();
        r.Name = QStringLiteral("Harbour Lettings");
        r.NameFont = QStringLiteral("Serif");
        r.NameFontSize = 18;
        r.NameItalic = QStringLiteral("False");
        r.Other1 = QStringLiteral("ph 555 0100");
        r.MoneySymbol = QStringLiteral("$");
        tc.setLandlord(r);
    }
    // Every run in this fixture is against the fixture company's program folder.
    CliRun run(const QStringList& args) { return runCli(tc.programFolder(), args); }
    // The whole landlord.dat is compared byte for byte, so any write, even one that changes
    // nothing visible, fails the refusal checks.
    QByteArray landlordBytes() const { return bytesOf(tc.file("landlord.dat")); }
    TestCompany tc;
};

TEST_F(CompanyDetailsCommandTest, ShowSetAndJsonGiveTheHeadingLinesAsWritten) {
    const CliRun shown = run({"company", "details"});
    ASSERT_EQ(shown.status, 0) << shown.err.toStdString();
    // The show output starts with Code and then the heading lines, as KEY=VALUE, in a fixed order.
    EXPECT_TRUE(shown.out.startsWith("Code=MyBus\nName=Harbour Lettings\nNameFont=Serif\nNameFontSize=18\n"
                                     "NameItalic=no\nAddress="))
        << shown.out.toStdString();

    // Other1 is given the value it already has, so the output below leaves it out.
    const CliRun set = run({"company", "details", "set", "Address=2 Quay St", "NameFontSize=24",
                            "Other3Italic=yes", "Other1=ph 555 0100"});
    ASSERT_EQ(set.status, 0) << set.err.toStdString();
    // Only what changed is named.
    EXPECT_EQ(set.out, "Company details saved\nNameFontSize=24\nAddress=2 Quay St\nOther3Italic=yes\n");
    const qv::LandlordRecord r = tc.landlord();
    EXPECT_EQ(r.Address.trimmed(), "2 Quay St");
    EXPECT_EQ(r.NameFontSize, 24.0f);
    // "yes" is stored as "True"; trimmed() keeps the comparisons independent of any spaces around
    // the stored text.
    EXPECT_EQ(r.Other3Italic.trimmed(), "True");
    EXPECT_EQ(r.Name.trimmed(), "Harbour Lettings");
    EXPECT_EQ(r.MoneySymbol.trimmed(), "$") << "settings outside the heading lines stay";

    // In JSON the font size is a number and the italic flag a boolean, not the stored text.
    const QJsonObject json =
        QJsonDocument::fromJson(run({"company", "details", "--json"}).out.toUtf8()).object();
    EXPECT_EQ(json.value("Code").toString(), "MyBus");
    EXPECT_EQ(json.value("Address").toString(), "2 Quay St");
    EXPECT_EQ(json.value("NameFontSize").toDouble(), 24.0);
    EXPECT_EQ(json.value("Other3Italic").toBool(), true);
}

// Status 2 marks a malformed request (unknown key, a pair without "=", no pairs); status 1 marks a
// value that is refused. In every case the file is left untouched.
TEST_F(CompanyDetailsCommandTest, RefusalsNameTheKeyAndChangeNothing) {
    const struct {
        QStringList args;
        int status;
        const char* says;
    } cases[] = {
        {{"company", "details", "set", "Colour=red"}, 2, "Unknown key: Colour"},
        {{"company", "details", "set", "Code=OTHER"}, 2, "Unknown key: Code"},
        {{"company", "details", "set", "Other4=x"}, 2, "Unknown key: Other4"},
        {{"company", "details", "set", "Name"}, 2, "Not KEY=VALUE: Name"},
        {{"company", "details", "set"}, 2, "usage:"},
        {{"company", "details", "set", "NameFontSize=11.5"}, 1, "NameFontSize: A font size in whole points"},
        {{"company", "details", "set", "NameFontSize=513"}, 1, "NameFontSize:"},
        {{"company", "details", "set", "NameItalic=maybe"}, 1, "NameItalic: Give yes or no."},
        {{"company", "details", "set", "NameFont=No Such Font Here"}, 1, "is not installed"},
        {{"company", "details", "set", QStringLiteral("Name=") + QString(41, 'x')}, 1, "Name: At most 40"},
        {{"company", "details", "set", QStringLiteral("Address=Tick \u2713")}, 1, "Address"},
        {{"company", "details", "set", "Address=2 Quay St", "Other2FontSize=0"}, 1, "Other2FontSize:"},
    };
    const QByteArray before = landlordBytes();
    for (const auto& c : cases) {
        const CliRun r = run(c.args);
        const std::string what = c.args.join(' ').toStdString() + '\n' + r.err.toStdString();
        EXPECT_EQ(r.status, c.status) << what;
        EXPECT_TRUE(r.err.contains(QLatin1String(c.says))) << what;
        EXPECT_EQ(landlordBytes(), before) << what;
    }
}

// "Edit Company Details" is the configuration screen's, under the Manager bar.
TEST_F(CompanyDetailsCommandTest, ALevelTwoUserReadsButCannotChangeThemWhereManagerIsBarred) {
    // With no password in the environment, "password set" reads the two passwords from standard
    // input, one per line.
    const qv::test::ScopedEnv noPassword("QUORVIA_PASSWORD", std::nullopt);
    ASSERT_EQ(qv::test::runCliWithInput(tc, {"password", "set"}, "boss\nclerk\n").status, 0);
    {
        // The level-one password, held only inside this block, is used to bar the Manager screens.
        const qv::test::ScopedEnv boss("QUORVIA_PASSWORD", QByteArray("boss"));
        ASSERT_EQ(run({"config", "set", "ProtectManager=yes"}).status, 0);
    }
    const qv::test::ScopedEnv clerk("QUORVIA_PASSWORD", QByteArray("clerk"));
    // Reading the details is still allowed at level two; only the set is refused, and the file
    // stays the same.
    EXPECT_EQ(run({"company", "details"}).status, 0);
    const QByteArray before = landlordBytes();
    const CliRun r = run({"company", "details", "set", "Address=2 Quay St"});
    EXPECT_EQ(r.status, 1);
    EXPECT_TRUE(r.err.contains("Access Denied - PassWord Protected")) << r.err.toStdString();
    EXPECT_EQ(landlordBytes(), before);
}

} // namespace
