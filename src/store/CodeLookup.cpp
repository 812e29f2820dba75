/*
 * Scans the record file block by block for the first record whose code field, trimmed, equals the
 * trimmed wanted code, copying only that record's bytes and numbering it from the block's first
 * record number plus its place in the block.
 */
#include "store/CodeLookup.h"

namespace qv {

Result<std::optional<FoundRecord>> findRecordByCode(const RecordFile& file, const FieldSpan& codeField,
                                                    const QString& code) {
    const QString wanted = code.trimmed();
    const int length = file.recordLength();
    std::optional<FoundRecord> found;
    const Status s = file.forEachBlock([&](qint64 first, const char* data, qint64 count) {
        for (qint64 i = 0; i < count; ++i) {
            const char* record = data + i * length;
            if (codeField.text(record).trimmed() == wanted) {
                found = FoundRecord{first + i, QByteArray(record, length)};
                // Returning false stops the scan, so the first match in record order is kept.
                return false;
            }
        }
        return true;
    });
    if (!s)
        return s.error();
    return found;
}

} // namespace qv
