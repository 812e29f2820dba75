/*
 * Sorts Property.dat by one key field within a single company change. The file is read whole and
 * stored unchanged in the work copy. Its records are then put in order by a stable byte comparison
 * of the key bytes and written back through the same atomic replace, unless both the order and the
 * file's length are unchanged.
 */
#include "properties/PropertySort.h"

#include "properties/PropertyFiles.h"

#include "store/CompanyChange.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/WholeRecords.h"

#include <algorithm>
#include <cstring>
#include <numeric>
#include <vector>

namespace qv {
namespace {

const QString& kSortWork = files::PropertySortWork;

// Byte offset and width of the sort key within one record.
struct KeyField {
    int offset;
    int width;
};

KeyField keyField(PropertySortKey key) {
    switch (key) {
    case PropertySortKey::Code:
        return {10, 10};
    case PropertySortKey::Name:
        return {40, 40};
    case PropertySortKey::TenantCode:
        return {0, 10};
    }
    // A key value outside the enum falls back to the same bytes as Code.
    return {10, 10};
}

} // namespace

Status sortPropertyFile(const Company& company, PropertySortKey key) {
    // Read, sorted and written back as one change.
    const auto change = CompanyChange::begin(company);
    if (!change)
        return change.error();
    const QString path = company.file(files::Property);
    const QString work = company.file(kSortWork);
    if (auto torn = partialRecordIn(path, PropertyRecord::Length))
        return *torn;
    auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    // The unsorted file stays beside the sorted one.
    if (Status s = replaceFileAtomically(company.file(files::PropertyWork), work, *bytes); !s)
        return s;

    const int length = PropertyRecord::Length;
    QByteArray records = *bytes;
    const qint64 count = RecordFile::countForLength(records.size(), length);
    // The copy is sized to a whole number of records, with any added bytes set to zero, so every
    // key the comparator reads lies inside the buffer.
    records.resize(count * length, '\0');
    std::vector<qint64> order(static_cast<std::size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    const KeyField f = keyField(key);
    const auto* data = reinterpret_cast<const unsigned char*>(records.constData());
    // memcmp compares unsigned bytes with no trimming or case folding, so "a" (97) sorts after "B"
    // (66). stable_sort keeps records with equal keys in file order.
    std::stable_sort(order.begin(), order.end(), [&](qint64 a, qint64 b) {
        return std::memcmp(data + a * length + f.offset, data + b * length + f.offset,
                           static_cast<std::size_t>(f.width)) < 0;
    });
    // An unchanged order with an unchanged length means the file is already sorted, so it is not
    // rewritten; the work copy has still been replaced by then.
    if (std::is_sorted(order.begin(), order.end()) && records.size() == bytes->size())
        return {};
    QByteArray sorted;
    sorted.reserve(records.size());
    for (qint64 i : order)
        sorted.append(records.constData() + i * length, length);
    return replaceFileAtomically(path, work, sorted);
}

} // namespace qv
