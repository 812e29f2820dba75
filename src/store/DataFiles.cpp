#include "store/DataFiles.h"

#include "store/FileNames.h"

namespace qv {

const std::vector<DataFile>& companyDataFiles() {
    using N = DataFile::OnNewSystem;
    static const std::vector<DataFile> list{
        {files::Landlord, N::Kept, {}, false},
        {files::Property, N::Emptied, files::PropertyWork, false},
        {files::Expenses, N::Kept, {}, false},
        {files::ExpenseCodes, N::Removed, {}, false},
        {files::Tenant, N::Removed, files::TenantWork, false},
        {files::History, N::Removed, files::HistoryWork, false},
        {files::HistoryArchive, N::Removed, files::HistoryArchiveWork, true},
        {files::GlobalMessage, N::Removed, files::GlobalMessageWork, false},
        {files::TenantComments, N::Emptied, files::TenantCommentsWork, false},
        {files::Purchasers, N::Removed, {}, false},
        {files::ChargeDescriptions, N::Removed, files::ChargeDescriptionsWork, false},
        {files::Descriptions, N::Removed, files::DescriptionsWork, false},
        {files::PayToCodes, N::Kept, {}, false},
        // Comments of the properties, which a new system no longer has.
        {files::RentalComments, N::Removed, files::RentalCommentsWork, false},
        {files::Reminders, N::Removed, {}, false},
        // Suppliers are company data too; without them a full backup is not full.
        {files::Supplier, N::Kept, files::SupplierWork, false},
    };
    return list;
}

QStringList dataFileNames() {
    QStringList names;
    for (const DataFile& f : companyDataFiles())
        names << f.name;
    return names;
}

bool isDataFileName(const QString& name) {
    return dataFileNames().contains(name, Qt::CaseInsensitive);
}

} // namespace qv
