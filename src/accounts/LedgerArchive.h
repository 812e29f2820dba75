#pragma once

// Archiving moves the ledger's early entries to history.old and puts one
// "Prev. Balance B/Fwd." entry per property in their place, so every
// property's balance stays as it was while the ledger shrinks.
//
// The two files change as one step: the new history.old and the new ledger
// are written whole into work files and flushed to disk, then a note is put
// in the company folder, then both work files are renamed into place and the
// note goes. A kill before the note leaves the old pair (and work files the
// next start removes); a kill after it leaves a note from which the next
// start finishes the renames. So no entry is ever in both files or in neither.

#include "ledger/LedgerSnapshot.h"

#include "store/Error.h"
#include "store/Folders.h"

#include <QString>

#include <optional>

namespace qv {

namespace archivetext {
// %1: the size of history.old in bytes.
inline const QString PartRecord = QStringLiteral(
    "The archive history.old does not hold whole entries (%1 bytes), so nothing more can be added to it. "
    "Restore it from a backup before archiving.");
inline const QString Nothing = QStringLiteral("Select the last entry of the group to be Archived.");
inline const QString FinishLabel = QStringLiteral("LedgerArchive_Finish");
} // namespace archivetext

struct [[nodiscard]] ArchiveOutcome {
    qint64 archived = 0;        // entries appended to history.old
    qint64 forwarded = 0;       // balance entries at the head of the new ledger
    QString refusal;            // why nothing was done
    std::optional<Error> error; // a file error; the files are the old pair or the new one
    bool done() const { return refusal.isEmpty() && !error; }
};

// Archives entries 1..n (n beyond the count means all of them). Entries
// other than balance lines go to history.old in order; the new ledger holds
// one balance line per property code with a balance over 1..n (codes of
// Property.dat in file order, then codes no property carries any more, in the
// order they first appear), then entries n+1..count whole and in order.
ArchiveOutcome archiveThrough(const Company& company, qint64 n);

// Finishes or undoes an archive a kill interrupted: called at every start of
// the program and of the command-line tool, and before any rewrite of the
// ledger. Nothing to do without its files.
Status finishInterruptedArchive(const Company& company);

// history.old for viewing, created empty when missing.
[[nodiscard]] Result<LedgerSnapshot> openArchive(const Company& company);

} // namespace qv
