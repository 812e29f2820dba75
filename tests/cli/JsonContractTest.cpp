// Every command's --json against the one contract of docs/JSON.md: amounts
// are numbers to the cent, dates YYYY-MM-DD or null, every key is in the
// page's key table, and a property's code stands under propertyCode alone.

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/FileNames.h"
#include "store/HistoryRecord.h"
#include "store/TextFile.h"

#include <QDate>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

using qv::test::CliRun;
using qv::test::runCli;
using qv::test::TestCompany;

// The key table of docs/JSON.md: key -> type.
QHash<QString, QString> documentedKeys() {
    QHash<QString, QString> keys;
    const QString page = qv::test::sourceFile(QStringLiteral("docs/JSON.md"));
    // A row such as "| `cost` | money |" would yield cost mapped to money. Rows of any other
    // shape, such as the header and divider, do not match.
    const QRegularExpression row(QStringLiteral("^\\| `(\\w+)` \\| ([a-z ]+) \\|"),
                                 QRegularExpression::MultilineOption);
    for (auto m = row.globalMatch(page); m.hasNext();) {
        const auto match = m.next();
        // A key listed twice keeps the type of its later row, because insert replaces the earlier
        // value.
        keys.insert(match.captured(1), match.captured(2).trimmed());
    }
    return keys;
}

// How a command's output is read: by the key table, or as a record view with
// the record's own field names.
enum class View { Contract, Record };

// One run's arguments, and whether its output lines are checked against the key table or as raw
// record fields.
struct Case {
    QStringList args;
    View view = View::Contract;
};

// P1 and P2 rented by T1, P3 by T2; a ledger with tax, a receipt, an amount
// off the cent and an entry whose date cannot be read; expenses, suppliers,
// a reminder, a bank mapping and a statement.
class JsonContract : public ::testing::Test {
protected:
    void SetUp() override {
        co.setProperties({TestCompany::property("P1", "Harbour View", "T1", 100, 10),
                          TestCompany::property("P2", "Shop", "T1", 50),
                          TestCompany::property("P3", "Loft", "T2")});
        co.setTenants({TestCompany::tenant("T1", "Ann Smith"), TestCompany::tenant("T2", "Bo Lee")});
        // Wraps TestCompany::entry so that each ledger entry also carries a tenant code.
        const auto entry = [](const char* property, const char* tenant, const char* date, const QString& text,
                              float charge, float tax = 0, float receipt = 0) {
            qv::HistoryRecord h = TestCompany::entry(property, date, text, charge, tax, receipt);
            h.TenantCode = QString::fromLatin1(tenant);
            return h;
        };
        // P1 is charged 100 with 10 tax and receives 60.1, which leaves the 49.9 balance checked
        // below.
        co.setLedger({entry("P1", "T1", "01/03/2026", "Rent", 100, 10),
                      entry("P1", "T1", "01/03/2026", qv::HistoryRecord::BillMarker, 0),
                      entry("P1", "T1", "05/03/2026", "Receipt", 0, 0, 60.1f),
                      entry("P2", "T1", "99/99/2026", "Odd", 12.345f),
                      entry("P3", "T2", "07/03/2026", "Rent", 80)});
        co.setExpenses({TestCompany::expense("P1", "15/03/2026", "Plumbing", 120.5f, "Acme Pipes"),
                        TestCompany::expense("P2", "31/03/2026", "Gardening", 40.333f, "Green Ltd")});
        co.setSuppliers({TestCompany::supplier("Acme Pipes", "Al")});
        ASSERT_TRUE(qv::writeLines(co.file(qv::files::ExpenseCodes), co.file("codes.tmp"),
                                   {"Gardening", "Plumbing"}));
        // The reminder and the bank mapping are created through the tool itself. A failed ASSERT
        // here stops the test before any case runs.
        ASSERT_EQ(run({"reminder", "add", "ReminderDate=15/03/2026", "ReminderMessage=Lease review",
                       "ReminderProperty=P1"})
                      .status,
                  0);
        ASSERT_EQ(run({"bank", "mapping", "add", "Bank", "date=Date", "amount=Amount", "description=Details",
                       "reference=Ref"})
                      .status,
                  0);
        // Each bank import of this file may exit with status 3, which the main test allows for
        // bank commands.
        co.folder().write("march.csv",
                          "Date,Details,Amount,Ref\n20/03/2026,Bo Lee,50.00,\n21/03/2026,who,7.00,\n");
    }

    // Every run goes against the fixture's company folder.
    CliRun run(const QStringList& args) { return runCli(co, args); }

    // Every command with --json, readers first, then those that write.
    std::vector<Case> cases() {
        // Each call rewrites properties.csv with one existing code and one new one; the import
        // case runs it with --dry-run.
        const QString csv = co.folder().file("march.csv");
        const QString exported = co.folder().file("tenants.csv");
        co.folder().write("properties.csv", "P1,Harbour View,,,\r\nP9,Unit 9,,,\r\n");
        const QString imported = co.folder().file("properties.csv");
        // The receipt, late fee, write-off and bank entry come last, because each changes the
        // ledger that earlier cases read.
        return {
            {{"ledger", "All", "--json"}},
            {{"ledger", "P1", "--from", "01/03/2026", "--to", "31/03/2026", "--json"}},
            {{"balance", "P1", "--json"}},
            {{"status", "--json"}},
            {{"status", "--owing", "--json"}},
            {{"baddebt", "T2", "--json"}},
            {{"report", "--from", "01/01/2026", "--to", "31/12/2026", "--receipts", "--json"}},
            {{"report", "--from", "01/01/2026", "--to", "31/12/2026", "--by", "tenant", "--type", "both",
              "--json"}},
            {{"report", "--from", "01/01/2026", "--to", "31/12/2026", "--chart", "--json"}},
            {{"expenses", "--json"}},
            {{"suppliers", "--json"}},
            {{"expcodes", "--json"}},
            {{"properties", "--json"}},
            {{"tenants", "--json"}},
            {{"bill", "--show", "P1", "--date", "15/04/2026", "--json"}},
            {{"bank", "import", csv, "--mapping", "Bank", "--json"}},
            {{"bank", "mapping", "list", "--json"}},
            {{"companies", "--json"}},
            {{"message", "show", "--json"}},
            {{"reminders", "--date", "10/03/2026", "--json"}},
            {{"export", "tenants", "--to", exported, "--json"}},
            {{"import", "properties", "--from", imported, "--dry-run", "--json"}},
            {{"dump", "History.dat", "--json"}, View::Record},
            {{"dump", "expenses.dat", "--json"}, View::Record},
            {{"dump", "Property.dat", "--json"}, View::Record},
            {{"config", "--json"}, View::Record},
            {{"company", "details", "--json"}, View::Record},
            {{"property", "edit", "P3", "PropertyName=Top Loft", "--json"}, View::Record},
            {{"tenant", "edit", "T2", "Phone=555", "--json"}, View::Record},
            {{"reminder", "edit", "1", "DaysAhead=3", "--json"}, View::Record},
            {{"receipt", "--property", "P1", "--amount", "10.5", "--date", "02/04/2026", "--json"}},
            {{"status", "late-fee", "P2", "--amount", "5", "--json"}},
            {{"baddebt", "T2", "--yes", "--json"}},
            {{"bank", "import", csv, "--mapping", "Bank", "--enter", "--json"}},
        };
    }

    TestCompany co;
};

// Allows an optional minus sign and at most two decimals, so 12.35 matches and 12.345 does not. It
// is applied to the serialized text, so a value printed with stray binary digits also fails.
const QRegularExpression kCents(QStringLiteral("^-?\\d+(\\.\\d{1,2})?$"));
// Checks only the shape; isContractDate also requires a real calendar day, so a 30th of February
// fails.
const QRegularExpression kIsoDate(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));

bool isContractDate(const QJsonValue& v) {
    return v.isNull() || (v.isString() && kIsoDate.match(v.toString()).hasMatch() &&
                          QDate::fromString(v.toString(), Qt::ISODate).isValid());
}

// QJsonDocument only serializes arrays and objects, so the value is wrapped in a one-element array
// and the brackets are stripped. For example, 12.35 becomes 12.35 and the string x becomes "x".
QString jsonText(const QJsonValue& v) {
    const QByteArray array = QJsonDocument(QJsonArray{v}).toJson(QJsonDocument::Compact);
    return QString::fromUtf8(array.mid(1, array.size() - 2));
}

// Checks one object of a command's output, and the objects inside it.
class Checker {
public:
    // Only a reference to the key table is kept, so the caller's hash must outlive the checker.
    Checker(const QHash<QString, QString>& keys, const std::string& command)
        : keys_(keys), command_(command) {}

    // Checks each key of the object against the table, checks money and date values by type, and
    // then recurses into nested objects and arrays.
    void contract(const QJsonObject& object) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            const QString& key = it.key();
            const QJsonValue& value = it.value();
            EXPECT_TRUE(keys_.contains(key))
                << command_ << ": key " << key.toStdString() << " is not documented";
            // An undocumented key gets an empty type here, so after the failure above it skips the
            // type checks.
            const QString type = keys_.value(key);
            if (type == QLatin1String("money")) {
                // balanceAfter is the one money key allowed to be null.
                EXPECT_TRUE((value.isDouble() && kCents.match(jsonText(value)).hasMatch()) ||
                            (value.isNull() && key == QLatin1String("balanceAfter")))
                    << command_ << ": " << key.toStdString() << " = " << jsonText(value).toStdString();
            }
            if (type == QLatin1String("date")) {
                EXPECT_TRUE(isContractDate(value))
                    << command_ << ": " << key.toStdString() << " = " << jsonText(value).toStdString();
            }
            textBeside(object, key);
            propertyCodeUnder(key, value);
            if (key == QLatin1String("settings"))
                continue; // a mapping's settings keep their own names
            // Objects inside arrays are checked too, at any depth, while scalar values are passed
            // over.
            forEachObject(value, [this](const QJsonObject& inner) { contract(inner); });
        }
    }

    // Record views keep the file's own field names, so the key table does not apply. The checks
    // are that there is no "_n" key, that every field ending in Date is null or an ISO date, and
    // that the date-text rule holds.
    void record(const QJsonObject& object) {
        EXPECT_FALSE(object.contains(QStringLiteral("_n"))) << command_;
        for (auto it = object.begin(); it != object.end(); ++it) {
            if (it.key().endsWith(QLatin1String("Date"))) {
                EXPECT_TRUE(isContractDate(it.value())) << command_ << ": " << it.key().toStdString() << " = "
                                                        << jsonText(it.value()).toStdString();
            }
            textBeside(object, it.key());
        }
    }

private:
    // A date's stored text stands only beside a date that is null.
    void textBeside(const QJsonObject& object, const QString& key) {
        // Strips the last four characters, so "dateText" gives "date" and "EntryDateText" gives
        // "EntryDate". qMin keeps chopped within range for keys shorter than four characters.
        const QString date = key.chopped(qMin(qsizetype(4), key.size()));
        // Only keys that end in Text and whose stem ends in "ate", in any case, are treated as a
        // date's stored text.
        if (!key.endsWith(QLatin1String("Text")) || !date.endsWith(QLatin1String("ate"), Qt::CaseInsensitive))
            return;
        EXPECT_TRUE(object.contains(date) && object.value(date).isNull())
            << command_ << ": " << key.toStdString();
    }

    // The test company's property codes appear under propertyCode and no other key.
    void propertyCodeUnder(const QString& key, const QJsonValue& value) {
        // Only string values exactly equal to a fixture property code count, so a code under any
        // other key fails.
        static const QStringList codes{QStringLiteral("P1"), QStringLiteral("P2"), QStringLiteral("P3")};
        if (value.isString() && codes.contains(value.toString())) {
            EXPECT_EQ(key, QStringLiteral("propertyCode")) << command_;
        }
    }

    // An object is handed to visit without descending into its members, so recursion into them is
    // the visitor's job. Arrays are walked at every depth.
    template <class Visit> static void forEachObject(const QJsonValue& value, Visit visit) {
        if (value.isObject())
            visit(value.toObject());
        if (value.isArray())
            for (const QJsonValue& element : value.toArray())
                forEachObject(element, visit);
    }

    const QHash<QString, QString>& keys_;
    std::string command_;
};

TEST_F(JsonContract, EveryCommandsJsonKeepsTheDocumentedContract) {
    const QHash<QString, QString> keys = documentedKeys();
    // This guards against the row pattern matching nothing, which would otherwise make every key
    // look undocumented.
    ASSERT_GT(keys.size(), 50) << "docs/JSON.md has its key table";
    const std::vector<Case> all = cases();

    // The table covers every command whose help offers --json.
    QStringList covered;
    // A command counts as covered if at least one case starts with it.
    for (const Case& c : all)
        covered << c.args.first();
    // Any registered command whose help text mentions --json must appear among the cases.
    for (const QString& command : qv::test::registeredCommands())
        if (runCli({command, QStringLiteral("--help")}).out.contains(QStringLiteral("--json"))) {
            EXPECT_TRUE(covered.contains(command)) << command.toStdString() << " --json is not checked";
        }

    for (const Case& c : all) {
        const std::string command = c.args.join(' ').toStdString();
        const CliRun r = run(c.args);
        // 3: an unmatched bank line; the report leaving out the entry whose date is none.
        const bool partial =
            c.args.first() == QLatin1String("bank") || c.args.first() == QLatin1String("report");
        // Status 3 is accepted only from bank and report runs; every other case must succeed.
        EXPECT_TRUE(r.status == 0 || (r.status == 3 && partial)) << command << ": " << r.err.toStdString();
        Checker check(keys, command);
        // Each non-empty line of output must be one whole JSON object.
        const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
        EXPECT_FALSE(lines.isEmpty()) << command;
        for (const QString& line : lines) {
            QJsonParseError error;
            const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
            // An ASSERT here ends the whole test at the first line that is not an object.
            ASSERT_TRUE(doc.isObject()) << command << ": " << line.toStdString();
            if (c.view == View::Contract)
                check.contract(doc.object());
            else
                check.record(doc.object());
        }
    }
}

// The figures that were off the contract: a balance as the screen's text, a
// date as stored text, a write-off read after it was saved.
TEST_F(JsonContract, FiguresAndDatesThatWereTextAreNumbersAndIsoDates) {
    // Parses one line of a run's output. A missing line gives an empty string, which parses to an
    // empty object, so the expectations fail rather than crash.
    const auto object = [&](const QStringList& args, int line = 0) {
        const CliRun r = run(args);
        return QJsonDocument::fromJson(r.out.split('\n').value(line).toUtf8()).object();
    };
    // 100 charge + 10 tax − 60.1 receipt = 49.9, given as a number.
    EXPECT_EQ(object({"balance", "P1", "--json"}).value("balance"), QJsonValue(49.9));
    const QJsonObject odd = object({"ledger", "P2", "--json"});
    EXPECT_TRUE(odd.value("date").isNull());
    EXPECT_EQ(odd.value("dateText").toString(), "99/99/2026");
    EXPECT_EQ(odd.value("charge"), QJsonValue(12.35)) << "rounded as the screens round it";
    const QJsonObject dumped = object({"dump", "History.dat", "--json"}, 3);
    EXPECT_TRUE(dumped.value("EntryDate").isNull());
    EXPECT_EQ(dumped.value("EntryDateText").toString(), "99/99/2026");
    EXPECT_EQ(object({"dump", "History.dat", "--json"}).value("EntryDate").toString(), "2026-03-01");
    EXPECT_EQ(object({"expenses", "--json"}, 1).value("cost"), QJsonValue(40.33));
    // Each test gets a fresh fixture, so T2 still owes only the 80 rent on P3, and all of it is
    // written off with an entry dated in ISO form.
    const QJsonObject writtenOff = object({"baddebt", "T2", "--yes", "--date", "01/04/2026", "--json"});
    EXPECT_EQ(writtenOff.value("writtenOff"), QJsonValue(80));
    EXPECT_EQ(writtenOff.value("entries").toArray().first().toObject().value("date").toString(),
              "2026-04-01");
}

} // namespace
