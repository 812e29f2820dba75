#include "billing/PostingJournal.h"

#include "billing/BillPosting.h"
#include "ledger/LedgerRow.h"

#include "store/CompanyLock.h"
#include "store/FaultPoint.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/InPlaceFile.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/WholeRecords.h"

#include <QFileInfo>

#include <cstring>

#include <algorithm>

namespace qv {
namespace {

constexpr char kHeader[] = "Quorvia posting journal\n";

struct Journal {
    qint64 ledgerLength = 0;
    std::vector<qint64> records; // in posting order
};

// Only whole lines count: a line cut short by a kill named a bill whose
// entries were never appended.
std::optional<Journal> parseJournal(const QByteArray& bytes) {
    if (!bytes.startsWith(kHeader))
        return std::nullopt;
    const QList<QByteArray> lines = bytes.mid(qsizetype(std::strlen(kHeader))).split('\n');
    if (lines.size() < 2)
        return std::nullopt;
    Journal j;
    bool ok = false;
    j.ledgerLength = lines[0].toLongLong(&ok);
    if (!ok || j.ledgerLength < 0)
        return std::nullopt;
    for (qsizetype i = 1; i + 1 < lines.size(); ++i) {
        const qint64 n = lines[i].toLongLong(&ok);
        if (!ok || n < 1)
            return std::nullopt;
        j.records.push_back(n);
    }
    return j;
}

// What a run left in the ledger past the length its journal noted.
struct RunTail {
    std::vector<LedgerCode> markers; // the codes of its bill markers, in order
    qint64 end = 0;                  // the offset just past the last marker
    QByteArray rest;                 // the bytes after it
};

Result<RunTail> readRunTail(const QString& historyPath, qint64 offset) {
    RunTail run;
    run.end = offset;
    QFile file(historyPath);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(historyPath, false);
    if (offset >= file.size())
        return run;
    if (!file.seek(offset))
        return Error::of(err::PathFileAccess, historyPath, file.errorString());
    const QByteArray tail = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error::of(err::PathFileAccess, historyPath, file.errorString());
    qsizetype afterMarker = 0;
    for (qsizetype at = 0; at + HistoryRecord::Length <= tail.size(); at += HistoryRecord::Length) {
        const LedgerRow row(tail.constData() + at);
        if (row.isBillMarker()) {
            run.markers.push_back(row.code());
            afterMarker = at + HistoryRecord::Length;
        }
    }
    run.end = offset + afterMarker;
    run.rest = tail.mid(afterMarker);
    return run;
}

// Whether the bytes past the run's last bill are the start of the next bill
// the journal names, cut short by a kill in the middle of its write: the first
// charge lines of the bill its property record gives (codes, descriptions and
// amounts as posted, all of one date), perhaps part of a record. Anything
// else, such as a receipt or late fee entered since, is not.
bool isBillCutShort(const Company& company, const Journal& journal, const RunTail& run) {
    const qsizetype whole = run.rest.size() / HistoryRecord::Length;
    if (run.rest.isEmpty() || journal.records.size() <= run.markers.size())
        return false;
    if (whole == 0)
        return true;
    auto bytes = RecordFile(company.file(files::Property), PropertyRecord::Length)
                     .read(journal.records[run.markers.size()]);
    if (!bytes)
        return false;
    const PropertyRecord p = PropertyRecord::decode(*bytes);
    const std::vector<HistoryRecord> bill = billEntries(BilledCharges::of(p), QDate());
    if (whole >= static_cast<qsizetype>(bill.size()))
        return false;
    // The bill's date and its tax lines are taken as written; every other byte must match.
    const LedgerFields& f = LedgerFields::get();
    const char* date = f.date.at(run.rest.constData());
    for (qsizetype i = 0; i < whole; ++i) {
        const char* written = run.rest.constData() + i * HistoryRecord::Length;
        QByteArray expected = bill[static_cast<std::size_t>(i)].encode();
        std::memcpy(expected.data() + f.date.offset, date, static_cast<std::size_t>(f.date.width));
        std::memcpy(expected.data() + f.tax.offset, f.tax.at(written), static_cast<std::size_t>(f.tax.width));
        if (std::memcmp(expected.constData(), written, HistoryRecord::Length) != 0)
            return false;
    }
    return true;
}

// Whether clearing could change the record: only then is it decoded.
bool mayNeedClearing(const char* record) {
    static const auto spans = [] {
        std::vector<FieldSpan> s;
        for (int slot = 4; slot <= 6; ++slot) {
            s.push_back(fieldSpan<PropertyRecord>("ChargeAmount", slot));
            s.push_back(fieldSpan<PropertyRecord>("TaxPercent", slot));
        }
        return s;
    }();
    static const FieldSpan mode = fieldSpan<PropertyRecord>("PropertyMessageMode");
    if (mode.integer(record) == 1)
        return true;
    for (const FieldSpan& span : spans)
        if (span.single(record) != 0)
            return true;
    return false;
}

// Writes the posted records with their one-time charges and once-only
// messages cleared, in place: only those fields differ from what is on file,
// so a write cut short leaves every other byte as it was and clearing again
// finishes it. A bill that comes with its cleared record is written as it
// is; the others are read back, and one that no longer carries its bill's
// code is left alone and reported. The records reach the disk before this
// returns.
Status clearPosted(const Company& company, const std::vector<PostingBatch::Bill>& bills) {
    const QString path = company.file(files::Property);
    InPlaceFile file(path);
    if (Status s = file.open(); !s)
        return s;
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    constexpr qint64 length = PropertyRecord::Length;
    Status result;
    bool changed = false;
    QByteArray bytes(length, Qt::Uninitialized);
    for (const PostingBatch::Bill& bill : bills) {
        const qint64 offset = (bill.record - 1) * length;
        QByteArray cleared = bill.cleared;
        if (cleared.isEmpty()) {
            const auto got = file.readAt(offset, bytes.data(), length);
            if (!got)
                return got.error();
            if (*got != length || !(LedgerCode::ofField(code.at(bytes.constData())) == bill.code)) {
                if (result)
                    result = Error::of(err::InvalidPropertyValue, path,
                                       postingjournaltext::Mismatch.arg(bill.record).arg(bill.code.text()));
                continue;
            }
            if (!mayNeedClearing(bytes.constData()))
                continue;
            PropertyRecord property = PropertyRecord::decode(bytes);
            const bool charges = clearOneTimeCharges(property);
            const bool message = clearOneTimeMessage(property);
            if (!charges && !message)
                continue;
            cleared = property.encode();
        }
        if (cleared.size() != length)
            return Error::of(err::PathFileAccess, path,
                             QStringLiteral("A cleared record is not one record long"));
        if (Status s = file.overwriteAt(offset, cleared); !s)
            return s;
        changed = true;
    }
    if (changed)
        if (Status s = file.sync(); !s)
            return s;
    return result;
}

// Clears the records of the bills posted and removes the journal; a failure
// to clear leaves the journal for the next start.
Status clearAndRemoveJournal(const Company& company, const QString& journalPath,
                             const std::vector<PostingBatch::Bill>& posted) {
    Status cleared = posted.empty() ? Status() : clearPosted(company, posted);
    if (!cleared && cleared.error().number != err::InvalidPropertyValue)
        return cleared;
    if (Status s = removeFileIfPresent(journalPath); !s)
        return s;
    return cleared;
}

// Finishes from the journal and the ledger alone: the first bills of the
// journal, as many as the ledger holds markers past the length noted.
Status finishJournal(const Company& company, const QString& journalPath) {
    auto bytes = readWholeFile(journalPath);
    if (!bytes)
        return bytes.error();
    const auto journal = parseJournal(*bytes);
    if (!journal)
        return Error::of(err::PathFileAccess, journalPath, postingjournaltext::Damaged);
    const QString history = company.file(files::History);
    auto run = readRunTail(history, journal->ledgerLength);
    if (!run)
        return run.error();
    if (isBillCutShort(company, *journal, *run)) {
        if (Status s = cutFileTo(history, run->end); !s)
            return s;
    }
    std::vector<PostingBatch::Bill> posted;
    for (std::size_t i = 0; i < std::min(journal->records.size(), run->markers.size()); ++i)
        posted.push_back({journal->records[i], run->markers[i], {}});
    return clearAndRemoveJournal(company, journalPath, posted);
}

} // namespace

PostingBatch::PostingBatch(Company company, RecordAppender ledger, Writes writes)
    : company_(std::move(company)), ledger_(std::move(ledger)), writes_(writes) {}
PostingBatch::PostingBatch(PostingBatch&&) noexcept = default;
PostingBatch& PostingBatch::operator=(PostingBatch&&) noexcept = default;
PostingBatch::~PostingBatch() = default;

Result<PostingBatch> PostingBatch::begin(const Company& company, Writes writes) {
    // A journal left by a killed run is finished first, or its bills would
    // be paired with this run's.
    if (Status s = finishInterruptedPosting(company); !s)
        return s.error();
    // Posting clears fields of the bills' properties in place.
    if (auto torn = partialRecordIn(company.file(files::Property), PropertyRecord::Length))
        return *torn;
    auto ledger = RecordAppender::open(company.file(files::History), HistoryRecord::Length);
    if (!ledger)
        return ledger.error();
    const QString path = company.file(files::PostingJournal);
    const QByteArray head = kHeader + QByteArray::number(ledger->end()) + '\n';
    if (Status s = replaceFileAtomically(path, company.file(files::PostingJournalWork), head); !s)
        return s.error();
    PostingBatch batch(company, std::move(*ledger), writes);
    batch.journal_ = std::make_unique<QFile>(path);
    if (!batch.journal_->open(QIODevice::WriteOnly | QIODevice::Append))
        return fileError(path, true);
    return batch;
}

Status PostingBatch::post(qint64 propertyRecord, const QByteArray& entries, const QByteArray& clearedRecord) {
    if (entries.isEmpty() || entries.size() % HistoryRecord::Length != 0)
        return Error::of(err::InvalidPropertyValue, ledger_.path(), QStringLiteral("Partial record"));
    const LedgerRow marker(entries.constData() + entries.size() - HistoryRecord::Length);
    // About a megabyte of entries per write; the buffers are kept for the next block.
    constexpr qsizetype kBlock = 1 << 20;
    if (entries_.capacity() < kBlock && writes_ == Writes::InBlocks) {
        entries_.reserve(kBlock + 16 * HistoryRecord::Length);
        journalLines_.reserve(kBlock / 16);
    }
    journalLines_ += QByteArray::number(propertyRecord) + '\n';
    entries_ += entries;
    gathered_.push_back({propertyRecord, marker.code(), clearedRecord});
    if (writes_ == Writes::EachBill || entries_.size() >= kBlock)
        return flush();
    return {};
}

Status PostingBatch::flush() {
    if (gathered_.empty())
        return {};
    // The journal names every bill before its entries can be in the ledger.
    faultPoint();
    if (journal_->write(journalLines_) != journalLines_.size() || !journal_->flush()) {
        failed_ = true;
        return Error::of(err::PathFileAccess, journal_->fileName(), journal_->errorString());
    }
    // A bill with charges to clear is named on the disk before its entries
    // can be: after a power cut the ledger never holds such a bill that the
    // journal does not, which would leave its charges to be billed again.
    const bool clears = std::any_of(gathered_.begin(), gathered_.end(),
                                    [](const Bill& bill) { return !bill.cleared.isEmpty(); });
    if (clears)
        if (Status s = syncFileData(*journal_); !s) {
            failed_ = true;
            return s;
        }
    // Whole bills only: every bill's entries are in this one write.
    if (Status s = ledger_.append(entries_); !s) {
        failed_ = true;
        return s;
    }
    written_.insert(written_.end(), gathered_.begin(), gathered_.end());
    journalLines_.resize(0);
    entries_.resize(0);
    gathered_.clear();
    return {};
}

Status PostingBatch::finish() {
    const Status flushed = flush();
    journal_->close();
    if (failed_) {
        // What reached the ledger is read back from it, as the next start would.
        const Status s = finishJournal(company_, journal_->fileName());
        return flushed ? s : flushed;
    }
    std::vector<Bill> clearing;
    for (const Bill& bill : written_)
        if (!bill.cleared.isEmpty())
            clearing.push_back(bill);
    // The bills' entries reach the disk before their charges are cleared.
    if (!clearing.empty()) {
        if (Status s = ledger_.sync(); !s)
            return s;
    }
    return clearAndRemoveJournal(company_, journal_->fileName(), clearing);
}

Status finishInterruptedPosting(const Company& company) {
    const QString path = company.file(files::PostingJournal);
    if (!QFileInfo::exists(path))
        return {};
    // While another Quorvia holds the company the journal is that of a run
    // still going: it is not ours to finish.
    const auto lock = CompanyLock::tryAcquire(company.folder());
    if (!lock)
        return {};
    return finishJournal(company, path);
}

} // namespace qv
