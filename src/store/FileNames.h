#pragma once

// Names of the files in a company folder, with the capitals new files are
// created with (existing files are found without regard to case), and the
// work files their rewrites go through.

#include <QString>

namespace qv::files {

inline const QString Property = QStringLiteral("Property.dat");
// Also the unsorted file a sort of the properties keeps beside the sorted one.
inline const QString PropertyWork = QStringLiteral("Property.tmp");
inline const QString PropertySortWork = QStringLiteral("PropSort.tmp");
// The upgrade of an older Property.dat writes its new layout here first.
inline const QString PropertyUpgradeWork = QStringLiteral("PropNew.dat");
inline const QString Tenant = QStringLiteral("Tenant.dat");
inline const QString TenantWork = QStringLiteral("Tenant.tmp");
inline const QString History = QStringLiteral("History.dat");
inline const QString HistoryWork = QStringLiteral("history.tmp");
// Edits, deletes and sorts of the ledger go through this work file.
inline const QString HistoryRewriteWork = QStringLiteral("TmpHistory.dat");
// The archive of early ledger entries, and the work file of its new content.
inline const QString HistoryArchive = QStringLiteral("history.old");
inline const QString HistoryArchiveWork = QStringLiteral("historyold.tmp");
// The note of an archive whose two new files are ready (see ledger/LedgerArchive.h).
inline const QString ArchiveNote = QStringLiteral("Archive.jnl");
inline const QString ArchiveNoteWork = QStringLiteral("Archive.tmp");
// The note of an expense change whose new files (expenses, codes, suppliers) are ready.
inline const QString ExpenseNote = QStringLiteral("Expense.jnl");
inline const QString ExpenseNoteWork = QStringLiteral("Expense.tmp");
inline const QString Landlord = QStringLiteral("landlord.dat");
inline const QString Expenses = QStringLiteral("expenses.dat");
inline const QString ExpenseCodes = QStringLiteral("expcodes.dat");
inline const QString Supplier = QStringLiteral("Supplier.dat");
inline const QString SupplierWork = QStringLiteral("Supplier.tmp");
inline const QString Descriptions = QStringLiteral("descriptions.dat");
inline const QString DescriptionsWork = QStringLiteral("tmpdescriptions.dat");
inline const QString ChargeDescriptions = QStringLiteral("chargesdesc.dat");
inline const QString ChargeDescriptionsWork = QStringLiteral("chargesdesc.tmp");
inline const QString RentalComments = QStringLiteral("RentalComments.dat");
inline const QString RentalCommentsWork = QStringLiteral("RentalComments.tmp");
inline const QString CommentsShort = QStringLiteral("commentsshort");
inline const QString CommentsShortWork = QStringLiteral("commentsshort.tmp");
inline const QString TenantComments = QStringLiteral("comments.dat");
inline const QString TenantCommentsWork = QStringLiteral("comments.tmp");
inline const QString GlobalMessage = QStringLiteral("Global.dat");
inline const QString GlobalMessageWork = QStringLiteral("Global.tmp");
inline const QString Reminders = QStringLiteral("reminder.dat");
inline const QString Purchasers = QStringLiteral("purchasers.dat");
// The note of a posting run in progress (see billing/PostingJournal.h).
inline const QString PostingJournal = QStringLiteral("Posting.jnl");
inline const QString PostingJournalWork = QStringLiteral("Posting.tmp");
inline const QString PayToCodes = QStringLiteral("paytocodes.dat");
// The note of a restore in progress (see startup/Restore.h).
inline const QString RestoreNote = QStringLiteral("Restore.jnl");
inline const QString RestoreNoteWork = QStringLiteral("Restore.tmp");
// A copied file is written as its name with this added, then renamed into place.
inline const QString CopyWorkSuffix = QStringLiteral(".part");
// The income and expense report's list of expenses by code.
inline const QString DescTotals = QStringLiteral("DescTotals.lst");
inline const QString DescTotalsWork = QStringLiteral("DescTotals.tmp");
// The CSV layouts of the landlord's banks, one a line, by name (see accounts/BankStatement.h).
inline const QString BankMappings = QStringLiteral("BankMappings.lst");
inline const QString BankMappingsWork = QStringLiteral("BankMappings.tmp");
// The bank statement lines already entered as receipts (see accounts/BankImport.h).
inline const QString BankLines = QStringLiteral("BankLines.lst");
inline const QString BankLinesWork = QStringLiteral("BankLines.tmp");

} // namespace qv::files
