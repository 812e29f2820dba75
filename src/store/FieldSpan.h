#pragma once

// Where one field of a record lies, taken from the record's own field list,
// for code that reads or patches a few fields of raw record bytes without
// decoding the whole record (scans over large files).

#include "store/FieldCodec.h"

#include <QString>
#include <QtGlobal>

#include <cstring>

namespace qv {

struct FieldSpan {
    int offset = -1;
    int width = 0;

    QString text(const char* record) const { return readText(record + offset, width); }
    void setText(char* record, const QString& value) const { writeText(record + offset, width, value); }
    float single(const char* record) const { return readSingle(record + offset); }
    qint16 integer(const char* record) const { return readInt16(record + offset); }
    const char* at(const char* record) const { return record + offset; }
};

namespace codec {
// Finds one named field (and element of an indexed field) in a layout.
struct SpanFinder {
    const char* name;
    int index;
    FieldSpan found;

    void take(const char* n, int i, int offset, int width) {
        if (found.offset < 0 && i == index && std::strcmp(n, name) == 0)
            found = {offset, width};
    }
    void text(const char* n, int i, int offset, int width, const QString&) { take(n, i, offset, width); }
    void integer(const char* n, int i, int offset, qint16) { take(n, i, offset, 2); }
    void single(const char* n, int i, int offset, float) { take(n, i, offset, 4); }
    void date(const char* n, int i, int offset, double) { take(n, i, offset, 8); }
};
} // namespace codec

// The span of field `name` of record type Rec. Asking for a field the record
// does not have is a programming error and stops the program at once, so a
// renamed field cannot silently read the wrong bytes.
template <class Rec> FieldSpan fieldSpan(const char* name, int index = kNoIndex) {
    static const Rec blank{};
    codec::SpanFinder finder{name, index, {}};
    Rec::layout(blank, finder);
    if (finder.found.offset < 0)
        qFatal("%s has no field %s[%d]", Rec::TypeName, name, index);
    return finder.found;
}

} // namespace qv
