#pragma once

// Posting bills and clearing their one-time charges as one recoverable step.
//
// A posting run first writes a journal in the company folder holding the
// ledger's length; before a bill's entries are appended, the bill's property
// record number is in the journal (and on the disk when the bill has one-time
// charges or a once-only message to clear). At the end the one-time charges
// and once-only messages of every posted bill are cleared in their records of
// Property.dat (only those fields are written, in place), the files reach the
// disk, and the journal goes. A run killed at any point leaves the journal;
// the next start cuts off the first entries of a bill whose write the kill
// cut short, reads the bill markers the ledger gained after the length noted,
// pairs them in order with the journal's records and finishes the clearing,
// which changes nothing in a record cleared already. So every bill is either
// in the ledger with its one-time charges cleared, or not in it with them
// kept.

#include "ledger/LedgerRow.h"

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
    // How the bills of a batch reach the files.
    enum class Writes {
        // Each post writes its journal line and then its entries at once.
        EachBill,
        // Posts are gathered and written a block of whole bills at a time
        // (the journal lines of a block before its entries), so a run over
        // many properties makes a few large writes instead of two per bill.
        InBlocks,
    };

    // Writes the journal and opens the ledger for the run's appends.
    [[nodiscard]] static Result<PostingBatch> begin(const Company& company, Writes writes = Writes::EachBill);

    // Posts one bill: `entries` are its encoded ledger records, the bill
    // marker last; `clearedRecord` is its property record with the one-time
    // charges and once-only message cleared, for finish() to write (empty
    // when there is nothing to clear). The caller holds the company's lock
    // from reading the record to finish(), so the record cannot change in
    // between. A bill's entries always go into the ledger with one write.
    // With InBlocks an error may come from writing the bills gathered before
    // this one.
    Status post(qint64 propertyRecord, const QByteArray& entries, const QByteArray& clearedRecord);

    // Writes the bills gathered so far (InBlocks).
    Status flush();

    // Bills whose entries are in the ledger.
    qint64 posted() const { return static_cast<qint64>(written_.size()); }

    // Writes what is gathered, clears the one-time charges of the bills
    // posted and removes the journal. A failure leaves the journal for the
    // next start.
    Status finish();

    const Company& company() const { return company_; }

    PostingBatch(PostingBatch&&) noexcept;
    PostingBatch& operator=(PostingBatch&&) noexcept;
    ~PostingBatch();

    // A bill of the batch: its property record and the code its marker carries.
    struct Bill {
        qint64 record = 0;
        LedgerCode code;    // the code its bill marker carries
        QByteArray cleared; // the record once cleared; empty: read it back and clear it
    };

private:
    PostingBatch(Company company, RecordAppender ledger, Writes writes);

    Company company_;
    RecordAppender ledger_;
    Writes writes_;
    std::unique_ptr<QFile> journal_;
    QByteArray journalLines_; // gathered lines not yet written
    QByteArray entries_;      // gathered entries not yet written
    std::vector<Bill> gathered_;
    std::vector<Bill> written_; // bills in the ledger, in posting order
    bool failed_ = false;       // a write failed: what reached the ledger is read back from it
};

// Finishes a posting run that was interrupted: called at every start of the
// program and of the command-line tool before the company's files are used.
// Nothing to do without a journal, nor while another Quorvia holds the
// company (its run is still going).
Status finishInterruptedPosting(const Company& company);

} // namespace qv
