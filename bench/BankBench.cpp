// A month's bank statement of 10,000 lines read and matched against the
// generated company (10,000 properties with their tenants, a 1,000,000-entry
// ledger): a third of the credits name their property's code, a third their
// tenant, a third only the amount the property owes that day (matched where
// no other property owes the same). Well under a second.

#include "BenchCompany.h"

#include "accounts/BankImport.h"
#include "accounts/BankStatement.h"

#include <benchmark/benchmark.h>

#include <QDate>
#include <QFile>

namespace {

using qv::bench::generated;
using qv::bench::globals;
using qv::bench::kProperties;
using qv::bench::SilentDialogs;

// Equal to kProperties, so payment() visits each property exactly once: line i belongs to property
// i + 1.
constexpr int kLines = 10000;

// What each property owes on each day of March, from the generated ledger.
struct Dues {
    qv::BankBook book;
    // Looks up the property by its generated code P<n> and returns what it owes on that date in
    // cents, or 0 when no such property exists.
    qint64 of(int property, const QDate& date) const {
        const qv::PropertyRecord* p = book.property(QStringLiteral("P%1").arg(property));
        return p ? book.dueCents(*p, date) : 0;
    }
};

const Dues& dues() {
    // Built on the first call and kept for the process, so the ledger is read once however many
    // amount-only lines ask; that first call happens while the statement is written, before any
    // timed iteration.
    static const Dues read{*qv::BankBook::read(qv::bench::company())};
    return read;
}

// Line i of the statement: property i + 1, paid on a day of March.
struct Payment {
    QDate date;
    QString details;
    QString reference;
    QString amount;
};

Payment payment(int i) {
    // Worked example, i = 1234: property 1235, day 1 + 1234 % 28 = 3, amount 100 + 334 = "434.00",
    // and 1234 % 3 = 1 picks the tenant-name case.
    const int property = i % kProperties + 1;
    Payment p{QDate(2026, 3, 1 + i % 28), {}, {}, QStringLiteral("%1.00").arg(100 + i % 900)};
    // The three cases rotate line by line, giving the thirds the statement is built from; only
    // case 0 fills the reference.
    switch (i % 3) {
    case 0:
        p.reference = QStringLiteral("P%1").arg(property);
        p.details = QStringLiteral("RENT");
        break;
    case 1:
        p.details = QStringLiteral("FROM Tenant %1 MARCH").arg(property);
        break;
    default:
        // Only the amount: what the property owes that day.
        p.details = QStringLiteral("TRANSFER %1").arg(900000 + i);
        // The generated amount is replaced by the due in cents shown with two decimals, so 123456
        // becomes "1234.56"; the TRANSFER number differs on every line and carries no property
        // code or tenant name.
        p.amount = QString::number(static_cast<double>(dues().of(property, p.date)) / 100.0, 'f', 2);
        break;
    }
    return p;
}

QString writeCsv() {
    // Written next to the generated company in the temporary folder; an empty path is returned
    // when the file cannot be opened.
    const QString path = generated().dir.filePath(QStringLiteral("statement.csv"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // These column names are the ones the Bench CSV mapping points at in BM_BankStatementCsv;
    // dates are written day first.
    f.write("Date,Details,Amount,Ref\n");
    for (int i = 0; i < kLines; ++i) {
        const Payment p = payment(i);
        // No field holds a comma or quote, so fields go unquoted; lines without a reference end
        // with an empty last column.
        f.write(QStringLiteral("%1,%2,%3,%4\n")
                    .arg(p.date.toString(QStringLiteral("dd/MM/yyyy")), p.details, p.amount, p.reference)
                    .toUtf8());
    }
    return path;
}

QString writeOfx() {
    const QString path = generated().dir.filePath(QStringLiteral("statement.ofx"));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly))
        return {};
    // SGML-style OFX header and envelope: leaf tags are left unclosed, and the transaction list
    // spans the whole month.
    f.write("OFXHEADER:100\nDATA:OFXSGML\nVERSION:102\nSECURITY:NONE\nENCODING:USASCII\nCHARSET:1252\n"
            "COMPRESSION:NONE\nOLDFILEUID:NONE\nNEWFILEUID:NONE\n\n<OFX>\n<BANKMSGSRSV1><STMTTRNRS><TRNUID>1"
            "<STATUS><CODE>0<SEVERITY>INFO</STATUS><STMTRS><CURDEF>USD<BANKACCTFROM><BANKID>1<ACCTID>2"
            "<ACCTTYPE>CHECKING</BANKACCTFROM><BANKTRANLIST><DTSTART>20260301<DTEND>20260331\n");
    for (int i = 0; i < kLines; ++i) {
        const Payment p = payment(i);
        // The chained arg calls fill placeholders in order: date and amount take %1 and %2, the
        // index takes %3 as the lowest left and gives each line a unique FITID, and details plus
        // an optional MEMO holding the reference take %4 and %5.
        f.write(
            QStringLiteral("<STMTTRN><TRNTYPE>CREDIT<DTPOSTED>%1<TRNAMT>%2<FITID>F%3<NAME>%4%5</STMTTRN>\n")
                .arg(p.date.toString(QStringLiteral("yyyyMMdd")), p.amount)
                .arg(i)
                .arg(p.details, p.reference.isEmpty() ? QString() : QStringLiteral("<MEMO>") + p.reference)
                .toUtf8());
    }
    // Closes every aggregate opened in the header.
    f.write("</BANKTRANLIST></STMTRS></STMTTRNRS></BANKMSGSRSV1></OFX>\n");
    return path;
}

void importStatement(benchmark::State& state, qv::StatementFormat format, const QString& path) {
    // Globals and dialogs outlive the loop; a fresh BankImport is built each iteration so no state
    // carries over between runs.
    qv::Globals g = globals();
    SilentDialogs dialogs;
    std::size_t matched = 0;
    for (auto _ : state) {
        qv::BankImport bank(g, dialogs);
        // A statement that fails to open or yields other than kLines lines ends the benchmark with
        // an error rather than timing a partial read.
        if (!bank.open(path, format, QStringLiteral("Bench")) || bank.lines().size() != kLines) {
            state.SkipWithError("statement not read");
            return;
        }
        // Lines whose property was filled count as matched; the counter reports the last
        // iteration's count.
        matched = static_cast<std::size_t>(
            std::count_if(bank.lines().begin(), bank.lines().end(),
                          [](const qv::BankLine& l) { return !l.property.isEmpty(); }));
    }
    state.counters["matched"] = static_cast<double>(matched);
    state.SetItemsProcessed(state.iterations() * kLines);
}

void BM_BankStatementCsv(benchmark::State& state) {
    // Starts from the pristine files before the mapping is saved into the company.
    generated().restore();
    qv::CsvMapping mapping;
    mapping.name = QStringLiteral("Bench");
    // Maps each field the import needs to the CSV column writeCsv writes; the mapping name is the
    // one importStatement passes to open.
    for (const auto& [key, value] :
         {std::pair{"date", "Date"}, {"description", "Details"}, {"amount", "Amount"}, {"reference", "Ref"}})
        mapping.set(key, value);
    if (!qv::CsvMappings(qv::bench::company()).save(mapping))
        state.SkipWithError("mapping not saved");
    importStatement(state, qv::StatementFormat::Csv, writeCsv());
}
BENCHMARK(BM_BankStatementCsv)->Unit(benchmark::kMillisecond);

void BM_BankStatementOfx(benchmark::State& state) {
    // OFX names its own fields, so no mapping is saved.
    generated().restore();
    importStatement(state, qv::StatementFormat::Ofx, writeOfx());
}
BENCHMARK(BM_BankStatementOfx)->Unit(benchmark::kMillisecond);

} // namespace
