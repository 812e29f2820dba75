#pragma once

#include "store/Error.h"

#include <QByteArray>
#include <QString>

namespace qv {

// Whole-file operations shared by record files and text files. Every failure
// comes back as an Error with its classic number (53 missing, 70 refused, 75 other).

Result<QByteArray> readWholeFile(const QString& path);

// Writes `bytes` to `workPath`, flushes it to disk, then renames it over `path`
// in one step, so `path` holds either the old or the new content, never a mix.
Status replaceFileAtomically(const QString& path, const QString& workPath, const QByteArray& bytes);

// Appends `bytes` with one write; creates the file when missing.
Status appendToFile(const QString& path, const QByteArray& bytes);

// Creates an empty file when none exists; an existing file is left alone.
Status createFileIfMissing(const QString& path);

// Deletes a file; a file that is already gone is not an error.
Status removeFileIfPresent(const QString& path);

// The error for a file that could not be opened, read or written.
Error fileError(const QString& path, bool forWriting);

} // namespace qv
