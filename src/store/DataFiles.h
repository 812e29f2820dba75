#pragma once

// Every file a company's data lives in. Backups copy these, restores bring
// them back and setting up a new system clears them from this one list, so
// none of the three can leave a file out. Work files, notes of unfinished
// steps, report lists and the lock file are not data.

#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

struct DataFile {
    // What setting up a new system does with the file.
    enum class OnNewSystem {
        Kept,    // company details, expenses, suppliers
        Removed, // records of the old system
        Emptied, // rewritten empty through `work`
    };
    QString name;
    OnNewSystem onNewSystem = OnNewSystem::Kept;
    QString work; // the work file of a rewrite, where the file has one
    // The ledger archive belongs to the ledger it was cut from: a backup
    // holding the ledger without an archive had none, so restoring it
    // removes the company's archive instead of keeping a stale one.
    bool goesWithLedger = false;
    // The length of its records; 0 for a file of text lines.
    int recordLength = 0;
};

// In the order a backup copies them; Supplier.dat comes last.
const std::vector<DataFile>& companyDataFiles();

// The names of companyDataFiles(), in order.
QStringList dataFileNames();

// The files of companyDataFiles() that hold fixed-length records.
std::vector<DataFile> companyRecordFiles();

// True when `name` is one of companyDataFiles(), without regard to case.
bool isDataFileName(const QString& name);

} // namespace qv
