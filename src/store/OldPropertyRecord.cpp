/*
 * Turns a slot of the older property file into the current PropertyRecord. decode keeps the padded
 * slot in raw and walks the count-prefixed user fields after the shared prefix into captions,
 * values and trailer. toPropertyRecord then rebuilds the current record's bytes from raw and
 * Trailer.
 */
#include "store/OldPropertyRecord.h"

#include <algorithm>

namespace qv {

OldPropertyRecord OldPropertyRecord::decode(const QByteArray& bytes) {
    OldPropertyRecord rec;
    rec.raw = bytes.left(Length);
    // Padding makes every offset below Length readable, so a short slot decodes as if its tail
    // were NUL.
    if (rec.raw.size() < Length)
        rec.raw.append(QByteArray(Length - rec.raw.size(), '\0'));

    const char* p = rec.raw.constData();
    int pos = SharedLength;
    // Counts are unsigned: a "negative" one is simply too long and gets cut.
    auto next = [&]() -> QString {
        if (pos + 2 > Length) {
            pos = Length;
            return {};
        }
        const int count = qFromLittleEndian<quint16>(p + pos);
        pos += 2;
        // Example: a count of 40 read with pos then at 1200 gives n = 26 (1226 − 1200), pos
        // reaches 1226, and every later call returns blank.
        const int n = std::min(count, Length - pos);
        const QString text = readText(p + pos, n);
        pos += n;
        return text;
    };
    for (QString& label : rec.UserFieldLabel)
        label = next();
    for (QString& data : rec.UserFieldData)
        data = next();
    if (pos + TrailerWidth <= Length)
        rec.Trailer = readText(p + pos, TrailerWidth);
    return rec;
}

PropertyRecord OldPropertyRecord::toPropertyRecord() const {
    constexpr int reserved18Offset = 1691;
    constexpr int reserved18Width = PropertyRecord::Length - reserved18Offset;
    QByteArray bytes = raw.left(SharedLength);
    bytes.append(QByteArray(PropertyRecord::Length - SharedLength, '\0'));
    // Written even when blank, so Reserved18 is spaces rather than NULs.
    writeText(bytes.data() + reserved18Offset, reserved18Width, Trailer);
    return PropertyRecord::decode(bytes);
}

} // namespace qv
