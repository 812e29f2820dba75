#pragma once

// Byte-exact encoding of fixed-length records.
//
// Each record type lists its fields once, in a static `layout(record, visitor)`
// function template; decoding, encoding, dumping and layout checks are visitors
// over that list. A record keeps the bytes it was read from (`raw`), and encoding
// writes only the fields whose value differs from what those bytes hold, so
// reserved and unknown bytes survive a read-modify-write unchanged.

#include "store/Cp1252.h"

#include <QByteArray>
#include <QString>
#include <QtEndian>

#include <array>
#include <bit>
#include <cstring>

namespace qv {

// Text of a fixed-width field: blank when its first byte is NUL, else the
// decoded bytes without the trailing padding (spaces or NULs). Leading spaces
// stay: callers trim where the stored form does not matter.
inline QString readText(const char* p, int width) {
    if (width <= 0 || p[0] == '\0')
        return {};
    int end = width;
    while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    return fromCp1252(p, end);
}

// readText(p, width) == value, without decoding the field.
inline bool storedTextIs(const char* p, int width, const QString& value) {
    if (width <= 0 || p[0] == '\0')
        return value.isEmpty();
    int end = width;
    while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    return equalsCp1252(p, end, value);
}

// Writes text cut to the width and padded with spaces.
inline void writeText(char* p, int width, const QString& value) {
    const qsizetype n = writeCp1252(p, width, value);
    std::memset(p + n, ' ', static_cast<std::size_t>(width - n));
}

inline qint16 readInt16(const char* p) {
    return qFromLittleEndian<qint16>(p);
}
inline void writeInt16(char* p, qint16 v) {
    qToLittleEndian<qint16>(v, p);
}
inline float readSingle(const char* p) {
    return std::bit_cast<float>(qFromLittleEndian<quint32>(p));
}
inline void writeSingle(char* p, float v) {
    qToLittleEndian<quint32>(std::bit_cast<quint32>(v), p);
}
inline double readDouble(const char* p) {
    return std::bit_cast<double>(qFromLittleEndian<quint64>(p));
}
inline void writeDouble(char* p, double v) {
    qToLittleEndian<quint64>(std::bit_cast<quint64>(v), p);
}

// Index of an element of an indexed field, or -1 for a plain field.
inline constexpr int kNoIndex = -1;

template <class V, std::size_t N>
void textArray(V& v, const char* name, int offset, int width, std::array<QString, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        v.text(name, static_cast<int>(i), offset + static_cast<int>(i) * width, width, values[i]);
}
template <class V, std::size_t N>
void textArray(V& v, const char* name, int offset, int width, const std::array<QString, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        v.text(name, static_cast<int>(i), offset + static_cast<int>(i) * width, width, values[i]);
}
template <class V, std::size_t N>
void singleArray(V& v, const char* name, int offset, std::array<float, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        v.single(name, static_cast<int>(i), offset + static_cast<int>(i) * 4, values[i]);
}
template <class V, std::size_t N>
void singleArray(V& v, const char* name, int offset, const std::array<float, N>& values) {
    for (std::size_t i = 0; i < N; ++i)
        v.single(name, static_cast<int>(i), offset + static_cast<int>(i) * 4, values[i]);
}

namespace codec {

struct Decoder {
    const char* p;
    void text(const char*, int, int offset, int width, QString& v) { v = readText(p + offset, width); }
    void integer(const char*, int, int offset, qint16& v) { v = readInt16(p + offset); }
    void single(const char*, int, int offset, float& v) { v = readSingle(p + offset); }
    void date(const char*, int, int offset, double& v) { v = readDouble(p + offset); }
};

// Writes every field whose value differs from the bytes already there
// (or every field when `all` is set).
struct Encoder {
    char* p;
    bool all = false;
    void text(const char*, int, int offset, int width, const QString& v) {
        if (all || !storedTextIs(p + offset, width, v))
            writeText(p + offset, width, v);
    }
    void integer(const char*, int, int offset, qint16 v) {
        if (all || readInt16(p + offset) != v)
            writeInt16(p + offset, v);
    }
    void single(const char*, int, int offset, float v) {
        if (all || std::bit_cast<quint32>(readSingle(p + offset)) != std::bit_cast<quint32>(v))
            writeSingle(p + offset, v);
    }
    void date(const char*, int, int offset, double v) {
        if (all || std::bit_cast<quint64>(readDouble(p + offset)) != std::bit_cast<quint64>(v))
            writeDouble(p + offset, v);
    }
};

} // namespace codec

// Decodes one record from its bytes; a short buffer reads as if padded with NULs.
template <class Rec> Rec decodeRecord(const QByteArray& bytes) {
    Rec rec;
    rec.raw = bytes.left(Rec::Length);
    if (rec.raw.size() < Rec::Length)
        rec.raw.append(QByteArray(Rec::Length - rec.raw.size(), '\0'));
    codec::Decoder d{rec.raw.constData()};
    Rec::layout(rec, d);
    return rec;
}

// Encodes a record over the bytes it was read from (all NULs for a record never read).
template <class Rec> QByteArray encodeRecord(const Rec& rec) {
    QByteArray bytes = rec.raw.size() == Rec::Length ? rec.raw : QByteArray(Rec::Length, '\0');
    codec::Encoder e{bytes.data()};
    Rec::layout(rec, e);
    return bytes;
}

// A record in its canonical blank form: every text field spaces, every number 0.
template <class Rec> Rec blankRecord() {
    Rec rec;
    rec.raw = QByteArray(Rec::Length, '\0');
    codec::Encoder e{rec.raw.data(), true};
    Rec::layout(rec, e);
    return rec;
}

} // namespace qv
