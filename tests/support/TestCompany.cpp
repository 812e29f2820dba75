/*
 * Sets up a company folder inside a temporary program folder and moves typed records in and out of
 * its data files. The constructor runs first: it points the globals at the folder and a fixed
 * clock, writes default settings and the company record, and makes the empty data files. Setters
 * replace a whole file through a work file named after it; getters read the whole file and give an
 * empty list when it cannot be read. Any write that fails throws, so a test stops at its setup.
 */
#include "support/TestCompany.h"

#include "store/FileOps.h"
#include "store/RecordFile.h"
#include "store/SettingsFile.h"
#include "store/TextFile.h"

#include <QDir>

#include <stdexcept>

namespace qv::test {
namespace {

// Turns a failed status into an exception carrying its error text, so a setup failure ends the
// test instead of leaving a half-built company.
void check(const Status& s) {
    if (!s)
        throw std::runtime_error(s.error().text().toStdString());
}

// Replaces every record in the file with `records`, staging them in the work file at path plus
// ".work".
template <class Rec> void replace(const QString& path, const std::vector<Rec>& records) {
    check(RecordStore<Rec>(path).replaceAll(records, path + QStringLiteral(".work")));
}

// A file that cannot be read counts as no records, so a test comparing sizes sees zero rather than
// an error.
template <class Rec> std::vector<Rec> readAll(const QString& path) {
    auto all = RecordStore<Rec>(path).readAll();
    return all ? *all : std::vector<Rec>{};
}

} // namespace

// Every clock reading gives 9:30 on `today`, so dates the code under test takes from the globals
// are fixed.
TestCompany::TestCompany(QDate today) : clock_(QDateTime(today, QTime(9, 30))) {
    g_.gProgramPath = folder_.path();
    // The company folder is written with a trailing backslash; file() resolves names against the
    // company built from it.
    g_.gPath = QStringLiteral("MyBus\\");
    g_.clock = &clock_;
    // The folder must exist before the company record and data files are written into it.
    QDir().mkpath(folder_.file(QStringLiteral("MyBus")));
    check(SettingsFile(folder_.path()).createDefault(today));
    setLandlord(LandlordRecord::defaults(folder_.path()));
    // Property, tenant and ledger files exist from the start; the expense and supplier files are
    // made only by their setters.
    for (const char* name : {"Property.dat", "Tenant.dat", "History.dat"})
        check(createFileIfMissing(file(QString::fromLatin1(name))));
}

PropertyRecord TestCompany::property(const QString& code, const QString& name, const QString& tenantCode,
                                     float rent, float taxPercent) {
    PropertyRecord p = PropertyRecord::newRecord();
    p.PropertyCode = code;
    p.PropertyName = name;
    p.TenantCode = tenantCode;
    // A zero rent leaves every charge slot as newRecord gives it. Otherwise slot 1 gets the
    // description Rent: property("U3", ..., 450, 10) gives ChargeAmount[1] 450 and TaxPercent[1]
    // 10.
    if (rent != 0) {
        p.ChargeDescription[1] = QStringLiteral("Rent");
        p.ChargeAmount[1] = rent;
        p.TaxPercent[1] = taxPercent;
    }
    return p;
}

TenantRecord TestCompany::tenant(const QString& code, const QString& name) {
    TenantRecord t = TenantRecord::newRecord();
    t.TenantCode = code;
    t.TenantName = name;
    t.MailAddress1 = QStringLiteral("1 Test Street");
    t.MailAddress3 = QStringLiteral("Testville");
    return t;
}

HistoryRecord TestCompany::entry(const QString& propertyCode, const QString& date, const QString& description,
                                 float charge, float tax, float receipt) {
    HistoryRecord h = HistoryRecord::newRecord();
    h.PropertyCode = propertyCode;
    h.EntryDate = date;
    h.Description = description;
    h.Charge = charge;
    h.Tax = tax;
    h.Receipt = receipt;
    return h;
}

// Builds on entry() and only adds the tenant code, which entry() leaves as newRecord set it.
HistoryRecord tenantEntry(const QString& propertyCode, const QString& tenantCode, float charge, float tax,
                          float receipt) {
    HistoryRecord h = TestCompany::entry(propertyCode, QStringLiteral("01/11/2026"), QStringLiteral("Rent"),
                                         charge, tax, receipt);
    h.TenantCode = tenantCode;
    return h;
}

void TestCompany::setProperties(const std::vector<PropertyRecord>& records) {
    replace(file(QStringLiteral("Property.dat")), records);
}
void TestCompany::setTenants(const std::vector<TenantRecord>& records) {
    replace(file(QStringLiteral("Tenant.dat")), records);
}
void TestCompany::setLedger(const std::vector<HistoryRecord>& records) {
    replace(file(QStringLiteral("History.dat")), records);
}
ExpenseRecord TestCompany::expense(const QString& propertyCode, const QString& date, const QString& code,
                                   float cost, const QString& payTo) {
    ExpenseRecord e = ExpenseRecord::newRecord();
    e.PropertyCode = propertyCode;
    e.ExpenseDate = date;
    e.ExpenseCode = code;
    e.Cost = cost;
    e.PayTo = payTo;
    return e;
}

SupplierRecord TestCompany::supplier(const QString& name, const QString& contact) {
    SupplierRecord s = SupplierRecord::newRecord();
    s.SupplierName = name;
    s.Contact = contact;
    return s;
}

void TestCompany::setExpenses(const std::vector<ExpenseRecord>& records) {
    replace(file(QStringLiteral("expenses.dat")), records);
}

void TestCompany::setSuppliers(const std::vector<SupplierRecord>& records) {
    replace(file(QStringLiteral("Supplier.dat")), records);
}

void TestCompany::setLandlord(const LandlordRecord& record) {
    // The company record file holds this one record, replacing whatever was there.
    replace(file(QStringLiteral("landlord.dat")), std::vector<LandlordRecord>{record});
}

LandlordRecord TestCompany::landlord() const {
    // Reads record 1, the only one setLandlord writes; a failed read gives a default-constructed
    // record.
    auto rec = RecordStore<LandlordRecord>(file(QStringLiteral("landlord.dat"))).read(1);
    return rec ? *rec : LandlordRecord{};
}

std::vector<PropertyRecord> TestCompany::properties() const {
    return readAll<PropertyRecord>(file(QStringLiteral("Property.dat")));
}
std::vector<TenantRecord> TestCompany::tenants() const {
    return readAll<TenantRecord>(file(QStringLiteral("Tenant.dat")));
}
std::vector<HistoryRecord> TestCompany::ledger() const {
    return readAll<HistoryRecord>(file(QStringLiteral("History.dat")));
}

std::vector<ExpenseRecord> TestCompany::expenses() const {
    return readAll<ExpenseRecord>(file(QStringLiteral("expenses.dat")));
}

std::vector<SupplierRecord> TestCompany::suppliers() const {
    return readAll<SupplierRecord>(file(QStringLiteral("Supplier.dat")));
}

// Goes through readLines, so the lines come back decoded from Windows-1252 and without their line
// ends.
QStringList TestCompany::lines(const QString& name) const {
    auto all = readLines(file(name));
    return all ? *all : QStringList{};
}

} // namespace qv::test
