#pragma once

// The one check every typed text passes before it reaches a record or a
// settings file: Windows-1252 holds what it can, and anything else is refused
// with the box's name and the characters, never written as "?".

#include <QList>
#include <QString>

namespace qv {

namespace storabletext {
// %1: the box or field as the screen names it, %2: the characters.
inline const QString NotStorable = QStringLiteral("The %1 holds characters that cannot be stored: %2");
} // namespace storabletext

// The refusal of `text` typed into `box`; empty when every character can be stored.
[[nodiscard]] QString notStorableMessage(const QString& box, const QString& text);

// A box (or field) and the text that would be stored from it.
struct TypedText {
    QString box;
    QString text;
};

// The refusal of the first of `texts` that cannot be stored; empty when all can.
[[nodiscard]] QString firstNotStorable(const QList<TypedText>& texts);

} // namespace qv
