/*
 * Merges a user's field edits over a record's current bytes, one named span at a time. A field
 * changed both here and in the file, to different values, is named in collisions and keeps what
 * the file holds.
 */
#include "store/ShownRecord.h"

namespace qv {

MergedRecord mergeChangedFields(const std::vector<NamedSpan>& fields, const QByteArray& shown,
                                const QByteArray& edited, const QByteArray& current) {
    MergedRecord merged{current, {}};
    for (const NamedSpan& field : fields) {
        const auto at = [&](const QByteArray& bytes) {
            return bytes.mid(field.span.offset, field.span.width);
        };
        const QByteArray mine = at(edited);
        if (mine == at(shown))
            continue; // not changed here: what the file holds now stays
        const QByteArray theirs = at(current);
        if (theirs != at(shown) && theirs != mine) {
            merged.collisions << field.name;
            continue;
        }
        merged.bytes.replace(field.span.offset, field.span.width, mine);
    }
    return merged;
}

} // namespace qv
