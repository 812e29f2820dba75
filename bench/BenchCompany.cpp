/*
 * Builds the generated company once per process and hands out shared views of it. Generated writes
 * every data file into a pristine folder inside a temporary directory, and restore copies those
 * files into the company folder; benchmarks that write call restore again to start over.
 * company(), generated() and sqliteLedger() are function-local statics built on first use, while
 * globals() returns fresh values pointing at the same folder. SqliteLedger copies whatever
 * History.dat holds in the company folder when it is first built into an SQLite table.
 */
#include "BenchCompany.h"

#include "ledger/LedgerScan.h"

#include "store/LandlordRecord.h"
#include "store/RecordFile.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

#include <sqlite3.h>

#include <stdexcept>

namespace qv::bench {

Generated::Generated() {
    // The generated records hold their dates day first.
    qputenv("QUORVIA_DATE_ORDER", "dmy");
    // The temporary directory supplies the program folder; the company folder and the pristine
    // copies both live under it.
    program = dir.path();
    company = program + QStringLiteral("/MyBus");
    pristine = program + QStringLiteral("/pristine");
    // All generated files go to the pristine folder; the company folder only ever receives copies.
    generateCompany(pristine, kProperties, kEntries);
    generateExpenses(pristine, kProperties, kExpenses, kSuppliers);
    QDir().mkpath(company);
    // The landlord record is made from the program path and written through the record store, with
    // work.tmp as its scratch file; a failed write throws with the store's error text.
    const Status written =
        RecordStore<LandlordRecord>(pristine + QStringLiteral("/landlord.dat"))
            .replaceAll({LandlordRecord::defaults(program)}, pristine + QStringLiteral("/work.tmp"));
    if (!written)
        throw std::runtime_error(written.error().text().toStdString());
    // Fills the company folder so it is usable as soon as generated() returns.
    restore();
}

void Generated::restore() const {
    // The seven files generation writes; anything else in the company folder is left as it is.
    for (const char* name : {"Property.dat", "Tenant.dat", "History.dat", "landlord.dat", "expenses.dat",
                             "Supplier.dat", "expcodes.dat"}) {
        const QString target = company + '/' + QString::fromLatin1(name);
        // Removed first because QFile::copy does not overwrite an existing file.
        QFile::remove(target);
        QFile::copy(pristine + '/' + QString::fromLatin1(name), target);
    }
    // The copies reach the disk here, outside the measured time: a posting
    // run syncs the ledger, which would otherwise write back the whole copy.
    ::sync();
}

const Company& company() {
    // The company name keeps the trailing backslash form, matching gPath in globals().
    static const Company c{generated().program, QStringLiteral("MyBus\\")};
    return c;
}

const Generated& generated() {
    static const Generated g;
    return g;
}

Globals globals() {
    Globals g;
    g.gProgramPath = generated().program;
    g.gPath = QStringLiteral("MyBus\\");
    return g;
}

SqliteLedger::SqliteLedger() {
    // A file left from an earlier build is removed so the table is created afresh.
    const QString file = generated().program + QStringLiteral("/ledger.sqlite");
    QFile::remove(file);
    check(sqlite3_open(file.toUtf8().constData(), &db_));
    // Journaling and syncing are off and one transaction wraps every insert, keeping the load of a
    // million rows quick; the table has no index.
    exec("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"
         "CREATE TABLE h(prop TEXT, tenant TEXT, charge REAL, tax REAL, receipt REAL); BEGIN;");
    sqlite3_stmt* insert = nullptr;
    check(sqlite3_prepare_v2(db_, "INSERT INTO h VALUES(?,?,?,?,?)", -1, &insert, nullptr));
    const auto read =
        scanLedger(generated().company + QStringLiteral("/History.dat"), [&](const LedgerRow& row) {
            // The byte arrays die with each lambda call, so binding with SQLITE_TRANSIENT makes
            // SQLite take its own copy.
            const QByteArray code = row.code().text().toUtf8();
            const QByteArray tenant = row.tenantCode().text().toUtf8();
            sqlite3_bind_text(insert, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, tenant.constData(), int(tenant.size()), SQLITE_TRANSIENT);
            sqlite3_bind_double(insert, 3, row.charge());
            sqlite3_bind_double(insert, 4, row.tax());
            sqlite3_bind_double(insert, 5, row.receipt());
            sqlite3_step(insert);
            // Reset lets the one prepared insert be reused for the next row.
            sqlite3_reset(insert);
        });
    // Finalized before the read result is checked, so the statement is released on both paths.
    sqlite3_finalize(insert);
    if (!read)
        throw std::runtime_error("cannot read the generated ledger");
    exec("COMMIT;");
}

SqliteLedger::~SqliteLedger() {
    sqlite3_close(db_);
}

namespace {

int rowsOf(sqlite3_stmt* query) {
    int rows = 0;
    // Counts result rows only; the selected sums are stepped over and discarded.
    while (sqlite3_step(query) == SQLITE_ROW)
        ++rows;
    sqlite3_finalize(query);
    return rows;
}

} // namespace

int SqliteLedger::sumsPerProperty() const {
    sqlite3_stmt* query = nullptr;
    check(sqlite3_prepare_v2(db_, "SELECT prop, SUM(charge+tax-receipt) FROM h GROUP BY prop", -1, &query,
                             nullptr));
    // One row per property code, so the benchmark expects kProperties.
    return rowsOf(query);
}

int SqliteLedger::sumsForTenant(const QString& tenant) const {
    sqlite3_stmt* query = nullptr;
    check(sqlite3_prepare_v2(db_, "SELECT prop, SUM(charge+tax-receipt) FROM h WHERE tenant=? GROUP BY prop",
                             -1, &query, nullptr));
    const QByteArray code = tenant.toUtf8();
    // The tenant code is bound as a parameter rather than written into the SQL text.
    sqlite3_bind_text(query, 1, code.constData(), int(code.size()), SQLITE_TRANSIENT);
    return rowsOf(query);
}

void SqliteLedger::check(int rc) const {
    if (rc != SQLITE_OK)
        throw std::runtime_error(db_ ? sqlite3_errmsg(db_) : "sqlite3_open failed");
}

void SqliteLedger::exec(const char* sql) const {
    check(sqlite3_exec(db_, sql, nullptr, nullptr, nullptr));
}

const SqliteLedger& sqliteLedger() {
    // Built on first use, after which every benchmark shares the one loaded file.
    static const SqliteLedger ledger;
    return ledger;
}

} // namespace qv::bench
