#pragma once

// The tenant, property and supplier lists that go to and come from other
// programs as comma-separated text: which fields, under which captions, in
// which order.

#include <QList>
#include <QString>

namespace qv {

enum class ListKind { Tenants, Properties, Suppliers };

// One field of a list as the export window and the header line name it.
struct ListFieldInfo {
    QString name;     // the record's field
    QString caption;  // check box and header line
    QString checkBox; // the export window's check box; empty: never exported
    bool checkedByDefault = false;
};

// The fields of a list in line order (the check boxes' order).
QList<ListFieldInfo> listFields(ListKind list);
// Only those the export offers.
QList<ListFieldInfo> exportFields(ListKind list);

// "tenant", "property", "supplier" and their plurals, for messages.
QString recordWord(ListKind list, qint64 count);

} // namespace qv
