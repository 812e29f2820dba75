// The post-all run posts each bill straight from its property record, with
// the ledger summed once. The reference works every bill out in full, as the
// billing screen shows it, from the ledger read afresh for each property, and
// posts that. Over properties with awkward values (damaged numbers, amounts
// either side of half a cent, codes billed twice, long descriptions) both must
// leave the ledger and the property file the same to the byte; so must the
// print-all run, which posts the bills it shows.

#include "billing/BillCalculator.h"
#include "billing/BillPosting.h"
#include "billing/BillingRun.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/FileOps.h"
#include "store/RecordFile.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::TestCompany;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kAmounts[] = {0,   0.004f,    -0.004f,    0.005f, 0.015f,  2.675f,   12.345f,
                          450, 99999.99f, -99999.99f, 1e-8f,  -40.25f, 1234.565f};
const float kRates[] = {0, 10, 12.5f, 33.333f, -5, 0.004f};
const char* const kCodes[] = {"P1", "P2", " P3", "P4", "Caf\xE9", "ABCDEFGHIJ", "P7", "P8"};
const char* const kTenants[] = {"T1", "T2", "", "NOBODY", "T3"};

// Properties with random charges (one in twelve holds a damaged number),
// tenants T1-T3 and a ledger holding March's bills, receipts, late fees and
// one damaged amount.
void makeCompany(TestCompany& tc, unsigned seed) {
    std::mt19937 random(seed);
    auto pick = [&](const auto& table) {
        return table[std::uniform_int_distribution<std::size_t>(0, std::size(table) - 1)(random)];
    };
    std::vector<PropertyRecord> properties;
    for (int i = 0; i < 120; ++i) {
        PropertyRecord p =
            TestCompany::property(QString::fromLatin1(pick(kCodes)), QStringLiteral("Unit %1").arg(i),
                                  QString::fromLatin1(pick(kTenants)));
        for (std::size_t slot = 1; slot <= 6; ++slot) {
            if (random() % 3 == 0)
                continue;
            p.ChargeDescription[slot] =
                random() % 4 ? QStringLiteral("Charge %1").arg(slot)
                             : QStringLiteral("A description longer than thirty characters %1").arg(slot);
            p.ChargeAmount[slot] = pick(kAmounts);
            p.TaxPercent[slot] = pick(kRates);
        }
        if (i % 12 == 5)
            (i % 24 == 5 ? p.ChargeAmount[4] : p.TaxPercent[2]) = kNaN;
        if (i % 5 == 0) {
            p.PropertyMessageMode = 1;
            p.PropertyMessage = i % 10 ? QStringLiteral("Once only") : QString();
        }
        properties.push_back(p);
    }
    tc.setProperties(properties);
    tc.setTenants({TestCompany::tenant("T1", "One"), TestCompany::tenant("T2", "Two"),
                   TestCompany::tenant("T3", "Three")});
    std::vector<HistoryRecord> ledger;
    const QString march = QStringLiteral("01/03/2026");
    for (const char* code : kCodes) {
        const QString c = QString::fromLatin1(code);
        ledger.push_back(
            TestCompany::entry(c, march, QStringLiteral("Rent"), pick(kAmounts), pick(kAmounts)));
        ledger.push_back(TestCompany::entry(c, march, HistoryRecord::BillMarker));
        ledger.push_back(TestCompany::entry(c, QStringLiteral("05/03/2026"), QStringLiteral("Receipt"), 0, 0,
                                            pick(kAmounts)));
        if (random() % 2)
            ledger.push_back(
                TestCompany::entry(c, QStringLiteral("20/03/2026"), QStringLiteral("Late Fee"), 25, 2.5f));
    }
    ledger.push_back(TestCompany::entry(QStringLiteral("P8"), march, QStringLiteral("Rent"), kNaN));
    tc.setLedger(ledger);
}

// Each bill worked out in full and posted, one property at a time.
int postByReference(const TestCompany& tc, const QDate& billDate) {
    const QString history = tc.file(QStringLiteral("History.dat"));
    auto settings = readBillSettings(tc.company(), QStringLiteral("May  2026"), billDate);
    EXPECT_TRUE(settings);
    std::vector<PropertyRecord> properties = tc.properties();
    const std::vector<TenantRecord> tenants = tc.tenants();
    int posted = 0;
    for (std::size_t i = 0; i < properties.size(); ++i) {
        const qint64 n = static_cast<qint64>(i) + 1;
        const qint64 t = FindRightTenant(tenants, properties[i].TenantCode);
        if (t == 0)
            continue;
        auto ledger = LedgerSummary::read(history);
        EXPECT_TRUE(ledger);
        const PropertyLedger part = ledger->of(properties[i].PropertyCode);
        const Bill bill = calculateBill(*settings, properties[i], n, &tenants[std::size_t(t - 1)], t,
                                        ledger->empty() ? nullptr : &part);
        if (bill.numberError)
            continue;
        EXPECT_TRUE(RecordStore<HistoryRecord>(history).append(billEntries(bill)));
        PropertyRecord& p = properties[i];
        const bool charges = clearOneTimeCharges(p);
        const bool message = clearOneTimeMessage(p);
        if (charges || message) {
            EXPECT_TRUE(RecordStore<PropertyRecord>(tc.file(QStringLiteral("Property.dat"))).write(n, p));
        }
        ++posted;
    }
    return posted;
}

QByteArray bytesOf(const TestCompany& tc, const char* name) {
    auto bytes = readWholeFile(tc.file(QString::fromLatin1(name)));
    EXPECT_TRUE(bytes);
    return bytes ? *bytes : QByteArray();
}

TEST(PostAllReference, EveryRunPostsTheBytesOfTheBillsWorkedOutInFull) {
    const QDate billDate(2026, 4, 15);
    for (unsigned seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TestCompany reference;
        makeCompany(reference, seed);
        const int posted = postByReference(reference, billDate);
        ASSERT_GT(posted, 40);

        for (RunKind kind : {RunKind::PostAll, RunKind::PrintAll}) {
            SCOPED_TRACE(static_cast<int>(kind));
            TestCompany tc;
            makeCompany(tc, seed);
            ScriptedDialogs dialogs;
            dialogs.plan(Answer::Yes); // print-all: update the ledger when printed
            BillingRunHooks hooks;
            hooks.print = [](const Bill&) { return Status(); };
            BillingRun run(tc.globals(), dialogs, hooks);
            const BillingRunOutcome out = run.run(kind, QStringLiteral("May  2026"), billDate);
            EXPECT_EQ(out.posted, posted);
            ASSERT_TRUE(out.error); // the damaged numbers were told of
            EXPECT_EQ(bytesOf(tc, "History.dat"), bytesOf(reference, "History.dat"));
            EXPECT_EQ(bytesOf(tc, "Property.dat"), bytesOf(reference, "Property.dat"));
        }
    }
}

} // namespace
} // namespace qv
