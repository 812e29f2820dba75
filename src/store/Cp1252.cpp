#include "store/Cp1252.h"

#include <algorithm>
#include <array>

// A table of our own rather than QStringDecoder("windows-1252"): the library
// decoder comes from the machine's ICU data, which may be missing and may turn
// the five bytes the code page leaves undefined into U+FFFD, and a record read
// and written back must keep every byte on every machine. The table is also
// what lets record scans compare raw bytes without decoding.

namespace qv {
namespace {

// 0x80..0x9F; the five bytes the code page leaves undefined map to the C1
// control of the same value, as Windows does, so they round-trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeChar(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (std::size_t i = 0; i < kHighControls.size(); ++i)
        if (kHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

QString fromCp1252(const char* data, qsizetype size) {
    QString text(size, Qt::Uninitialized);
    QChar* out = text.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        out[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHighControls[b - 0x80]) : QChar(b);
    }
    return text;
}

QByteArray toCp1252(const QString& text) {
    QByteArray bytes(text.size(), Qt::Uninitialized);
    bytes.truncate(writeCp1252(bytes.data(), text.size(), text));
    return bytes;
}

bool equalsCp1252(const char* data, qsizetype size, const QString& text) {
    if (text.size() != size)
        return false;
    const QChar* chars = text.constData();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(data[i]);
        const char16_t c = (b >= 0x80 && b < 0xA0) ? kHighControls[b - 0x80] : char16_t(b);
        if (chars[i].unicode() != c)
            return false;
    }
    return true;
}

qsizetype writeCp1252(char* out, qsizetype capacity, const QString& text) {
    const qsizetype n = std::min(capacity, text.size());
    const QChar* chars = text.constData();
    qsizetype written = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = chars[i];
        // A character beyond the first plane is two UTF-16 units but one "?".
        if (c.isHighSurrogate() && i + 1 < n && chars[i + 1].isLowSurrogate())
            ++i;
        out[written++] = encodeChar(c.unicode());
    }
    return written;
}

QString unstorable(const QString& text) {
    QString bad;
    for (const QChar ch : text)
        if (ch != QLatin1Char('?') && toCp1252(QString(ch)) == "?" && !bad.contains(ch))
            bad += ch;
    return bad;
}

} // namespace qv
