#pragma once

// A month's bank statement entered as receipts. Each credit is matched to a
// property (its code or its tenant's code in the text, the tenant's name,
// or an amount equal to exactly one property's amount due on its date), and
// the lines ticked become receipts through the receipts screen's own posting
// (billing/Receipts.h: receiptEntries), late fee included, all in one
// change. Lines entered once are kept in BankLines.lst and never entered
// again, whatever statement brings them back.

#include "accounts/BankStatement.h"

#include "store/ActivityLog.h"
#include "store/Cents.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

// Texts of the bank statement screen and command, as the user sees them.
namespace banktext {
inline const QString Caption = QStringLiteral("Bank Statement");
inline const QString ReadLabel = QStringLiteral("BankStatementFrm_Open");
inline const QString EnterLabel = QStringLiteral("BankStatementFrm_cmdEnter_Click");
// How a line was matched.
inline const QString RuleCode = QStringLiteral("code");
inline const QString RuleTenantName = QStringLiteral("tenant name");
inline const QString RuleAmountDue = QStringLiteral("amount due");
inline const QString RuleChosen = QStringLiteral("chosen");
// What a line is.
inline const QString EnteredBefore = QStringLiteral("entered before");
inline const QString MoneyOut = QStringLiteral("money out");
inline const QString NoMoney = QStringLiteral("no amount");
inline const QString Unmatched = QStringLiteral("no property matches");
// %1: the codes.
inline const QString Several = QStringLiteral("several properties match: %1");
// %1: the code.
inline const QString NoSuchProperty = QStringLiteral("There is no property %1.");
inline const QString NothingTicked = QStringLiteral("No lines are ticked to enter.");
// %1: receipts, %2: their total, %3: late fees charged.
inline const QString Summary = QStringLiteral("%1 receipts entered, %2 in all, %3 with a late fee.");
// %1: lines.
inline const QString SkippedSeen = QStringLiteral("%1 lines were entered before and were skipped.");
// %1: the error.
inline const QString NotEntered = QStringLiteral("The receipts could not be entered: %1");
// %1: lines.
inline const QString Finished =
    QStringLiteral("%1 lines of an earlier import that was cut short had the rest of their entries entered.");
// %1: the error.
inline const QString NotFinished =
    QStringLiteral("An earlier import that was cut short could not be finished: %1");
} // namespace banktext

// The rule that matched a line to its property.
enum class MatchRule { None, Code, TenantName, AmountDue, Chosen };
QString ruleText(MatchRule rule);

// One statement line as the screen shows it.
struct BankLine {
    StatementLine statement;
    bool enteredBefore = false; // in BankLines.lst: shown, never entered again
    MatchRule rule = MatchRule::None;
    QString property;                   // the property matched or chosen; empty when none
    QStringList candidates;             // the properties a line matching several would fit
    bool ticked = false;                // to be entered
    bool byHand = false;                // the property was chosen or cleared in the property box
    QString refusal;                    // why the receipt cannot be entered as it stands
    std::vector<HistoryRecord> entries; // what entering it appends: late fee, receipt
    QString balanceAfter;               // the property's balance once it is entered, two decimals

    bool isCredit() const { return statement.isCredit(); }
    // A credit not entered before with a property and no refusal.
    bool enterable() const {
        return isCredit() && !enteredBefore && !property.isEmpty() && refusal.isEmpty();
    }
    // What the line is, in a few words: the rule, "money out", "entered before", ...
    QString status() const;
};

// What entering the ticked lines did.
struct [[nodiscard]] BankEntered {
    int receipts = 0;                   // lines entered
    int lateFees = 0;                   // of them, with a late fee
    qint64 cents = 0;                   // their total
    int skippedSeen = 0;                // ticked, but entered meanwhile: skipped
    int finished = 0;                   // lines an earlier import cut through, finished first
    std::vector<HistoryRecord> entries; // appended to History.dat
    std::optional<Error> error;         // nothing was entered (but the lines finished)
    QString refusal;                    // nothing to enter

    // The screen's summary line.
    QString summary() const;
};

// Called now and then while a long statement is matched or entered.
using BankProgress = std::function<void(int done, int total)>;

// The properties, tenants and ledger a statement is matched against, read once.
class BankBook {
public:
    [[nodiscard]] static Result<BankBook> read(const Company& company);

    const std::vector<PropertyRecord>& properties() const { return properties_; }
    // The property with this code (trimmed, any case), if any.
    const PropertyRecord* property(const QString& code) const;
    // The tenant of the property (as the receipts screen finds it), if any.
    const TenantRecord* tenantOf(const PropertyRecord& property) const;
    // The receipts balance of the property now.
    Cents balance(const PropertyRecord& property) const;
    // What the property owes by the end of `date`: its entries dated up to it.
    qint64 dueCents(const PropertyRecord& property, const QDate& date) const;

    // The rule and property for a line (several: the candidates, no property).
    struct Match {
        MatchRule rule = MatchRule::None;
        QString property;
        QStringList candidates;
    };
    Match match(const StatementLine& line) const;

private:
    int indexOf(const PropertyRecord& p) const;
    qint64 dueByKey(int property, int dateKey) const;
    QSet<int> byCodes(const QString& text) const;
    QSet<int> byTenantName(const QString& text) const;
    QSet<int> byAmountDue(const StatementLine& line) const;
    Match decide(MatchRule rule, const QSet<int>& found) const;

    std::vector<PropertyRecord> properties_;
    std::vector<TenantRecord> tenants_;
    std::vector<qint64> tenantOf_;     // by property: tenant record (1..), 0 for none
    QHash<QString, QList<int>> codes_; // property or tenant code, upper case -> properties
    QHash<QString, int> byCode_;       // property code, upper case -> its first property
    int longestCode_ = 0;
    QHash<QString, QList<int>> names_;     // tenant name, its words upper case -> properties
    int longestName_ = 0;                  // in words
    std::vector<RunningBalance> balances_; // by property
    // By property: (date key, cents) of its entries, by date, the cents summed so far.
    std::vector<std::vector<std::pair<int, qint64>>> dated_;
    mutable QHash<int, QHash<qint64, QList<int>>> dueByDate_; // date key -> cents due -> properties
};

// One statement line to enter: its identity and the entries it appends.
struct BankLineEntries {
    QString identity;
    std::vector<HistoryRecord> entries;
};

// The lines already entered: BankLines.lst, one hash of a line's identity
// a line. Entering notes the new lines as pending, each with where its
// entries go in the ledger and their bytes, appends the entries in one
// write, then writes the lines as entered. A pending note is settled line by
// line against the ledger: a kill at any byte of the entering leaves each
// line wholly entered or not at all, once the line it cut through is
// finished (settle; see BankImport.cpp for why finished, not taken out).
class BankLinesFile;

// The start-up's step for an import a kill cut short: its pending note is
// settled (see BankLinesFile::settle) under the company's lock, unless
// another Quorvia holds the company, whose import may still be going.
[[nodiscard]] Status finishInterruptedBankImport(const Company& company);

class BankLinesFile {
public:
    explicit BankLinesFile(Company company) : company_(std::move(company)) {}

    // The hashes of the lines entered: those on file and the pending lines
    // wholly in the ledger (a line cut through counts once it is finished).
    [[nodiscard]] Result<QSet<QByteArray>> entered() const;
    // Whether a pending note is on file: an entering under way or cut short.
    [[nodiscard]] Result<bool> hasPending() const;
    // Settles a pending note against the ledger: the lines wholly in it are
    // entered, a line cut through has the rest of its entries appended and is
    // entered, the others are not. The lines finished; the caller holds the
    // company's lock.
    [[nodiscard]] Result<int> settle() const;
    // Settles, then appends the lines' entries and enters the lines as one
    // step; the caller holds the company's lock.
    [[nodiscard]] Status enter(const std::vector<BankLineEntries>& lines) const;

    static QByteArray hashOf(const QString& identity);

private:
    // A line as the pending note keeps it.
    struct NotedLine {
        QByteArray identity; // its hash
        QByteArray entries;  // the bytes it appends
    };

    Result<QSet<QByteArray>> settled(int& finished) const;
    Status append(QSet<QByteArray> entered, const std::vector<NotedLine>& lines, QChar mark) const;
    Status write(const QSet<QByteArray>& entered, const QStringList& pendingLines) const;
    Company company_;
};

// The logic of the Bank Statement screen and of `quorvia-cli bank import`.
class BankImport {
public:
    BankImport(Globals& globals, Dialogs& dialogs);

    // Reads the statement (the format from the file when not given; a CSV
    // file through the mapping called `mapping`), the company's properties,
    // tenants, ledger and the lines entered before, and matches each line.
    // Every credit that can be entered is ticked. A refusal is logged and
    // shown; nothing is kept of the statement. An import cut short is
    // finished first (BankLinesFile::settle), so each line shows as entered
    // or not.
    Status open(const QString& path, std::optional<StatementFormat> format, const QString& mapping,
                const BankProgress& progress = {});

    // The names of the company's CSV mappings, for the mapping box; a file
    // that cannot be read is logged and shown, and offers none.
    QStringList mappingNames();

    const std::vector<BankLine>& lines() const { return lines_; }
    // The codes the property box offers, sorted.
    QStringList propertyCodes() const;

    // The property box of a line: `code` matches it (rule "chosen"), empty
    // clears its match. The refusal, or empty when it was taken.
    QString choose(int line, const QString& code);
    // Ticks or unticks a line; only a line that can be entered is ticked.
    void tick(int line, bool ticked);

    // "Enter Receipts": the ticked lines as receipts, under the company's
    // lock, against the files as they are then: an import cut short is
    // finished first, a line entered meanwhile is skipped, each receipt is
    // posted with its late fee as of its date, and the entries and the lines
    // entered are written as one step. Then the statement is matched again,
    // so what was entered shows as such.
    BankEntered enter(const BankProgress& progress = {});

private:
    // Matches the lines not matched by hand and works out each one's entries
    // and balance after, in statement order; with `tickEnterable` every line
    // that can be entered is ticked.
    void refigure(const BankProgress& progress, bool tickEnterable = false);
    QString reread();
    // Settles what an import cut short left pending, under the company's
    // lock; the lines finished. A failure is logged and shown.
    Result<int> finishCutImport(const QString& label);

    Globals& g_;
    Dialogs& dialogs_;
    ActivityLog log_;
    BankBook book_;
    QSet<QByteArray> entered_;
    std::vector<BankLine> lines_;
};

} // namespace qv
