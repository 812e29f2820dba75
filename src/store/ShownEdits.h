#pragma once

// What a window's save takes from its form. A form shows some fields in
// another way than they are stored (stripped, as money, as a tick), so the
// form as filled, put back into the record, need not give the record's own
// bytes. Comparing the form as the user left it with the form as it was
// filled, both put into the shown record the same way, tells the fields the
// user changed from those the form merely shows differently.

#include "store/ShownRecord.h"

#include <QByteArray>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

// What a window tells the user of a failed change: the refusal of a record
// changed elsewhere word for word, any other error with its number.
inline QString messageOf(const Error& e) {
    return isChangedElsewhere(e) ? changetext::ChangedElsewhere : e.text();
}

// `shown` with the bytes of `typed` in every field where `typed` differs from
// `asShown`.
QByteArray typedFields(const std::vector<NamedSpan>& fields, const QByteArray& shown,
                       const QByteArray& asShown, const QByteArray& typed);

// The shown record with the user's edits: `asShown` is the form as filled put
// into `shown`, `typed` the form as the user left it put into `shown`.
template <class Rec> Rec typedOver(const Rec& shown, const Rec& asShown, const Rec& typed) {
    return Rec::decode(
        typedFields(namedSpans<Rec>(), encodeRecord(shown), encodeRecord(asShown), encodeRecord(typed)));
}

// One value kept outside a record (a comment, a setting file's line) saved
// by the same rule: the typed value where the user changed it, else the
// current one; nothing when it was changed here and elsewhere to different values.
template <class T> std::optional<T> mergedValue(const T& shown, const T& typed, const T& current) {
    if (typed == shown)
        return current;
    if (current != shown && current != typed)
        return std::nullopt;
    return typed;
}

// Records without a key of their own (an expense, a reminder) are known only
// by their bytes: the shown one is record `n` while that still holds them,
// else the first record that does (a change elsewhere moved it); 0 when none
// does any more. `at(i)` gives record i's bytes, 1..count.
template <class At> qint64 findShownBytes(const QByteArray& shown, qint64 n, qint64 count, At at) {
    if (n >= 1 && n <= count && at(n) == shown)
        return n;
    for (qint64 i = 1; i <= count; ++i)
        if (at(i) == shown)
            return i;
    return 0;
}

} // namespace qv
