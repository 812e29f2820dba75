/*
 * Turns the characters unstorable finds in typed text into a refusal that names the box, checking
 * boxes in their given order.
 */
#include "store/StorableText.h"

#include "store/Cp1252.h"

namespace qv {

QString notStorableMessage(const QString& box, const QString& text) {
    const QString bad = unstorable(text);
    // Nothing found by unstorable means nothing to refuse.
    return bad.isEmpty() ? QString() : storabletext::NotStorable.arg(box, bad);
}

QString firstNotStorable(const QList<TypedText>& texts) {
    for (const TypedText& t : texts)
        if (QString message = notStorableMessage(t.box, t.text); !message.isEmpty())
            return message;
    return {};
}

} // namespace qv
