/*
 * Collects the few property and tenant fields the reports use by walking each record file once in
 * blocks and reading fields straight from the record bytes with FieldSpan offsets. forEachStored
 * turns the block callback into one call per record with its record number; a file that does not
 * exist yields an empty result rather than an error. readPropertyKeys keeps every property in file
 * order, and readTenantNames builds a lookup from trimmed tenant code to trimmed name.
 */
#include "accounts/ReportRecords.h"

#include "store/FieldSpan.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/TenantRecord.h"

#include <QFileInfo>

namespace qv {
namespace {

// Calls each(record number, bytes) for every record of an existing file.
template <class Rec, class F> Status forEachStored(const QString& path, F&& each) {
    if (!QFileInfo::exists(path))
        return {};
    // The block callback gives the number of the block's first record and its bytes; record i of
    // the block starts i * Rec::Length bytes in and has number first + i, and returning true asks
    // for the next block.
    return RecordFile(path, Rec::Length).forEachBlock([&](qint64 first, const char* data, qint64 count) {
        for (qint64 i = 0; i < count; ++i)
            each(first + i, data + i * Rec::Length);
        return true;
    });
}

} // namespace

Result<std::vector<PropertyKey>> readPropertyKeys(const QString& propertyPath) {
    // The field positions are worked out once, on the first call, and reused afterwards.
    static const FieldSpan code = fieldSpan<PropertyRecord>("PropertyCode");
    static const FieldSpan tenant = fieldSpan<PropertyRecord>("TenantCode");
    // Index 1 of TaxPercent: the rate of the first permanent charge line.
    static const FieldSpan rate = fieldSpan<PropertyRecord>("TaxPercent", 1);
    static const FieldSpan name = fieldSpan<PropertyRecord>("PropertyName");
    std::vector<PropertyKey> keys;
    const Status s = forEachStored<PropertyRecord>(propertyPath, [&](qint64 n, const char* record) {
        keys.push_back({n, code.text(record), tenant.text(record), name.text(record), rate.single(record)});
    });
    if (!s)
        return s.error();
    return keys;
}

Result<QHash<QString, QString>> readTenantNames(const QString& tenantPath) {
    static const FieldSpan code = fieldSpan<TenantRecord>("TenantCode");
    static const FieldSpan name = fieldSpan<TenantRecord>("TenantName");
    QHash<QString, QString> names;
    const Status s = forEachStored<TenantRecord>(tenantPath, [&](qint64, const char* record) {
        const QString key = code.text(record).trimmed();
        // When several tenants share a code the first one read keeps its name; later duplicates
        // are skipped.
        if (!names.contains(key))
            names.insert(key, name.text(record).trimmed());
    });
    if (!s)
        return s.error();
    return names;
}

} // namespace qv
