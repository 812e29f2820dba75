#pragma once

// Posting bills and clearing their one-time charges as one recoverable step.
//
// A posting run first writes a journal in the company folder holding the
// ledger's length; before each bill's entries are appended (one write), the
// bill's property record number is added to the journal. At the end the
// one-time charges and once-only messages of every posted bill are cleared
// with one rewrite of Property.dat, and the journal goes. A run killed at any
// point leaves the journal; the next start reads the bill markers the ledger
// gained after the length noted, pairs them in order with the journal's
// records and finishes the clearing. So every bill is either in the ledger
// with its one-time charges cleared, or not in it with them kept.

#include "store/Error.h"
#include "store/Folders.h"
#include "store/HistoryRecord.h"
#include "store/RecordAppender.h"

#include <QFile>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace qv {

namespace postingjournaltext {
inline const QString Label = QStringLiteral("PostingJournal_Finish");
// A journal record whose property does not carry the code of the bill posted.
inline const QString Mismatch = QStringLiteral(
    "Property record %1 does not match the bill posted for %2; its one-time charges were left as they are.");
inline const QString Damaged = QStringLiteral("The posting journal cannot be read.");
} // namespace postingjournaltext

class PostingBatch {
public:
    // Writes the journal and opens the ledger for the run's appends.
    [[nodiscard]] static Result<PostingBatch> begin(const Company& company);

    // Posts one bill: notes its property record, then appends its entries
    // with one write.
    Status post(qint64 propertyRecord, const std::vector<HistoryRecord>& entries);

    // Clears the one-time charges of the bills posted and removes the
    // journal. A failure leaves the journal for the next start.
    Status finish();

    const Company& company() const { return company_; }

    PostingBatch(PostingBatch&&) noexcept;
    PostingBatch& operator=(PostingBatch&&) noexcept;
    ~PostingBatch();

private:
    PostingBatch(Company company, RecordAppender ledger);

    Company company_;
    RecordAppender ledger_;
    std::unique_ptr<QFile> journal_;
};

// Finishes a posting run that was interrupted: called at every start of the
// program and of the command-line tool before the company's files are used.
// Nothing to do without a journal, nor while another Quorvia holds the
// company (its run is still going).
Status finishInterruptedPosting(const Company& company);

} // namespace qv
