#pragma once

// The income and expense report as a block of fixed-pitch lines: column and
// section headings, detail lines, section totals, grand totals and the
// income-over-expenditure summary, each line composed from the gathered
// figures; the bold labels of the screen; and the printed copy.

#include "accounts/ReportData.h"
#include "accounts/ReportOptions.h"

#include "store/Error.h"
#include "store/Folders.h"
#include "store/LandlordRecord.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace qv {

class Page;

enum class LineKind {
    Blank,
    ColumnHeading,  // "Charges     Receipts" over the amounts
    PartHeading,    // "  INCOME", "  EXPENSES"
    SectionHeading, // a tenant, property or expense code
    Detail,         // an entry, an expense or a sum of a section
    Total,          // a section's rule or total
    Summary,        // the grand totals and the summary of income over expenditure
};

// Part of a line shown bold on screen.
struct BoldSpan {
    int from = 0;
    int length = 0;
    double points = 12;
    bool underline = false;

    bool operator==(const BoldSpan&) const = default;
};

struct ReportLine {
    LineKind kind = LineKind::Blank;
    QString text;
    bool income = false; // of the income part (printed in the smaller font)
    std::vector<BoldSpan> bold;
    // A tenant heading with totals only: the section's totals, printed on the
    // heading's own line; the total line after it is then left off paper.
    QString printedTotals;
    bool screenOnly = false;
};

// The figures of one section, as the report totals them.
struct ReportSection {
    bool income = true;
    QString code;
    QString heading;
    Cents charges; // without tax
    Cents tax;
    Cents receipts;
    Cents expenses;
};

struct IncomeReport {
    ReportOptions options;
    std::vector<ReportLine> lines;
    std::vector<ReportSection> sections;
    // Grand totals of the report's parts.
    Cents charges; // without tax
    Cents tax;
    Cents receipts;
    Cents expenses;

    QStringList textLines() const;
    // The lines, each ended by a line feed.
    QString text() const;
};

// What the lines take from the company record: the money symbol and the tax
// name, trimmed ("Tax" when the record names none).
struct ReportCompany {
    QString money;
    QString tax;
    static ReportCompany of(const LandlordRecord& landlord);
};

// The chart's figures as lines: a heading, then per month its name, receipts,
// expenses and net in fixed columns, and the totals.
QStringList monthLines(const std::vector<MonthFigures>& months);
// "Mar 2026".
QString monthLabel(const QDate& month);

// Takes the report's lines one by one as they are composed.
using ReportLineSink = std::function<void(const ReportLine&)>;

IncomeReport composeReport(const ReportData& data, const ReportOptions& options,
                           const ReportCompany& company);
// The same report streamed: each line goes to `sink` once its section is
// complete and none is kept (the report's lines stay empty; its sections and
// totals are filled). The ledger's pages are let go as the details move on,
// so a report of any length holds no more than a section and a few pages.
IncomeReport composeReport(const ReportData& data, const ReportOptions& options, const ReportCompany& company,
                           const ReportLineSink& sink);

// DescTotals.lst: each expense of the period as "code","property",cost, grouped
// by expense code in the order of the code list. Written by the detailed
// report by expense code and the totals-only report by property.
bool writesDescTotals(const ReportOptions& options);
QStringList descTotalsLines(const ReportData& data);
[[nodiscard]] Status writeDescTotals(const Company& company, const ReportData& data);
[[nodiscard]] Status writeDescTotalsLines(const Company& company, const QStringList& lines);

// The printed copy: the company name, the title and the period centred, a rule
// of dots, then every line in the printer's fonts and places. Ends the document.
Status printIncomeReport(Page& page, const LandlordRecord& landlord, const IncomeReport& report);
// The same in parts, for lines printed as they are composed: the heading,
// each line, then page.endDoc().
void printReportHeading(Page& page, const LandlordRecord& landlord, const ReportOptions& options);
void printReportLine(Page& page, const ReportLine& line, const ReportOptions& options);

} // namespace qv
