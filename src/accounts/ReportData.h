#pragma once

// What the income and expense report reads: one pass over the ledger (its
// archive history.old first, then History.dat) and one over expenses.dat,
// gathering every figure a report of the chosen options needs (sums per
// tenant, property or expense code, the entries of detail lines, the monthly
// sums of the chart). Amounts are counted in whole cents, each first rounded
// to the cent, so every total is the exact sum of the figures shown; an
// amount a single cannot hold to the cent counts 0 and is reported
// (Cents::ifHeldToTheCent).

#include "accounts/ReportOptions.h"
#include "accounts/ReportRecords.h"
#include "ledger/LedgerSnapshot.h"

#include "store/Cents.h"
#include "store/Error.h"
#include "store/Folders.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

#include <vector>

namespace qv {

// The member of the report that the options choose: how entries are taken,
// shown and totalled.
enum class ReportMember {
    TenantBoth = 1,     // charges and receipts by tenant
    TenantCharges = 2,  // charges by tenant
    TenantReceipts = 3, // receipts by tenant
    PropertyBoth = 4,
    PropertyCharges = 5,
    PropertyReceipts = 6,
    CodeTotals = 7,       // expenses by code, totals only
    CodeDetails = 9,      // expenses by code, a line per property
    PropertyDetails = 10, // expenses by property, a line per expense
    PropertyTotals = 11,  // expenses by property, a line per code
};

// The income member (tenant or property) and the expense member of a report;
// a report without that part has none.
struct ReportMembers {
    std::optional<ReportMember> income;
    std::optional<ReportMember> expenses;
};
ReportMembers membersOf(const ReportOptions& options);

// Entry numbers of IncomeGroup::entries: n is History.dat's entry n; n with
// this bit set is entry n of the archive history.old. Each file holds fewer
// than 2^31 entries (a file of 365 GB).
inline constexpr quint32 kArchivedEntry = 0x8000'0000u;

// A tenant or property of the income part, with the sums of the entries in
// the period that its member takes. A "Prev. Balance B/Fwd." entry counts
// for nothing: the entries it stands for are read from the archive.
struct IncomeGroup {
    QString code;    // trimmed
    QString heading; // the tenant's name or the property's name
    Cents charges;
    Cents tax;
    Cents receipts;
    // With detail lines: the archived entries, then the ledger's, in file order.
    std::vector<quint32> entries;
};

// An expense of the period.
struct ExpenseItem {
    qint64 offset = 0; // of its bytes in ReportData::expenseBytes
    Cents cost;
    int code = 0;      // index into ReportData::codes
    int property = -1; // index into ReportData::properties; -1: no property has its code
};

// The sums of one month of the period, for the chart.
struct MonthFigures {
    QDate month; // its first day
    Cents receipts;
    Cents expenses;
    Cents net() const { return receipts - expenses; }
};

struct ReportData {
    LedgerSnapshot ledger;
    LedgerSnapshot archive;          // history.old, whose entries came before the ledger's
    std::vector<IncomeGroup> income; // in the order of the working list
    std::vector<PropertyKey> properties;
    QByteArray expenseBytes;           // expenses.dat as read
    std::vector<ExpenseItem> expenses; // of the period, file order
    QStringList codes;                 // the expense code list: first appearance order
    std::vector<MonthFigures> months;  // from the first to the last month with figures
    // Records left out (no readable date) or counted as 0 (an amount that is
    // no number to the cent): the first ones, and how many there were.
    std::vector<Error> problems;
    qint64 problemCount = 0;

    // The stored bytes of an entry of IncomeGroup::entries, through the mapping.
    const char* entryRow(quint32 entry) const;
    // The same bytes read from its file into `out` (LedgerSnapshot::copyRow);
    // false when the read fails.
    bool copyEntry(quint32 entry, char* out) const;
};

// What to gather.
struct ReportNeeds {
    bool income = true;
    bool expenses = true;
    bool months = false;
};
ReportNeeds needsOf(const ReportOptions& options, bool chart);

// The first day of the earliest month that holds a ledger entry (of
// History.dat or its archive) or an expense with a readable date: where a
// report without a start date begins.
// Nothing when neither file holds one; a file that cannot be read is the error.
[[nodiscard]] Result<std::optional<QDate>> firstMonthWithEntries(const Company& company);

// Reads the company's files once each for `options`. A file that cannot be
// read is the error; a missing one holds nothing.
[[nodiscard]] Result<ReportData> gatherReport(const Company& company, const ReportOptions& options,
                                              const ReportNeeds& needs);

} // namespace qv
