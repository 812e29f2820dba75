#pragma once

// The record file an import leaves behind: each record an existing one of the
// file or a new blank one, some of them changed, in a given order. They go a
// block at a time into the file's work file, which replaces the file only
// once every record is written, so memory stays a block whatever the size of
// the file, and a failure leaves the file as it was. A file that ends in part
// of a record is refused, as every write to it is.

#include "store/Error.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

namespace qv {

// Where one record of the new file comes from.
struct RecordSource {
    qint64 record = 0;  // the existing record (from 1); 0 for a new one
    qint32 change = -1; // what is changed in it, as the caller numbers its changes; -1 for nothing
};

// Changes `record` (its bytes, as long as the blank record) by the caller's change `change`.
using RecordChange = std::function<Status(qint32 change, char* record)>;

// Writes the records `order` names to `path` through `workPath`. `blank` is a
// new record's bytes.
Status writeRecords(const QString& path, const QString& workPath, const QByteArray& blank,
                    const std::vector<RecordSource>& order, const RecordChange& change);

} // namespace qv
