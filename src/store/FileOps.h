#pragma once

#include "store/CompanyLock.h"
#include "store/Error.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <optional>

namespace qv {

// Whole-file operations shared by record files and text files. Every failure
// comes back as an Error with the number QV.log has always used (53 missing, 70 refused, 75 other).

Result<QByteArray> readWholeFile(const QString& path);

// Writes `bytes` to `workPath`, flushes it to disk, then renames it over `path`
// in one step, so `path` holds either the old or the new content, never a mix.
Status replaceFileAtomically(const QString& path, const QString& workPath, const QByteArray& bytes);

// A new content for `path` written piece by piece into `workPath` and put in
// place by commit() as replaceFileAtomically does, so a large file is
// rewritten without holding it whole. A replacement never committed removes
// its work file. The folder's lock is held from open() to the end.
class FileReplacement {
public:
    FileReplacement(QString path, QString workPath);
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    Status open();
    Status write(const char* data, qint64 size);
    // Flushes the work file to disk and closes it, without putting it in
    // place: a step that replaces two files seals both before renaming either.
    Status seal();
    Status commit();
    // Leaves the sealed work file where it is, for a recovery step to rename.
    void release() { committed_ = true; }
    const QString& workPath() const { return workPath_; }

private:
    QString path_;
    QString workPath_;
    QFile work_;
    bool sealed_ = false;
    bool committed_ = false;
    std::optional<CompanyLock> lock_;
};

// Renames `from` over `to` in one step and makes the rename reach the disk.
Status renameOver(const QString& from, const QString& to);

// Brings `folder`'s entries (names made, renamed or removed in it) to the disk.
void syncFolder(const QString& folder);

// Copies `from` over `to` through `workPath` (which may be `to` itself when
// `to` is only a safety copy) a block at a time, whatever the file's size.
Status copyFileThrough(const QString& from, const QString& to, const QString& workPath);

// Appends `bytes` with one write; creates the file when missing.
Status appendToFile(const QString& path, const QByteArray& bytes);

// Creates an empty file when none exists; an existing file is left alone.
Status createFileIfMissing(const QString& path);

// Deletes a file; a file that is already gone is not an error.
Status removeFileIfPresent(const QString& path);

// True when `path` itself is a symbolic link, whatever it points to (or not).
bool isSymbolicLink(const QString& path);

// True when `path` itself is a folder, not a link to one.
bool isRealFolder(const QString& path);

// Removes `path` with everything below it, never following a link: a link,
// at the top or anywhere below, is removed as a link and what it points to
// is left alone. A path that is already gone is not an error.
Status removeTree(const QString& path);

// The error for a file that could not be opened, read or written.
Error fileError(const QString& path, bool forWriting);

} // namespace qv
