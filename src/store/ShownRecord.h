#pragma once

// Saving a record a window has shown for a while: under the company's lock
// the record is read again, and only the fields the user changed are written
// over what the file holds now. A field the user changed that was also
// changed elsewhere, to another value, refuses the save, and so does a record
// that is no longer the one shown (another code at its number after a sort).

#include "store/CompanyChange.h"
#include "store/FieldSpan.h"
#include "store/RecordFile.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

namespace qv {

namespace changetext {
inline const QString ChangedElsewhere =
    QStringLiteral("This record was changed elsewhere since it was shown; it has been reloaded.");
} // namespace changetext

// The refusal of a save whose record was changed elsewhere meanwhile.
inline Error changedElsewhere(const QString& path) {
    return Error::of(err::PermissionDenied, path, changetext::ChangedElsewhere);
}
inline bool isChangedElsewhere(const Error& e) {
    return e.description == changetext::ChangedElsewhere;
}

struct NamedSpan {
    QString name; // the field's name, with its 1-based line for an indexed field
    FieldSpan span;
};

namespace codec {
struct SpanLister {
    std::vector<NamedSpan>& out;
    void take(const char* n, int i, int offset, int width) {
        QString name = QString::fromLatin1(n);
        if (i != kNoIndex)
            name += QString::number(i + 1);
        out.push_back({name, {offset, width}});
    }
    void text(const char* n, int i, int offset, int width, const QString&) { take(n, i, offset, width); }
    void integer(const char* n, int i, int offset, qint16) { take(n, i, offset, 2); }
    void single(const char* n, int i, int offset, float) { take(n, i, offset, 4); }
    void date(const char* n, int i, int offset, double) { take(n, i, offset, 8); }
};
} // namespace codec

template <class Rec> const std::vector<NamedSpan>& namedSpans() {
    static const std::vector<NamedSpan> spans = [] {
        std::vector<NamedSpan> out;
        codec::SpanLister lister{out};
        static const Rec blank{};
        Rec::layout(blank, lister);
        return out;
    }();
    return spans;
}

// The result of putting the user's changes (`shown` -> `edited`) over
// `current`: the bytes to write, or the names of the fields changed both here
// and elsewhere to different values.
struct MergedRecord {
    QByteArray bytes;
    QStringList collisions;
};

MergedRecord mergeChangedFields(const std::vector<NamedSpan>& fields, const QByteArray& shown,
                                const QByteArray& edited, const QByteArray& current);

template <class Rec>
MergedRecord mergeChangedFields(const Rec& shown, const Rec& edited, const Rec& current) {
    return mergeChangedFields(namedSpans<Rec>(), encodeRecord(shown), encodeRecord(edited), current.raw);
}

// Writes record `n` of `store` as the user changed it from `shown`, within
// one change of `folder`. `sameRecord(shown, current)` tells whether the
// record now at `n` is still the one shown. Returns the record as written;
// changedElsewhere() when it cannot be saved without undoing another change.
template <class Rec>
Result<Rec> saveShownRecord(const QString& folder, RecordStore<Rec>& store, qint64 n, const Rec& shown,
                            const Rec& edited,
                            const std::function<bool(const Rec&, const Rec&)>& sameRecord) {
    return changeFolder(folder, [&]() -> Result<Rec> {
        auto current = store.read(n);
        if (!current)
            return current.error();
        if (!sameRecord(shown, *current))
            return changedElsewhere(store.file().path());
        const MergedRecord merged = mergeChangedFields(shown, edited, *current);
        if (!merged.collisions.isEmpty())
            return changedElsewhere(store.file().path());
        if (merged.bytes != current->raw)
            if (Status s = store.file().write(n, merged.bytes); !s)
                return s.error();
        return Rec::decode(merged.bytes);
    });
}

} // namespace qv
