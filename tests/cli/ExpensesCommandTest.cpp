/*
 * Runs the command-line tool against a throwaway company folder to check the expense and supplier
 * commands end to end. The covered paths are filtered listings with totals and JSON, adding,
 * editing and deleting records, refusing bad input without touching the files, a truncated data
 * file, and printing to PDF. Each test builds its company through setUp, calls runCli, and then
 * inspects the exit status, stdout, stderr and the files on disk through TestCompany's readers.
 * Exit status 0 means success, 1 a refused but well-formed request, 2 an invalid command line, and
 * 3 partial output.
 */
#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/TextFile.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// The tests below depend on these counts and sums: P1 has two Plumbing expenses totalling 200.75,
// P2 has one Gardening expense of 40, and there are two suppliers. An ASSERT inside this void
// helper only returns from the helper, so the calling test keeps running after a failed write.
void setUp(TestCompany& co) {
    co.setProperties({TestCompany::property("P1", "Harbour View"), TestCompany::property("P2", "Shop")});
    co.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes"),
                    TestCompany::expense("P2", "31/01/2026", "Gardening", 40, "Green Ltd"),
                    TestCompany::expense("P1", "01/02/2026", "Plumbing", 80.25f, "Acme Pipes")});
    co.setSuppliers({TestCompany::supplier("Acme Pipes", "Al"), TestCompany::supplier("Green Ltd")});
    // The code list is written already sorted, because the add test expects a new code to be
    // inserted in alphabetical order.
    ASSERT_TRUE(
        qv::writeLines(co.file(qv::files::ExpenseCodes), co.file("codes.tmp"), {"Gardening", "Plumbing"}));
}

// A file that cannot be opened reads as the marker "<missing>", so the byte comparisons below
// still compare something rather than failing on open.
QByteArray fileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

TEST(ExpensesCommand, ListsEachViewAsTheScreenWithItsTotal) {
    TestCompany co;
    setUp(co);
    // Filtering on Plumbing keeps P1's two rows, so the output has two record lines plus one total
    // line.
    CliRun run = runCli(co, {"expenses", "--code", "Plumbing"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);
    // Only the leading fixed-width columns are checked, including the padding before the property
    // code.
    EXPECT_TRUE(lines[0].startsWith("        P1    15/01/2026   Acme Pipes  ......   Plumbing  ..."));
    EXPECT_TRUE(lines[2].startsWith("Total "));
    // 120.5 + 80.25 = 200.75.
    EXPECT_TRUE(lines[2].endsWith("200.75"));
    // The total line is padded to exactly the width of a record line.
    EXPECT_EQ(lines[2].size(), lines[0].size());

    // The range mixes an ISO --from with a DD/MM/YYYY --to, so both forms are accepted. Only
    // records 1 (120.5) and 2 (40) fall in January, which gives the total 160.5.
    run = runCli(co, {"expenses", "--by", "date", "--from", "2026-01-01", "--to", "31/01/2026", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // JSON output has one object per line: each record in turn, then a closing object holding the
    // total.
    const QStringList json = run.out.trimmed().split('\n');
    ASSERT_EQ(json.size(), 3);
    const QJsonObject second = QJsonDocument::fromJson(json[1].toUtf8()).object();
    // "record" is the record's 1-based position in the file, and the stored date comes out in ISO
    // form.
    EXPECT_EQ(second["record"].toInt(), 2);
    EXPECT_EQ(second["date"].toString(), "2026-01-31");
    EXPECT_EQ(second["paidTo"].toString(), "Green Ltd");
    EXPECT_DOUBLE_EQ(second["cost"].toDouble(), 40);
    EXPECT_DOUBLE_EQ(QJsonDocument::fromJson(json[2].toUtf8()).object()["total"].toDouble(), 160.5);

    // Each of these must exit with status 2: --from with the property view, --property with the
    // code view, a day that does not exist, and an unknown view name.
    for (const QStringList& bad :
         {QStringList{"expenses", "--by", "property", "--from", "01/01/2026"},
          QStringList{"expenses", "--by", "code", "--property", "P1"},
          QStringList{"expenses", "--from", "32/01/2026"}, QStringList{"expenses", "--by", "month"}})
        EXPECT_EQ(runCli(co, bad).status, 2) << bad.join(' ').toStdString();
}

TEST(ExpensesCommand, AddEditAndDeleteKeepTheFilesSortedAndRefuseBadInput) {
    TestCompany co;
    setUp(co);
    // Neither the code nor the supplier exists yet, and the add accepts both and records each in
    // its own file.
    CliRun run = runCli(co, {"expense", "add", "--property", "P2", "--date", "01/01/2026", "--code",
                             "Roofing", "--cost", "99.90", "--supplier", "Best Roofs"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The new expense has the earliest date, so it becomes record 1; records are kept in sorted
    // order and numbered by position.
    EXPECT_EQ(run.out, "Expense 1 added.\n");
    EXPECT_EQ(co.expenses().front().ExpenseCode.trimmed(), "Roofing");
    // The new code is inserted in its sorted place rather than appended.
    EXPECT_EQ(co.lines(qv::files::ExpenseCodes), QStringList({"Gardening", "Plumbing", "Roofing"}));
    // Index 1 places the new supplier alphabetically between the two existing ones, so the
    // supplier file is kept sorted too.
    EXPECT_EQ(co.suppliers().at(1).SupplierName.trimmed(), "Best Roofs");

    // Changing only the date moves the record to the end, making it number 4. Fields that were not
    // given, such as the supplier, keep their values.
    run = runCli(co, {"expense", "edit", "1", "--date", "2026-03-01"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "Expense 1 saved; it is now expense 4.\n");
    EXPECT_EQ(co.expenses().back().PayTo.trimmed(), "Best Roofs");

    // Every refused add below must leave these bytes exactly as they are.
    const QByteArray before = fileBytes(co.file(qv::files::Expenses));
    // Status 1 marks a value that parses but breaks a rule, such as a negative cost or an unknown
    // property. Status 2 marks a value that does not parse at all.
    const struct {
        QStringList args;
        int status;
        const char* message;
    } refused[] = {
        {{"--cost", "-4"}, 1, "The Cost cannot be below 0."},
        {{"--cost", "4.005"}, 1, "The Cost can have at most two decimals."},
        {{"--cost", "four"}, 2, "The option --cost takes a number"},
        {{"--date", "30/02/2026"}, 2, "Not a date (DD/MM/YYYY): 30/02/2026"},
        {{"--property", "P9"}, 1, "There is no property P9 on file."},
    };
    // Each case starts from an add that would otherwise succeed, with a new code and a new
    // supplier.
    for (const auto& r : refused) {
        QStringList args{"expense", "add",   "--property", "P1", "--date",     "01/03/2026",
                         "--code",  "Rates", "--cost",     "5",  "--supplier", "Council"};
        // indexOf finds the named option and the element after it is its value, so each pair in
        // the case replaces one value.
        for (int i = 0; i < r.args.size(); i += 2)
            args[args.indexOf(r.args[i]) + 1] = r.args[i + 1];
        run = runCli(co, args);
        EXPECT_EQ(run.status, r.status) << r.message;
        EXPECT_TRUE(run.err.contains(r.message)) << run.err.toStdString();
    }
    EXPECT_EQ(fileBytes(co.file(qv::files::Expenses)), before);
    // The count stays at three (two original suppliers plus the one added above), so a refused add
    // does not record its new supplier.
    EXPECT_EQ(co.suppliers().size(), 3u);

    // Without --yes the delete is refused with status 1, the message points to --yes, and the file
    // is untouched.
    run = runCli(co, {"expense", "delete", "2"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("--yes"));
    EXPECT_EQ(fileBytes(co.file(qv::files::Expenses)), before);
    run = runCli(co, {"expense", "delete", "2", "--yes"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // Four records minus the deleted one leaves three.
    EXPECT_EQ(co.expenses().size(), 3u);
    // A record number past the end is reported by number.
    EXPECT_TRUE(runCli(co, {"expense", "delete", "9", "--yes"}).err.endsWith("There is no expense 9.\n"));
}

TEST(ExpensesCommand, APartialLastRecordListsTheWholeOnesAndRefusesWrites) {
    TestCompany co;
    setUp(co);
    QFile f(co.file(qv::files::Expenses));
    ASSERT_TRUE(f.open(QIODevice::Append));
    // Five bytes is less than a whole record, so the file now ends part-way through one.
    f.write("P1   ");
    f.close();
    CliRun run = runCli(co, {"expenses"});
    // Status 3 still lists the three whole records plus the total line, which makes four lines.
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.out.count('\n'), 4);
    EXPECT_TRUE(run.err.contains("ends in part of a record (5 bytes after record 3)"))
        << run.err.toStdString();
    const QByteArray before = fileBytes(co.file(qv::files::Expenses));
    // A write to a file that ends in a partial record is refused, and the file keeps its bytes.
    run = runCli(co, {"expense", "delete", "1", "--yes"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(fileBytes(co.file(qv::files::Expenses)), before);
}

TEST(ExpensesCommand, PrintsTheReportAsAPdf) {
    TestCompany co;
    setUp(co);
    // This path is the folder passed to --pdf; the command prints the full path of the file it
    // creates there.
    const QString out = co.folder().file("pdf");
    const CliRun run = runCli(co, {"expenses", "--print", "--property", "P1", "--pdf", out});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.trimmed().endsWith("Expenses 1.pdf")) << run.out.toStdString();
    // The printed path must name a real file that begins with the PDF signature.
    EXPECT_TRUE(fileBytes(run.out.trimmed()).startsWith("%PDF"));
    EXPECT_EQ(runCli(co, {"expenses", "--print"}).status, 2) << "no folder to print to";
}

TEST(SuppliersCommand, ListsAddsEditsAndDeletesSuppliersAndListsTheCodes) {
    TestCompany co;
    setUp(co);
    // A name containing a comma and quotes checks that the name comes back unchanged through
    // storage and JSON.
    CliRun run = runCli(co, {"supplier", "add", "Smith, \"Jo\"", "--contact", "Jo", "--phone", "555-1",
                             "--fax", "555-2", "--description", "Roofs"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // --rename changes the name while leaving the fields that were not given, such as the contact,
    // untouched.
    run = runCli(co, {"supplier", "edit", "Acme Pipes", "--rename", "Zeta Pipes", "--phone", "555-9"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    run = runCli(co, {"suppliers", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    // The three suppliers come out sorted by name, so the renamed one moves from first place to
    // last and the new one sits in the middle.
    const QStringList lines = run.out.trimmed().split('\n');
    ASSERT_EQ(lines.size(), 3);
    const QJsonObject first = QJsonDocument::fromJson(lines[1].toUtf8()).object();
    EXPECT_EQ(first["supplierName"].toString(), "Smith, \"Jo\"");
    EXPECT_EQ(first["description"].toString(), "Roofs");
    const QJsonObject last = QJsonDocument::fromJson(lines[2].toUtf8()).object();
    EXPECT_EQ(last["supplierName"].toString(), "Zeta Pipes");
    EXPECT_EQ(last["contact"].toString(), "Al");
    EXPECT_EQ(last["phone"].toString(), "555-9");

    // Adding an existing name is refused.
    EXPECT_TRUE(runCli(co, {"supplier", "add", "Green Ltd"})
                    .err.endsWith("There is already a supplier named Green Ltd.\n"));
    // Delete also needs --yes, with status 1 without it.
    EXPECT_EQ(runCli(co, {"supplier", "delete", "Green Ltd"}).status, 1);
    EXPECT_EQ(runCli(co, {"supplier", "delete", "Green Ltd", "--yes"}).status, 0);
    // Three suppliers minus the deleted one leaves two.
    EXPECT_EQ(co.suppliers().size(), 2u);

    run = runCli(co, {"expcodes"});
    ASSERT_EQ(run.status, 0);
    // The codes are printed one per line, in the order of the code list.
    EXPECT_EQ(run.out, "Gardening\nPlumbing\n");
}

} // namespace
