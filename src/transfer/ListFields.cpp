/*
 * Derives the field lists from the per-record tables in lists::fieldsOf and names the kinds of
 * record for messages.
 */
#include "transfer/ListFields.h"

#include "transfer/ListTables.h"

namespace qv {

namespace {

template <class Rec> QList<ListFieldInfo> infos() {
    QList<ListFieldInfo> out;
    for (const auto& f : lists::fieldsOf<Rec>())
        out << f.info();
    return out;
}

} // namespace

QList<ListFieldInfo> listFields(ListKind list) {
    switch (list) {
    case ListKind::Tenants:
        return infos<TenantRecord>();
    case ListKind::Properties:
        return infos<PropertyRecord>();
    case ListKind::Suppliers:
        return infos<SupplierRecord>();
    }
    // Reached only for a value outside the enum, which gets an empty list.
    return {};
}

QList<ListFieldInfo> exportFields(ListKind list) {
    QList<ListFieldInfo> out;
    for (const ListFieldInfo& f : listFields(list))
        if (!f.checkBox.isEmpty())
            out << f;
    return out;
}

QString recordWord(ListKind list, qint64 count) {
    // Only exactly 1 is singular, so a count of 0 gives "tenants".
    const bool one = count == 1;
    switch (list) {
    case ListKind::Tenants:
        return one ? QStringLiteral("tenant") : QStringLiteral("tenants");
    case ListKind::Properties:
        return one ? QStringLiteral("property") : QStringLiteral("properties");
    case ListKind::Suppliers:
        return one ? QStringLiteral("supplier") : QStringLiteral("suppliers");
    }
    return {};
}

} // namespace qv
