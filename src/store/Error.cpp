/*
 * Maps each error number to a fixed English description and formats an Error as a single line of
 * text.
 */
#include "store/Error.h"

namespace qv {

// Any number without a case, CancelSelected and 0 among them, shares the generic description.
QString errorDescription(int number) {
    switch (number) {
    case err::TypeMismatch:
        return QStringLiteral("Type mismatch");
    case err::FileNotFound:
        return QStringLiteral("File not found");
    case err::DeviceUnavailable:
        return QStringLiteral("Device unavailable");
    case err::PermissionDenied:
        return QStringLiteral("Permission denied");
    case err::PathFileAccess:
        return QStringLiteral("Path/File access error");
    case err::InvalidPropertyValue:
        return QStringLiteral("Invalid property value");
    case err::InvalidPicture:
        return QStringLiteral("Invalid picture");
    default:
        return QStringLiteral("Application-defined or object-defined error");
    }
}

QString Error::text() const {
    // Error::of(53, "a.dat").text() gives "Error 53: File not found (a.dat)"; the path part
    // appears only when path is non-empty.
    QString line = QStringLiteral("Error %1: %2").arg(number).arg(description);
    if (!path.isEmpty())
        line += QStringLiteral(" (%1)").arg(path);
    return line;
}

} // namespace qv
