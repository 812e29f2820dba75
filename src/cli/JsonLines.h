#pragma once

// JSON lines written straight as bytes, for lists of millions of lines: no
// object per line and no line held after it is written. Each value comes out
// exactly as QJsonDocument's compact form writes it, so a streamed list reads
// the same as one built from QJsonObjects; the keys of a line are given in the
// order QJsonObject keeps them (sorted).

#include <QByteArray>
#include <QStringView>
#include <QTextStream>

#include <cstdio>

namespace qv::cli {

// Text for stdout gathered in a large buffer and written in blocks. Made
// after `out` has written what it holds, so earlier text comes first.
class StdoutBlocks {
public:
    explicit StdoutBlocks(QTextStream& out);
    ~StdoutBlocks();
    StdoutBlocks(const StdoutBlocks&) = delete;
    StdoutBlocks& operator=(const StdoutBlocks&) = delete;

    QByteArray& buffer() { return buffer_; }
    // Writes the buffer out once it has grown past a block.
    void lineDone() {
        if (buffer_.size() >= kBlock)
            flush();
    }
    void flush();

private:
    static constexpr qsizetype kBlock = 1 << 16;
    QByteArray buffer_;
};

// One JSON object on one line, appended to `out` key by key.
class JsonLine {
public:
    explicit JsonLine(QByteArray& out) : out_(out) { out_ += '{'; }
    JsonLine& string(const char* key, QStringView value);
    JsonLine& number(const char* key, double value);
    JsonLine& integer(const char* key, qint64 value);
    // A value already in JSON form.
    JsonLine& raw(const char* key, const QByteArray& json);
    // A value that `write` appends in JSON form.
    template <class Write> JsonLine& with(const char* name, Write&& write) {
        key(name);
        write(out_);
        return *this;
    }
    JsonLine& boolean(const char* key, bool value);
    // Closes the object (one inside a larger value).
    void close() { out_ += '}'; }
    // Closes the object and the line.
    void end() { out_ += "}\n"; }

private:
    void key(const char* name);
    QByteArray& out_;
    bool first_ = true;
};

// The JSON text of one value, as QJsonDocument writes it.
void appendJsonString(QByteArray& out, QStringView value);
void appendJsonNumber(QByteArray& out, double value);
// Stored text that isPlainJsonText passes, quoted as it is.
void appendJsonString(QByteArray& out, const char* ascii, qsizetype size);
// Printable ASCII with no character JSON escapes.
bool isPlainJsonText(const char* bytes, qsizetype size);

} // namespace qv::cli
