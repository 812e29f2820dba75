#pragma once

// Bank statements read for receipts: OFX/QFX files (1.x SGML and 2.x XML,
// through libofx) and CSV files read through a column mapping the user sets
// once per bank. A statement that cannot be read is refused whole, naming
// the line and the element or column at fault; nothing of it is used.

#include "store/Error.h"
#include "store/Folders.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv {

// Texts of reading statements and keeping mappings, as the user sees them.
namespace statementtext {
inline const QString ReadLabel = QStringLiteral("BankStatement_Read");
inline const QString MappingLabel = QStringLiteral("BankMappings_Save");
// %1: the file.
inline const QString NotAStatement = QStringLiteral("%1 is not a bank statement this program reads.");
// %1: line, %2: what is wrong.
inline const QString AtLine = QStringLiteral("Line %1: %2");
inline const QString NoTransactions = QStringLiteral("The statement holds no transactions.");
// %1: the element.
inline const QString MissingElement = QStringLiteral("the transaction has no <%1>");
// %1: the element, %2: its text.
inline const QString BadElement = QStringLiteral("<%1> \"%2\" cannot be read");
inline const QString OfxUnread =
    QStringLiteral("the OFX reader did not take this transaction; the file is damaged here");
// %1: the column, %2: its text.
inline const QString BadDate = QStringLiteral("the %1 \"%2\" is no date in the mapping's order (%3)");
inline const QString BadAmount = QStringLiteral("the %1 \"%2\" is no amount");
inline const QString BothAmounts = QStringLiteral("both the credit and the debit column hold an amount");
inline const QString NoAmount = QStringLiteral("neither the credit nor the debit column holds an amount");
// %1: the column number, %2: the number of items on the line.
inline const QString MissingColumn = QStringLiteral("column %1 is missing (the line has %2)");
// %1: the caption.
inline const QString NoCaption = QStringLiteral("no column is headed \"%1\"");
// %1: the parser's word.
inline const QString BadCsvLine = QStringLiteral("the line does not read as CSV: %1");

inline const QString MappingUnknown = QStringLiteral("There is no CSV mapping called \"%1\".");
inline const QString MappingNeeded = QStringLiteral("A CSV statement needs a mapping (--mapping NAME).");
inline const QString MappingNameInvalid =
    QStringLiteral("A mapping name is 1 to 40 letters, digits, blanks, dots, dashes or underscores.");
// %1: the key.
inline const QString MappingKeyUnknown = QStringLiteral("Unknown mapping key \"%1\". Keys: %2.");
// %1: the key, %2: the value.
inline const QString MappingValueInvalid =
    QStringLiteral("The mapping value %1=%2 is not one the key takes.");
inline const QString MappingNeedsDate = QStringLiteral("A mapping needs the date column (date=).");
inline const QString MappingNeedsAmount =
    QStringLiteral("A mapping needs the amount column (amount=) or both credit= and debit=, not both ways.");
} // namespace statementtext

// The kinds of statement file.
enum class StatementFormat { Ofx, Csv };

// The format a file's name or first bytes tell; nothing when neither does.
std::optional<StatementFormat> statementFormatOf(const QString& path);

// The order of day, month and year in a CSV statement's dates.
enum class StatementDateOrder { DMY, MDY, YMD };

// How one bank's CSV statements are laid out. A column is named by its
// number from 1 or by its caption on the first line.
struct CsvMapping {
    QString name;
    QString date;
    QString amount; // a signed amount...
    QString credit; // ...or money in and money out in two columns
    QString debit;
    QString description;
    QString reference;
    StatementDateOrder dateOrder = StatementDateOrder::DMY;
    bool decimalComma = false;
    QChar separator = QLatin1Char(',');
    bool captions = true; // the first line heads the columns
    QString account;      // names the account in the lines' identities; the mapping's name when empty

    // The mapping as KEY=VALUE items, in the order `keys()` gives.
    QStringList settings() const;
    // Sets KEY=VALUE; the refusal, or empty when it was taken.
    QString set(const QString& key, const QString& value);
    // What a mapping must have before it can be kept: the date and the
    // amount (one column, or credit and debit); empty when it has them.
    QString incomplete() const;
    static QStringList keys();
};

// One transaction of a statement.
struct StatementLine {
    int fileLine = 0; // the line of the file it starts on
    QDate date;
    qint64 cents = 0; // money in is positive, money out negative
    QString description;
    QString reference;
    // Tells the transaction apart from every other of the account: the
    // OFX FITID; for CSV the account, date, amount, description, reference
    // and the how-manieth such line of the file it is.
    QString identity;

    bool isCredit() const { return cents > 0; }
};

struct Statement {
    StatementFormat format = StatementFormat::Ofx;
    QString account;
    std::vector<StatementLine> lines;
};

// Reads an OFX/QFX file whole; the error names the line and element at fault.
[[nodiscard]] Result<Statement> readOfxStatement(const QString& path);
// Reads a CSV file through `mapping`; the error names the line and column at fault.
[[nodiscard]] Result<Statement> readCsvStatement(const QString& path, const CsvMapping& mapping);

// The CSV mappings of a company, kept by name in BankMappings.lst, one
// mapping a line: its name, then its KEY=VALUE settings, tab-separated.
class CsvMappings {
public:
    explicit CsvMappings(Company company) : company_(std::move(company)) {}

    [[nodiscard]] Result<std::vector<CsvMapping>> all() const;
    // The mapping called `name` (without regard to case); the error when
    // there is none or the file cannot be read.
    [[nodiscard]] Result<CsvMapping> find(const QString& name) const;
    // Adds the mapping, or replaces the one of the same name, as one change.
    [[nodiscard]] Status save(const CsvMapping& mapping) const;
    // Removes the mapping called `name`; the error when there is none.
    [[nodiscard]] Status remove(const QString& name) const;

    static bool isValidName(const QString& name);

private:
    Status write(const std::vector<CsvMapping>& mappings) const;
    Company company_;
};

} // namespace qv
