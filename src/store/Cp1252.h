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

// fromCp1252(data, size) == text, without building the decoded string.
bool equalsCp1252(const char* data, qsizetype size, const QString& text);
// Writes toCp1252(text.left(capacity)) to `out`; returns the bytes written.
qsizetype writeCp1252(char* out, qsizetype capacity, const QString& text);

// The characters of `text` that Windows-1252 cannot hold, each once.
QString unstorable(const QString& text);

} // namespace qv
