/*
 * Writes the synthetic company data files with fixed-seed generators, so every run produces the
 * same records. generateCompany makes the properties and their tenants, then streams a ledger that
 * cycles through every property once per month; generateExpenses adds suppliers, expenses spread
 * over the properties and days, and the plain expense code list. Record files go through
 * RecordStore::replaceAll with work.tmp in the same folder as scratch, while History.dat and
 * expcodes.dat are written directly. Each write failure throws std::runtime_error.
 */
#include "DataGenerator.h"

#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/HistoryRecord.h"
#include "store/PropertyRecord.h"
#include "store/RecordFile.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

#include <QDir>
#include <QFile>

#include <random>
#include <stdexcept>

namespace qv::bench {

namespace {

template <class Record>
void writeRecords(const std::vector<Record>& records, const QString& folder, const QString& name) {
    // One scratch name serves every call, so the stores are written one at a time.
    RecordStore<Record> store(folder + '/' + name);
    if (!store.replaceAll(records, folder + QStringLiteral("/work.tmp")))
        throw std::runtime_error("cannot write generated data");
}

} // namespace

GeneratedCompany generateCompany(const QString& folder, int properties, int entries) {
    QDir().mkpath(folder);
    // Fixed seed: the rents, and so every ledger amount, are identical from run to run.
    std::mt19937 random(42);
    // Whole rents from 300 to 2500 inclusive.
    std::uniform_int_distribution<int> rent(300, 2500);

    std::vector<PropertyRecord> props;
    std::vector<TenantRecord> tenants;
    for (int i = 1; i <= properties; ++i) {
        // Property i gets code Pi and tenant Ti; its rent sits in charge slot 1 with 10 percent
        // tax, the slot the ledger entries copy from.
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

    // Written in blocks as they are made, so a ledger of ten million entries
    // never sits in memory whole.
    QFile history(folder + QStringLiteral("/History.dat"));
    if (!history.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw std::runtime_error("cannot write generated data");
    QByteArray block;
    const auto flush = [&] {
        if (history.write(block) != block.size())
            throw std::runtime_error("cannot write generated data");
        block.clear();
    };
    int written = 0;
    QDate date(2020, 1, 1);
    // Each i adds a charge, a bill marker and a receipt for property i % properties, and the date
    // moves on a month each time the cycle wraps. With 10,000 properties and 1,000,000 entries
    // that is 333,334 passes, the last writing only its charge, and 33 month steps.
    for (int i = 0; written < entries; ++i) {
        const PropertyRecord& p = props[static_cast<std::size_t>(i % properties)];
        if (i % properties == 0 && i > 0)
            date = date.addMonths(1);
        HistoryRecord charge = HistoryRecord::newRecord();
        charge.PropertyCode = p.PropertyCode;
        charge.TenantCode = p.TenantCode;
        charge.EntryDate = shortDate(date, DateOrder::DayFirst);
        charge.Description = QStringLiteral("Rent");
        charge.Charge = p.ChargeAmount[1];
        // Tax is a tenth of the rent, matching the 10 percent set on the property.
        charge.Tax = p.ChargeAmount[1] / 10;
        HistoryRecord marker = charge;
        marker.Description = HistoryRecord::BillMarker;
        // The marker keeps the charge's codes and date but no amounts.
        marker.Charge = marker.Tax = 0;
        HistoryRecord receipt = charge;
        receipt.Description = QStringLiteral("Receipt");
        receipt.Charge = receipt.Tax = 0;
        // The receipt pays the rent but not the tax, so each cycle leaves the tax on charge + tax
        // - receipt.
        receipt.Receipt = p.ChargeAmount[1];
        for (const HistoryRecord& h : {charge, marker, receipt})
            if (written < entries) {
                block += h.encode();
                ++written;
            }
        // Flushes once the block reaches 4 MiB (4 << 20 = 4,194,304 bytes).
        if (block.size() >= (4 << 20))
            flush();
    }
    // Writes the remainder; an empty block writes zero bytes, which matches its size and does not
    // throw.
    flush();
    history.close();

    // Written after the ledger, which needed only the in-memory properties.
    writeRecords(props, folder, QStringLiteral("Property.dat"));
    writeRecords(tenants, folder, QStringLiteral("Tenant.dat"));
    return {folder, properties, entries};
}

void generateExpenses(const QString& folder, int properties, int expenses, int suppliers) {
    // Kept in alphabetical order, the order expcodes.dat lists them in.
    static const char* const codes[] = {"Cleaning", "Electricity", "Gardening", "Insurance",
                                        "Plumbing", "Rates",       "Repairs",   "Water"};
    constexpr int codeCount = int(sizeof codes / sizeof codes[0]);
    // Its own fixed seed, separate from the ledger's, so costs repeat from run to run.
    std::mt19937 random(7);
    // Costs in cents, 5.00 to 2500.00 once divided by 100.
    std::uniform_int_distribution<int> cents(500, 250000);

    std::vector<SupplierRecord> payees;
    for (int i = 1; i <= suppliers; ++i) {
        SupplierRecord s = SupplierRecord::newRecord();
        s.SupplierName = QStringLiteral("Supplier %1").arg(i);
        s.Contact = QStringLiteral("Contact %1").arg(i);
        // Zero-padded to four digits: supplier 7 gets 555-0007, supplier 1000 gets 555-1000.
        s.Phone = QStringLiteral("555-%1").arg(i, 4, 10, QLatin1Char('0'));
        payees.push_back(s);
    }

    std::vector<ExpenseRecord> outgoings;
    outgoings.reserve(static_cast<std::size_t>(expenses));
    const QDate first(2020, 1, 1);
    for (int i = 0; i < expenses; ++i) {
        ExpenseRecord e = ExpenseRecord::newRecord();
        e.PropertyCode = QStringLiteral("P%1").arg(i % properties + 1);
        // Dates spread evenly over 2,000 days from the first: with 100,000 expenses, 50 share each
        // day and the last falls 1,999 days on; the product is taken in 64 bits so it cannot
        // overflow int.
        e.ExpenseDate = shortDate(first.addDays(i * 2000LL / expenses), DateOrder::DayFirst);
        // Codes cycle, so each of the eight gets expenses / 8, 12,500 for 100,000 expenses.
        e.ExpenseCode = QString::fromLatin1(codes[i % codeCount]);
        e.Cost = float(cents(random)) / 100;
        // Suppliers cycle too, so with 1,000 suppliers each is paid 100 of 100,000 expenses.
        e.PayTo = payees[static_cast<std::size_t>(i % suppliers)].SupplierName;
        outgoings.push_back(e);
    }

    writeRecords(payees, folder, QStringLiteral("Supplier.dat"));
    writeRecords(outgoings, folder, QStringLiteral("expenses.dat"));
    // A plain text list, one code per line ending in CRLF, not a record file.
    QFile list(folder + QStringLiteral("/expcodes.dat"));
    if (!list.open(QIODevice::WriteOnly))
        throw std::runtime_error("cannot write generated data");
    for (const char* code : codes)
        list.write(QByteArray(code) + "\r\n");
}

} // namespace qv::bench
