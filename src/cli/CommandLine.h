#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace qv::cli {

struct OptionSpec {
    const char* name;        // without the leading dashes
    const char* valueName;   // nullptr for a flag
    const char* description; // for --help
};

struct ArgumentSpec {
    const char* name;
    const char* description;
};

// What a command takes, as --help describes it.
struct CommandSpec {
    const char* name;
    const char* usage; // its line in the usage text: syntax, then a short summary
    const char* about; // what --help says the command does
    std::vector<OptionSpec> options = {};
    std::vector<ArgumentSpec> arguments = {}; // each one required, in this order
    std::vector<ArgumentSpec> optional = {};  // may follow the required ones, in this order
};

// A command's own arguments, read with QCommandLineParser. Every option is
// long ("--name"), so an argument with a single leading dash ("-5", "-A1") or
// a lone "--" stays a value or a positional argument, as it always was here;
// the parser alone would take it for short options or the end of options.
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
    QString repeatedOption() const;

    const CommandSpec& spec_;
    QCommandLineParser parser_;
    QString error_;
};

} // namespace qv::cli
