#pragma once

// A record file that ends part-way through a record was cut short (a full
// disk, a copy broken off, a crash of some other program). Nothing is written
// to such a file: a write would count its records without the torn one and
// lose it for good. The tail stays until `quorvia-cli check --repair` moves
// it into a side file or a backup is restored.

#include "store/Error.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace qv {

namespace wholerecordstext {
// %1: the file's name, %2: the bytes over, %3: the last whole record.
inline const QString PartialRecord = QStringLiteral(
    "%1 ends in part of a record (%2 bytes after record %3); nothing is saved to it until it is "
    "repaired with \"quorvia-cli check --repair\" or restored from a backup.");
// Added to a torn file's name, after the date and time, for its side file.
inline const QString SideFileSuffix = QStringLiteral(".tail");
} // namespace wholerecordstext

// The error for the record file `path` that ends `partial` bytes into a
// record after `whole` whole records.
Error partialRecordError(const QString& path, qint64 partial, qint64 whole);

// The error when the file at `path` ends in part of a record of `length`
// bytes; nothing when it holds whole records only or is missing.
std::optional<Error> partialRecordIn(const QString& path, int length);

// The name of the side file a torn tail of `path` moves to at `when`:
// "History.dat.20261213-221530.tail", beside the file.
QString tornTailPath(const QString& path, const QDateTime& when);

// Moves the torn tail of the record file at `path` into tornTailPath(path,
// when) and cuts the file back to its whole records. The tail is on disk in
// its side file before the file is cut. Gives the side file's path; nothing
// when the file was whole. Never overwrites an existing side file.
Result<std::optional<QString>> moveTornTail(const QString& path, int length, const QDateTime& when);

} // namespace qv
