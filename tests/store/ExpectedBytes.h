#pragma once

#include <QByteArray>
#include <QtEndian>

#include <bit>

// Expected on-disk bytes of record fields.
namespace qv::test {

inline QByteArray le16(qint16 v) {
    QByteArray b(2, '\0');
    qToLittleEndian(v, b.data());
    return b;
}
inline QByteArray le32(float v) {
    QByteArray b(4, '\0');
    qToLittleEndian(std::bit_cast<quint32>(v), b.data());
    return b;
}
inline QByteArray le64(double v) {
    QByteArray b(8, '\0');
    qToLittleEndian(std::bit_cast<quint64>(v), b.data());
    return b;
}
// Text as a fixed-width field holds it.
inline QByteArray padded(const QByteArray& text, int width) {
    return text + QByteArray(width - text.size(), ' ');
}

} // namespace qv::test
