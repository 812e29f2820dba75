#pragma once

// The money rules of the ledger, in one place: a property's balance is the sum
// of Charge + Tax - Receipt over its entries in file order, and a bill marker
// ("..    Bill Processed") closes a bill.
//
// Every balance (the receipts screen's, the status report's, the bank
// import's and the bill's previous balance) takes each amount to the cent and
// adds it to the balance in whole cents (RunningBalance::step), so a balance
// beyond what a single holds to the cent keeps its cents.

#include "ledger/CodeIndex.h"
#include "ledger/LedgerRow.h"

#include "store/Cents.h"
#include "store/Error.h"
#include "store/HistoryRecord.h"

#include <QHash>
#include <QString>

#include <array>
#include <optional>
#include <unordered_map>
#include <vector>

namespace qv {

// The balance after one entry: Charge, Tax and Receipt each to the cent, then
// the balance. Stored numbers that are NaN or infinite count as 0 here; the
// balances below refuse them first.
Cents balanceStep(Cents balance, const HistoryRecord& entry);

// Every property's balance (trimmed code -> balance) from one pass over the
// ledger; a missing ledger holds none. An entry with an amount that holds
// nothing to the cent (holdsToTheCent) is never skipped: it is the error,
// naming its record and field.
[[nodiscard]] Result<QHash<QString, Cents>> propertyBalances(const QString& historyPath);
// One property's balance (trimmed code); 0 for a property without entries.
// An uncountable amount among its entries is the error.
[[nodiscard]] Result<Cents> propertyBalance(const QString& historyPath, const QString& propertyCode);

// The ledger part of one property's bill.
struct PropertyLedger {
    // lblPrevBal: the balance of the entries up to and including the property's
    // last bill marker (all its entries when it has none), each step rounded
    // to cents.
    double previousBalance = 0;
    // SincePaidLbl: receipts after that marker; 0 without a marker.
    double sincePaid = 0;
    // Line 7: the last "Late Fee" entry after the marker.
    bool hasLateFee = false;
    float lateFeeCharge = 0;
    float lateFeeTax = 0;
    // The EntryDate of the last bill marker, trimmed; empty without one.
    QString lastBillDate;
    // An entry of the property holds an amount that is no number to the cent:
    // the figures above cannot be trusted and the bill must not be posted.
    std::optional<Error> badNumber;
};

// Every property's ledger part, worked out in one pass over History.dat, so
// a billing run reads the ledger once however many properties it bills.
// Properties are told apart by their trimmed PropertyCode.
class LedgerSummary {
public:
    // All properties.
    [[nodiscard]] static Result<LedgerSummary> read(const QString& historyPath);
    // Only the property with this code (a single bill).
    [[nodiscard]] static Result<LedgerSummary> readFor(const QString& historyPath,
                                                       const QString& propertyCode);

    // Entries in the ledger when it was read, plus those added since. With none
    // the bill leaves its balance fields as they were.
    qint64 entryCount() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The ledger part of the property with this code; zeros for a property
    // without entries.
    PropertyLedger of(const QString& propertyCode) const;
    // of(propertyCode).badNumber alone.
    std::optional<Error> badNumber(const QString& propertyCode) const;
    std::optional<Error> badNumber(const LedgerCode& code) const;

    // Takes in entries just appended to the ledger (a posted bill): their
    // stored bytes, whole records, counted as a re-read counts them.
    void add(const QByteArray& records);

private:
    // One pass over the ledger, taking in every property or only `only`.
    static Result<LedgerSummary> scan(const QString& historyPath, std::optional<LedgerCode> only);
    // Running state of one property in file order.
    struct Account {
        RunningBalance running;  // balance so far
        RunningBalance atMarker; // balance at the last marker
        bool marker = false;     // a marker has been seen
        Cents paid;              // receipts since the last marker
        bool lateFee = false;    // a late fee since the last marker
        float lateCharge = 0;
        float lateTax = 0;
        std::array<char, LedgerRow::DateWidth> markerDate{}; // of the last marker
        qint64 badEntry = 0;                                 // the first entry with an uncountable amount
        const char* badField = nullptr;
        float badValue = 0;
    };
    static void take(Account& a, const LedgerRow& row, qint64 entry);
    void takeRow(const LedgerRow& row);
    const Account* account(const QString& propertyCode) const;
    std::optional<Error> badNumberOf(const Account& a) const;

    CodeIndex codes_;                // stored code -> account number
    std::vector<Account> accounts_;  // by number
    std::optional<LedgerCode> only_; // readFor: the one code taken in
    QString path_;
    qint64 count_ = 0;
};

} // namespace qv
