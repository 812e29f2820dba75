#pragma once

// Export of the current company's tenants or properties (ExportFrm, "Export
// Info") to a comma-separated text file for spreadsheets and other programs:
// one line per record in record order, each chosen field its own quoted item,
// Windows-1252 and CR LF like every text file of the program.

#include "transfer/ListFields.h"

#include "store/Error.h"
#include "store/Folders.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace qv {

namespace exporttext {
inline const QString Caption = QStringLiteral("Export Info");
inline const QString NoFields = QStringLiteral("Tick at least one item to export.");
inline const QString NoFileName = QStringLiteral("Enter a file name to export to.");
// "2 tenants exported to /home/me/Tenant.txt"
QString exported(ListKind list, qint64 count, const QString& path);
// "Tenant.txt" or "Property.txt": the file name the window proposes.
QString defaultFileName(ListKind list);
} // namespace exporttext

struct ExportChoice {
    ListKind list = ListKind::Tenants;
    QStringList fields;  // record field names; written in the list's own order
    bool header = false; // a first line of captions
};

// The fields the export offers ticked at first.
QStringList defaultExportFields(ListKind list);

// The record field names of `names`, matched without regard to case; an
// unknown name comes back as the error (for the command line).
Result<QStringList> exportFieldNames(ListKind list, const QStringList& names);

// The lines the export writes, without line ends.
Result<QStringList> exportLines(const Company& company, const ExportChoice& choice);

struct [[nodiscard]] ExportOutcome {
    enum class Kind {
        Exported,
        Refused, // nothing chosen to export
        Failed,  // a file could not be read or written (error)
    };
    Kind kind = Kind::Exported;
    qint64 records = 0;
    QString path;
    std::optional<Error> error;
    QString message; // what the user is told

    bool ok() const { return kind == Kind::Exported; }
};

// Writes the export to `path` through a work file beside it, so an earlier
// file of that name is replaced only by a complete one.
ExportOutcome exportList(const Company& company, const ExportChoice& choice, const QString& path);

} // namespace qv
