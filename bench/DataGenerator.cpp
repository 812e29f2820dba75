#include "DataGenerator.h"

#include "store/DateText.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/TenantRecord.h"

#include <QDir>

#include <random>
#include <stdexcept>

namespace qv::bench {

GeneratedCompany generateCompany(const QString& folder, int properties, int entries) {
    QDir().mkpath(folder);
    std::mt19937 random(42);
    std::uniform_int_distribution<int> rent(300, 2500);

    std::vector<PropertyRecord> props;
    std::vector<TenantRecord> tenants;
    for (int i = 1; i <= properties; ++i) {
        PropertyRecord p = PropertyRecord::newRecord();
        p.PropertyCode = QStringLiteral("P%1").arg(i);
        p.TenantCode = QStringLiteral("T%1").arg(i);
        p.PropertyName = QStringLiteral("Unit %1, Harbour View").arg(i);
        p.ChargeDescription[1] = QStringLiteral("Rent");
        p.ChargeAmount[1] = float(rent(random));
        p.TaxPercent[1] = 10;
        props.push_back(p);
        TenantRecord t = TenantRecord::newRecord();
        t.TenantCode = p.TenantCode;
        t.TenantName = QStringLiteral("Tenant %1").arg(i);
        tenants.push_back(t);
    }

    std::vector<HistoryRecord> ledger;
    ledger.reserve(static_cast<std::size_t>(entries));
    QDate date(2020, 1, 1);
    for (int i = 0; static_cast<int>(ledger.size()) < entries; ++i) {
        const PropertyRecord& p = props[static_cast<std::size_t>(i % properties)];
        if (i % properties == 0 && i > 0)
            date = date.addMonths(1);
        HistoryRecord charge = HistoryRecord::newRecord();
        charge.PropertyCode = p.PropertyCode;
        charge.TenantCode = p.TenantCode;
        charge.EntryDate = shortDate(date, DateOrder::DayFirst);
        charge.Description = QStringLiteral("Rent");
        charge.Charge = p.ChargeAmount[1];
        charge.Tax = p.ChargeAmount[1] / 10;
        HistoryRecord marker = charge;
        marker.Description = HistoryRecord::BillMarker;
        marker.Charge = marker.Tax = 0;
        HistoryRecord receipt = charge;
        receipt.Description = QStringLiteral("Receipt");
        receipt.Charge = receipt.Tax = 0;
        receipt.Receipt = p.ChargeAmount[1];
        for (const HistoryRecord& h : {charge, marker, receipt})
            if (static_cast<int>(ledger.size()) < entries)
                ledger.push_back(h);
    }

    const auto write = [&](auto records, const QString& name) {
        RecordStore<typename decltype(records)::value_type> store(folder + '/' + name);
        if (!store.replaceAll(records, folder + QStringLiteral("/work.tmp")))
            throw std::runtime_error("cannot write generated data");
    };
    write(props, QStringLiteral("Property.dat"));
    write(tenants, QStringLiteral("Tenant.dat"));
    write(ledger, QStringLiteral("History.dat"));
    return {folder, properties, entries};
}

} // namespace qv::bench
