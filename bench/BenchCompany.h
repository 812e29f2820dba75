#pragma once

// The generated company the ledger benchmarks share: 10,000 properties with
// their tenants, a 1,000,000-entry ledger and 100,000 expenses paid to 1,000
// suppliers, and the same ledger entries in SQLite,
// the yardstick the ledger targets are set against.

#include "DataGenerator.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QTemporaryDir>

struct sqlite3;

namespace qv::bench {

inline constexpr int kProperties = 10000;
inline constexpr int kEntries = 1000000;
inline constexpr int kExpenses = 100000;
inline constexpr int kSuppliers = 1000;

class SilentDialogs final : public Dialogs {
public:
    Answer ask(Buttons, const QString&, const QString&) override { return Answer::Ok; }
};

// The generated program folder with the company "MyBus\" (its dates written
// day first, as the benchmarks then read them); the pristine data files are kept aside so that each posting
// run starts from the same ledger.
struct Generated {
    QTemporaryDir dir;
    QString program;
    QString company;
    QString pristine;

    Generated();
    void restore() const;
};

const Generated& generated();
// The generated company "MyBus\".
const Company& company();
// The run-wide values for the generated company.
Globals globals();

// The same entries in an SQLite file (property code, tenant code, charge,
// tax, receipt), made once from History.dat, without an index.
class SqliteLedger {
public:
    SqliteLedger();
    ~SqliteLedger();
    SqliteLedger(const SqliteLedger&) = delete;
    SqliteLedger& operator=(const SqliteLedger&) = delete;

    // Rows of SELECT prop, SUM(charge+tax-receipt) FROM h GROUP BY prop.
    int sumsPerProperty() const;
    // Rows of the same sums over one tenant's entries.
    int sumsForTenant(const QString& tenant) const;

private:
    void check(int rc) const;
    void exec(const char* sql) const;

    sqlite3* db_ = nullptr;
};

const SqliteLedger& sqliteLedger();

} // namespace qv::bench
