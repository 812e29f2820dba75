#pragma once

#include <QByteArray>
#include <QString>

namespace qv {

// Windows-1252 text as stored in records and text files. Every byte value maps
// to one character and back, so any file content survives a read and a write;
// characters outside the code page are written as "?".
QString fromCp1252(const char* data, qsizetype size);
inline QString fromCp1252(const QByteArray& bytes) {
    return fromCp1252(bytes.constData(), bytes.size());
}
QByteArray toCp1252(const QString& text);

// The characters of `text` the code page cannot hold, each once.
QString unstorableCharacters(const QString& text);

} // namespace qv
