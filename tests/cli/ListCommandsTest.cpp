/*
 * Tests the export and import commands on tenant, property and supplier lists. Export writes only
 * the chosen fields, and refuses unknown fields or a missing --to with usage status 2 before any
 * file is made. Import can dry-run, which reports each record as add or update with its line
 * number and writes nothing. A real import applies the records and can report them as JSON. A file
 * with one malformed line is refused as a whole, and the refusal names that line.
 */
#include "cli/CliTestSupport.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::snapshot;
using qv::test::TestCompany;

TEST(ExportCommand, WritesTheChosenFieldsWithAHeader) {
    TestCompany tc;
    tc.setTenants({TestCompany::tenant("smith", "Smith, John"), TestCompany::tenant("jones", "Jones")});
    const QString to = tc.folder().file("t.csv");
    const CliRun run =
        runCli(tc, {"export", "tenants", "--fields", "TenantName,tenantcode", "--header", "--to", to});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "2 tenants exported to " + to + "\n");
    EXPECT_EQ(tc.folder().read("t.csv"),
              "\"Tenant Code\",\"Tenant Name\"\r\n\"smith\",\"Smith, John\"\r\n\"jones\",\"Jones\"\r\n");
}

TEST(ExportCommand, UsageErrors) {
    TestCompany tc;
    // A supplier export given only --to is a usage error.
    EXPECT_EQ(runCli(tc, {"export", "suppliers", "--to", tc.folder().file("s.csv")}).status, 2);
    EXPECT_EQ(runCli(tc, {"export", "tenants"}).status, 2) << "--to is needed";
    const CliRun bad =
        runCli(tc, {"export", "properties", "--fields", "Rent", "--to", tc.folder().file("p.csv")});
    EXPECT_EQ(bad.status, 2);
    EXPECT_TRUE(bad.err.contains("There is no field Rent to export")) << bad.err.toStdString();
    // A refused export creates no file.
    EXPECT_FALSE(tc.folder().exists("p.csv"));
}

TEST(ImportCommand, DryRunThenImportPrintsEachRecord) {
    TestCompany tc;
    tc.setProperties({TestCompany::property("unit1", "Old Name")});
    // Each line holds five comma items. unit1 already exists and is updated, while unit2 is new.
    tc.folder().write("p.csv", "unit1,\"Unit 1, rear\",,,\r\nunit2,Unit 2,,,\r\n");
    const QString from = tc.folder().file("p.csv");
    const auto before = snapshot(tc.programFolder());

    const CliRun dry = runCli(tc, {"import", "properties", "--from", from, "--dry-run"});
    ASSERT_EQ(dry.status, 0) << dry.err.toStdString();
    // Each record gets a line of action, kind, code and 1-based line number, separated by tabs.
    // The summary names the encoding the file was read in.
    EXPECT_EQ(dry.out, "update\tproperty\tunit1\tline 1\nadd\tproperty\tunit2\tline 2\n"
                       "1 property would be added and 1 updated from " +
                           from + " (read as Windows-1252). Nothing was written.\n");
    // The snapshot covers the whole program folder, so a dry run may change no file.
    EXPECT_EQ(snapshot(tc.programFolder()), before);

    const CliRun run = runCli(tc, {"import", "properties", "--from", from, "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QJsonObject o = QJsonDocument::fromJson(run.out.toUtf8()).object();
    EXPECT_EQ(o["added"].toArray(), QJsonArray({"unit2"}));
    EXPECT_EQ(o["updated"].toArray(), QJsonArray({"unit1"}));
    EXPECT_EQ(o["dryRun"].toBool(), false);
    ASSERT_EQ(tc.properties().size(), 2u);
    // The quotes are removed and the comma inside them is kept.
    EXPECT_EQ(tc.properties()[0].PropertyName, "Unit 1, rear");
}

TEST(ImportCommand, AFaultyLineRefusesWithItsNumber) {
    TestCompany tc;
    // The second line has three items where five are needed.
    tc.folder().write("s.csv", "Acme,Al,111,,Pipes\r\nZed,Zoe,222\r\n");
    const auto before = snapshot(tc.programFolder());
    const CliRun run = runCli(tc, {"import", "suppliers", "--from", tc.folder().file("s.csv")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("Line 2: 3 items, where a line holds 5")) << run.err.toStdString();
    // The first line was valid, yet nothing was written.
    EXPECT_EQ(snapshot(tc.programFolder()), before);
}

} // namespace
