/*
 * Builds income and expense reports as lists of text lines with columns fixed for a fixed-pitch
 * font, then prints them. composeReport runs a Composer over ReportData. The report type picks
 * income, expenses by code or by property, or income then expenses followed by an
 * income-over-expenditure summary; membersOf picks each part's layout (tenant or property,
 * charges, receipts or both, totals or details). Each section adds its lines, its totals and a
 * ReportSection entry, while running totals build up in the IncomeReport. With a line sink, each
 * finished section's lines are handed on and cleared. printLine restyles each line for paper by
 * its kind. The file also formats monthly figures and writes per-code expense lines under a
 * company lock.
 */
#include "accounts/IncomeReport.h"

#include "ledger/LedgerRow.h"

#include "store/CompanyChange.h"
#include "store/DateText.h"
#include "store/ExpenseRecord.h"
#include "store/FieldCodec.h"
#include "store/FieldSpan.h"
#include "store/FileNames.h"
#include "store/Letterhead.h"
#include "store/Numbers.h"
#include "store/Page.h"
#include "store/TextFile.h"

#include <cmath>

namespace qv {
namespace {

// The leading columns a tenant's totals leave off on paper: room for amounts
// of up to ten digits before the point.
constexpr int kTotalsCut = 53;

// On paper, income detail lines start nine columns further right; their
// totals and column headings move with them, so amounts stay in line.
constexpr int kPaperShift = 9;

// Negative counts give no spaces, so an amount wider than its column pushes the line right instead
// of failing.
QString sp(qsizetype n) {
    return QString(std::max<qsizetype>(n, 0), QLatin1Char(' '));
}

// 1-based place of the point in the money text.
int point(const QString& amount) {
    // For "12.50" this returns 3; text with no point returns 0, because indexOf gives -1.
    return int(amount.indexOf(QLatin1Char('.'))) + 1;
}

// The amount with its point `k` columns after where the spaces start.
QString at(int k, Cents amount) {
    // With k = 8 and "1234.50", the point is at place 5, so 3 spaces go first and the point lands
    // in column 8 of the padded text.
    const QString a = amount.toText();
    return sp(k - point(a)) + a;
}

bool isTenant(ReportMember m) {
    return m == ReportMember::TenantBoth || m == ReportMember::TenantCharges ||
           m == ReportMember::TenantReceipts;
}
bool takesBoth(ReportMember m) {
    return m == ReportMember::TenantBoth || m == ReportMember::PropertyBoth;
}
bool takesChargesOnly(ReportMember m) {
    return m == ReportMember::TenantCharges || m == ReportMember::PropertyCharges;
}

// An entry's fields as its detail lines show them.
struct EntryText {
    QString start;  // six spaces, the date and the property code as stored
    QString desc30; // the description as stored, 30 wide
    QString desc;   // trimmed
    Cents charge;
    Cents tax;
    Cents receipt;
};

// Date, property code and description are padded or cut to their stored widths, so every detail
// line starts with the same columns.
EntryText entryText(const char* bytes) {
    const LedgerFields& f = LedgerFields::get();
    const LedgerRow row(bytes);
    EntryText e;
    e.start = sp(6) + readText(f.date.at(bytes), f.date.width).leftJustified(f.date.width, ' ', true) +
              sp(2) + readText(f.code.at(bytes), f.code.width).leftJustified(f.code.width, ' ', true) + sp(2);
    e.desc30 = readText(f.description.at(bytes), f.description.width)
                   .leftJustified(f.description.width, QLatin1Char(' '), true);
    e.desc = e.desc30.trimmed();
    e.charge = Cents::ifHeldToTheCent(row.charge());
    e.tax = Cents::ifHeldToTheCent(row.tax());
    e.receipt = Cents::ifHeldToTheCent(row.receipt());
    return e;
}

class Composer {
public:
    // data and company are held by reference and must outlive the Composer; composeReport calls
    // run at once.
    Composer(const ReportData& data, const ReportOptions& options, const ReportCompany& company,
             ReportLineSink sink = {})
        : data_(data), company_(company), sink_(std::move(sink)) {
        report_.options = options;
    }

    // In the combined report, expenses are always listed by property without their own grand
    // total, because incomeOverExpenditure states the totals; the closing sectionDone passes the
    // final summary lines to a sink.
    IncomeReport run() {
        const ReportMembers members = membersOf(report_.options);
        switch (report_.options.type) {
        case ReportType::Income:
            income(*members.income);
            break;
        case ReportType::Expenses:
            if (report_.options.by == ReportBy::Description)
                expensesByCode(*members.expenses);
            else
                expensesByProperty(*members.expenses, true);
            break;
        case ReportType::IncomeExpenses:
            add(LineKind::PartHeading, QStringLiteral("  INCOME"), true, QStringLiteral("INCOME"), 12);
            income(*members.income);
            blank();
            add(LineKind::PartHeading, QStringLiteral("  EXPENSES"), false, QStringLiteral("EXPENSES"), 12);
            expensesByProperty(*members.expenses, false);
            incomeOverExpenditure();
            break;
        }
        sectionDone();
        return std::move(report_);
    }

private:
    // With a sink, the lines composed so far go to it: called where no later
    // line changes an earlier one (a section's heading takes its totals).
    void sectionDone() {
        if (!sink_)
            return;
        for (const ReportLine& line : report_.lines)
            sink_(line);
        // Lines given to the sink are dropped here. After run's last call, a streamed report comes
        // back holding only its totals and sections.
        report_.lines.clear();
    }

    // An entry of a detail line. Streamed, entries are read from their file one
    // by one rather than through the mapping, whose pages would pile up as
    // the tenants' entries are gathered from all over the ledger.
    const char* entryBytes(quint32 n) {
        // The bytes copied into entry_ are overwritten by the next call, so each result must be
        // used before another entry is fetched, as income does through entryText. If the copy
        // fails, the mapped row is used.
        if (!sink_ || !data_.copyEntry(n, entry_))
            return data_.entryRow(n);
        return entry_;
    }

    ReportLine& add(LineKind kind, const QString& text, bool income) {
        // The returned reference is valid only until the next add, because push_back can
        // reallocate the vector.
        report_.lines.push_back({kind, text, income, {}, {}, false});
        return report_.lines.back();
    }
    // A line with `label` set bold.
    ReportLine& add(LineKind kind, const QString& text, bool income, const QString& label, double points,
                    bool underline = false) {
        ReportLine& line = add(kind, text, income);
        // Only the first occurrence of the label is bolded, and a label not found in the text
        // leaves the line plain.
        if (const qsizetype from = text.indexOf(label); from >= 0)
            line.bold.push_back({int(from), int(label.size()), points, underline});
        return line;
    }
    void blank(bool income = false) { add(LineKind::Blank, {}, income); }
    void heading(const QString& text, bool income) {
        const QString name = text.trimmed();
        // The trimmed name is bolded at 12 points; an empty heading gets no bold span.
        ReportLine& line = add(LineKind::SectionHeading, text, income);
        if (!name.isEmpty())
            line.bold.push_back({int(text.indexOf(name)), int(name.size()), 12, false});
    }
    QString money() const { return company_.money; }

    // --- income ---

    void income(ReportMember m) {
        // Property reports for charges only or receipts only get no column heading; totals-only
        // tenant reports move the heading four columns left, to match their totals.
        const bool totalsOnly = report_.options.totalsOnly;
        if (isTenant(m))
            add(LineKind::ColumnHeading,
                totalsOnly ? sp(59) + QStringLiteral("Charges      Receipts")
                           : sp(63) + QStringLiteral("Charges     Receipts"),
                true);
        else if (m == ReportMember::PropertyBoth)
            add(LineKind::ColumnHeading, sp(62) + QStringLiteral("Charges     Receipts"), true);
        for (const IncomeGroup& g : data_.income) {
            if (!isTenant(m) && totalsOnly)
                blank(true);
            heading(sp(6) + g.heading, true);
            // The heading is remembered by index, not reference, because the detail and total
            // lines added next can reallocate the line vector.
            const std::size_t headingLine = report_.lines.size() - 1;
            if (!totalsOnly)
                for (const auto n : g.entries)
                    details(m, entryText(entryBytes(n)));
            sectionTotal(m, g, headingLine);
            // A group's figures count toward the report totals even when totalsOnly hides its
            // detail lines or its total is skipped.
            report_.charges += g.charges;
            report_.tax += g.tax;
            report_.receipts += g.receipts;
            report_.sections.push_back({true, g.code, g.heading, g.charges, g.tax, g.receipts, Cents()});
            sectionDone();
        }
        grandTotal(m);
    }

    void details(ReportMember m, const EntryText& e) {
        // Receipt-only layouts show just the receipt. The tenant form uses the trimmed
        // description; the property form keeps the 30-wide description, with the amount's point 17
        // columns after it.
        if (m == ReportMember::TenantReceipts || m == ReportMember::PropertyReceipts) {
            if (e.receipt != Cents())
                add(LineKind::Detail,
                    m == ReportMember::TenantReceipts ? e.start + e.desc + at(42, e.receipt)
                                                      : e.start + e.desc30 + at(17, e.receipt),
                    true);
            return;
        }
        // Charge, tax and (for both-columns layouts) receipt each get their own line, and only
        // when non-zero. The tax line is labelled with the company's tax name.
        if (e.charge != Cents())
            add(LineKind::Detail, e.start + e.desc30 + at(8, e.charge), true);
        if (e.tax != Cents())
            add(LineKind::Detail, e.start + company_.tax + at(35, e.tax), true);
        if (takesBoth(m) && e.receipt != Cents())
            add(LineKind::Detail, e.start + e.desc + at(45, e.receipt), true);
    }

    void sectionTotal(ReportMember m, const IncomeGroup& g, std::size_t headingLine) {
        const bool totalsOnly = report_.options.totalsOnly;
        const Cents charged = g.charges + g.tax;
        // A zero section total adds no total lines and no blank. The tenant test uses charges plus
        // tax; the property test uses charges alone, though the figure shown is charges plus tax.
        if (takesBoth(m)) {
            if ((m == ReportMember::TenantBoth ? charged : g.charges) == Cents())
                return;
            if (!totalsOnly)
                add(LineKind::Total,
                    sp(61) + QStringLiteral(".........") + sp(5) + QStringLiteral("........."), true);
            // The totals-only tenant layout puts the charged amount's point 3 columns further
            // left.
            const int k = (m == ReportMember::TenantBoth && totalsOnly) ? 63 : 66;
            const QString c = charged.toText();
            const QString r = g.receipts.toText();
            ReportLine& total =
                add(LineKind::Total,
                    sp(k - point(c)) + money() + ' ' + c + sp(10 - point(r)) + money() + ' ' + r, true);
            if (m == ReportMember::TenantBoth && totalsOnly) {
                // On paper the totals follow the heading; the spaces that
                // align every section's amounts stay.
                total.screenOnly = true;
                // With k = 66 and "1234.50", 61 spaces lead the line, so the first 53 columns are
                // blank and the text from column 54 on is kept with its alignment. A longer amount
                // that reaches into them is trimmed instead.
                const bool aligned = total.text.left(kTotalsCut).trimmed().isEmpty();
                report_.lines[headingLine].printedTotals =
                    aligned ? total.text.mid(kTotalsCut) : total.text.trimmed();
            }
            blank(true);
        } else if (takesChargesOnly(m)) {
            if (charged == Cents())
                return;
            const QString c = charged.toText();
            // The dotted rule over a charges total is dropped for totals-only tenant reports but
            // kept for property charges.
            if (!totalsOnly || m == ReportMember::PropertyCharges)
                add(LineKind::Total, sp(66 - point(c)) + QStringLiteral(" ........"), true);
            add(LineKind::Total, sp(66 - point(c)) + money() + ' ' + c, true);
            blank(true);
        } else {
            if (g.receipts == Cents())
                return;
            const QString r = g.receipts.toText();
            // Tenant receipts put their point in column 77. For property receipts, totals-only
            // moves the rule and total 7 columns left.
            if (m == ReportMember::TenantReceipts) {
                add(LineKind::Total, sp(77 - point(r)) + QStringLiteral("........."), true);
                add(LineKind::Total, sp(77 - point(r)) + money() + ' ' + r, true);
            } else {
                add(LineKind::Total, sp((totalsOnly ? 70 : 77) - point(r)) + QStringLiteral("........"),
                    true);
                add(LineKind::Total, sp((totalsOnly ? 68 : 75) - point(r)) + money() + ' ' + r, true);
            }
            blank(true);
        }
    }

    // A summary line: the label, the money symbol, and the amount with its
    // point `k` columns after the symbol.
    void summary(const QString& label, int k, Cents amount, bool bold = true) {
        const QString a = amount.toText();
        const QString text = sp(5) + label + money() + sp(k - point(a)) + a;
        if (bold)
            add(LineKind::Summary, text, true, label.trimmed(), 10);
        else
            add(LineKind::Summary, text, true);
    }

    void grandTotal(ReportMember m) {
        // Receipt-only layouts end with just the receipts total, after a blank line for
        // properties; zero figures are left out.
        if (m == ReportMember::TenantReceipts || m == ReportMember::PropertyReceipts) {
            if (m == ReportMember::PropertyReceipts)
                blank(true);
            if (report_.receipts != Cents())
                summary(QStringLiteral("Total Receipts") + sp(4), 8, report_.receipts);
            blank(true);
            return;
        }
        add(LineKind::Summary, QStringLiteral("  Summary"), true, QStringLiteral("Summary"), 10);
        blank(true);
        if (report_.charges != Cents())
            summary(QStringLiteral("Charges").leftJustified(10), 8, report_.charges, false);
        if (report_.tax != Cents()) {
            // The tax label is padded or cut to 10 columns, the same width as "Charges" above it,
            // so both amounts line up.
            const QString a = report_.tax.toText();
            add(LineKind::Summary,
                sp(5) + company_.tax.leftJustified(10, QLatin1Char(' '), true) + money() + sp(8 - point(a)) +
                    a,
                true);
            blank(true);
        }
        const Cents charged = report_.charges + report_.tax;
        if (charged != Cents()) {
            // The trailing space makes "Total Charges " 14 characters, the length of "Total
            // Receipts", so in both-columns layouts the two amounts share a column.
            const QString label =
                takesBoth(m) ? QStringLiteral("Total Charges ") : QStringLiteral("Total Charges");
            summary(label + sp(4), 8, charged);
        }
        if (takesBoth(m)) {
            if (report_.receipts != Cents())
                summary(QStringLiteral("Total Receipts") + sp(4), 8, report_.receipts);
            blank(true);
        }
    }

    // --- expenses ---

    const char* expense(const ExpenseItem& item) const {
        // item.offset is the record's byte offset within expenseBytes.
        return data_.expenseBytes.constData() + item.offset;
    }

    struct ExpenseFields {
        FieldSpan property = fieldSpan<ExpenseRecord>("PropertyCode");
        FieldSpan date = fieldSpan<ExpenseRecord>("ExpenseDate");
        FieldSpan code = fieldSpan<ExpenseRecord>("ExpenseCode");
        FieldSpan payTo = fieldSpan<ExpenseRecord>("PayTo");
    };
    static QString expenseField(const char* rec, FieldSpan ExpenseFields::*field) {
        // The field spans are looked up once, on first use, and the member pointer picks which one
        // to read.
        static const ExpenseFields fields;
        const FieldSpan& f = fields.*field;
        return readText(f.at(rec), f.width);
    }

    // The expenses of the period by property (every property on file in
    // record order, then those on no property) and, per property, by code.
    struct PropertyExpenses {
        std::vector<std::vector<std::size_t>> items; // per property; the last holds those on none
        std::vector<QString> orphanCodes;            // trimmed property codes on no property
    };
    PropertyExpenses byProperty() const {
        // The last bucket collects items whose property index is negative. Within each bucket,
        // items keep their order in data_.expenses.
        PropertyExpenses p;
        p.items.resize(data_.properties.size() + 1);
        for (std::size_t i = 0; i < data_.expenses.size(); ++i) {
            const ExpenseItem& item = data_.expenses[i];
            p.items[item.property < 0 ? data_.properties.size() : std::size_t(item.property)].push_back(i);
        }
        return p;
    }

    void expensesByProperty(ReportMember m, bool grand) {
        const PropertyExpenses p = byProperty();
        for (std::size_t i = 0; i <= data_.properties.size(); ++i) {
            const bool orphans = i == data_.properties.size();
            // The no-property section appears only when it has items; every property on file gets
            // a section even when it has no expenses.
            if (orphans && p.items[i].empty())
                break;
            const QString code =
                orphans ? reporttext::PropertyNotOnFile : data_.properties[i].propertyCode.trimmed();
            const QString name =
                orphans ? reporttext::PropertyNotOnFile : data_.properties[i].propertyName.trimmed();
            Cents total;
            if (m == ReportMember::PropertyDetails)
                total = propertyDetails(name, p.items[i]);
            else
                total = propertyTotals(code, orphans ? QString() : name, p.items[i]);
            report_.expenses += total;
            report_.sections.push_back(
                {false, orphans ? QString() : code, name, Cents(), Cents(), Cents(), total});
            sectionDone();
        }
        // In the combined report, or when nothing was spent, no Total Expenses line is added.
        if (!grand || report_.expenses == Cents())
            return;
        blank();
        blank();
        const QString a = report_.expenses.toText();
        add(LineKind::Summary, sp(24) + QStringLiteral("Total Expenses") + sp(4) + money() + ' ' + a, false,
            QStringLiteral("Total Expenses "), 12, true);
        blank();
    }

    Cents propertyDetails(const QString& name, const std::vector<std::size_t>& items) {
        heading(sp(6) + name, false);
        Cents total;
        for (std::size_t i : items) {
            const ExpenseItem& item = data_.expenses[i];
            // Zero-cost expenses get no detail line. The rule and total appear only when the
            // section's sum is non-zero.
            if (item.cost == Cents())
                continue;
            const char* rec = expense(item);
            add(LineKind::Detail,
                sp(6) + expenseField(rec, &ExpenseFields::date).leftJustified(10, ' ', true) + sp(2) +
                    expenseField(rec, &ExpenseFields::code).leftJustified(30, ' ', true) + sp(2) +
                    expenseField(rec, &ExpenseFields::payTo).leftJustified(20, ' ', true) + at(8, item.cost),
                false);
            total += item.cost;
        }
        if (total != Cents()) {
            const QString a = total.toText();
            add(LineKind::Total, sp(73) + QStringLiteral("......."), false);
            add(LineKind::Total, sp(76 - point(a)) + money() + ' ' + a, false);
            blank();
        }
        return total;
    }

    // Per code of the list, the property's sum; for expenses on no property
    // the name column shows each one's own property code.
    Cents propertyTotals(const QString& code, const QString& name, const std::vector<std::size_t>& items) {
        blank();
        heading(sp(10) + code, false);
        // Sums per (shown name, code), in the order of the code list.
        std::vector<std::pair<QString, std::vector<Cents>>> rows;
        Cents total;
        for (std::size_t i : items) {
            const ExpenseItem& item = data_.expenses[i];
            // A property on file gives a single row under its name. Items on no property are
            // grouped by their own stored code, each making its own row.
            const QString shown =
                name.isEmpty() ? expenseField(expense(item), &ExpenseFields::property).trimmed() : name;
            auto row =
                std::find_if(rows.begin(), rows.end(), [&](const auto& r) { return r.first == shown; });
            if (row == rows.end())
                row = rows.insert(rows.end(), {shown, std::vector<Cents>(std::size_t(data_.codes.size()))});
            // item.code indexes data_.codes, so each row holds one sum per code in the code list's
            // order.
            row->second[std::size_t(item.code)] += item.cost;
            total += item.cost;
        }
        for (const auto& [shown, sums] : rows)
            for (qsizetype c = 0; c < data_.codes.size(); ++c) {
                const Cents sum = sums[std::size_t(c)];
                // Only non-zero sums get a line, so a property with no costs shows just its
                // heading.
                if (sum == Cents())
                    continue;
                const QString a = sum.toText();
                add(LineKind::Detail,
                    sp(15) + shown.leftJustified(15, ' ', true) + sp(5) +
                        data_.codes[c].leftJustified(13, ' ', true) + sp(2) + sp(8 - point(a)) + money() +
                        ' ' + a,
                    false);
            }
        if (total != Cents()) {
            const QString a = total.toText();
            add(LineKind::Total, sp(64) + QStringLiteral("........"), false);
            add(LineKind::Total, sp(62) + sp(6 - point(a)) + money() + ' ' + a, false);
        }
        return total;
    }

    void expensesByCode(ReportMember m) {
        // Totals are gathered per code index first, so each code's section knows its total before
        // its lines are added.
        std::vector<Cents> totals(std::size_t(data_.codes.size()));
        for (const ExpenseItem& item : data_.expenses)
            totals[std::size_t(item.code)] += item.cost;
        for (qsizetype c = 0; c < data_.codes.size(); ++c) {
            const QString& code = data_.codes[c];
            const Cents total = totals[std::size_t(c)];
            if (m == ReportMember::CodeTotals) {
                // The totals layout gives each code a heading and, if non-zero, its total. The
                // detail layout breaks the code down by property instead. Both record a section,
                // even for a zero total.
                heading(sp(6) + code.leftJustified(40), false);
                if (total != Cents()) {
                    const QString a = total.toText();
                    add(LineKind::Total, sp(58 - point(a)) + money() + ' ' + a, false);
                    blank();
                    blank();
                }
            } else {
                blank();
                heading(sp(6) + code, false);
                codeByProperty(int(c));
            }
            report_.expenses += total;
            report_.sections.push_back({false, code, code, Cents(), Cents(), Cents(), total});
            sectionDone();
        }
        // No dashed rule or grand total is added when nothing was spent.
        if (report_.expenses == Cents())
            return;
        const QString a = report_.expenses.toText();
        add(LineKind::Summary, sp(54) + QString(10, QLatin1Char('-')), false);
        add(LineKind::Summary,
            sp(30) + QStringLiteral("Total Expenses") + ' ' + sp(9 - point(a)) + money() + ' ' + a, false,
            QStringLiteral("Total Expenses "), 12, true);
        blank();
    }

    // One code's sum per property: the properties on file in record order,
    // then the codes no property has, in order of first appearance.
    void codeByProperty(int code) {
        std::vector<Cents> sums(data_.properties.size());
        std::vector<std::pair<QString, Cents>> orphans;
        for (const ExpenseItem& item : data_.expenses) {
            if (item.code != code)
                continue;
            if (item.property >= 0) {
                sums[std::size_t(item.property)] += item.cost;
                continue;
            }
            const QString own = expenseField(expense(item), &ExpenseFields::property).trimmed();
            auto o =
                std::find_if(orphans.begin(), orphans.end(), [&](const auto& x) { return x.first == own; });
            if (o == orphans.end())
                o = orphans.insert(orphans.end(), {own, Cents()});
            o->second += item.cost;
        }
        auto line = [&](const QString& property, Cents sum) {
            // A property or stored code with a zero sum for this code gets no line.
            if (sum == Cents())
                return;
            const QString a = sum.toText();
            add(LineKind::Detail,
                sp(15) + property.leftJustified(8, ' ', true) + sp(4) + sp(10 - point(a)) + money() + ' ' + a,
                false);
        };
        for (std::size_t p = 0; p < sums.size(); ++p)
            line(data_.properties[p].propertyCode.trimmed(), sums[p]);
        for (const auto& [own, sum] : orphans)
            line(own, sum);
    }

    // Receipts minus expenses can be negative; toText formats whatever sign results.
    void incomeOverExpenditure() {
        blank();
        add(LineKind::Summary, QStringLiteral("     Summary"), false, QStringLiteral("Summary"), 12);
        add(LineKind::Summary, QStringLiteral("  (Receipts include Tax where applicable)"), false);
        blank();
        auto figure = [&](const QString& label, int k, Cents amount) {
            const QString a = amount.toText();
            add(LineKind::Summary, label + money() + sp(2) + sp(k - point(a)) + a, false, label.trimmed(),
                12);
        };
        // Both labels are 13 characters with the same padding, so the two amounts and the
        // difference below the dashed rule stay in one column.
        figure(sp(10) + QStringLiteral("Tot. Receipts") + sp(11), 8, report_.receipts);
        figure(sp(10) + QStringLiteral("Tot. Expenses") + sp(11), 8, report_.expenses);
        add(LineKind::Summary, sp(37) + QString(12, QLatin1Char('-')), false);
        figure(sp(5) + QStringLiteral("Income over Expenditure") + sp(5), 9,
               report_.receipts - report_.expenses);
    }

    const ReportData& data_;
    const ReportCompany& company_;
    ReportLineSink sink_;
    // Holds the last entry copied by copyEntry; its size is one history record.
    char entry_[HistoryRecord::Length] = {};
    IncomeReport report_;
};

PageFont courier(double size, bool bold = false, bool italic = false) {
    return PageFont{QStringLiteral("Courier New"), size, bold, italic, false};
}

QString printTitle(const ReportOptions& o) {
    QString title = reportTitle(o.type);
    if (o.by == ReportBy::Tenant)
        title += QStringLiteral(" (by Tenants)");
    else if (o.by == ReportBy::Property)
        title += QStringLiteral(" (by Properties)");
    return title;
}

void printLine(Page& page, const ReportLine& line, bool tenantReport) {
    // Income lines print at 8 points and expense lines at 10, for both blanks and details.
    const double lineSize = line.income ? 8 : 10;
    switch (line.kind) {
    case LineKind::Blank:
        page.setFont(courier(lineSize));
        page.newLine();
        return;
    case LineKind::ColumnHeading:
        page.setFont(courier(8));
        // A tenant income report places its column heading at a fixed position, 7000. Other
        // reports shift it right by kPaperShift, like their detail lines.
        if (tenantReport) {
            page.setCurrentX(7000);
            page.print({line.text.trimmed()});
        } else {
            page.print({sp(kPaperShift) + line.text});
        }
        return;
    case LineKind::PartHeading:
        page.setFont(courier(10, true));
        page.print({QStringLiteral("    ") + line.text.trimmed()});
        return;
    case LineKind::SectionHeading:
        page.setFont(courier(10, true));
        page.setCurrentX(1000);
        // When printedTotals is set, the heading's print gets false and the totals follow at
        // position 6400 in 8-point type.
        page.print({line.text.trimmed()}, line.printedTotals.isEmpty());
        if (!line.printedTotals.isEmpty()) {
            page.setFont(courier(8));
            page.setCurrentX(6400);
            page.print({line.printedTotals});
        }
        return;
    case LineKind::Detail:
        page.setFont(courier(lineSize));
        // An income detail line's six leading spaces are replaced by fifteen, moving it
        // kPaperShift columns right.
        page.print({line.income ? sp(6 + kPaperShift) + line.text.mid(6) : line.text});
        return;
    case LineKind::Total:
        // A totals line already attached to its heading for paper is skipped here.
        if (line.screenOnly)
            return;
        page.setFont(courier(lineSize));
        page.print({line.income ? sp(kPaperShift) + line.text : line.text});
        return;
    case LineKind::Summary:
        page.setFont(courier(10));
        page.setCurrentX(1500);
        page.print({line.text});
        return;
    }
}

} // namespace

QString monthLabel(const QDate& month) {
    // Gives the first three letters of the month's name followed by the four-digit year.
    return monthName(month.month()).left(3) + QLatin1Char(' ') + QString::number(month.year());
}

QStringList monthLines(const std::vector<MonthFigures>& months) {
    // The label is padded to 10 columns, and each figure is right-aligned in 14.
    auto row = [](const QString& label, const QString& a, const QString& b, const QString& c) {
        return label.leftJustified(10) + a.rightJustified(14) + b.rightJustified(14) + c.rightJustified(14);
    };
    QStringList lines{
        row(QStringLiteral("Month"), reporttext::Receipts, reporttext::ChartExpenses, reporttext::ChartNet)};
    MonthFigures total;
    for (const MonthFigures& m : months) {
        lines << row(monthLabel(m.month), m.receipts.toText(), m.expenses.toText(), m.net().toText());
        total.receipts += m.receipts;
        total.expenses += m.expenses;
    }
    // The total's net comes from the summed receipts and expenses, not from adding up each month's
    // net.
    lines << row(QStringLiteral("Total"), total.receipts.toText(), total.expenses.toText(),
                 total.net().toText());
    return lines;
}

ReportCompany ReportCompany::of(const LandlordRecord& landlord) {
    const QString tax = landlord.TaxName.trimmed();
    // An empty tax name falls back to "Tax".
    return {landlord.MoneySymbol.trimmed(), tax.isEmpty() ? QStringLiteral("Tax") : tax};
}

QStringList IncomeReport::textLines() const {
    QStringList out;
    out.reserve(qsizetype(lines.size()));
    for (const ReportLine& l : lines)
        out << l.text;
    return out;
}

QString IncomeReport::text() const {
    QString out;
    for (const ReportLine& l : lines)
        out += l.text + QLatin1Char('\n');
    return out;
}

IncomeReport composeReport(const ReportData& data, const ReportOptions& options,
                           const ReportCompany& company) {
    return Composer(data, options, company).run();
}

IncomeReport composeReport(const ReportData& data, const ReportOptions& options, const ReportCompany& company,
                           const ReportLineSink& sink) {
    return Composer(data, options, company, sink).run();
}

// Only the code-details and property-totals expense layouts write the per-code totals file.
bool writesDescTotals(const ReportOptions& o) {
    const auto m = membersOf(o).expenses;
    return m == ReportMember::CodeDetails || m == ReportMember::PropertyTotals;
}

// Gives one delimited line per expense: grouped by code in the code list's order, in data order
// within a code, with the property code padded to its stored width and the cost as a number.
QStringList descTotalsLines(const ReportData& data) {
    static const FieldSpan property = fieldSpan<ExpenseRecord>("PropertyCode");
    std::vector<std::vector<const ExpenseItem*>> byCode(std::size_t(data.codes.size()));
    for (const ExpenseItem& item : data.expenses)
        byCode[std::size_t(item.code)].push_back(&item);
    QStringList lines;
    for (qsizetype c = 0; c < data.codes.size(); ++c)
        for (const ExpenseItem* item : byCode[std::size_t(c)]) {
            const char* rec = data.expenseBytes.constData() + item->offset;
            lines << formatDelimitedLine(
                {DelimitedItem::str(data.codes[c]),
                 DelimitedItem::str(readText(property.at(rec), property.width).leftJustified(property.width)),
                 DelimitedItem::number(item->cost.toDouble())});
        }
    return lines;
}

Status writeDescTotals(const Company& company, const ReportData& data) {
    return writeDescTotalsLines(company, descTotalsLines(data));
}

Status writeDescTotalsLines(const Company& company, const QStringList& lines) {
    // Nothing is written unless the company change lock is obtained; its failure is returned as
    // the status.
    const auto lock = CompanyChange::begin(company);
    if (!lock)
        return lock.error();
    return writeLines(company.file(files::DescTotals), company.file(files::DescTotalsWork), lines);
}

void printReportHeading(Page& page, const LandlordRecord& landlord, const ReportOptions& o) {
    page.setFont(courier(12, true));
    printCentred(page, landlord.Name.trimmed());
    page.setFont(courier(10));
    printCentred(page, printTitle(o));
    page.setFont(courier(10, false, true));
    printCentred(page, shortDate(o.start) + QStringLiteral(" to ") + shortDate(o.end));
    page.setFont(courier(10));
    page.newLine();
    // A rule of 80 dots, followed by 5 spaces, separates the heading from the report lines.
    page.print({QString(80, QLatin1Char('.')) + sp(5)});
    page.newLine();
}

void printReportLine(Page& page, const ReportLine& line, const ReportOptions& o) {
    // The tenant paper layout applies only to the income-only report by tenant; the combined
    // report prints its income part in the property layout.
    printLine(page, line, o.type == ReportType::Income && o.by == ReportBy::Tenant);
}

// Prints only the lines the report still holds, then returns the status from ending the document.
Status printIncomeReport(Page& page, const LandlordRecord& landlord, const IncomeReport& report) {
    printReportHeading(page, landlord, report.options);
    for (const ReportLine& line : report.lines)
        printReportLine(page, line, report.options);
    return page.endDoc();
}

} // namespace qv
