#pragma once

// Import of tenant, property and supplier lists (ImportFrm, "Import Data")
// from comma-separated text files into the current company's Tenant.dat,
// Property.dat and Supplier.dat.
//
// The whole file is checked before anything is written: any faulty line
// refuses the import with its line number and reason; a message quotes at most
// 40 characters of a value. A record is one line, or several when a quoted
// item holds line breaks (RFC 4180); a faulty record is named by the line
// where it begins, an unclosed quote by the line where it opened. The file is
// read a record at a time and the records
// are written a block at a time, so a list of any length is imported in
// little memory. A record whose code
// (a supplier's name) already exists gets the imported fields and keeps all
// others; new codes are appended. A first line of captions (or field names)
// that includes the code says which fields the lines hold, in which order, and
// only those are imported; without one every line holds every field of the
// list. The file is rewritten through its work file and an atomic rename.

#include "transfer/ListFields.h"

#include "store/Access.h"
#include "store/Csv.h"
#include "store/Error.h"
#include "store/Folders.h"

#include <QList>
#include <QString>

#include <optional>

namespace qv {

namespace importtext {
inline const QString Caption = QStringLiteral("Import Data");
inline const QString Intro =
    QStringLiteral("Tenant and Property Data from another program can be Imported into Quorvia");
inline const QString Format =
    QStringLiteral("To enable the data to be imported correctly, it's important that it be saved in the "
                   "following format with each item separated by a comma (Comma Delimited).");
inline const QString PropertiesLabel = QStringLiteral("Properties:");
inline const QString PropertiesFormat =
    QStringLiteral("Property Code, Property Name, Address1, Address2, Suburb/State");
inline const QString TenantsLabel = QStringLiteral("Tenants:");
inline const QString TenantsFormat =
    QStringLiteral("Tenant Code, Tenant Name, Address1, Address2, Suburb/State, Zip, Phone, Fax, Contact, "
                   "Contact Phone, Mobile");
inline const QString Locate =
    QStringLiteral("Locate file to be Imported - then click the appropriate Import Button..");
inline const QString NoFile = QStringLiteral("Choose the file to be imported first.");
// A first line that names fields but is no usable line of captions.
inline const QString NotCaptions = QStringLiteral(
    "not recognised as captions: each item must name a field of the list once, the code among them");
} // namespace importtext

// One faulty line of an import file.
struct ImportFault {
    int line = 0;
    QString reason;
    QString text() const { return QStringLiteral("Line %1: %2").arg(line).arg(reason); }
};

// One record the import adds or updates.
struct ImportChange {
    int line = 0;
    QString code;
    bool added = false;
};

struct [[nodiscard]] ImportOutcome {
    enum class Kind {
        Imported, // written
        Checked,  // a dry run: the file is sound, nothing written
        Refused,  // faulty lines or nothing to import: nothing written
        Failed,   // a file could not be read or written: nothing written
    };
    Kind kind = Kind::Refused;
    ListKind list = ListKind::Tenants;
    TextEncoding encoding = TextEncoding::Windows1252;
    QList<ImportChange> changes;
    QList<ImportFault> faults; // the first faulty lines, as the message lists them
    qint64 faultyLines = 0;    // all of them
    std::optional<Error> error;
    QString message; // what the user is told

    bool ok() const { return kind == Kind::Imported || kind == Kind::Checked; }
    int added() const;
    int updated() const;
};

// What keeps a level-2 user from importing into `list`: the bar of the screen
// that saves its records.
inline Guard importGuard(ListKind list) {
    switch (list) {
    case ListKind::Tenants:
        return Guard::TenantEditing;
    case ListKind::Properties:
        return Guard::Editing;
    case ListKind::Suppliers:
        return Guard::Expenses;
    }
    return Guard::Level1;
}

// Checks `source` and, unless `dryRun`, imports it into `company`.
ImportOutcome importList(const Company& company, ListKind list, const QString& source, bool dryRun = false);

} // namespace qv
