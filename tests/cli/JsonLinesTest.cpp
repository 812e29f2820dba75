/*
 * Checks that the CLI's own JSON writers give the same bytes that Qt's QJsonDocument writes, first
 * for single numbers and strings and then for whole lines of `ledger --json`. Each expected value
 * comes from Qt: qtJson serialises one value, and the ledger test builds a QJsonObject for each
 * entry. The entries go through the same trimming, date parsing and cent rounding that the CLI is
 * expected to apply. Comparisons are byte for byte, so key order, escapes and number notation all
 * have to match.
 */
#include "cli/JsonLines.h"
#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/DateText.h"
#include "store/Numbers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

namespace {

using qv::HistoryRecord;
using qv::test::runCli;
using qv::test::TestCompany;

// QJsonDocument holds only an array or an object, so the value is wrapped in a one-element array
// and the outer brackets are cut off. For example, 1.5 gives "[1.5]" and the function returns
// "1.5".
QByteArray qtJson(const QJsonValue& value) {
    const QByteArray json = QJsonDocument(QJsonArray{value}).toJson(QJsonDocument::Compact);
    return json.mid(1, json.size() - 2);
}

TEST(JsonLines, NumbersAndTextsAreWrittenAsQtWritesThem) {
    // The fixed cases cover signed zero, powers of ten on both sides of plain and exponent
    // notation, 2^53 and its neighbours where doubles stop holding every integer, NaN and
    // infinity. Whatever Qt writes for each of these must be matched.
    std::vector<double> numbers = {0,
                                   -0.0,
                                   1,
                                   1000,
                                   1e5,
                                   1e6,
                                   1e15,
                                   1e16,
                                   1e21,
                                   0.1,
                                   1e-5,
                                   -0.5,
                                   123456.78,
                                   1e300,
                                   2.5e-7,
                                   9007199254740992.0,
                                   9007199254740994.0,
                                   -9007199254740992.0,
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity()};
    // The fixed seed makes every run test the same 80000 random values.
    std::mt19937_64 random(5);
    for (int i = 0; i < 20000; ++i) {
        // Gives a two-decimal amount up to 999999999.99. For example, 12345 divided by 100 is
        // 123.45.
        const double cents = double(random() % 100000000000LL) / 100;
        // Each round adds the amount, its negative, the same amount rounded through float as the
        // stored ledger fields are, and a whole number below 10^9.
        numbers.insert(numbers.end(), {cents, -cents, double(float(cents)), double(random() % 1000000000)});
    }
    for (const double n : numbers) {
        QByteArray ours;
        qv::cli::appendJsonNumber(ours, n);
        // ASSERT stops at the first mismatch, and the streamed value names the number that failed.
        ASSERT_EQ(ours, qtJson(n)) << n;
    }
    // Every UTF-16 unit from 1 up to 0x17F: control characters that need escapes, the quote, the
    // backslash, and Latin letters beyond ASCII.
    QString every;
    for (int c = 1; c < 0x180; ++c)
        every += QChar(c);
    // The first case is a null QString, which must come out the same as Qt's empty string.
    for (const QString& text : {QString(), QStringLiteral("Rent"), QStringLiteral("say \"hi\" \\ now"), every,
                                QStringLiteral("Caf\u00e9 \u20ac 5"), QStringLiteral("tab\there")}) {
        QByteArray ours;
        qv::cli::appendJsonString(ours, text);
        EXPECT_EQ(ours, qtJson(text)) << text.toStdString();
    }
}

// Each line of a streamed list is the line a QJsonObject of the entry gives.
TEST(JsonLines, LedgerListEntriesMatchTheirObjects) {
    TestCompany co;
    co.setProperties({TestCompany::property("P1", "Harbour View", "T1")});
    std::vector<HistoryRecord> entries;
    const auto add = [&](const QString& date, const QString& description, float charge, float tax,
                         float receipt, const QString& reference, const QString& paidTo) {
        HistoryRecord h = TestCompany::entry("P1", date, description, charge, tax, receipt);
        // The leading space checks that the CLI trims the tenant code before writing it.
        h.TenantCode = QStringLiteral(" T1");
        h.Reference = reference;
        h.PaidTo = paidTo;
        entries.push_back(h);
    };
    add("01/03/2026", "Rent", 1000, 100, 0, "0", "");
    add("05/03/2026", "Receipt \"cash\" \\ \u00e9", 0, 0, 1100.1f, " 42 ", "Caf\u00e9 \u20ac");
    // A date that cannot parse and an empty date show the two null-date cases: only the first also
    // gets "dateText". The tiny float tax and 99999.99f test rounding to the cent.
    add("99/99/2026", "Bad date", 0.1f, 0, 0, "", "");
    add("", "", 99999.99f, 1e-7f, 0, "00", "tab\tx");
    add("31/12/2026", "Large", 0, 0, 0, "", "");
    co.setLedger(entries);

    const auto run = runCli(co, {"ledger", "All", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const QStringList lines = run.out.trimmed().split('\n');
    // One line per entry plus one closing line.
    ASSERT_EQ(lines.size(), qsizetype(entries.size() + 1));
    double balance = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const HistoryRecord& h = entries[i];
        // The text is parsed day first. A value such as "99/99/2026" or an empty string gives no
        // date.
        const auto date = qv::parseShortDate(h.EntryDate.trimmed(), qv::DateOrder::DayFirst);
        const QString reference = h.Reference.trimmed() == "0" ? QString() : h.Reference.trimmed();
        // The running balance is kept in double from the float fields. moneyValue then rounds it,
        // so float error such as 1100.1f does not reach the output.
        balance += double(h.Charge) + double(h.Tax) - double(h.Receipt);
        // Amounts to the cent; a date that is none is null, its stored text beside it.
        QJsonObject expected{{"record", qint64(i + 1)},
                             {"propertyCode", h.PropertyCode.trimmed()},
                             {"tenantCode", h.TenantCode.trimmed()},
                             {"date", date ? QJsonValue(date->toString(Qt::ISODate)) : QJsonValue()},
                             {"description", h.Description.trimmed()},
                             {"charge", qv::moneyValue(h.Charge)},
                             {"tax", qv::moneyValue(h.Tax)},
                             {"receipt", qv::moneyValue(h.Receipt)},
                             {"reference", reference},
                             {"paidTo", h.PaidTo.trimmed()},
                             {"balance", qv::moneyValue(balance)}};
        // "99/99/2026" gets "date": null and "dateText": "99/99/2026". An empty date gets only the
        // null.
        if (!date && !h.EntryDate.trimmed().isEmpty())
            expected.insert("dateText", h.EntryDate.trimmed());
        // QJsonObject writes its keys in sorted order, so the CLI's line must use that same key
        // order.
        EXPECT_EQ(lines[qsizetype(i)],
                  QString::fromUtf8(QJsonDocument(expected).toJson(QJsonDocument::Compact)));
    }
}

} // namespace
