#include "billing/PostingJournal.h"

#include "billing/BillPosting.h"
#include "ledger/LedgerRow.h"

#include "store/CompanyLock.h"
#include "store/FaultPoint.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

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

// The property codes of the bill markers the ledger holds past `offset`, in order.
Result<std::vector<LedgerCode>> markersAfter(const QString& historyPath, qint64 offset) {
    std::vector<LedgerCode> codes;
    QFile file(historyPath);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(historyPath, false);
    if (offset >= file.size())
        return codes;
    if (!file.seek(offset))
        return Error::of(err::PathFileAccess, historyPath, file.errorString());
    const QByteArray tail = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return Error::of(err::PathFileAccess, historyPath, file.errorString());
    for (qsizetype at = 0; at + HistoryRecord::Length <= tail.size(); at += HistoryRecord::Length) {
        const LedgerRow row(tail.constData() + at);
        if (row.isBillMarker())
            codes.push_back(row.code());
    }
    return codes;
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

// Clears the one-time charges of the journal's records that were posted
// (the first markers.size() of them) with one rewrite of Property.dat. A
// record not matching its bill is left alone and reported.
Status clearPosted(const Company& company, const Journal& journal, const std::vector<LedgerCode>& markers) {
    const std::size_t posted = std::min(journal.records.size(), markers.size());
    if (posted == 0)
        return {};
    const QString path = company.file(files::Property);
    auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    constexpr qint64 length = PropertyRecord::Length;
    Status result;
    bool changed = false;
    for (std::size_t i = 0; i < posted; ++i) {
        const qint64 n = journal.records[i];
        char* at = n * length <= bytes->size() ? bytes->data() + (n - 1) * length : nullptr;
        if (!at || !(LedgerCode::ofField(code.at(at)) == markers[i])) {
            if (result)
                result = Error::of(err::InvalidPropertyValue, path,
                                   postingjournaltext::Mismatch.arg(n).arg(markers[i].text()));
            continue;
        }
        if (!mayNeedClearing(at))
            continue;
        PropertyRecord property = PropertyRecord::decode(QByteArray::fromRawData(at, length));
        const bool charges = clearOneTimeCharges(property);
        const bool message = clearOneTimeMessage(property);
        if (!charges && !message)
            continue;
        std::memcpy(at, property.encode().constData(), length);
        changed = true;
    }
    if (changed) {
        if (Status s = replaceFileAtomically(path, company.file(files::PropertyWork), *bytes); !s)
            return s;
    }
    return result;
}

Status finishJournal(const Company& company, const QString& journalPath) {
    auto bytes = readWholeFile(journalPath);
    if (!bytes)
        return bytes.error();
    const auto journal = parseJournal(*bytes);
    if (!journal)
        return Error::of(err::PathFileAccess, journalPath, postingjournaltext::Damaged);
    auto markers = markersAfter(company.file(files::History), journal->ledgerLength);
    if (!markers)
        return markers.error();
    const Status cleared = clearPosted(company, *journal, *markers);
    if (!cleared && cleared.error().number != err::InvalidPropertyValue)
        return cleared; // the journal stays for the next start
    if (Status s = removeFileIfPresent(journalPath); !s)
        return s;
    return cleared;
}

} // namespace

PostingBatch::PostingBatch(Company company, RecordAppender ledger)
    : company_(std::move(company)), ledger_(std::move(ledger)) {}
PostingBatch::PostingBatch(PostingBatch&&) noexcept = default;
PostingBatch& PostingBatch::operator=(PostingBatch&&) noexcept = default;
PostingBatch::~PostingBatch() = default;

Result<PostingBatch> PostingBatch::begin(const Company& company) {
    // A journal left by a killed run is finished first, or its bills would
    // be paired with this run's.
    if (Status s = finishInterruptedPosting(company); !s)
        return s.error();
    auto ledger = RecordAppender::open(company.file(files::History), HistoryRecord::Length);
    if (!ledger)
        return ledger.error();
    const QString path = company.file(files::PostingJournal);
    const QByteArray head = kHeader + QByteArray::number(ledger->end()) + '\n';
    if (Status s = replaceFileAtomically(path, company.file(files::PostingJournalWork), head); !s)
        return s.error();
    PostingBatch batch(company, std::move(*ledger));
    batch.journal_ = std::make_unique<QFile>(path);
    if (!batch.journal_->open(QIODevice::WriteOnly | QIODevice::Append))
        return fileError(path, true);
    return batch;
}

Status PostingBatch::post(qint64 propertyRecord, const std::vector<HistoryRecord>& entries) {
    const QByteArray line = QByteArray::number(propertyRecord) + '\n';
    faultPoint();
    if (journal_->write(line) != line.size() || !journal_->flush())
        return Error::of(err::PathFileAccess, journal_->fileName(), journal_->errorString());
    // Charges and marker in one write: a bill is in the ledger whole or not at all.
    return ledger_.append(RecordStore<HistoryRecord>::encodeAll(entries));
}

Status PostingBatch::finish() {
    journal_->close();
    return finishJournal(company_, journal_->fileName());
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
