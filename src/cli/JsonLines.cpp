/*
 * Builds JSON lines byte by byte so that each value reads exactly as QJsonDocument's compact form
 * would write it. Printable ASCII that needs no escaping is copied straight in. Any other string,
 * and any non-finite number, goes through QJsonDocument itself. StdoutBlocks gathers the finished
 * lines and hands them to fwrite in blocks. JsonLine opens a '{', puts a comma before every key
 * but the first, and leaves the closing brace to close() or end(). The caller must give keys in
 * sorted order.
 */
#include "cli/JsonLines.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <charconv>
#include <cmath>

namespace qv::cli {
namespace {

// Printable ASCII with nothing JSON escapes: copied as it is.
bool isPlain(QStringView s) {
    // Any code unit below 0x20, at or above 0x7f, or a quote or backslash would come out escaped
    // or multi-byte, so it sends the string down the slow path.
    for (const QChar c : s) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u >= 0x7f || u == '"' || u == '\\')
            return false;
    }
    return true;
}

// What QJsonDocument writes for `value` alone, without the array around it.
void appendAsQtWrites(QByteArray& out, const QJsonValue& value) {
    // QJsonDocument takes only an array or object, so the value is wrapped in a one-element array
    // and the brackets are dropped afterwards: a"b gives ["a\"b"], and the two outer bytes are cut
    // to leave "a\"b".
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    out.append(json.constData() + 1, json.size() - 2);
}

} // namespace

StdoutBlocks::StdoutBlocks(QTextStream& out) {
    // The stream keeps its own buffer apart from fwrite, so it is emptied first; otherwise its
    // pending text could reach stdout after the blocks.
    out.flush();
    // Leaves room past one block for the line that carries the buffer over kBlock.
    buffer_.reserve(kBlock + 4096);
}

StdoutBlocks::~StdoutBlocks() {
    // Writes the last partial block, so the buffer must go out of scope before anything later is
    // written to the same stdout.
    flush();
}

// Blocks are only written between whole lines, since lineDone calls this after a line is appended,
// so a line is never split across two writes.
void StdoutBlocks::flush() {
    if (!buffer_.isEmpty())
        std::fwrite(buffer_.constData(), 1, std::size_t(buffer_.size()), stdout);
    buffer_.clear();
}

void appendJsonString(QByteArray& out, QStringView value) {
    // Non-plain text takes Qt's path so that escapes and the UTF-8 of non-ASCII match
    // QJsonDocument byte for byte.
    if (!isPlain(value)) {
        appendAsQtWrites(out, value.toString());
        return;
    }
    const qsizetype at = out.size();
    // Each plain character is one byte, so the exact size is known: "abc" needs 5 bytes, 3
    // characters plus two quotes, written in place without growing again.
    out.resize(at + value.size() + 2);
    char* p = out.data() + at;
    *p++ = '"';
    for (const QChar c : value)
        *p++ = char(c.unicode());
    *p = '"';
}

// Nothing is checked here: the bytes must already pass isPlainJsonText, or the output is not valid
// JSON.
void appendJsonString(QByteArray& out, const char* ascii, qsizetype size) {
    out += '"';
    out.append(ascii, size);
    out += '"';
}

// The same test as isPlain, applied to stored bytes; any UTF-8 or code-page byte (0x7f and up)
// fails it.
bool isPlainJsonText(const char* bytes, qsizetype size) {
    for (qsizetype i = 0; i < size; ++i) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        if (c < 0x20 || c >= 0x7f || c == '"' || c == '\\')
            return false;
    }
    return true;
}

void appendJsonNumber(QByteArray& out, double value) {
    if (!std::isfinite(value)) {
        appendAsQtWrites(out, value);
        return;
    }
    // Whole numbers up to 2^53 as integers, others in their shortest form,
    // which is what QJsonDocument writes.
    constexpr double kExactWhole = 9007199254740992.0;
    char text[64];
    std::to_chars_result written;
    // Whole numbers go through qint64 so that 1e15 prints as 1000000000000000 and not in exponent
    // form; -0.0 passes the test and prints as 0.
    if (value >= -kExactWhole && value <= kExactWhole && value == std::trunc(value))
        written = std::to_chars(text, text + sizeof text, static_cast<qint64>(value));
    else
        written = std::to_chars(text, text + sizeof text, value);
    out.append(text, written.ptr - text);
}

void JsonLine::key(const char* name) {
    // The first key gets no comma, and every later key is preceded by one.
    if (!first_)
        out_ += ',';
    first_ = false;
    out_ += '"';
    // Key names are copied without escaping, so they must be plain text.
    out_ += name;
    out_ += "\":";
}

JsonLine& JsonLine::string(const char* name, QStringView value) {
    key(name);
    appendJsonString(out_, value);
    return *this;
}

JsonLine& JsonLine::number(const char* name, double value) {
    key(name);
    appendJsonNumber(out_, value);
    return *this;
}

JsonLine& JsonLine::integer(const char* name, qint64 value) {
    key(name);
    out_ += QByteArray::number(value);
    return *this;
}

JsonLine& JsonLine::boolean(const char* name, bool value) {
    key(name);
    out_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::raw(const char* name, const QByteArray& json) {
    key(name);
    // The bytes are copied unchecked, so they may hold more than one value: a date can add its own
    // ,"dateText":... pair here.
    out_ += json;
    return *this;
}

} // namespace qv::cli
