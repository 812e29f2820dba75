#pragma once

#include "store/Error.h"
#include "store/Folders.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

// Keys with their "=" ("DefaultCompany=") mapped to the new values.
using SettingsValues = QMap<QString, QString>;

// One company listed in the settings file.
struct CompanySlot {
    int slot = 0;  // 1..9, from "Company<slot>="
    QString gPath; // folder with its backslash, as stored ("MyBus\")

    bool operator==(const CompanySlot&) const = default;
};

// Rprtdata.lst in the program folder: `Key=value` lines under section headings
// that only a human reads. A key matches the start of a line once surrounding
// spaces are dropped; its value is the rest of that line.
class SettingsFile {
public:
    static inline const QString FileName = QStringLiteral("Rprtdata.lst");
    static inline const QString WorkFileName = QStringLiteral("Rprtdata.tmp");
    static inline const QString NoCompanyNamed = QStringLiteral("No company is named in the settings file");
    // No setting needs a longer line; a longer one is damage, logged and left out.
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;

    explicit SettingsFile(QString programFolder) : folder_(std::move(programFolder)) {}

    // The file and its work file, found without regard to case.
    QString path() const;
    QString workPath() const;
    bool exists() const;

    // The content of a new settings file.
    static QStringList defaultLines(const QDate& today);
    // The current company of a new settings file.
    static QString defaultCompany() { return QStringLiteral("MyBus\\"); }
    Status createDefault(const QDate& today);

    Result<QStringList> lines() const;
    // Number of lines minus one (gRprtLineCount).
    Result<qint64> lineCountMinusOne() const;

    // Value of the first line starting with `key`; nothing when no line does.
    Result<std::optional<QString>> readKey(const QString& key) const;
    // Values of every line starting with `key`, in file order.
    Result<QStringList> readKeyAll(const QString& key) const;
    // gPath from the first DefaultCompany= line.
    Result<std::optional<QString>> currentCompany() const;
    Result<QList<CompanySlot>> companies() const;
    // The company to open: see namedCompany.
    Result<QString> companyToOpen() const;

    // Replace every line starting with one of the keys by "key" + value; the
    // file is rewritten through the work file.
    Status replaceKeys(const SettingsValues& values);
    Status rewriteThroughTemp(const SettingsValues& values);
    // Adds lines at the end of the file (created when missing).
    Status appendSection(const QStringList& lines);
    // Replaces the key's lines, or appends "key" + value when the file has none.
    Status setOrAppend(const QString& key, const QString& value);

    // Start-up additions to an older file: the [Backup] and [Remittance] blocks
    // when missing, and once the ledger's PaidTo reset followed by the [PaidTo]
    // marker. Gives the final gRprtLineCount. When the reset fails its error
    // comes back and no marker is written, so the reset runs again next time.
    Result<qint64> upgrade(const Company& company);

    // The same rules over lines already in memory, for callers that read the
    // file once and look up several keys.
    static std::optional<QString> valueOf(const QString& line, const QString& key);
    static std::optional<QString> firstValue(const QStringList& lines, const QString& key);
    static QStringList allValues(const QStringList& lines, const QString& key);
    static std::optional<CompanySlot> companyOf(const QString& line);
    static QList<CompanySlot> companiesIn(const QStringList& lines);
    // The company to open: DefaultCompany=, or the first listed company when
    // that key is missing or empty. A file naming none (empty or garbage) is
    // refused with error 53, a name that is not a plain folder name with 75;
    // `settingsPath` goes into the error.
    static Result<QString> namedCompany(const QStringList& lines, const QString& settingsPath);
    // Replaces matching lines in place; gives how many were replaced.
    static qsizetype replaceIn(QStringList& lines, const SettingsValues& values);

private:
    QString folder_;
};

// Sets the PaidTo field of every entry of the company's History.dat to spaces
// and leaves every other byte as stored; the file is rewritten once through
// history.tmp. A missing History.dat has nothing to reset.
Status resetLedgerPaidTo(const Company& company);

} // namespace qv
