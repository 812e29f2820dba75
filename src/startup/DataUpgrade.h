#pragma once

#include "store/Error.h"
#include "store/Folders.h"
#include "store/LandlordRecord.h"

#include <QByteArray>
#include <QString>

namespace qv {

// Conversions of data left by older versions of the program.
//
// Both are guarded by the company's version mark and, above all, by the shape
// of the data itself, so they can never run twice: the mark is left as it is
// ("6.1" after any first run), because screens and backups read it as written.

// The mark as a number; a blank or unreadable mark counts as 0.
double versionNumber(const QString& mark);

// Marks below these may hold data in the older forms.
inline constexpr double kOldPropertyLayoutBefore = 6.2;
inline constexpr double kPayToCodesBefore = 6.03;

// True when `bytes` can only be a Property.dat of 1226-byte slots: a whole
// number of them, not a whole number of 1791-byte records, and every slot's
// user texts fit inside it.
bool isOldPropertyLayout(const QByteArray& bytes);

// Converts the company's Property.dat from 1226-byte slots to 1791-byte
// records through PropNew.dat, which then replaces it in one rename. A file in
// the current layout is left alone. Gives the number of records converted.
Result<qint64> convertOldPropertyFile(const Company& company);

// Adds a supplier for each line of paytocodes.dat in `folder` (the first item
// of the line is the name; blank names and names already listed are skipped)
// to Supplier.dat, keeps the file in name order, then deletes paytocodes.dat.
// Supplier.dat is created even when there is nothing to add; paytocodes.dat
// stays when Supplier.dat could not be written. Gives the supplier count.
Result<qint64> buildSupplierFile(const QString& folder);

struct UpgradeReport {
    qint64 propertiesConverted = 0; // records of an older Property.dat converted
    bool suppliersBuilt = false;    // Supplier.dat built from paytocodes.dat
};

// Runs the conversions the company's data needs, by its version mark.
Result<UpgradeReport> upgradeCompanyData(const Company& company, const LandlordRecord& landlord);

} // namespace qv
