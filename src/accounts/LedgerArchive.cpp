/*
 * Archives ledger entries 1..n in one locked step. archiveThrough checks the ledger and
 * history.old, sums each code's balance over 1..n into balance-forward entries, and writes two
 * work files: the old archive followed by the non-forward entries 1..n, and the forward entries
 * followed by entries n+1..count. Only after both are sealed is the note written.
 * finishInterruptedArchive then renames both work files into place and removes the note. The same
 * function runs on leftovers: with no note it deletes the work files, and with a note it completes
 * the renames.
 */
#include "accounts/LedgerArchive.h"

#include "accounts/PropertyHistory.h"
#include "ledger/LedgerRow.h"
#include "ledger/LedgerRules.h"

#include "store/CompanyChange.h"
#include "store/CompanyLock.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/Numbers.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/WholeRecords.h"

#include <QFile>
#include <QFileInfo>

#include <unordered_map>
#include <vector>

namespace qv {
namespace {

// Only the note file's existence is tested by finishInterruptedArchive; these bytes are simply its
// content.
const QByteArray kNote = "Quorvia archive note\n";
// 1 << 20 is 1048576 bytes, used both as the copy buffer for the old archive and as BlockWriter's
// flush threshold.
constexpr qsizetype kBlock = 1 << 20;

// Entries written in blocks of about a megabyte.
class BlockWriter {
public:
    // add appends before it checks the threshold, so a block can pass kBlock by one record; the
    // reserve covers that, so the block never reallocates.
    explicit BlockWriter(FileReplacement& to) : to_(to) { block_.reserve(kBlock + HistoryRecord::Length); }
    // Nothing reaches the file until the block reaches kBlock, so callers must call flush at the
    // end or the last partial block is lost.
    Status add(const char* bytes, qint64 size) {
        block_.append(bytes, size);
        return block_.size() >= kBlock ? flush() : Status{};
    }
    // The block is cleared even when the write fails; every caller stops on a failed status, so no
    // data is retried.
    Status flush() {
        Status s = to_.write(block_.constData(), block_.size());
        block_.clear();
        return s;
    }

private:
    FileReplacement& to_;
    QByteArray block_;
};

// A property code's balance over the archived entries and its last entry there.
struct Forward {
    double balance = 0;
    // The 1-based row of the code's last entry within 1..n, whose property, tenant and date the
    // forward entry copies.
    qint64 last = 0;
};

struct Balances {
    std::unordered_map<LedgerCode, Forward, LedgerCodeHash> byCode;
    std::vector<LedgerCode> firstSeen; // codes in the order they first appear
};

// Sums charge + tax − receipt per code over rows 1..n, treating non-finite values as 0. Earlier
// balance-forward rows are summed too, so a previous carried balance rolls into the new one.
Balances balancesThrough(const LedgerSnapshot& ledger, qint64 n) {
    Balances b;
    for (qint64 i = 1; i <= n; ++i) {
        const LedgerRow row(ledger.row(i));
        const auto [it, added] = b.byCode.try_emplace(row.code());
        if (added)
            b.firstSeen.push_back(it->first);
        it->second.balance +=
            finiteOr0(double(row.charge())) + finiteOr0(double(row.tax())) - finiteOr0(double(row.receipt()));
        it->second.last = i;
    }
    return b;
}

// A missing Property.dat gives an empty list rather than an error. Codes come in file order and
// may repeat; forwardEntries drops the repeats.
Result<std::vector<LedgerCode>> propertyCodes(const Company& company) {
    std::vector<LedgerCode> codes;
    const QString path = company.file(files::Property);
    if (!QFileInfo::exists(path))
        return codes;
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    const Status s =
        RecordFile(path, PropertyRecord::Length).forEachBlock([&](qint64, const char* data, qint64 count) {
            for (qint64 i = 0; i < count; ++i)
                codes.push_back(LedgerCode::ofField(code.at(data + i * PropertyRecord::Length)));
            return true;
        });
    if (!s)
        return s.error();
    return codes;
}

// The balance lines of the new ledger, in property-file order, then codes no
// property carries, each code once.
Result<std::vector<HistoryRecord>> forwardEntries(const Company& company, const LedgerSnapshot& ledger,
                                                  qint64 n) {
    auto codes = propertyCodes(company);
    if (!codes)
        return codes.error();
    Balances b = balancesThrough(ledger, n);
    // A code found both in Property.dat and in the ledger appears twice here. The erase below
    // means only its first place, the property-file one, produces an entry.
    codes->insert(codes->end(), b.firstSeen.begin(), b.firstSeen.end());
    std::vector<HistoryRecord> entries;
    for (const LedgerCode& code : *codes) {
        const auto it = b.byCode.find(code);
        if (it == b.byCode.end())
            continue;
        const Forward f = it->second;
        b.byCode.erase(it); // each code once
        // The balance is rounded to cents before the zero test. For example, a charge of 100.00
        // paid by a receipt of 100.00 gives no forward line.
        const Cents balance = Cents::fromStored(f.balance);
        if (balance == Cents())
            continue;
        const HistoryRecord last = ledger.entry(f.last);
        HistoryRecord e = HistoryRecord::newRecord();
        e.PropertyCode = last.PropertyCode.trimmed();
        e.TenantCode = last.TenantCode.trimmed();
        e.EntryDate = last.EntryDate.trimmed();
        e.Description = historytext::BalanceForward;
        // The whole balance goes into Charge, so a code with more received than charged carries a
        // negative charge.
        e.Charge = balance.toFloat();
        entries.push_back(e);
    }
    return entries;
}

// Descriptions are compared trimmed, so padding in the fixed-width field does not matter.
bool isForward(const char* row) {
    static const FieldSpan description = fieldSpan<HistoryRecord>("Description");
    return description.text(row).trimmed() == historytext::BalanceForward;
}

// The new history.old: the old one, then entries 1..n other than balance lines.
Result<qint64> writeArchive(FileReplacement& to, const QString& oldPath, const LedgerSnapshot& ledger,
                            qint64 n) {
    // The old history.old is copied byte for byte before the new entries are added. A read
    // returning a negative count ends the copy with an access error.
    if (Status s = to.open(); !s)
        return s.error();
    if (QFileInfo::exists(oldPath)) {
        QFile old(oldPath);
        if (!old.open(QIODevice::ReadOnly))
            return fileError(oldPath, false);
        QByteArray block(kBlock, Qt::Uninitialized);
        qint64 got = 0;
        while ((got = old.read(block.data(), block.size())) > 0)
            if (Status s = to.write(block.constData(), got); !s)
                return s.error();
        if (got < 0)
            return Error::of(err::PathFileAccess, oldPath, old.errorString());
    }
    BlockWriter out(to);
    qint64 archived = 0;
    for (qint64 i = 1; i <= n; ++i) {
        const char* row = ledger.row(i);
        // Balance lines are not archived. Their amounts already live on in the forward entries
        // computed from the same rows.
        if (isForward(row))
            continue;
        if (Status s = out.add(row, HistoryRecord::Length); !s)
            return s.error();
        ++archived;
    }
    if (Status s = out.flush(); !s)
        return s.error();
    if (Status s = to.seal(); !s)
        return s.error();
    return archived;
}

// The new ledger: the balance lines, then entries n+1..count.
Status writeLedger(FileReplacement& to, const std::vector<HistoryRecord>& forward,
                   const LedgerSnapshot& ledger, qint64 n) {
    // The forward entries are encoded and written in one piece; only the rows after n go through
    // BlockWriter.
    if (Status s = to.open(); !s)
        return s;
    const QByteArray head = RecordStore<HistoryRecord>::encodeAll(forward);
    if (Status s = to.write(head.constData(), head.size()); !s)
        return s;
    BlockWriter out(to);
    for (qint64 i = n + 1; i <= ledger.count(); ++i)
        if (Status s = out.add(ledger.row(i), HistoryRecord::Length); !s)
            return s;
    if (Status s = out.flush(); !s)
        return s;
    return to.seal();
}

// A missing source counts as success, so a recovery stopped after its first rename can be run
// again.
Status renameIfPresent(const QString& from, const QString& to) {
    if (!QFileInfo::exists(from))
        return {};
    return renameOver(from, to);
}

} // namespace

Status finishInterruptedArchive(const Company& company) {
    const QString note = company.file(files::ArchiveNote);
    const QString archiveWork = company.file(files::HistoryArchiveWork);
    // Nothing left behind: nothing to lock for.
    if (!QFileInfo::exists(note) && !QFileInfo::exists(archiveWork) &&
        !QFileInfo::exists(company.file(files::ArchiveNoteWork)))
        return {};
    // While another Quorvia holds the company, its archive may be going on.
    const auto lock = CompanyLock::tryAcquire(company.folder());
    // If another process holds the company, nothing is touched and success is returned; the
    // leftovers wait for a later call.
    if (!lock)
        return {};
    if (!QFileInfo::exists(note)) {
        // Stopped before the note: the old pair stands; its work files go.
        if (Status s = removeFileIfPresent(archiveWork); !s)
            return s;
        return removeFileIfPresent(company.file(files::ArchiveNoteWork));
    }
    // The note is removed only after both renames. A kill between them still leaves the note, and
    // the rerun skips whichever file is already in place.
    if (Status s = renameIfPresent(archiveWork, company.file(files::HistoryArchive)); !s)
        return s;
    if (Status s = renameIfPresent(company.file(files::HistoryWork), company.file(files::History)); !s)
        return s;
    return removeFileIfPresent(note);
}

ArchiveOutcome archiveThrough(const Company& company, qint64 n) {
    ArchiveOutcome out;
    auto fail = [&](const Error& e) {
        out.error = e;
        return out;
    };
    // The whole archive, read to renames, under the company's lock.
    const auto lock = CompanyChange::begin(company);
    if (!lock)
        return fail(lock.error());
    // Earlier leftovers are settled first, so this run's work files never meet those of an
    // interrupted one.
    if (Status s = finishInterruptedArchive(company); !s)
        return fail(s.error());
    const QString historyPath = company.file(files::History);
    const QString archivePath = company.file(files::HistoryArchive);
    // A ledger whose size is not a whole number of records is an error, not a refusal.
    if (auto torn = partialRecordIn(historyPath, HistoryRecord::Length))
        return fail(*torn);
    auto ledger = LedgerSnapshot::open(historyPath);
    if (!ledger)
        return fail(ledger.error());
    // Refusals (an empty ledger, n below 1) return before any file is written.
    if (ledger->count() == 0) {
        out.refusal = historytext::LedgerEmpty;
        return out;
    }
    if (n < 1) {
        out.refusal = archivetext::Nothing;
        return out;
    }
    // n beyond the count is clamped; for example, n = 500 on a 300-entry ledger archives all 300.
    n = std::min(n, ledger->count());
    // A missing history.old has size 0 and passes. Any size that is not a multiple of the record
    // length stops the archive before anything is written.
    if (const qint64 size = QFileInfo(archivePath).size(); size % HistoryRecord::Length != 0) {
        out.refusal = archivetext::PartRecord.arg(size);
        return out;
    }
    auto forward = forwardEntries(company, *ledger, n);
    if (!forward)
        return fail(forward.error());

    FileReplacement newArchive(archivePath, company.file(files::HistoryArchiveWork));
    const auto archived = writeArchive(newArchive, archivePath, *ledger, n);
    if (!archived)
        return fail(archived.error());
    FileReplacement newLedger(historyPath, company.file(files::HistoryWork));
    if (Status s = writeLedger(newLedger, *forward, *ledger, n); !s)
        return fail(s.error());
    // From the note on, the work files belong to the recovery step.
    if (Status s = replaceFileAtomically(company.file(files::ArchiveNote),
                                         company.file(files::ArchiveNoteWork), kNote);
        !s)
        return fail(s.error());
    // The replacements are released only once the note exists. After that the renames are done by
    // finishInterruptedArchive, here or at the next start.
    newArchive.release();
    newLedger.release();
    if (Status s = finishInterruptedArchive(company); !s)
        return fail(s.error());
    out.archived = *archived;
    out.forwarded = qint64(forward->size());
    return out;
}

// A missing history.old is created empty first, so opening it yields an empty snapshot rather than
// an error.
Result<LedgerSnapshot> openArchive(const Company& company) {
    const QString path = company.file(files::HistoryArchive);
    if (Status s = createFileIfMissing(path); !s)
        return s.error();
    return LedgerSnapshot::open(path);
}

} // namespace qv
