/*
 * Matches the credit lines of a bank statement to properties and enters them as receipts in the
 * ledger, keeping a note that lets an import cut short by a kill be finished later. BankBook::read
 * loads properties, tenants and one pass of History.dat into indexes: by code, by tenant-name
 * words, and per-property running dues by date. match tries these three in turn. BankImport::open
 * reads the statement and the book, then refigure chains the ticked receipts per property from the
 * book's balance. enter, inside changeCompany, settles any earlier note, re-reads, refigures and
 * hands the ticked lines to BankLinesFile::enter, which writes the note before appending the
 * entries and clears it afterwards.
 */
#include "accounts/BankImport.h"

#include "billing/Receipts.h"

#include "ledger/CodeIndex.h"
#include "ledger/LedgerRules.h"
#include "ledger/LedgerScan.h"
#include "ledger/LedgerSnapshot.h"

#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/RecordFile.h"
#include "store/TextFile.h"
#include "store/WholeRecords.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <cstring>
#include <unordered_map>

namespace qv {
namespace {

// Progress is reported every 500 lines, and once more at the end.
constexpr int kProgressStep = 500;

// 12345 cents gives the money text of 123.45.
QString centsText(qint64 cents) {
    return moneyText(static_cast<double>(cents) / 100.0);
}

// The words of a text for matching: upper case, letters and digits only.
QStringList wordsOf(const QString& text) {
    QStringList words;
    QString word;
    for (const QChar ch : text) {
        if (ch.isLetterOrNumber()) {
            word += ch.toUpper();
        } else if (!word.isEmpty()) {
            words << word;
            word.clear();
        }
    }
    if (!word.isEmpty())
        words << word;
    return words;
}

// The joining space is a word boundary, so a code cannot be found running across reference and
// description.
QString matchText(const StatementLine& line) {
    return line.reference + QLatin1Char(' ') + line.description;
}

const QString kPending = QStringLiteral("pending");

} // namespace

// MatchRule::None gives an empty text.
QString ruleText(MatchRule rule) {
    switch (rule) {
    case MatchRule::Code:
        return banktext::RuleCode;
    case MatchRule::TenantName:
        return banktext::RuleTenantName;
    case MatchRule::AmountDue:
        return banktext::RuleAmountDue;
    case MatchRule::Chosen:
        return banktext::RuleChosen;
    case MatchRule::None:
        break;
    }
    return {};
}

// The order of the checks decides which status shows: a line entered before outranks all others,
// and a rule name shows only for a line with exactly one property.
QString BankLine::status() const {
    if (enteredBefore)
        return banktext::EnteredBefore;
    if (statement.cents == 0)
        return banktext::NoMoney;
    if (!isCredit())
        return banktext::MoneyOut;
    if (!refusal.isEmpty())
        return refusal;
    if (!candidates.isEmpty())
        return banktext::Several.arg(candidates.join(QStringLiteral(", ")));
    if (property.isEmpty())
        return banktext::Unmatched;
    return ruleText(rule);
}

// The skipped and finished counts are added only when they are above 0.
QString BankEntered::summary() const {
    QString text = banktext::Summary.arg(receipts).arg(centsText(cents)).arg(lateFees);
    if (skippedSeen > 0)
        text += QLatin1Char(' ') + banktext::SkippedSeen.arg(skippedSeen);
    if (finished > 0)
        text += QLatin1Char(' ') + banktext::Finished.arg(finished);
    return text;
}

// --- the book --------------------------------------------------------------

Result<BankBook> BankBook::read(const Company& company) {
    BankBook book;
    // Properties must be readable. Tenants are read only when their file exists; without it no
    // property has a tenant.
    auto properties = RecordStore<PropertyRecord>(company.file(files::Property)).readAll();
    if (!properties)
        return properties.error();
    book.properties_ = std::move(*properties);
    if (QFileInfo::exists(company.file(files::Tenant))) {
        auto tenants = RecordStore<TenantRecord>(company.file(files::Tenant)).readAll();
        if (!tenants)
            return tenants.error();
        book.tenants_ = std::move(*tenants);
    }

    const int count = static_cast<int>(book.properties_.size());
    // These three vectors run parallel to properties_ and are indexed by record position.
    book.tenantOf_.assign(book.properties_.size(), 0);
    book.balances_.assign(book.properties_.size(), RunningBalance());
    book.dated_.resize(book.properties_.size());
    QHash<QString, QList<int>> tenantProperties; // tenant code -> properties it rents
    std::unordered_map<LedgerCode, int, LedgerCodeHash> byLedgerCode;
    // The tenant of a property is the first tenant in record order with its
    // code (FindRightTenant), found here through one index for all properties.
    QHash<QString, qint64> tenantRecords;
    // Tenants are inserted from last to first, so the earliest record with a code is the one left.
    // It is stored 1-based so that 0 means none: with code A at records 0 and 2, 3 is inserted and
    // then overwritten by 1.
    for (std::size_t t = book.tenants_.size(); t > 0; --t)
        tenantRecords.insert(book.tenants_[t - 1].TenantCode.trimmed(), static_cast<qint64>(t));
    for (int i = 0; i < count; ++i) {
        const PropertyRecord& p = book.properties_[static_cast<std::size_t>(i)];
        const QString code = p.PropertyCode.trimmed();
        // A property with a blank code is left out of every index.
        if (code.isEmpty())
            continue;
        // emplace keeps the first property for a ledger code; codes_ collects all properties with
        // the code, and byCode_ keeps the smallest index.
        byLedgerCode.emplace(LedgerCode::of(code), i);
        book.codes_[code.toUpper()] << i;
        book.byCode_.insert(code.toUpper(), std::min(i, book.byCode_.value(code.toUpper(), i)));
        // longestCode_ bounds how long a piece of text byCodes tries.
        book.longestCode_ = std::max(book.longestCode_, static_cast<int>(code.size()));
        const QString tenantCode = p.TenantCode.trimmed();
        if (tenantCode.isEmpty())
            continue;
        book.tenantOf_[static_cast<std::size_t>(i)] = tenantRecords.value(tenantCode, 0);
        // Only properties whose tenant code names a listed tenant are filed under that code.
        if (book.tenantOf_[static_cast<std::size_t>(i)] > 0)
            tenantProperties[tenantCode.toUpper()] << i;
    }
    for (auto it = tenantProperties.cbegin(); it != tenantProperties.cend(); ++it) {
        // A tenant code that is also a property's code stays that property's.
        if (!book.codes_.contains(it.key())) {
            book.codes_[it.key()] = it.value();
            book.longestCode_ = std::max(book.longestCode_, static_cast<int>(it.key().size()));
        }
        // The tenant record is taken from the code's first property; the -1 turns the 1-based
        // record into an index.
        const std::size_t tenant =
            static_cast<std::size_t>(book.tenantOf_[static_cast<std::size_t>(it.value().first())]);
        const QStringList words = wordsOf(book.tenants_[tenant - 1].TenantName);
        if (words.isEmpty())
            continue;
        // names_ is keyed by the name's words joined by single spaces, and longestName_ counts
        // words, not characters.
        book.names_[words.join(QLatin1Char(' '))] << it.value();
        book.longestName_ = std::max(book.longestName_, static_cast<int>(words.size()));
    }

    // One pass over the ledger: each property's balance as the receipts screen
    // figures it, and its entries by date for what it owes on a day.
    const DateOrder order = systemDateOrder();
    const int dateWidth = fieldSpan<HistoryRecord>("EntryDate").width;
    CodeIndex codes;
    // CodeIndex numbers each ledger code; a number past the end of this table is a code seen for
    // the first time, and it is looked up in byLedgerCode just once.
    std::vector<int> propertyOfCode; // code number -> property, -1 for a code no property has
    // The entries of one bill share their date: its key is worked out once.
    std::array<char, kStoredDateWidth> lastDate{};
    int lastDateKey = 0;
    // The raw date bytes are compared, and the key is parsed again only when they differ from the
    // previous row's.
    auto dateKeyOf = [&](const char* field) {
        if (std::memcmp(field, lastDate.data(), lastDate.size()) != 0) {
            std::memcpy(lastDate.data(), field, lastDate.size());
            lastDateKey = storedDateKey(field, dateWidth, order);
        }
        return lastDateKey;
    };
    const auto scanned = scanLedger(company.file(files::History), [&](const LedgerRow& row) {
        const int code = codes.of(row.codeField());
        if (code >= static_cast<int>(propertyOfCode.size())) {
            const auto at = byLedgerCode.find(codes.codes()[static_cast<std::size_t>(code)]);
            propertyOfCode.push_back(at == byLedgerCode.end() ? -1 : at->second);
        }
        const int property = propertyOfCode[static_cast<std::size_t>(code)];
        // Rows of codes that no property has are skipped.
        if (property < 0)
            return;
        const auto i = static_cast<std::size_t>(property);
        book.balances_[i].step(row.charge(), row.tax(), row.receipt());
        // Fields that are not finite count as 0; the change is rounded to whole cents: charge 100,
        // tax 10, receipt 0 gives 11000.
        const double delta = finiteOr0(row.charge()) + finiteOr0(row.tax()) - finiteOr0(row.receipt());
        book.dated_[i].emplace_back(dateKeyOf(row.dateField()), std::llround(delta * 100));
    });
    if (!scanned)
        return scanned.error();
    // Sorting is by date key, and stable so same-day entries keep ledger order. Each delta is then
    // replaced by the running total, so dated deltas (d1, 11000) and (d2, -5000) become (d1,
    // 11000) and (d2, 6000).
    for (auto& entries : book.dated_) {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        qint64 sum = 0;
        for (auto& [key, cents] : entries)
            cents = (sum += cents);
    }
    return book;
}

// `p` must be an element of properties_; its index comes from pointer arithmetic.
int BankBook::indexOf(const PropertyRecord& p) const {
    return static_cast<int>(&p - properties_.data());
}

const PropertyRecord* BankBook::property(const QString& code) const {
    // Lookup is trimmed and case-insensitive and gives the first record with the code, or null.
    const auto at = byCode_.find(code.trimmed().toUpper());
    return at == byCode_.end() ? nullptr : &properties_[static_cast<std::size_t>(*at)];
}

const TenantRecord* BankBook::tenantOf(const PropertyRecord& property) const {
    const qint64 record = tenantOf_[static_cast<std::size_t>(indexOf(property))];
    // A record of 0 means the property has no listed tenant.
    return record > 0 ? &tenants_[static_cast<std::size_t>(record - 1)] : nullptr;
}

Cents BankBook::balance(const PropertyRecord& property) const {
    return balances_[static_cast<std::size_t>(indexOf(property))].cents();
}

qint64 BankBook::dueCents(const PropertyRecord& property, const QDate& date) const {
    return dueByKey(indexOf(property), dateKey(date));
}

qint64 BankBook::dueByKey(int property, int key) const {
    const auto& entries = dated_[static_cast<std::size_t>(property)];
    // upper_bound finds the first entry after `key`; the one before it holds the total owed
    // through that date. With entries (100, 11000) and (200, 6000), key 150 gives 11000, and a key
    // before 100 gives 0.
    const auto after = std::upper_bound(entries.begin(), entries.end(), key,
                                        [](int k, const std::pair<int, qint64>& e) { return k < e.first; });
    return after == entries.begin() ? 0 : std::prev(after)->second;
}

// Each piece of text that starts and ends on a word boundary and is at most longestCode_ long is
// looked up. In "REF AB12 X" the piece AB12 is tried, but a code AB1 is never found there, because
// 1 and 2 are both digits.
QSet<int> BankBook::byCodes(const QString& text) const {
    QSet<int> found;
    const QString upper = text.toUpper();
    const auto n = upper.size();
    auto boundary = [&](qsizetype at) {
        return at <= 0 || at >= n || !upper[at - 1].isLetterOrNumber() || !upper[at].isLetterOrNumber();
    };
    for (qsizetype from = 0; from < n; ++from) {
        // A piece never starts with a space, but it may contain spaces, so codes of several words
        // are found.
        if (!boundary(from) || upper[from].isSpace())
            continue;
        for (qsizetype to = from + 1; to <= n && to - from <= longestCode_; ++to) {
            if (!boundary(to))
                continue;
            if (const auto it = codes_.find(upper.mid(from, to - from)); it != codes_.end())
                for (int p : *it)
                    found.insert(p);
        }
    }
    return found;
}

// Every run of 1 to longestName_ consecutive words is looked up: in "PAYMENT JOHN SMITH" the run
// JOHN SMITH matches a tenant with those two words as name.
QSet<int> BankBook::byTenantName(const QString& text) const {
    QSet<int> found;
    const QStringList words = wordsOf(text);
    for (qsizetype at = 0; at < words.size(); ++at) {
        QString name;
        for (qsizetype n = 1; n <= longestName_ && at + n <= words.size(); ++n) {
            if (n > 1)
                name += QLatin1Char(' ');
            name += words[at + n - 1];
            if (const auto it = names_.find(name); it != names_.end())
                for (int p : *it)
                    found.insert(p);
        }
    }
    return found;
}

QSet<int> BankBook::byAmountDue(const StatementLine& line) const {
    // The due table for a date is built once and reused for every line of that date. It maps cents
    // owed to properties with a tenant that owe more than 0; a line matches only where its amount
    // equals the sum owed exactly.
    const int key = dateKey(line.date);
    auto cached = dueByDate_.find(key);
    if (cached == dueByDate_.end()) {
        QHash<qint64, QList<int>> due;
        for (int i = 0; i < static_cast<int>(properties_.size()); ++i)
            if (tenantOf_[static_cast<std::size_t>(i)] > 0)
                if (const qint64 owed = dueByKey(i, key); owed > 0)
                    due[owed] << i;
        cached = dueByDate_.insert(key, due);
    }
    const QList<int> fits = cached->value(line.cents);
    return QSet<int>(fits.begin(), fits.end());
}

BankBook::Match BankBook::decide(MatchRule rule, const QSet<int>& found) const {
    Match m;
    // Exactly one property makes a match. Any other count leaves the property empty and lists the
    // codes as candidates, sorted case-insensitively.
    if (found.size() == 1) {
        m.rule = rule;
        m.property = properties_[static_cast<std::size_t>(*found.begin())].PropertyCode.trimmed();
        return m;
    }
    for (int p : found)
        m.candidates << properties_[static_cast<std::size_t>(p)].PropertyCode.trimmed();
    m.candidates.sort(Qt::CaseInsensitive);
    return m;
}

BankBook::Match BankBook::match(const StatementLine& line) const {
    // A line that is not a credit gets an empty match.
    if (!line.isCredit())
        return {};
    const QString text = matchText(line);
    // The first rule that finds anything decides, even when it finds several; later rules are then
    // not tried.
    if (QSet<int> found = byCodes(text); !found.isEmpty())
        return decide(MatchRule::Code, found);
    if (QSet<int> found = byTenantName(text); !found.isEmpty())
        return decide(MatchRule::TenantName, found);
    return decide(MatchRule::AmountDue, byAmountDue(line));
}

// --- the lines entered -----------------------------------------------------
//
// BankLines.lst holds the hash of each line entered, one a line, and while a
// batch is being entered its note:
//
//   pending BEFORE AFTER SHA1   the ledger's length before and after the batch, the hash of its entries
//   +HASH OFFSET ENTRIES        a line: where its entries go in the ledger, and their bytes (base64)
//   *HASH OFFSET ENTRIES        the rest of a line cut short, whose first entries are in the ledger
//
// (A note left by an earlier version has "+HASH" lines alone; they count when
// the whole batch is in the ledger.)
//
// A batch's entries go into the ledger in one write, line after line, and a
// kill can cut that write at any byte. So a note is settled line by line: a
// line whose entries are all at their offset is entered; the first line that
// is not marks the cut, and no line after it is entered. When that line has
// some of its entries in the ledger (a late fee without its receipt), the rest
// of them are appended, and then it is entered. It is finished rather than
// taken out: once the torn record is moved aside by the torn-file repair, any
// writer may append after the entries the kill left, and the ledger is never
// rewritten to take one out of the middle. The rest is noted ('*') before it is
// appended, so a kill while finishing is finished in turn. Settling is done
// under the lock, when a statement is opened and before lines are entered.

namespace {

const QChar kLineMark = QLatin1Char('+');
const QChar kRestMark = QLatin1Char('*');

struct PendingLine {
    // The mark character is dropped from the hash kept here.
    QByteArray identity; // the hash of the line's identity
    qint64 offset = -1;  // where its entries go; none in an earlier version's note
    QByteArray bytes;    // its entries
    bool rest = false;   // the rest of a line whose first entries are in the ledger
};

struct PendingBatch {
    // The ledger's length before and after the batch, and the SHA-1 hex of its bytes.
    qint64 before = 0;
    qint64 after = 0;
    QByteArray hash;
    std::vector<PendingLine> lines;
};

struct LinesOnFile {
    QSet<QByteArray> entered;
    std::vector<PendingBatch> pending;
};

// A line without exactly three words or a valid non-negative offset is read as the older form,
// with offset -1 and no bytes.
PendingLine pendingLine(const QString& line) {
    const QStringList parts = line.split(QLatin1Char(' '));
    PendingLine p;
    p.identity = parts.first().mid(1).toLatin1();
    p.rest = line.startsWith(kRestMark);
    bool ok = false;
    if (parts.size() == 3)
        if (const qint64 offset = parts[1].toLongLong(&ok); ok && offset >= 0) {
            p.offset = offset;
            p.bytes = QByteArray::fromBase64(parts[2].toLatin1());
        }
    return p;
}

// A missing file means nothing entered and nothing pending. A header of four words opens a batch;
// + and * lines join the latest batch and are dropped when none is open; every other non-empty
// line is an entered hash.
Result<LinesOnFile> readLinesOnFile(const QString& path) {
    LinesOnFile onFile;
    if (!QFileInfo::exists(path))
        return onFile;
    const auto lines = readLines(path);
    if (!lines)
        return lines.error();
    for (const QString& line : *lines) {
        const QStringList parts = line.split(QLatin1Char(' '));
        if (parts.first() == kPending && parts.size() == 4) {
            onFile.pending.push_back({parts[1].toLongLong(), parts[2].toLongLong(), parts[3].toLatin1(), {}});
        } else if (line.startsWith(kLineMark) || line.startsWith(kRestMark)) {
            if (!onFile.pending.empty())
                onFile.pending.back().lines.push_back(pendingLine(line));
        } else if (!line.isEmpty()) {
            onFile.entered.insert(line.toLatin1());
        }
    }
    return onFile;
}

// The ledger's bytes from `offset` on, `length` of them or as many as it holds.
Result<QByteArray> ledgerBytes(QFile& history, qint64 offset, qint64 length) {
    // An unopened file (no ledger) or an offset at or past its end means nothing is held; a read
    // near the end may give fewer bytes than asked.
    if (!history.isOpen() || offset >= history.size())
        return QByteArray();
    if (!history.seek(offset))
        return Error::of(err::PathFileAccess, history.fileName(), history.errorString());
    QByteArray bytes = history.read(length);
    if (history.error() != QFileDevice::NoError)
        return Error::of(err::PathFileAccess, history.fileName(), history.errorString());
    return bytes;
}

// How many of a line's entries the ledger holds where the note put them, from its first on.
Result<qsizetype> entriesHeld(QFile& history, const PendingLine& line) {
    const auto held = ledgerBytes(history, line.offset, line.bytes.size());
    if (!held)
        return held.error();
    constexpr qsizetype length = HistoryRecord::Length;
    qsizetype n = 0;
    // Records are compared one by one from the first, stopping at the first that differs or is
    // cut: a note of three records whose ledger has two and half a record gives 2.
    while ((n + 1) * length <= held->size() &&
           std::memcmp(held->constData() + n * length, line.bytes.constData() + n * length, length) == 0)
        ++n;
    return n;
}

// Whether the ledger holds all of a batch where its note put it.
Result<bool> batchHeld(QFile& history, const PendingBatch& batch) {
    // The batch counts as held only when its full length is present and its SHA-1 matches.
    if (batch.after <= batch.before)
        return false;
    const auto held = ledgerBytes(history, batch.before, batch.after - batch.before);
    if (!held)
        return held.error();
    return held->size() == batch.after - batch.before &&
           QCryptographicHash::hash(*held, QCryptographicHash::Sha1).toHex() == batch.hash;
}

// What the ledger says of the pending lines.
struct Settlement {
    QSet<QByteArray> entered;            // wholly in the ledger
    std::vector<PendingLine> unfinished; // cut short: their entries still to append
};

Result<Settlement> settleAgainst(const std::vector<PendingBatch>& pending, const QString& historyPath) {
    Settlement settlement;
    if (pending.empty())
        return settlement;
    QFile history(historyPath);
    if (history.exists() && !history.open(QIODevice::ReadOnly))
        return fileError(historyPath, false);
    // cut is reset for each batch; a cut in one batch does not affect the next.
    for (const PendingBatch& batch : pending) {
        std::optional<bool> wholeBatch; // for an earlier version's lines
        bool cut = false;
        for (const PendingLine& line : batch.lines) {
            if (line.offset < 0) {
                // Lines in the older form count only when the whole batch is held, which is
                // checked once per batch.
                if (!wholeBatch) {
                    const auto held = batchHeld(history, batch);
                    if (!held)
                        return held.error();
                    wholeBatch = *held;
                }
                if (*wholeBatch)
                    settlement.entered.insert(line.identity);
                continue;
            }
            // After the cut only rest lines are looked at; other lines are neither entered nor
            // finished, and are forgotten when the note is rewritten.
            if (cut && !line.rest)
                continue;
            const auto held = entriesHeld(history, line);
            if (!held)
                return held.error();
            const qsizetype heldBytes = *held * HistoryRecord::Length;
            if (heldBytes == line.bytes.size()) {
                settlement.entered.insert(line.identity);
                continue;
            }
            // A line with some of its records held, or a rest line, leaves its missing records to
            // append: with two records of which one is held, the second goes on. A line with none
            // held is dropped.
            if (line.rest || *held > 0)
                settlement.unfinished.push_back({line.identity, -1, line.bytes.mid(heldBytes), true});
            cut = true;
        }
    }
    return settlement;
}

} // namespace

QByteArray BankLinesFile::hashOf(const QString& identity) {
    // The hash is lower-case hex, so it never begins with +, * or "pending" and cannot be mistaken
    // for a note line.
    return QCryptographicHash::hash(identity.toUtf8(), QCryptographicHash::Sha1).toHex();
}

// Reports what the ledger shows as entered without writing anything; lines still to finish are not
// in the set.
Result<QSet<QByteArray>> BankLinesFile::entered() const {
    auto onFile = readLinesOnFile(company_.file(files::BankLines));
    if (!onFile)
        return onFile.error();
    const auto settled = settleAgainst(onFile->pending, company_.file(files::History));
    if (!settled)
        return settled.error();
    onFile->entered.unite(settled->entered);
    return onFile->entered;
}

Result<bool> BankLinesFile::hasPending() const {
    const auto onFile = readLinesOnFile(company_.file(files::BankLines));
    if (!onFile)
        return onFile.error();
    return !onFile->pending.empty();
}

Status finishInterruptedBankImport(const Company& company) {
    if (!QFileInfo::exists(company.file(files::BankLines)))
        return {};
    const auto lock = CompanyLock::tryAcquire(company.folder());
    // When another holder has the lock, the note is left alone for a later settle.
    if (!lock)
        return {};
    const BankLinesFile lines(company);
    const auto pending = lines.hasPending();
    if (!pending)
        return pending.error();
    if (!*pending)
        return {};
    const auto finished = lines.settle();
    if (!finished)
        return finished.error();
    return {};
}

// Gives the number of cut lines whose rest was appended.
Result<int> BankLinesFile::settle() const {
    int finished = 0;
    const auto entered = settled(finished);
    if (!entered)
        return entered.error();
    return finished;
}

Result<QSet<QByteArray>> BankLinesFile::settled(int& finished) const {
    auto onFile = readLinesOnFile(company_.file(files::BankLines));
    if (!onFile)
        return onFile.error();
    // With no note the file is not written.
    if (onFile->pending.empty())
        return onFile->entered;
    const auto settlement = settleAgainst(onFile->pending, company_.file(files::History));
    if (!settlement)
        return settlement.error();
    QSet<QByteArray> entered = onFile->entered;
    entered.unite(settlement->entered);
    // Remaining entries are appended under a * note, so a kill while finishing is finished in
    // turn; those lines then count as entered.
    if (!settlement->unfinished.empty()) {
        std::vector<BankLinesFile::NotedLine> rest;
        for (const PendingLine& line : settlement->unfinished)
            rest.push_back({line.identity, line.bytes});
        if (Status s = append(entered, rest, kRestMark); !s)
            return s.error();
        for (const PendingLine& line : settlement->unfinished)
            entered.insert(line.identity);
        finished = static_cast<int>(settlement->unfinished.size());
        return entered;
    }
    // With nothing to finish, the file is rewritten without its note: lines that were not held are
    // forgotten and may be entered again.
    if (Status s = write(entered, {}); !s)
        return s.error();
    return entered;
}

Status BankLinesFile::write(const QSet<QByteArray>& entered, const QStringList& pendingLines) const {
    QList<QByteArray> sorted(entered.begin(), entered.end());
    // The hashes are written sorted, then any note lines after them.
    std::sort(sorted.begin(), sorted.end());
    QStringList lines;
    lines.reserve(sorted.size() + pendingLines.size());
    for (const QByteArray& h : sorted)
        lines << QString::fromLatin1(h);
    lines << pendingLines;
    return writeLines(company_.file(files::BankLines), company_.file(files::BankLinesWork), lines);
}

Status BankLinesFile::append(QSet<QByteArray> entered, const std::vector<BankLinesFile::NotedLine>& lines,
                             QChar mark) const {
    const QString historyPath = company_.file(files::History);
    // A torn ledger takes no write: nothing is noted that could not go in.
    if (auto torn = partialRecordIn(historyPath, HistoryRecord::Length))
        return *torn;
    // Offsets follow from the ledger's current size: with `before` 1000 and records of length L, a
    // first line of two records goes at 1000 and the next at 1000 + 2L.
    const qint64 before = QFileInfo(historyPath).size();
    QByteArray bytes;
    QStringList note;
    for (const NotedLine& line : lines) {
        note << QStringLiteral("%1%2 %3 %4")
                    .arg(mark)
                    .arg(QString::fromLatin1(line.identity))
                    .arg(before + bytes.size())
                    .arg(QString::fromLatin1(line.entries.toBase64()));
        bytes += line.entries;
    }
    note.prepend(
        QStringLiteral("%1 %2 %3 %4")
            .arg(kPending)
            .arg(before)
            .arg(before + bytes.size())
            .arg(QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toHex())));
    // The note is on file before the ledger is touched; a kill before the append leaves a note
    // that settles to nothing entered, and a kill after it leaves one that settles to all entered.
    if (Status s = write(entered, note); !s)
        return s;
    if (Status s = RecordFile(historyPath, HistoryRecord::Length).append(bytes); !s)
        return s;
    for (const NotedLine& line : lines)
        entered.insert(line.identity);
    // Once the entries are in, the lines' hashes join the entered set and the note is dropped.
    return write(entered, {});
}

Status BankLinesFile::enter(const std::vector<BankLineEntries>& lines) const {
    int finished = 0;
    // Settling first means the offsets are taken from the ledger as it ends up after any finish.
    const auto entered = settled(finished);
    if (!entered)
        return entered.error();
    std::vector<BankLinesFile::NotedLine> noted;
    for (const BankLineEntries& line : lines) {
        QByteArray bytes;
        for (const HistoryRecord& h : line.entries)
            bytes += h.encode();
        noted.push_back({hashOf(line.identity), bytes});
    }
    return append(*entered, noted, kLineMark);
}

// --- the screen ------------------------------------------------------------

BankImport::BankImport(Globals& globals, Dialogs& dialogs)
    : g_(globals), dialogs_(dialogs), log_(globals.gProgramPath, *globals.clock) {}

// Returns the error text, or empty on success; book_ and entered_ change only when both reads
// succeed.
QString BankImport::reread() {
    const Company company = g_.company();
    auto book = BankBook::read(company);
    if (!book)
        return book.error().text();
    auto entered = BankLinesFile(company).entered();
    if (!entered)
        return entered.error().text();
    book_ = std::move(*book);
    entered_ = std::move(*entered);
    return {};
}

Result<int> BankImport::finishCutImport(const QString& label) {
    const Company company = g_.company();
    const BankLinesFile file(company);
    Result<int> finished = 0;
    if (const auto pending = file.hasPending(); !pending)
        finished = pending.error();
    else if (*pending)
        finished = changeCompany(company, [&] { return file.settle(); });
    // A failed finish is logged and shown, and the count passes the error back.
    if (!finished) {
        log_.error(label, finished.error());
        dialogs_.ask(Buttons::Ok, banktext::NotFinished.arg(finished.error().text()));
        return finished;
    }
    if (*finished > 0)
        g_.gUpdateLedger = true;
    return finished;
}

Status BankImport::open(const QString& path, std::optional<StatementFormat> format, const QString& mapping,
                        const BankProgress& progress) {
    log_.entry(banktext::ReadLabel);
    // Lines are cleared first, so a failed open leaves none shown.
    lines_.clear();
    auto fail = [&](const Error& e) -> Status {
        log_.error(banktext::ReadLabel, e);
        dialogs_.ask(Buttons::Ok,
                     e.description + (e.path.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(e.path)));
        return e;
    };
    // A format not given is taken from the file itself; CSV also needs a named mapping.
    if (!format)
        format = statementFormatOf(path);
    if (!format)
        return fail(
            Error::of(err::TypeMismatch, path, statementtext::NotAStatement.arg(QFileInfo(path).fileName())));
    Result<Statement> statement = Error{};
    if (*format == StatementFormat::Ofx) {
        statement = readOfxStatement(path);
    } else {
        if (mapping.trimmed().isEmpty())
            return fail(Error::of(err::InvalidPropertyValue, {}, statementtext::MappingNeeded));
        const auto found = CsvMappings(g_.company()).find(mapping);
        if (!found)
            return fail(found.error());
        statement = readCsvStatement(path, *found);
    }
    if (!statement)
        return fail(statement.error());
    // Shown and not kept: the lines show as the ledger holds them.
    if (const auto finished = finishCutImport(banktext::ReadLabel); finished && *finished > 0)
        dialogs_.ask(Buttons::Ok, banktext::Finished.arg(*finished));
    // The book is read after the finish, so balances include any entries it appended.
    const Company company = g_.company();
    auto book = BankBook::read(company);
    if (!book)
        return fail(book.error());
    auto entered = BankLinesFile(company).entered();
    if (!entered)
        return fail(entered.error());
    book_ = std::move(*book);
    entered_ = std::move(*entered);
    for (const StatementLine& s : statement->lines) {
        BankLine line;
        line.statement = s;
        lines_.push_back(std::move(line));
    }
    // true ticks every line that comes out enterable.
    refigure(progress, true);
    return {};
}

void BankImport::refigure(const BankProgress& progress, bool tickEnterable) {
    // For each property, the balance after the ticked lines before this one: with 500.00 owed, a
    // ticked 300.00 leaves 200.00, and the next line for that property is figured from 200.00.
    // Unticked lines do not move it.
    QHash<QString, Cents> running; // property -> balance with the ticked lines before
    const int total = static_cast<int>(lines_.size());
    for (int i = 0; i < total; ++i) {
        if (progress && i % kProgressStep == 0)
            progress(i, total);
        BankLine& line = lines_[static_cast<std::size_t>(i)];
        // Every line is figured again from book_ and entered_; old entries, refusals and balances
        // are dropped first.
        line.enteredBefore = entered_.contains(BankLinesFile::hashOf(line.statement.identity));
        line.entries.clear();
        line.refusal.clear();
        line.balanceAfter.clear();
        if (!line.isCredit() || line.enteredBefore) {
            line.ticked = false;
            continue;
        }
        // A line chosen by hand keeps its property; the rest are matched afresh.
        if (!line.byHand) {
            const BankBook::Match m = book_.match(line.statement);
            line.rule = m.rule;
            line.property = m.property;
            line.candidates = m.candidates;
        }
        const PropertyRecord* p = line.property.isEmpty() ? nullptr : book_.property(line.property);
        if (!p) {
            line.ticked = false;
            continue;
        }
        // A property without a listed tenant takes no receipt.
        if (!book_.tenantOf(*p)) {
            line.refusal = receipttext::TenantNotListed;
            line.ticked = false;
            continue;
        }
        const QString code = p->PropertyCode.trimmed();
        const Cents balance = running.contains(code) ? running.value(code) : book_.balance(*p);
        ReceiptDetails details;
        details.date = line.statement.date;
        details.amount = static_cast<double>(line.statement.cents) / 100.0;
        details.reference = line.statement.reference.trimmed().left(kReferenceWidth);
        // The receipt entries are figured from the balance before this line; a line given more
        // than one entry counts as a late fee when entered.
        ReceiptEntries posting = receiptEntries(*p, balance, lateFeeOffered(*p, balance), details);
        line.refusal = posting.refusal;
        if (!line.refusal.isEmpty()) {
            line.ticked = false;
            continue;
        }
        Cents after = balance;
        for (const HistoryRecord& h : posting.entries)
            after = balanceStep(after, h);
        line.balanceAfter = after.toText();
        line.entries = std::move(posting.entries);
        // With tickEnterable false, the ticks the user left stand.
        if (tickEnterable)
            line.ticked = true;
        if (line.ticked)
            running.insert(code, after);
    }
    if (progress)
        progress(total, total);
}

QStringList BankImport::mappingNames() {
    const auto mappings = CsvMappings(g_.company()).all();
    if (!mappings) {
        log_.error(banktext::ReadLabel, mappings.error());
        dialogs_.ask(Buttons::Ok, mappings.error().text());
        return {};
    }
    QStringList names;
    for (const CsvMapping& m : *mappings)
        names << m.name;
    return names;
}

// The codes a line can be chosen from, sorted case-insensitively.
QStringList BankImport::propertyCodes() const {
    QStringList codes;
    for (const PropertyRecord& p : book_.properties())
        if (!p.PropertyCode.trimmed().isEmpty())
            codes << p.PropertyCode.trimmed();
    codes.sort(Qt::CaseInsensitive);
    return codes;
}

QString BankImport::choose(int index, const QString& code) {
    // An index out of range, a debit or a line entered before is ignored and gives no message.
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return {};
    BankLine& line = lines_[static_cast<std::size_t>(index)];
    if (!line.isCredit() || line.enteredBefore)
        return {};
    const QString wanted = code.trimmed();
    const PropertyRecord* p = wanted.isEmpty() ? nullptr : book_.property(wanted);
    // An unknown code gives a message and leaves the line unchanged; an empty code clears the
    // match and unticks the line.
    if (!wanted.isEmpty() && !p)
        return banktext::NoSuchProperty.arg(wanted);
    line.byHand = true;
    line.candidates.clear();
    line.property = p ? p->PropertyCode.trimmed() : QString();
    line.rule = p ? MatchRule::Chosen : MatchRule::None;
    line.ticked = p != nullptr;
    // The line is ticked before refigure so that later lines' running balances include it, then
    // unticked again if it cannot be entered.
    refigure({});
    if (!line.enterable())
        line.ticked = false;
    return {};
}

void BankImport::tick(int index, bool ticked) {
    if (index < 0 || index >= static_cast<int>(lines_.size()))
        return;
    BankLine& line = lines_[static_cast<std::size_t>(index)];
    // A tick sticks only on an enterable line; refigure carries the change into later lines'
    // balances.
    line.ticked = ticked && line.enterable();
    refigure({});
}

BankEntered BankImport::enter(const BankProgress& progress) {
    log_.entry(banktext::EnterLabel);
    BankEntered out;
    if (std::none_of(lines_.begin(), lines_.end(), [](const BankLine& l) { return l.ticked; })) {
        out.refusal = banktext::NothingTicked;
        dialogs_.ask(Buttons::Ok, out.refusal);
        return out;
    }
    const Company company = g_.company();
    // The lines as shown are kept to count those ticked but entered elsewhere in the meantime.
    const std::vector<BankLine> shown = lines_;
    const Status s = changeCompany(company, [&]() -> Status {
        // An import cut short is finished before anything is read.
        const auto finished = BankLinesFile(company).settle();
        if (!finished)
            return finished.error();
        out.finished = *finished;
        // Everything the receipts depend on is read again under the lock.
        if (const QString problem = reread(); !problem.isEmpty())
            return Error::of(err::PathFileAccess, company.file(files::History), problem);
        // Refigure keeps the user's ticks, but drops any line now entered before or refused.
        refigure(progress);
        std::vector<BankLineEntries> entering;
        for (BankLine& line : lines_) {
            if (!line.ticked)
                continue;
            entering.push_back({line.statement.identity, line.entries});
            out.entries.insert(out.entries.end(), line.entries.begin(), line.entries.end());
            out.receipts += 1;
            out.lateFees += line.entries.size() > 1 ? 1 : 0;
            out.cents += line.statement.cents;
        }
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i].ticked && lines_[i].enteredBefore)
                out.skippedSeen += 1;
        // With every ticked line gone, nothing is written and the outcome is a success.
        if (entering.empty())
            return {};
        return BankLinesFile(company).enter(entering);
    });
    if (!s) {
        log_.error(banktext::EnterLabel, s.error());
        dialogs_.ask(Buttons::Ok, banktext::NotEntered.arg(s.error().text()));
        // Lines finished before the failure stay finished.
        const int finished = out.finished;
        out = BankEntered{};
        out.finished = finished;
        out.error = s.error();
        g_.gUpdateLedger = g_.gUpdateLedger || out.finished > 0;
        // What is on file now decides what shows.
        if (reread().isEmpty())
            refigure({});
        return out;
    }
    // After the entries are in, the lines are read again so that those entered show as entered
    // before.
    g_.gUpdateLedger = true;
    if (const QString problem = reread(); problem.isEmpty())
        refigure({});
    else
        log_.error(banktext::EnterLabel, err::PathFileAccess, problem);
    return out;
}

} // namespace qv
