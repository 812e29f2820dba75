#pragma once

#include "store/Access.h"

#include <QCommandLineParser>
#include <QDate>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv::cli {

class CommandLine;

// What a command changes, which it holds locked from its first read to its
// last write: nothing (it only reads), the current company's folder, or the
// program folder (the list of companies).
enum class ChangeScope { None, Company, Program };
using ChangeScopeFn = ChangeScope (*)(const CommandLine&);

// What this use of a command draws, and so which Qt application it runs in:
// nothing (a plain core application, no fonts, no display machinery), pages
// (printouts, PDF files and anything else that needs the installed fonts: a
// GUI application without a display), or a chart (Qt Charts needs a widget
// application).
// A command that leaves it out runs as one that draws pages: a command that
// draws in a core application would crash, one that does not only starts slower.
enum class Drawing { Nothing, Pages, Chart };
using DrawingFn = Drawing (*)(const CommandLine&);
inline Drawing drawsNothing(const CommandLine&) {
    return Drawing::Nothing;
}

// What an option's value must be; a value that is not is a usage error
// (exit status 2) before the command starts.
enum class ValueKind {
    Text,    // anything
    Number,  // a decimal number as typed in a box: digits, at most one point, a sign
    Count,   // a whole number from 0
    Percent, // a number from 0 to 100
    Date,    // DD/MM/YYYY or YYYY-MM-DD, see dateArgument
};

struct OptionSpec {
    const char* name;        // without the leading dashes
    const char* valueName;   // nullptr for a flag
    const char* description; // for --help
    ValueKind kind = ValueKind::Text;
};

// A date as every command takes it: DD/MM/YYYY (one-digit day and month
// allowed, the year always in four digits) or YYYY-MM-DD, from 01/01/1000 to
// 31/12/9999; nothing for anything else (a two-digit year included).
std::optional<QDate> dateArgument(const QString& text);

// Why `text` is not a value of `option`'s kind; empty when it is one.
QString valueRefusal(const OptionSpec& option, const QString& text);

struct ArgumentSpec {
    const char* name;
    const char* description;
    bool optional = false; // may be left off, with every argument after it
};

// What a command takes, as --help describes it.
struct CommandSpec {
    const char* name;
    const char* usage; // its line in the usage text: syntax, then a short summary
    const char* about; // what --help says the command does
    std::vector<OptionSpec> options = {};
    std::vector<ArgumentSpec> arguments = {}; // in this order; required unless marked optional
    bool moreArguments = false;               // more positional arguments may follow (the command reads them)
    // What the command is to a password-protected company: anything but
    // Guard::None asks for the password first (stdin or $QUORVIA_PASSWORD)
    // and refuses the command where the company bars a level-2 user from it.
    Guard guard = Guard::None;
    // What this use of the command changes; nothing when left out.
    ChangeScopeFn changes = nullptr;
    // What this use of the command draws; pages when left out.
    DrawingFn draws = nullptr;
};

// A command's own arguments, read with QCommandLineParser. Every option is
// long ("--name"); "-h" is --help. Any other argument with a single leading
// dash ("-5", "-A1") stays a value or a positional argument, where the parser
// alone would take it for short options. A lone "--" ends the options: what
// follows is positional even where it starts with "--". The value of an
// option ("--description -h", "--ref --") is never read as an option.
class CommandLine {
public:
    explicit CommandLine(const CommandSpec& spec);

    enum class Reading { Go, Help, UsageError };
    [[nodiscard]] Reading read(const QStringList& args);

    // The parser's word on a usage error; empty when only the count of
    // positional arguments was wrong.
    const QString& errorText() const { return error_; }
    QString usageLine() const;
    QString helpText() const;

    bool isSet(const char* name) const;
    std::optional<QString> value(const char* name) const;
    QStringList arguments() const;

private:
    QStringList shielded(const QStringList& args) const;
    bool takesValue(const QString& arg) const;
    QString repeatedOption() const;
    QString refusedValue() const;

    const CommandSpec& spec_;
    QCommandLineParser parser_;
    QString error_;
};

} // namespace qv::cli
