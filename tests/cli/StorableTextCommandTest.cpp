// Every command that stores typed text ("config set", "expense", "supplier",
// "company add") refuses a value Windows-1252 cannot hold with the screen's
// message and changes no file; one it can hold is stored as typed.

#include "cli/CliTestSupport.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/Cp1252.h"
#include "store/FileNames.h"
#include "store/TextFile.h"

#include <QDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::snapshot;
using qv::test::TestCompany;

// Every file of the program folder but the log the refusal is written to.
QMap<QString, QByteArray> dataFiles(const TestCompany& t) {
    auto files = snapshot(t.programFolder());
    files.remove(QDir(t.programFolder()).filePath("QV.log"));
    return files;
}

TEST(ConfigCommand, RefusesTextThatCannotBeStoredAndChangesNothing) {
    TestCompany t;
    const auto before = dataFiles(t);
    // Ł and 中 have no Windows-1252 byte. The message lists just those characters in order, leaving
    // out the storable letters and the spaces.
    const CliRun run = runCli(t, {"config", "set", QString::fromUtf8("Name=\u0141ukasz \u4e2d Ltd")});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(
        run.err.contains(QString::fromUtf8("The Name holds characters that cannot be stored: \u0141\u4e2d")))
        << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty()) << run.out.toStdString();
    // The whole program folder except the log is compared, so no data file may change.
    EXPECT_TRUE(dataFiles(t) == before) << "landlord.dat, Rprtdata.lst and BackupDrv.lst stay as they were";
}

TEST(ConfigCommand, StoresWindows1252TextAsTyped) {
    TestCompany t;
    // é, €, £ and the second box's é all exist in Windows-1252. Name is checked as encoded bytes
    // in landlord.dat, and TaxName is checked as read back and decoded.
    const QString name = QString::fromUtf8("Caf\u00e9 \u20ac \u00a3 Ltd");
    const CliRun run = runCli(t, {"config", "set", "Name=" + name, "TaxName=T\u00e9x"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(t.folder().read("MyBus/landlord.dat").contains(qv::toCp1252(name)));
    EXPECT_EQ(t.landlord().TaxName, QString::fromUtf8("T\u00e9x"));
}

// A company whose expenses and suppliers the commands change.
void seedExpenses(TestCompany& t) {
    // Gives the commands targets: expense 1, the supplier "Acme Pipes", and "Plumbing" in the
    // expense code list, which is written through a temporary file.
    t.setProperties({TestCompany::property("P1", "Harbour View")});
    t.setExpenses({TestCompany::expense("P1", "15/01/2026", "Plumbing", 120.5f, "Acme Pipes")});
    t.setSuppliers({TestCompany::supplier("Acme Pipes", "Al")});
    ASSERT_TRUE(qv::writeLines(t.file(qv::files::ExpenseCodes), t.file("codes.tmp"), {"Plumbing"}));
}

QStringList addExpense(const QString& code, const QString& supplier) {
    return {"expense", "add", "--property", "P1",    "--date",     "01/03/2026",
            "--code",  code,  "--cost",     "12.50", "--supplier", supplier};
}

// Lists subfolders sorted by name, so a refused "company add" can be shown to have created no
// company folder.
QStringList folders(const TestCompany& t) {
    return QDir(t.programFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(StorableTextCommands, RefuseTextThatCannotBeStoredNamingTheBoxAndChangeNothing) {
    const struct {
        QStringList args;
        const char* message; // UTF-8
    } cases[] = {
        {addExpense(QString::fromUtf8("R\u00e9paration \u4e2d"), "Acme Pipes"),
         "The Expense Code holds characters that cannot be stored: \u4e2d"},
        {{"expense", "edit", "1", "--supplier", QString::fromUtf8("\u0141ukasz")},
         "The Pay to holds characters that cannot be stored: \u0141"},
        {{"supplier", "add", QString::fromUtf8("Acme \u4e2d")},
         "The Supplier Name holds characters that cannot be stored: \u4e2d"},
        {{"supplier", "edit", "Acme Pipes", "--description", QString::fromUtf8("\u0141\u00f3d\u017a")},
         "The Description holds characters that cannot be stored: \u0141\u017a"},
        {{"company", "add", QString::fromUtf8("\u0141\u00f3d\u017a")},
         "The New Company Code holds characters that cannot be stored: \u0141\u017a"},
    };
    // Each case starts on a fresh company. The message names the box and lists only the unstorable
    // characters, so for "Łódź" it shows "Łź", because ó exists in Windows-1252.
    for (const auto& c : cases) {
        TestCompany t;
        seedExpenses(t);
        const auto before = dataFiles(t);
        const QStringList foldersBefore = folders(t);
        const CliRun run = runCli(t, c.args);
        const std::string command = c.args.join(' ').toStdString();
        EXPECT_EQ(run.status, 1) << command;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.message)))
            << command << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << command << ": " << run.out.toStdString();
        EXPECT_TRUE(dataFiles(t) == before) << command;
        EXPECT_EQ(folders(t), foldersBefore) << command;
    }
}

TEST(StorableTextCommands, StoreWindows1252TextAsTyped) {
    const struct {
        QStringList args;
        QString text; // what the file holds in Windows-1252
        const char* file;
    } cases[] = {
        {addExpense(QString::fromUtf8("R\u00e9paration \u20ac"), QString::fromUtf8("Caf\u00e9 \u00a3")),
         QString::fromUtf8("R\u00e9paration \u20ac"), "MyBus/expenses.dat"},
        {addExpense("Plumbing", QString::fromUtf8("Caf\u00e9 \u00a3")), QString::fromUtf8("Caf\u00e9 \u00a3"),
         "MyBus/Supplier.dat"},
        {{"expense", "edit", "1", "--supplier", QString::fromUtf8("Zo\u00eb \u20ac")},
         QString::fromUtf8("Zo\u00eb \u20ac"),
         "MyBus/expenses.dat"},
        {{"supplier", "add", QString::fromUtf8("Caf\u00e9 \u00a3"), "--contact",
          QString::fromUtf8("Zo\u00eb")},
         QString::fromUtf8("Zo\u00eb"),
         "MyBus/Supplier.dat"},
        {{"supplier", "edit", "Acme Pipes", "--description", QString::fromUtf8("\u20ac5 \u00e9t\u00e9")},
         QString::fromUtf8("\u20ac5 \u00e9t\u00e9"),
         "MyBus/Supplier.dat"},
        {{"company", "add", QString::fromUtf8("Caf\u00e9\u20ac")},
         QString::fromUtf8("Caf\u00e9\u20ac\\"),
         "Rprtdata.lst"},
    };
    // Each case's text must appear, encoded in Windows-1252, in the named file. The second case
    // adds an expense with a new supplier name and looks for it in Supplier.dat. "company add"
    // stores the code followed by a backslash in Rprtdata.lst.
    for (const auto& c : cases) {
        TestCompany t;
        seedExpenses(t);
        const CliRun run = runCli(t, c.args);
        const std::string command = c.args.join(' ').toStdString();
        ASSERT_EQ(run.status, 0) << command << ": " << run.err.toStdString();
        EXPECT_TRUE(t.folder().read(c.file).contains(qv::toCp1252(c.text))) << command;
    }
}

} // namespace
