#pragma once

#include "store/Error.h"
#include "store/Folders.h"

#include <QString>
#include <QStringList>

namespace qv {

// The entries of both property combos (cboPropertyId, cboPropertyId3) and the one to select.
struct PropertyList {
    QStringList codes;       // every PropertyCode, stripped, in record order
    qsizetype selected = -1; // index into codes; -1 when there is no property
};

// Every property code in record order, nothing written (the fill at opening).
Result<QStringList> readPropertyCodes(const Company& company);

// The refill after a save, a delete or a sort. Every record whose LateFeeFlag is
// exactly "yes" gets "no" and is written back; the list selects the entry whose
// code equals `comboText` (both stripped), record `preferRecord` when that one
// carries the code, else the first such entry, else the first entry.
Result<PropertyList> refillPropertyList(const Company& company, const QString& comboText,
                                        qint64 preferRecord = 0);

} // namespace qv
