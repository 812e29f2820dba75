/*
 * Builds the bytes a save writes from a form: it starts from the shown record and copies in each
 * field whose typed bytes differ from the as-filled bytes.
 */
#include "store/ShownEdits.h"

namespace qv {

QByteArray typedFields(const std::vector<NamedSpan>& fields, const QByteArray& shown,
                       const QByteArray& asShown, const QByteArray& typed) {
    QByteArray out = shown;
    for (const NamedSpan& field : fields) {
        const qsizetype at = field.span.offset;
        const qsizetype width = field.span.width;
        if (typed.mid(at, width) != asShown.mid(at, width))
            out.replace(at, width, typed.mid(at, width));
    }
    return out;
}

} // namespace qv
