#pragma once

// The fields of a decoded record as a flat list of named values, in layout
// order, for dumps and inspection.

#include <QString>

#include <vector>

namespace qv {

struct FieldValue {
    enum class Kind { Text, Integer, Single, Date };
    QString name;
    int index = -1; // element of an indexed field, or -1
    Kind kind = Kind::Text;
    QString text;      // Text: the stored text
    double number = 0; // Integer, Single, Date (days from 30 December 1899)
};

namespace codec {
struct FieldLister {
    std::vector<FieldValue>& out;
    void text(const char* name, int index, int, int, const QString& v) {
        out.push_back({QString::fromLatin1(name), index, FieldValue::Kind::Text, v, 0});
    }
    void integer(const char* name, int index, int, qint16 v) {
        out.push_back({QString::fromLatin1(name), index, FieldValue::Kind::Integer, {}, double(v)});
    }
    void single(const char* name, int index, int, float v) {
        out.push_back({QString::fromLatin1(name), index, FieldValue::Kind::Single, {}, double(v)});
    }
    void date(const char* name, int index, int, double v) {
        out.push_back({QString::fromLatin1(name), index, FieldValue::Kind::Date, {}, v});
    }
};
} // namespace codec

template <class Rec> std::vector<FieldValue> fieldValues(const Rec& rec) {
    std::vector<FieldValue> values;
    codec::FieldLister lister{values};
    Rec::layout(rec, lister);
    return values;
}

} // namespace qv
