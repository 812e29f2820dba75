#pragma once

#include "store/Error.h"
#include "store/HistoryRecord.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace qv {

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
};

// Every property's ledger part, worked out in one pass over History.dat, so
// a billing run reads the ledger once however many properties it bills.
// Properties are told apart by their trimmed PropertyCode.
class LedgerSummary {
public:
    // All properties.
    static Result<LedgerSummary> read(const QString& historyPath);
    // Only the property with this code (a single bill).
    static Result<LedgerSummary> readFor(const QString& historyPath, const QString& propertyCode);

    // Entries in the ledger when it was read, plus those added since. With none
    // the bill leaves its balance fields as they were.
    qint64 entryCount() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The ledger part of the property with this code; zeros for a property
    // without entries.
    PropertyLedger of(const QString& propertyCode) const;

    // Takes in entries just appended to the ledger (a posted bill), as a
    // re-read would see them.
    void add(const std::vector<HistoryRecord>& entries);

private:
    // Running state of one property in file order.
    struct Account {
        double running = 0;   // balance so far
        double atMarker = 0;  // balance at the last marker
        bool marker = false;  // a marker has been seen
        double paid = 0;      // receipts since the last marker
        bool lateFee = false; // a late fee since the last marker
        float lateCharge = 0;
        float lateTax = 0;
    };
    void take(Account& a, const QString& description, bool isMarker, float charge, float tax, float receipt);
    // take() for one History.dat record as stored.
    void takeEntry(Account& a, const char* record);

    QHash<QString, Account> accounts_;
    std::optional<QString> only_; // readFor: the one code taken in
    qint64 count_ = 0;
};

// Rounds to cents exactly as the money text written and read back does
// (moneyValue), without formatting when the value is plainly near a cent.
double centsOf(float v);
double centsOf(double v);

} // namespace qv
