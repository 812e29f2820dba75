#pragma once

// A look through every record file of a company for what the program cannot
// use as it stands: a torn last record, numbers and dates that cannot be
// read, and entries whose property is not on file. Nothing is changed except
// by repairTornFiles, which moves a torn tail aside and never deletes it.

#include "store/Error.h"
#include "store/Folders.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

namespace checktext {
inline const QString Label = QStringLiteral("Check_Files");
// %1: the record number.
inline const QString UnreadableNumber = QStringLiteral("record %1: %2 cannot be read as a number");
inline const QString UnreadableDate = QStringLiteral("record %1: %2 \"%3\" cannot be read as a date");
inline const QString PropertyNotOnFile = QStringLiteral("record %1: property \"%2\" is not on file");
// %1: how many findings were not listed.
inline const QString MoreFindings = QStringLiteral("... and %1 more");
// %1: the file, %2: the bytes moved, %3: the side file.
inline const QString TailMoved =
    QStringLiteral("%1: the %2 bytes after its last whole record were moved to %3");
} // namespace checktext

struct FileCheck {
    QString name; // as the company's file list names it
    QString path; // where it is (or would be)
    bool present = false;
    qint64 wholeRecords = 0;
    qint64 partialBytes = 0;         // bytes after the last whole record
    qint64 findingCount = 0;         // unreadable fields and entries without a property
    QStringList findings;            // the first of them, one line each
    std::optional<Error> unreadable; // the file could not be read at all

    bool clean() const { return partialBytes == 0 && findingCount == 0 && !unreadable; }
};

struct CompanyCheck {
    std::vector<FileCheck> files;
    bool clean() const;
};

// Findings listed per file; the rest are counted.
inline constexpr int kListedFindings = 100;

// Reads every record file of the company once, a block at a time.
CompanyCheck checkCompany(const Company& company);

struct TailMove {
    QString file;
    qint64 bytes = 0;
    QString sideFile;
};

// Moves the torn tail of each record file of the company into a side file
// named with `when` (see store/WholeRecords.h), as one change of the company.
Result<std::vector<TailMove>> repairTornFiles(const Company& company, const QDateTime& when);

// The refusal each torn record file of the company gives every write, for
// the message at start.
std::vector<Error> tornRecordFiles(const Company& company);

} // namespace qv
