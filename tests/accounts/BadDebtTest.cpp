/*
 * Tests the bad-debt write-off. splitWriteOff divides an amount into charges and the tax it
 * contains. BadDebtScreen loads a tenant's owed amount per property from the ledger, refuses bad
 * input, and on Save appends a negating write-off line plus a bill marker for each property, so
 * every one of those balances ends at zero. Each test sets the ledger and opens the screen. Where
 * a save should be refused, the test compares History.dat's bytes before and after to show nothing
 * was written.
 */
#include "accounts/BadDebt.h"

#include "ledger/LedgerRules.h"

#include "support/ScriptedDialogs.h"
#include "support/TestCompany.h"

#include "store/Access.h"

#include <gtest/gtest.h>

#include <limits>

namespace qv {
namespace {

namespace text = baddebttext;
using test::ScriptedDialogs;
using test::tenantEntry;
using test::TestCompany;

// Charges are the amount without its contained tax. For example, 110 at 10 gives 100.00 and 10.00,
// and 100 at 7.5 gives 93.02 and 6.98. A zero rate shows tax as "0", zero amounts show as ".00"
// with no leading digit, and a negative amount gives negative parts.
TEST(SplitWriteOff, TheTaxContainedAtTheRate) {
    struct Case {
        double amount;
        float rate;
        QString charges;
        QString tax;
    } cases[] = {
        {110, 10, "100.00", "10.00"}, {110, 0, "110.00", "0"},      {0, 10, ".00", ".00"},
        {0, 0, ".00", "0"},           {-55, 10, "-50.00", "-5.00"}, {100, 7.5f, "93.02", "6.98"},
        {0.01, 10, ".01", ".00"},
    };
    for (const Case& c : cases) {
        const WriteOffPart p = splitWriteOff("P1", c.rate, c.amount);
        EXPECT_EQ(p.charges, c.charges) << c.amount << " at " << c.rate;
        EXPECT_EQ(p.tax, c.tax) << c.amount << " at " << c.rate;
    }
}

class BadDebtTest : public ::testing::Test {
protected:
    TestCompany co;
    ScriptedDialogs dialogs;

    // P1 is let to T1 with a rate of 10, and P2 is let to T2. T1 gets a second address line and a
    // zip code so the address fields can be checked.
    void SetUp() override {
        co.setProperties({TestCompany::property("P1", "One", "T1", 100, 10),
                          TestCompany::property("P2", "Two", "T2", 50)});
        auto t1 = TestCompany::tenant("T1", "Ann Smith");
        t1.MailAddress2 = "Unit 4";
        t1.ZipCode = "4000";
        co.setTenants({t1, TestCompany::tenant("T2", "Bob Jones")});
    }

    // open() expects load() to succeed, so tests that want a failed load build the screen
    // themselves.
    std::unique_ptr<BadDebtScreen> open(const QString& tenant = "T1") {
        auto screen = std::make_unique<BadDebtScreen>(co.globals(), dialogs);
        EXPECT_TRUE(screen->load(tenant).ok());
        return screen;
    }
    QByteArray ledgerBytes() { return co.folder().read("MyBus/History.dat"); }
    double balance(const QString& property) {
        // If the balance cannot be read, the fallback value can never equal the 0 or 80 these
        // tests expect.
        return propertyBalance(co.file("History.dat"), property).valueOr(Cents(-100)).toDouble();
    }
};

// Two charges of 100 plus 10 tax, less a 110 receipt, leave 110 owed, which splits at P1's rate
// into 100.00 and 10.00. Save appends the write-off at index 3, with charge and tax negated, and
// the bill marker at index 4.
TEST_F(BadDebtTest, TheOwedAmountIsWrittenOffSplitByTheFirstChargeLinesRate) {
    co.setLedger({tenantEntry("P1", "T1", 100, 10), tenantEntry("P1", "T1", 100, 10),
                  tenantEntry("P1", "T1", 0, 0, 110)});
    auto screen = open();
    const BadDebtForm& f = screen->form();
    EXPECT_TRUE(f.tenantKnown);
    EXPECT_EQ(f.tenantCode, "T1");
    EXPECT_EQ(f.propertyCode, "P1");
    EXPECT_EQ(f.tenantName, "Ann Smith");
    EXPECT_EQ(f.address1, "1 Test Street");
    EXPECT_EQ(f.address2, "Unit 4");
    EXPECT_EQ(f.address3, "Testville");
    EXPECT_EQ(f.zipCode, "4000");
    EXPECT_EQ(f.taxLabel, "Tax");
    EXPECT_EQ(f.writtenOff, "110.00");
    EXPECT_EQ(f.charges, "100.00");
    EXPECT_EQ(f.tax, "10.00");
    EXPECT_EQ(f.description, "Evicted");
    EXPECT_TRUE(f.saveEnabled);

    const BadDebtOutcome out = screen->save();
    ASSERT_TRUE(out.saved());
    const auto ledger = co.ledger();
    ASSERT_EQ(ledger.size(), 5u);
    const HistoryRecord& w = ledger[3];
    EXPECT_EQ(w.PropertyCode, "P1");
    EXPECT_EQ(w.TenantCode, "T1");
    EXPECT_EQ(w.EntryDate, "12/12/2026");
    EXPECT_EQ(w.Description, "Evicted .. Written Off ..");
    EXPECT_EQ(w.Charge, -100.0f);
    EXPECT_EQ(w.Tax, -10.0f);
    EXPECT_EQ(w.Receipt, 0.0f);
    EXPECT_TRUE(w.Reference.isEmpty() && w.PaidTo.isEmpty() && w.SpareText.isEmpty());
    const HistoryRecord& m = ledger[4];
    EXPECT_EQ(m.Description, HistoryRecord::BillMarker);
    EXPECT_EQ(m.PropertyCode, "P1");
    EXPECT_EQ(m.TenantCode, "T1");
    EXPECT_EQ(m.EntryDate, "12/12/2026");
    EXPECT_EQ(m.Charge + m.Tax + m.Receipt, 0.0f);
    EXPECT_EQ(balance("P1"), 0.0);

    // The screen shows what is left, and a second Save writes nothing.
    EXPECT_EQ(screen->form().writtenOff, ".00");
    EXPECT_FALSE(screen->form().saveEnabled);
    const QByteArray after = ledgerBytes();
    // The refusal text is what stops the second Save, and the unchanged bytes show that nothing
    // was appended.
    EXPECT_EQ(screen->save().refusal, text::NothingToWriteOff);
    EXPECT_EQ(ledgerBytes(), after);
}

// T1 owes 50 on P2, with no tax, and 55 on P1, for 105 in all. parts[0] is P2, the property of
// T1's first entry. Each write-off line is followed by its own marker, which makes entries 3 to 6.
TEST_F(BadDebtTest, EveryPropertyOfTheTenantEndsAtZero) {
    // T1 left P2 (now let to T2) owing 50.00, and owes 55.00 on P1; T2's own
    // entries on P2 are not T1's debt.
    co.setLedger({tenantEntry("P2", "T1", 50), tenantEntry("P1", "T1", 50, 5), tenantEntry("P2", "T2", 80)});
    auto screen = open();
    EXPECT_EQ(screen->form().writtenOff, "105.00");
    EXPECT_EQ(screen->form().charges, "100.00");
    EXPECT_EQ(screen->form().tax, "5.00");
    ASSERT_EQ(screen->form().parts.size(), 2u);
    EXPECT_EQ(screen->form().parts[0].propertyCode, "P2");
    ASSERT_TRUE(screen->save().saved());
    const auto ledger = co.ledger();
    ASSERT_EQ(ledger.size(), 7u);
    EXPECT_EQ(ledger[3].PropertyCode, "P2");
    EXPECT_EQ(ledger[3].Charge, -50.0f);
    EXPECT_EQ(ledger[3].Tax, 0.0f);
    EXPECT_EQ(ledger[4].PropertyCode, "P2");
    EXPECT_EQ(ledger[4].Description, HistoryRecord::BillMarker);
    EXPECT_EQ(ledger[5].PropertyCode, "P1");
    EXPECT_EQ(ledger[5].Charge, -50.0f);
    EXPECT_EQ(ledger[5].Tax, -5.0f);
    EXPECT_EQ(ledger[6].Description, HistoryRecord::BillMarker);
    EXPECT_EQ(balance("P1"), 0.0);
    EXPECT_EQ(balance("P2"), 80.0); // T2's charge only
}

// A 33 credit splits at P1's rate into -30.00 and -3.00, so the saved entry carries +30 charge and
// +3 tax. When Save is off, the loop checks only that the file bytes are unchanged.
TEST_F(BadDebtTest, CreditZeroRateAndSettledAccounts) {
    struct Case {
        std::vector<HistoryRecord> ledger;
        QString writtenOff;
        QString charges;
        QString tax;
        bool saveEnabled;
    } cases[] = {
        // In credit: the write-off carries positive amounts.
        {{tenantEntry("P1", "T1", 0, 0, 33)}, "-33.00", "-30.00", "-3.00", true},
        // The settled account of P1, and the 0 % rate of P2.
        {{tenantEntry("P1", "T1", 100, 10), tenantEntry("P1", "T1", 0, 0, 110)}, ".00", ".00", ".00", false},
        {{}, ".00", ".00", "0", false},
    };
    for (const Case& c : cases) {
        co.setLedger(c.ledger);
        auto screen = open();
        EXPECT_EQ(screen->form().writtenOff, c.writtenOff);
        EXPECT_EQ(screen->form().charges, c.charges);
        EXPECT_EQ(screen->form().tax, c.tax);
        EXPECT_EQ(screen->form().saveEnabled, c.saveEnabled);
        const QByteArray before = ledgerBytes();
        const BadDebtOutcome out = screen->save();
        if (!c.saveEnabled) {
            EXPECT_EQ(ledgerBytes(), before);
            continue;
        }
        ASSERT_TRUE(out.saved());
        EXPECT_EQ(out.entries[0].Charge, 30.0f);
        EXPECT_EQ(out.entries[0].Tax, 3.0f);
        EXPECT_EQ(balance("P1"), 0.0);
    }

    // T2 owes 60 on P2 with no rate, so all of it is charges and tax shows "0".
    co.setLedger({tenantEntry("P2", "T2", 60)});
    auto zeroRate = open("T2");
    EXPECT_EQ(zeroRate->form().charges, "60.00");
    EXPECT_EQ(zeroRate->form().tax, "0");
}

// No property names T7 as its tenant, so the write-off goes to P1, where T7's entries are, at P1's
// rate, and P1 ends at zero.
TEST_F(BadDebtTest, ATenantNoPropertyNamesIsWrittenOffWhereItsEntriesAre) {
    co.setTenants({TestCompany::tenant("T1", "Ann Smith"), TestCompany::tenant("T7", "Gone Away")});
    co.setLedger({tenantEntry("P1", "T7", 100, 10)});
    auto screen = open("T7");
    EXPECT_EQ(screen->form().propertyCode, "P1");
    EXPECT_EQ(screen->form().tax, "10.00"); // P1's rate
    ASSERT_TRUE(screen->save().saved());
    EXPECT_EQ(co.ledger()[1].PropertyCode, "P1");
    EXPECT_EQ(balance("P1"), 0.0);

    // Not even a tenant record: the ledger alone names the code.
    co.setLedger({tenantEntry("P9", "T8", 20)});
    auto ledgerOnly = open("T8");
    // The ledger entry alone makes T8 known; P9 is not a fixture property, so tax shows "0".
    EXPECT_TRUE(ledgerOnly->form().tenantKnown);
    EXPECT_EQ(ledgerOnly->form().propertyCode, "P9");
    EXPECT_EQ(ledgerOnly->form().tax, "0");
}

// The load itself still succeeds, but the reason goes to the dialogs: NoCode for a blank code
// after trimming, otherwise NoTenant with the code. A fresh ScriptedDialogs for each code makes
// texts()[0] that code's message.
TEST_F(BadDebtTest, AnUnknownTenantIsRefused) {
    co.setLedger({tenantEntry("P1", "T1", 100)});
    const QByteArray before = ledgerBytes();
    for (const QString code : {"NOBODY", "  "}) {
        ScriptedDialogs local;
        BadDebtScreen screen(co.globals(), local);
        EXPECT_TRUE(screen.load(code).ok());
        EXPECT_FALSE(screen.form().tenantKnown);
        EXPECT_FALSE(screen.form().saveEnabled);
        ASSERT_FALSE(local.texts().isEmpty());
        EXPECT_EQ(local.texts()[0], code.trimmed().isEmpty() ? text::NoCode : text::NoTenant.arg("NOBODY"));
        EXPECT_FALSE(screen.save().saved());
    }
    EXPECT_EQ(ledgerBytes(), before);
}

// Up to 10 typed characters are kept in front of " .. Written Off ..", so an empty entry leaves a
// leading space. Eleven characters, or a character the record cannot store, is refused, and the
// ledger keeps its single entry. Success adds the write-off and its marker, making three entries.
TEST_F(BadDebtTest, TheExtraDescription) {
    struct Case {
        QString typed;
        QString stored; // empty: refused
        QString refusal;
    } cases[] = {
        {"", " .. Written Off ..", {}},
        {"Skipped", "Skipped .. Written Off ..", {}},
        {"0123456789", "0123456789 .. Written Off ..", {}},
        {"01234567890", {}, text::DescriptionTooLong},
        {QString::fromUtf8("Gone \u4e00"),
         {},
         text::NotStorable.arg("Extra Description", QString::fromUtf8("\u4e00"))},
    };
    for (const Case& c : cases) {
        co.setLedger({tenantEntry("P1", "T1", 10)});
        auto screen = open();
        screen->setDescription(c.typed);
        const BadDebtOutcome out = screen->save();
        EXPECT_EQ(out.refusal, c.refusal) << c.typed.toStdString();
        if (c.stored.isEmpty()) {
            EXPECT_EQ(co.ledger().size(), 1u);
            continue;
        }
        ASSERT_EQ(co.ledger().size(), 3u);
        EXPECT_EQ(co.ledger()[1].Description, c.stored);
    }
}

// An infinite charge in the second record fails the load with exactly one message naming record 2
// and field Charge. Save stays off and the ledger keeps both records.
TEST_F(BadDebtTest, AnUnreadableAmountIsReportedAndNothingWritten) {
    co.setLedger(
        {tenantEntry("P1", "T1", 100), tenantEntry("P1", "T1", std::numeric_limits<float>::infinity())});
    BadDebtScreen screen(co.globals(), dialogs);
    EXPECT_FALSE(screen.load("T1").ok());
    ASSERT_EQ(dialogs.texts().size(), 1);
    EXPECT_TRUE(dialogs.texts()[0].contains("record 2, field Charge")) << dialogs.texts()[0].toStdString();
    EXPECT_FALSE(screen.form().saveEnabled);
    EXPECT_EQ(co.ledger().size(), 2u);
}

// A 50 receipt added after opening makes Save refuse with LedgerChanged and reload, so the screen
// then shows 110 - 50 = 60.00. The next Save writes that amount, and P1 ends at zero.
TEST_F(BadDebtTest, ALedgerChangedSinceOpeningIsShownAgainNotWrittenOff) {
    co.setLedger({tenantEntry("P1", "T1", 100, 10)});
    auto screen = open();
    auto ledger = co.ledger();
    ledger.push_back(tenantEntry("P1", "T1", 0, 0, 50));
    co.setLedger(ledger);
    const QByteArray before = ledgerBytes();
    EXPECT_EQ(screen->save().refusal, text::LedgerChanged);
    EXPECT_EQ(ledgerBytes(), before);
    EXPECT_EQ(screen->form().writtenOff, "60.00");
    ASSERT_TRUE(screen->save().saved());
    EXPECT_EQ(balance("P1"), 0.0);
}

// The given date replaces the default on both the write-off and its marker, stored as dd/MM/yyyy.
TEST_F(BadDebtTest, TheEntryDateCanBeGiven) {
    co.setLedger({tenantEntry("P1", "T1", 10)});
    auto screen = open();
    screen->setEntryDate(QDate(2026, 3, 5));
    ASSERT_TRUE(screen->save().saved());
    EXPECT_EQ(co.ledger()[1].EntryDate, "05/03/2026");
    EXPECT_EQ(co.ledger()[2].EntryDate, "05/03/2026");
}

// mayOpen allows at first. Then each of the four protect flags is set in turn, with passwords on
// in both the landlord record and the globals, and access is refused until level 1 is granted.
// Each refusal shows kAccessDenied once, four times in all.
TEST_F(BadDebtTest, TheLedgerAndEditingBarsKeepItShut) {
    EXPECT_TRUE(BadDebtScreen::mayOpen(co.globals(), dialogs));
    for (qint16 LandlordRecord::*bar : {&LandlordRecord::ProtectLedger, &LandlordRecord::ProtectEditing,
                                        &LandlordRecord::ProtectEditing2, &LandlordRecord::ProtectEditing3}) {
        LandlordRecord landlord = LandlordRecord::defaults(co.programFolder());
        landlord.PasswordActive = -1;
        landlord.*bar = -1;
        co.setLandlord(landlord);
        co.globals().gPasswordActive = true;
        co.globals().gLevel1Granted = false;
        EXPECT_FALSE(BadDebtScreen::mayOpen(co.globals(), dialogs));
        co.globals().gLevel1Granted = true;
        EXPECT_TRUE(BadDebtScreen::mayOpen(co.globals(), dialogs));
    }
    EXPECT_EQ(dialogs.texts(), QStringList(4, kAccessDenied));
}

} // namespace
} // namespace qv
