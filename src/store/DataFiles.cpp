#include "store/DataFiles.h"

#include "store/ExpenseRecord.h"
#include "store/FileNames.h"
#include "store/HistoryRecord.h"
#include "store/LandlordRecord.h"
#include "store/PropertyRecord.h"
#include "store/ReminderRecord.h"
#include "store/SupplierRecord.h"
#include "store/TenantRecord.h"

namespace qv {

const std::vector<DataFile>& companyDataFiles() {
    using N = DataFile::OnNewSystem;
    static const std::vector<DataFile> list{
        {files::Landlord, N::Kept, {}, false, LandlordRecord::Length},
        {files::Property, N::Emptied, files::PropertyWork, false, PropertyRecord::Length},
        {files::Expenses, N::Kept, {}, false, ExpenseRecord::Length},
        {files::ExpenseCodes, N::Removed, {}, false},
        {files::Tenant, N::Removed, files::TenantWork, false, TenantRecord::Length},
        {files::History, N::Removed, files::HistoryWork, false, HistoryRecord::Length},
        {files::HistoryArchive, N::Removed, files::HistoryArchiveWork, true, HistoryRecord::Length},
        {files::GlobalMessage, N::Removed, files::GlobalMessageWork, false},
        {files::TenantComments, N::Emptied, files::TenantCommentsWork, false},
        {files::Purchasers, N::Removed, {}, false},
        {files::ChargeDescriptions, N::Removed, files::ChargeDescriptionsWork, false},
        {files::Descriptions, N::Removed, files::DescriptionsWork, false},
        {files::PayToCodes, N::Kept, {}, false},
        // Comments of the properties, which a new system no longer has.
        {files::RentalComments, N::Removed, files::RentalCommentsWork, false},
        {files::Reminders, N::Removed, {}, false, ReminderRecord::Length},
        // The bank statement lines entered as receipts go with the ledger they were entered in,
        // and the banks' CSV layouts stay with the company.
        {files::BankLines, N::Removed, files::BankLinesWork, true},
        {files::BankMappings, N::Kept, files::BankMappingsWork, false},
        // Suppliers are company data too; without them a full backup is not full.
        {files::Supplier, N::Kept, files::SupplierWork, false, SupplierRecord::Length},
    };
    return list;
}

QStringList dataFileNames() {
    QStringList names;
    for (const DataFile& f : companyDataFiles())
        names << f.name;
    return names;
}

std::vector<DataFile> companyRecordFiles() {
    std::vector<DataFile> records;
    for (const DataFile& f : companyDataFiles())
        if (f.recordLength > 0)
            records.push_back(f);
    return records;
}

bool isDataFileName(const QString& name) {
    return dataFileNames().contains(name, Qt::CaseInsensitive);
}

} // namespace qv
