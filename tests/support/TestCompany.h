#pragma once

#include "support/TempFolder.h"

#include "store/ExpenseRecord.h"
#include "store/Globals.h"
#include "store/HistoryRecord.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

#include <QDate>
#include <QStringList>

#include <vector>

namespace qv::test {

// A program folder with one company "MyBus\" ready to use: the settings file,
// the company record and empty data files, plus builders for records. Today is
// fixed (12 December 2026 unless given).
class TestCompany {
public:
    explicit TestCompany(QDate today = QDate(2026, 12, 12));

    TempFolder& folder() { return folder_; }
    Globals& globals() { return g_; }
    Company company() const { return g_.company(); }
    FixedClock& clock() { return clock_; }
    QString programFolder() const { return folder_.path(); }
    // Path of a file in the company folder.
    QString file(const QString& name) const { return company().file(name); }

    // A property with a code, a name, a tenant and up to three permanent charges.
    static PropertyRecord property(const QString& code, const QString& name, const QString& tenantCode = {},
                                   float rent = 0, float taxPercent = 0);
    static TenantRecord tenant(const QString& code, const QString& name);
    static HistoryRecord entry(const QString& propertyCode, const QString& date, const QString& description,
                               float charge = 0, float tax = 0, float receipt = 0);

    static ExpenseRecord expense(const QString& propertyCode, const QString& date, const QString& code,
                                 float cost, const QString& payTo);
    static SupplierRecord supplier(const QString& name, const QString& contact = {});

    void setProperties(const std::vector<PropertyRecord>& records);
    void setTenants(const std::vector<TenantRecord>& records);
    void setLedger(const std::vector<HistoryRecord>& records);
    void setExpenses(const std::vector<ExpenseRecord>& records);
    void setSuppliers(const std::vector<SupplierRecord>& records);
    void setLandlord(const LandlordRecord& record);
    LandlordRecord landlord() const;

    std::vector<PropertyRecord> properties() const;
    std::vector<TenantRecord> tenants() const;
    std::vector<HistoryRecord> ledger() const;
    std::vector<ExpenseRecord> expenses() const;
    std::vector<SupplierRecord> suppliers() const;
    // Lines of a text file in the company folder (empty when missing).
    QStringList lines(const QString& name) const;

private:
    TempFolder folder_;
    FixedClock clock_;
    Globals g_;
};

// A "Rent" entry of 01/11/2026 of a tenant on a property.
HistoryRecord tenantEntry(const QString& propertyCode, const QString& tenantCode, float charge, float tax = 0,
                          float receipt = 0);

} // namespace qv::test
