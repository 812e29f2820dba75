#pragma once

#include "cli/Cli.h"

#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Folders.h"
#include "store/Globals.h"
#include "store/HistoryRecord.h"

#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QTextStream>

#include <functional>
#include <optional>

namespace qv {
class Page;
}

namespace qv::cli {

// What a terminal says where a window shows a notice of its own words
// ("Ledger File Empty"): a plain sentence. Any other text as it is.
QString terminalText(const QString& windowText);

// The terminal's sentences for what a list or an action finds empty.
namespace terminaltext {
inline const QString LedgerHasNoEntries = QStringLiteral("The ledger has no entries.");
inline const QString NoProperties = QStringLiteral("The company has no properties.");
inline const QString NobodyOwes = QStringLiteral("No property owes anything.");
inline const QString NoArchivedEntries = QStringLiteral("No archived entries.");
inline const QString NothingWrittenOff =
    QStringLiteral("Nothing written off: give --yes to write these amounts off.");
inline const QString NothingInPeriod = QStringLiteral("No entries or expenses in the period.");
} // namespace terminaltext

// The windows' messages on stderr, in the terminal's words (terminalText). A command has no one to ask, so
// each kind of question gets the answer the command was given (by default the one that changes nothing).
class StderrDialogs final : public Dialogs {
public:
    explicit StderrDialogs(QTextStream& err, Answer yesNo = Answer::No, Answer yesNoCancel = Answer::Cancel,
                           Answer okCancel = Answer::Cancel)
        : err_(err), yesNo_(yesNo), yesNoCancel_(yesNoCancel), okCancel_(okCancel) {}
    Answer ask(Buttons buttons, const QString& text, const QString& title = {}) override;

private:
    QTextStream& err_;
    Answer yesNo_;
    Answer yesNoCancel_;
    Answer okCancel_;
};

// Tenant code -> name of the first tenant with that code, in record order.
Result<QHash<QString, QString>> tenantNamesByCode(const Company& company);

// Tenant code -> name of the first property, in record order, that it rents.
Result<QHash<QString, QString>> rentedPropertyNames(const Company& company);

QString noPropertyMessage(const QString& code);

// A field for a column of the plain output, which tabs and line ends inside it
// would break.
QString columnText(const QString& text);

// The date of --date (dateArgument: DD/MM/YYYY or YYYY-MM-DD), or `fallback`
// without one. A value that is no date is a usage error: its message is on
// stderr and the result empty.
std::optional<QDate> dateOption(Context& c, const QDate& fallback);

// The date of a date option (dateArgument); nothing without the option. A
// value that is no date is a usage error: its message is on stderr and `bad`
// set.
std::optional<QDate> dateValue(Context& c, const char* option, bool& bad);

// The period of --from and --to, either of them left out or both. A date that
// is none, or --from after --to (refused as the report screen refuses it), is a usage error: the message is
// on stderr and the result empty.
struct DatePeriod {
    std::optional<QDate> from;
    std::optional<QDate> to;
};
std::optional<DatePeriod> periodOptions(Context& c);

// The file a FILE argument names: a path relative to the program folder,
// found without regard to case; a bare file name the program folder does not
// hold is the current company's file of that name.
QString programOrCompanyFile(const Context& c, const QString& argument);

// The JSON contract (docs/JSON.md) in one place: money is a number to the
// cent, a date is YYYY-MM-DD or null.

// An amount as a number to the cent, rounded as the screens round it.
QJsonValue jsonMoney(double value);
QJsonValue jsonMoney(float value);
// A figure the screens show as text (".13", "-12.50", "0") as a number to the cent.
QJsonValue jsonMoneyText(const QString& shown);

// A stored date under `key` as YYYY-MM-DD. One that reads as no date is null
// there, and a stored text that is not blank goes beside it under key + "Text".
void insertDate(QJsonObject& object, const QString& key, const QString& stored);
void insertDate(QJsonObject& object, const QString& key, const QDate& date);

// The folder for PDF files, --pdf DIR or $QUORVIA_PRINT_TO, made when missing.
// Without one the path is empty, the message on stderr and `status` the exit
// status to give back.
struct [[nodiscard]] PdfFolder {
    std::optional<QString> path;
    int status = 0;
};
PdfFolder pdfFolder(Context& c, const std::optional<QString>& pdfOption, const QString& printOption);

// Draws one document into a new PDF file of the --pdf folder and names the
// file on stdout; `printOption` names what needs the folder.
int printPdf(Context& c, const QString& printOption, const QString& name,
             const std::function<Status(Page&)>& draw);

// A single-precision amount as the shortest decimal that reads back as the
// same float (85.1, not 85.09999847); 0 for what is not a finite number.
QJsonValue jsonNumber(float value);

// A ledger entry as JSON: its amounts as numbers, its date by the contract.
QJsonObject jsonEntry(const HistoryRecord& h);

// A ledger entry on one line: date, description, property, then its amounts.
QString entryLine(const HistoryRecord& h);

// One compact object on a line of its own (JSON Lines).
void writeJsonLine(QTextStream& out, const QJsonObject& object);

} // namespace qv::cli
