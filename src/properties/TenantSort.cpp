/*
 * Orders tenant records by their code or name, stripped of spaces and compared as unsigned
 * Windows-1252 bytes, and rewrites Tenant.dat in that order. tenantSortOrder turns precomputed
 * byte keys into a list of old record numbers in the new order. sortTenants reads every record
 * inside one company change, joins each record's raw bytes in that order and replaces the file
 * through the work file.
 */
#include "properties/TenantSort.h"

#include "store/CompanyChange.h"
#include "store/Cp1252.h"
#include "store/FileNames.h"
#include "store/RecordFile.h"

#include <algorithm>
#include <numeric>

namespace qv {
namespace {

// Bytes are compared as unsigned, so a byte of 128 or more sorts after every ASCII byte; a key
// that is a prefix of a longer one comes first.
bool bytesLess(const QByteArray& x, const QByteArray& y) {
    return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end(), [](char l, char r) {
        return static_cast<unsigned char>(l) < static_cast<unsigned char>(r);
    });
}

} // namespace

bool tenantKeyLess(const QString& a, const QString& b) {
    return bytesLess(toCp1252(a), toCp1252(b));
}

std::vector<qint64> tenantSortOrder(const std::vector<TenantRecord>& tenants, TenantSortKey key) {
    std::vector<QByteArray> keys;
    keys.reserve(tenants.size());
    for (const TenantRecord& t : tenants)
        keys.push_back(toCp1252((key == TenantSortKey::Code ? t.TenantCode : t.TenantName).trimmed()));
    std::vector<qint64> order(tenants.size());
    // Record numbers start at 1, so the comparator subtracts 1 to index keys; keys "B","A","B"
    // give the order 2,1,3, with the stable sort keeping 1 before 3.
    std::iota(order.begin(), order.end(), qint64(1));
    std::stable_sort(order.begin(), order.end(), [&](qint64 l, qint64 r) {
        return bytesLess(keys[static_cast<std::size_t>(l - 1)], keys[static_cast<std::size_t>(r - 1)]);
    });
    return order;
}

Result<std::vector<qint64>> sortTenants(const Company& company, TenantSortKey key,
                                        const TenantSortProgress& progress) {
    // Read, sorted and written back as one change.
    const auto change = CompanyChange::begin(company);
    if (!change)
        return change.error();
    RecordStore<TenantRecord> store(company.file(files::Tenant));
    auto tenants = store.readAll();
    if (!tenants)
        return tenants.error();
    const std::vector<qint64> order = tenantSortOrder(*tenants, key);
    const qint64 total = static_cast<qint64>(order.size());
    QByteArray bytes;
    bytes.reserve(static_cast<qsizetype>(total) * TenantRecord::Length);
    for (qint64 p = 1; p <= total; ++p) {
        // The bytes as read, so nothing of a record changes but its place.
        bytes += (*tenants)[static_cast<std::size_t>(order[static_cast<std::size_t>(p - 1)] - 1)].raw;
        if (progress)
            progress(p, total);
    }
    // The joined bytes go through the work file; on failure the error is returned and the order is
    // not.
    const Status s = store.file().replaceAll(bytes, company.file(files::TenantWork));
    if (!s)
        return s.error();
    return order;
}

} // namespace qv
