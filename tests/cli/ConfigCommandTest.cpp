/*
 * Drives the command-line program against a temporary company to check the config and password
 * commands end to end: each run's exit status, its stdout and stderr, and the landlord record or
 * raw landlord.dat bytes left behind. Settings changes are checked for sorted output and stored
 * values, and refused changes must leave the file byte for byte as it was. The password tests then
 * walk one company through protection being set, wrong passwords, the two access levels and
 * protection being turned off, in that order, since each step depends on the state the one before
 * left.
 */
#include "cli/CliTestSupport.h"
#include "support/ScopedEnv.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::runCliWithInput;
using qv::test::TestCompany;

TEST(ConfigCommand, ShowsAndSetsSettingsWithTheScreensChecks) {
    TestCompany t;
    CliRun run = runCli(t, {"config"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The leading and trailing newlines make this match a whole line that is not the first, so a
    // key such as XMoneySymbol cannot pass.
    EXPECT_TRUE(run.out.contains("\nMoneySymbol=$\n")) << run.out.toStdString();
    EXPECT_TRUE(run.out.contains("\nProtectBilling=no\n"));

    run = runCli(t, {"config", "set", "MoneySymbol=EUR", "ChargedBy=Week", "ProtectBilling=yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The output lists the settings in name order, not in the order given on the command line.
    EXPECT_EQ(run.out, "ChargedBy=Week\nMoneySymbol=EUR\nProtectBilling=yes\n");
    const qv::LandlordRecord r = t.landlord();
    EXPECT_EQ(r.MoneySymbol, "EUR");
    EXPECT_EQ(r.ChargedBy, "Week");
    // A yes setting is stored as -1 in the record, while the JSON form reports it as true.
    EXPECT_EQ(r.ProtectBilling, -1);

    run = runCli(t, {"config", "--json"});
    ASSERT_EQ(run.status, 0);
    const QJsonObject json = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(json["MoneySymbol"].toString(), "EUR");
    EXPECT_EQ(json["ProtectBilling"].toBool(), true);

    const QByteArray before = t.folder().read("MyBus/landlord.dat");
    struct Refusal {
        QStringList args;
        int status;
        QString message;
    };
    // Values that break a rule exit with 1 and usage errors with 2. The ChargedBy case pairs a bad
    // entry with a valid MoneySymbol=X, so the whole set must be refused and not just the bad key.
    const Refusal refusals[] = {
        {{"config", "set", "MoneySymbol=EURO12"}, 1, "The Money Symbol holds at most 5 characters."},
        {{"config", "set", "ChargedBy=Fortnight", "MoneySymbol=X"}, 1, "Illegal \"Charged by \" entry"},
        {{"config", "set", "Colour=red"}, 1, "Unknown setting: Colour"},
        {{"config", "set"}, 2, "usage:"},
        {{"config", "set", "MoneySymbol"}, 2, "usage:"},
    };
    for (const Refusal& c : refusals) {
        run = runCli(t, c.args);
        EXPECT_EQ(run.status, c.status) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
    }
    // No refusal may write anything, not even the valid half of a mixed set.
    EXPECT_EQ(t.folder().read("MyBus/landlord.dat"), before);
}

TEST(PasswordCommand, ProtectsWithHashesAndTheGateAsksForThePassword) {
    TestCompany t;
    // With the variable unset, passwords are read only from the input piped to the program.
    const qv::test::ScopedEnv noPassword("QUORVIA_PASSWORD", std::nullopt);
    // The first line becomes the administrator password and the second the level-2 password.
    CliRun run = runCliWithInput(t, {"password", "set"}, "boss\nclerk\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(t.folder().read("MyBus/landlord.dat").contains("boss"));
    EXPECT_TRUE(t.landlord().PasswordHash2.startsWith("$argon2id$"));
    EXPECT_TRUE(t.landlord().PasswordLevel2.isEmpty());
    // The company is now protected and no input is given, so the change has no password and must
    // fail.
    ASSERT_EQ(runCli(t, {"config", "set", "ProtectBilling=yes"}).status, 1) << "no password given";

    // A wrong password on stdin or in the environment changes nothing.
    const auto before = qv::test::snapshot(t.programFolder() + "/MyBus");
    run = runCliWithInput(t, {"config", "set", "MoneySymbol=EUR"}, "nope\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Illegal Password")) << run.err.toStdString();
    {
        const qv::test::ScopedEnv wrong("QUORVIA_PASSWORD", QByteArray("nope"));
        EXPECT_EQ(runCli(t, {"properties"}).status, 1);
    }
    EXPECT_EQ(qv::test::snapshot(t.programFolder() + "/MyBus"), before);

    // The administrator may change the settings; a level-2 user is kept out of
    // the configuration and of what the company bars, but not of the rest.
    run = runCliWithInput(t, {"config", "set", "ProtectBilling=yes"}, "boss\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    run = runCliWithInput(t, {"config", "set", "MoneySymbol=EUR"}, "clerk\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Access Denied - PassWord Protected"));
    run = runCliWithInput(t, {"bill", "--post-all"}, "clerk\n");
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Access Denied - PassWord Protected"));
    EXPECT_EQ(runCliWithInput(t, {"properties"}, "clerk\n").status, 0);
    // Only the administrator may remove the protection.
    EXPECT_EQ(runCliWithInput(t, {"password", "off"}, "clerk\n").status, 1);

    run = runCliWithInput(t, {"password", "off"}, "boss\n");
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(t.landlord().PasswordActive, 0);
    EXPECT_TRUE(t.landlord().PasswordHash1.isEmpty());
    EXPECT_TRUE(t.landlord().PasswordHash2.isEmpty());
    EXPECT_EQ(runCli(t, {"properties"}).status, 0);
}

TEST(PasswordCommand, RefusesOnePasswordOrALongOne) {
    TestCompany t;
    const QByteArray before = t.folder().read("MyBus/landlord.dat");
    for (const QByteArray& input :
         {QByteArray("boss\n\n"), QByteArray(QByteArray(65, 'x') + "\nclerk\n"), QByteArray()}) {
        const CliRun run = runCliWithInput(t, {"password", "set"}, input);
        EXPECT_EQ(run.status, 1) << input.toStdString();
        EXPECT_FALSE(run.err.isEmpty());
    }
    EXPECT_EQ(t.folder().read("MyBus/landlord.dat"), before);
}

// A protected company whose record is emptied or cut short lets nobody in:
// its protection is unknown. A company with no record yet is not protected.
TEST(PasswordCommand, ADamagedCompanyRecordNeverLetsACommandThrough) {
    // The 1799-byte case implies a whole record of 1800 bytes, so even a record one byte short
    // counts as damaged.
    const struct {
        const char* name;
        qsizetype keep; // bytes of landlord.dat left, or -1 to remove it
        bool refused;
    } cases[] = {{"emptied", 0, true},
                 {"cut short", 100, true},
                 {"one byte short", 1799, true},
                 {"removed", -1, false}};
    for (const auto& c : cases) {
        TestCompany t;
        // A wrong password sits in the environment, so any password check fails without waiting on
        // stdin. A damaged record must be refused for being unreadable before any password is
        // checked.
        const qv::test::ScopedEnv anyPassword("QUORVIA_PASSWORD", QByteArray("guess"));
        ASSERT_EQ(runCliWithInput(t, {"password", "set"}, "boss\nclerk\n").status, 0) << c.name;
        const QString landlord = t.file(QStringLiteral("landlord.dat"));
        if (c.keep < 0)
            QFile::remove(landlord);
        else
            QFile(landlord).resize(c.keep);
        const CliRun run = runCli(t, {"properties"});
        EXPECT_EQ(run.status, c.refused ? 1 : 0) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.err.contains("cannot be read whole"), c.refused)
            << c.name << ": " << run.err.toStdString();
    }
}

} // namespace
