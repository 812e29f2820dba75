// quorvia-cli bank import FILE: a bank statement's lines and the property each
// credit matches, as the Bank Statement screen shows them; --enter enters the
// matched lines as receipts the way that screen does (unmatched credits on
// stderr, exit 3 while any remain).
// quorvia-cli bank mapping add|list|delete: the company's CSV mappings.

#include "cli/Cli.h"
#include "cli/CliSupport.h"

#include "accounts/BankImport.h"
#include "accounts/BankStatement.h"

#include "store/DateText.h"
#include "store/Numbers.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>

namespace qv::cli {
namespace {

// Exit status of an --enter that left credits unmatched.
constexpr int kUnmatchedLeft = 3;

// Turns a whole-cent count into the money text the plain output uses, so 12345 cents becomes
// 123.45 before moneyText formats it.
QString amountText(qint64 cents) {
    return moneyText(static_cast<double>(cents) / 100.0);
}

// Builds one statement line's JSON object: the amount goes out as a money number from cents,
// balanceAfter as null when its text is blank, and the property code is trimmed, while the plain
// output keeps it as it is.
QJsonObject jsonLine(const BankLine& line) {
    const StatementLine& s = line.statement;
    // A line matched to no property has no balance after it.
    const QJsonValue balanceAfter = line.balanceAfter.trimmed().isEmpty() ? QJsonValue(QJsonValue::Null)
                                                                          : jsonMoneyText(line.balanceAfter);
    QJsonObject object{{QStringLiteral("line"), s.fileLine},
                       {QStringLiteral("amount"), jsonMoney(static_cast<double>(s.cents) / 100.0)},
                       {QStringLiteral("description"), s.description},
                       {QStringLiteral("reference"), s.reference},
                       {QStringLiteral("status"), line.status()},
                       {QStringLiteral("rule"), ruleText(line.rule)},
                       {QStringLiteral("propertyCode"), line.property.trimmed()},
                       {QStringLiteral("balanceAfter"), balanceAfter},
                       {QStringLiteral("enteredBefore"), line.enteredBefore},
                       {QStringLiteral("ticked"), line.ticked}};
    // The date goes in through insertDate rather than the initializer list, so it uses the shared
    // date form of the JSON output.
    insertDate(object, QStringLiteral("date"), s.date);
    return object;
}

// One line a statement line: file line, date, amount, property, status,
// balance after, description and reference, tab-separated.
QString plainLine(const BankLine& line) {
    // Blank property and balance texts print as "-" so that every tab-separated column keeps a
    // value and the column count stays fixed.
    const StatementLine& s = line.statement;
    return QStringList{
        QString::number(s.fileLine), shortDate(s.date),
        amountText(s.cents),         line.property.isEmpty() ? QStringLiteral("-") : line.property,
        columnText(line.status()),   line.balanceAfter.isEmpty() ? QStringLiteral("-") : line.balanceAfter,
        columnText(s.description),   columnText(s.reference)}
        .join(QLatin1Char('\t'));
}

// Reads --format case-insensitively, so "OFX" and "ofx" both give Ofx. With no --format it returns
// nullopt and leaves `bad` false, which lets the statement's own format be detected later. Any
// other word, such as "xls", also returns nullopt but sets `bad`, and that flag is the only way
// the caller can tell the two cases apart.
std::optional<StatementFormat> formatOption(Context& c, bool& bad) {
    const auto format = c.line.value("format");
    if (!format)
        return std::nullopt;
    if (format->compare(QLatin1String("ofx"), Qt::CaseInsensitive) == 0)
        return StatementFormat::Ofx;
    if (format->compare(QLatin1String("csv"), Qt::CaseInsensitive) == 0)
        return StatementFormat::Csv;
    bad = true;
    return std::nullopt;
}

// The credits that could not be entered: unmatched, matching several, refused.
std::vector<const BankLine*> unmatchedCredits(const std::vector<BankLine>& lines) {
    // Collects pointers into `lines`, so the result is valid only while that vector is alive and
    // unchanged. Debits are skipped, and so are credits already entered.
    std::vector<const BankLine*> left;
    for (const BankLine& line : lines)
        if (line.isCredit() && !line.enteredBefore)
            left.push_back(&line);
    return left;
}

// args[0] is "import", so FILE is args[1] and exactly two arguments are accepted.
int importStatement(Context& c, const QStringList& args) {
    if (args.size() != 2)
        return c.usage();
    bool badFormat = false;
    const auto format = formatOption(c, badFormat);
    // A bad --format is checked before the company is looked up, so it exits 2 without opening
    // anything.
    if (badFormat)
        return c.fail(QStringLiteral("--format takes ofx or csv."), 2);
    auto found = companyGlobals(c);
    if (!found)
        return 1;
    StderrDialogs dialogs(c.err);
    BankImport bank(*found, dialogs);
    // A statement is a file the user downloaded: a relative path is from the current folder.
    const QString path = QFileInfo(args.at(1)).absoluteFilePath();
    // An empty mapping name is passed when --mapping is absent. A file that fails to open returns
    // 1 before anything is printed.
    if (!bank.open(path, format, c.line.value("mapping").value_or(QString())))
        return 1;

    const bool json = c.line.isSet("json");
    std::optional<BankEntered> entered;
    if (c.line.isSet("enter")) {
        // enter() is called only when some line is ticked. Otherwise an empty BankEntered stands
        // in, so the summary is still printed and the credits left over are still reported below.
        const bool anyTicked =
            std::any_of(bank.lines().begin(), bank.lines().end(), [](const BankLine& l) { return l.ticked; });
        if (anyTicked) {
            entered = bank.enter();
            // An entry error exits 1 before any line is printed, so stdout never holds a partial
            // listing.
            if (entered->error)
                return 1;
        } else {
            entered = BankEntered{};
        }
    }

    if (json) {
        QJsonArray lines;
        for (const BankLine& line : bank.lines())
            lines.append(jsonLine(line));
        QJsonObject object{{QStringLiteral("file"), path}, {QStringLiteral("lines"), lines}};
        // The "entered" object appears only with --enter, and its total is converted from cents
        // like the line amounts.
        if (entered)
            object.insert(QStringLiteral("entered"),
                          QJsonObject{{QStringLiteral("receiptCount"), entered->receipts},
                                      {QStringLiteral("lateFeeCount"), entered->lateFees},
                                      {QStringLiteral("total"),
                                       jsonMoney(static_cast<double>(entered->cents) / 100.0)}});
        writeJsonLine(c.out, object);
    } else {
        for (const BankLine& line : bank.lines())
            c.out << plainLine(line) << '\n';
        if (entered)
            c.out << entered->summary() << '\n';
    }
    // stdout is flushed before the unmatched credits go to stderr, so the listing is complete when
    // the warnings arrive.
    c.out.flush();
    // Without --enter a listing always succeeds; exit 3 is only possible once entering was asked
    // for.
    if (!entered)
        return 0;
    const auto left = unmatchedCredits(bank.lines());
    for (const BankLine* line : left)
        c.err << "Not entered: line " << line->statement.fileLine << ", " << amountText(line->statement.cents)
              << ", " << line->statement.description << ": " << line->status() << Qt::endl;
    return left.empty() ? 0 : kUnmatchedLeft;
}

// Lists the mappings after opening the company; a failure to read them is reported with its error
// text.
int listMappings(Context& c) {
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    const auto all = CsvMappings(*company).all();
    if (!all)
        return c.fail(all.error().text());
    if (c.line.isSet("json")) {
        QJsonArray list;
        for (const CsvMapping& m : *all) {
            QJsonObject settings;
            // Each setting is "key=value" and is split at its first '=' only, so "account=A=B"
            // gives key "account" and value "A=B".
            for (const QString& s : m.settings())
                settings.insert(s.section(QLatin1Char('='), 0, 0), s.section(QLatin1Char('='), 1));
            list.append(
                QJsonObject{{QStringLiteral("name"), m.name}, {QStringLiteral("settings"), settings}});
        }
        writeJsonLine(c.out, {{QStringLiteral("mappings"), list}});
    } else {
        for (const CsvMapping& m : *all)
            c.out << m.name << '\t' << m.settings().join(QLatin1Char(' ')) << '\n';
    }
    c.out.flush();
    return 0;
}

// Everything about the new mapping is checked before the company is opened: the name, each pair
// and completeness. A malformed mapping therefore fails without touching the company's files.
int addMapping(Context& c, const QString& name, const QStringList& pairs) {
    if (!CsvMappings::isValidName(name))
        return c.fail(statementtext::MappingNameInvalid);
    CsvMapping mapping;
    mapping.name = name.trimmed();
    for (const QString& pair : pairs) {
        const qsizetype eq = pair.indexOf(QLatin1Char('='));
        // eq is -1 when there is no '=' and 0 when the key is empty; both count as a usage error.
        if (eq <= 0)
            return c.usage();
        // A refusal whose text starts with "Unknown" exits 2, as a usage error does. Any other
        // refused value exits 1.
        if (const QString refusal = mapping.set(pair.left(eq), pair.mid(eq + 1)); !refusal.isEmpty())
            return c.fail(refusal, refusal.startsWith(QLatin1String("Unknown")) ? 2 : 1);
    }
    if (const QString missing = mapping.incomplete(); !missing.isEmpty())
        return c.fail(missing);
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    // A failed save is written to the company's activity log as well as shown to the user.
    if (Status s = CsvMappings(*company).save(mapping); !s) {
        ActivityLog(company->programFolder).error(statementtext::MappingLabel, s.error());
        return c.fail(s.error().text());
    }
    // Echoes the stored mapping in the same tab-separated form that list prints.
    c.out << mapping.name << '\t' << mapping.settings().join(QLatin1Char(' ')) << '\n';
    c.out.flush();
    return 0;
}

int deleteMapping(Context& c, const QString& name) {
    const auto company = openedCompany(c);
    if (!company)
        return 1;
    if (Status s = CsvMappings(*company).remove(name); !s) {
        // A FileNotFound failure is not logged and shows only its description. Every other failure
        // is logged and shows its full text.
        if (s.error().number != err::FileNotFound)
            ActivityLog(company->programFolder).error(statementtext::MappingLabel, s.error());
        return c.fail(s.error().number == err::FileNotFound ? s.error().description : s.error().text());
    }
    // The name is trimmed here to match how addMapping stores it.
    c.out << "Mapping " << name.trimmed() << " deleted\n";
    c.out.flush();
    return 0;
}

int mapping(Context& c, const QStringList& args) {
    // args.value(1) gives an empty string when the action is missing, which falls through to
    // usage.
    const QString action = args.value(1);
    if (action == QLatin1String("list") && args.size() == 2)
        return listMappings(c);
    // add needs at least a name. Any KEY=VALUE words after it become the pairs, and an empty list
    // is left to the completeness check.
    if (action == QLatin1String("add") && args.size() >= 3)
        return addMapping(c, args.at(2), args.mid(3));
    if (action == QLatin1String("delete") && args.size() == 3)
        return deleteMapping(c, args.at(2));
    return c.usage();
}

int bank(Context& c) {
    const QStringList args = c.line.arguments();
    const QString what = args.value(0);
    // Only the first argument chooses the subcommand; each handler checks its own argument count.
    if (what == QLatin1String("import"))
        return importStatement(c, args);
    if (what == QLatin1String("mapping"))
        return mapping(c, args);
    return c.usage();
}

// Decides whether a command line can change the company. import does so only with --enter, and
// mapping only with add or delete. list and anything unrecognised change nothing.
bool writes(const CommandLine& line) {
    const QStringList args = line.arguments();
    if (args.value(0) == QLatin1String("import"))
        return line.isSet("enter");
    return args.value(0) == QLatin1String("mapping") &&
           (args.value(1) == QLatin1String("add") || args.value(1) == QLatin1String("delete"));
}

// The guard is Receipts. ChangeScope::Company is claimed only for the lines that writes() accepts,
// so a plain import or a mapping list is treated as read-only.
const Registration registration(
    {.name = "bank",
     .usage =
         "bank import FILE [--format ofx|csv] [--mapping NAME] [--enter] [--json] | bank mapping add NAME "
         "KEY=VALUE ... | bank mapping list | bank mapping delete NAME   receipts from a bank statement",
     .about =
         "\"bank import\" reads a bank statement (OFX/QFX, or CSV through a mapping; a relative FILE is "
         "taken from the current folder) and shows each line, "
         "tab-separated: file line, date, amount, property, how it matched (code: the property's or "
         "tenant's code in the reference or description; tenant name; amount due: equal to exactly one "
         "property's amount due on its date), the property's balance after it, description and reference. "
         "Lines entered before are shown as such; money out is listed and left alone. A file that cannot be "
         "read is refused whole, naming the line at fault. With --enter the matched lines are entered as "
         "receipts as the receipts screen enters them (the statement's date and reference, the property's "
         "late fee as of that date), all at once; credits left unmatched are named on stderr and the exit "
         "status is 3. An import stopped part-way through entering (the program killed) is finished when "
         "the next statement is opened: each of its lines is then entered whole, late fee and receipt, or "
         "not at all. \"bank mapping add\" keeps a CSV layout by name: date=, amount= or credit= and "
         "debit=, description=, reference= (a column's number from 1 or its caption), dates=DMY|MDY|YMD, "
         "decimal=point|comma, separator=comma|semicolon|tab|pipe, captions=yes|no, account=TEXT.",
     .options = {{"format", "ofx|csv", "The statement's format (default: from the file's name or content)."},
                 {"mapping", "NAME", "The CSV mapping to read a CSV statement with."},
                 {"enter", nullptr, "Enter the matched lines as receipts."},
                 {"json", nullptr, "One JSON object: file, lines (and entered, with --enter)."}},
     .arguments = {{"ACTION", "import or mapping"}},
     .moreArguments = true,
     .guard = Guard::Receipts,
     .changes =
         [](const CommandLine& line) { return writes(line) ? ChangeScope::Company : ChangeScope::None; },
     .draws = drawsNothing},
    bank);

} // namespace
} // namespace qv::cli
