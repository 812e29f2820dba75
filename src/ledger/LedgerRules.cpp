/*
 * Works out property balances and the ledger part of bills by feeding each row from scanLedger
 * into RunningBalance accumulators, one per property. propertyBalances and LedgerSummary number
 * codes with CodeIndex, so each row reaches its accumulator by vector index. propertyBalance and
 * readFor instead test each row's code field against one wanted code. For an amount not held to
 * the cent, only the first such entry is remembered. The balance functions return that as their
 * error after the scan, while LedgerSummary keeps it per account for badNumberOf.
 * LedgerSummary::add runs appended records through the same takeRow, so counts match a re-read.
 */
#include "ledger/LedgerRules.h"

#include "ledger/LedgerScan.h"

#include "store/Cp1252.h"
#include "store/Numbers.h"

#include <cstring>

namespace qv {

Cents balanceStep(Cents balance, const HistoryRecord& entry) {
    RunningBalance running(balance);
    running.step(entry.Charge, entry.Tax, entry.Receipt);
    return running.cents();
}

namespace {

// Remembers the first entry whose amounts the balance cannot count.
struct FirstBadNumber {
    const QString& path;
    std::optional<Error> error;
    qint64 entry = 0;

    // False for an entry that cannot be counted.
    bool check(const LedgerRow& row) {
        float value = 0;
        const char* field = row.uncountableField(value);
        if (!field)
            return true;
        if (!error)
            error = badNumberError(path, entry, QString::fromLatin1(field), value);
        return false;
    }
};

} // namespace

Result<QHash<QString, Cents>> propertyBalances(const QString& historyPath) {
    CodeIndex codes;
    std::vector<RunningBalance> byCode;
    // The entry counter rises for every row before any check, so a bad-number error names the
    // record's 1-based position in the file.
    FirstBadNumber bad{historyPath, std::nullopt};
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) {
        ++bad.entry;
        // A bad row is left out of the balance, but the scan goes on to the end and the result
        // then becomes the error.
        if (!bad.check(row))
            return;
        // CodeIndex numbers codes from 0 in order of first appearance, so n is never past
        // byCode.size() and a new code grows the vector by exactly one.
        const auto n = static_cast<std::size_t>(codes.of(row.codeField()));
        if (n >= byCode.size())
            byCode.resize(n + 1);
        byCode[n].step(row.charge(), row.tax(), row.receipt());
    });
    if (!read)
        return read.error();
    // A read failure is reported ahead of any bad amount.
    if (bad.error)
        return *bad.error;
    QHash<QString, Cents> balances;
    balances.reserve(static_cast<qsizetype>(byCode.size()));
    // Entry n of codes() is the trimmed code numbered n, so stored fields that differ only in
    // padding or blanks share one balance.
    for (std::size_t n = 0; n < byCode.size(); ++n)
        balances.insert(codes.codes()[n].text(), byCode[n].cents());
    return balances;
}

Result<Cents> propertyBalance(const QString& historyPath, const QString& propertyCode) {
    const LedgerCode wanted = LedgerCode::of(propertyCode);
    RunningBalance balance;
    FirstBadNumber bad{historyPath, std::nullopt};
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) {
        ++bad.entry;
        // The code is matched first, so a bad amount in another property's entry does not fail
        // this property's balance.
        if (wanted.matchesField(row.codeField()) && bad.check(row))
            balance.step(row.charge(), row.tax(), row.receipt());
    });
    if (!read)
        return read.error();
    if (bad.error)
        return *bad.error;
    return balance.cents();
}

// Every entry is stepped into the balance, even a bad one; badEntry of 0 means none yet, which
// holds because entry numbers start at 1.
void LedgerSummary::take(Account& a, const LedgerRow& row, qint64 entry) {
    const float charge = row.charge();
    const float tax = row.tax();
    const float receipt = row.receipt();
    if (a.badEntry == 0 && !(holdsToTheCent(charge) && holdsToTheCent(tax) && holdsToTheCent(receipt))) {
        a.badField = row.uncountableField(a.badValue);
        a.badEntry = entry;
    }
    a.running.step(charge, tax, receipt);
    // The marker's own amounts are stepped before this, so atMarker includes them, and paid and
    // lateFee restart from the marker.
    if (row.isBillMarker()) {
        a.marker = true;
        a.atMarker = a.running;
        std::memcpy(a.markerDate.data(), row.dateField(), a.markerDate.size());
        a.paid = Cents();
        a.lateFee = false;
        return;
    }
    // A later late fee overwrites an earlier one, so the last one since the marker is kept; the
    // return keeps its Receipt out of paid.
    if (row.isLateFee()) {
        a.lateFee = true;
        a.lateCharge = charge;
        a.lateTax = tax;
        return;
    }
    // Receipts before any marker are summed too, but of() reads paid only once a marker has been
    // seen.
    if (receipt != 0)
        a.paid += Cents::fromStored(receipt);
}

void LedgerSummary::takeRow(const LedgerRow& row) {
    // Counted before the filter, so in readFor count_ and badEntry still number entries by file
    // position.
    ++count_;
    if (only_ && !only_->matchesField(row.codeField()))
        return;
    const auto n = static_cast<std::size_t>(codes_.of(row.codeField()));
    if (n >= accounts_.size())
        accounts_.resize(n + 1);
    take(accounts_[n], row, count_);
}

Result<LedgerSummary> LedgerSummary::scan(const QString& historyPath, std::optional<LedgerCode> only) {
    LedgerSummary summary;
    summary.only_ = only;
    // Kept so badNumberOf can name the file long after the scan.
    summary.path_ = historyPath;
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) { summary.takeRow(row); });
    if (!read)
        return read.error();
    return summary;
}

Result<LedgerSummary> LedgerSummary::read(const QString& historyPath) {
    return scan(historyPath, std::nullopt);
}

Result<LedgerSummary> LedgerSummary::readFor(const QString& historyPath, const QString& propertyCode) {
    return scan(historyPath, LedgerCode::of(propertyCode));
}

const LedgerSummary::Account* LedgerSummary::account(const QString& propertyCode) const {
    // A code never taken in, including any other property under readFor, has no number and yields
    // nullptr.
    const int n = codes_.find(LedgerCode::of(propertyCode));
    return n < 0 ? nullptr : &accounts_[static_cast<std::size_t>(n)];
}

std::optional<Error> LedgerSummary::badNumberOf(const Account& a) const {
    if (a.badEntry == 0)
        return std::nullopt;
    return badNumberError(path_, a.badEntry, QString::fromLatin1(a.badField), a.badValue);
}

std::optional<Error> LedgerSummary::badNumber(const QString& propertyCode) const {
    return badNumber(LedgerCode::of(propertyCode));
}

std::optional<Error> LedgerSummary::badNumber(const LedgerCode& code) const {
    const int n = codes_.find(code);
    return n < 0 ? std::nullopt : badNumberOf(accounts_[static_cast<std::size_t>(n)]);
}

PropertyLedger LedgerSummary::of(const QString& propertyCode) const {
    PropertyLedger ledger;
    const Account* found = account(propertyCode);
    if (!found)
        return ledger;
    const Account& a = *found;
    ledger.badNumber = badNumberOf(a);
    // Without a marker the whole running balance is the previous balance, and the marker fields
    // stay at their defaults.
    if (!a.marker) {
        ledger.previousBalance = a.running.toDouble();
        return ledger;
    }
    ledger.previousBalance = a.atMarker.toDouble();
    // qstrnlen stops at the first NUL, so a NUL-padded date gives only its text before trimming.
    ledger.lastBillDate =
        fromCp1252(a.markerDate.data(), qstrnlen(a.markerDate.data(), a.markerDate.size())).trimmed();
    ledger.sincePaid = a.paid.toDouble();
    ledger.hasLateFee = a.lateFee;
    ledger.lateFeeCharge = a.lateCharge;
    ledger.lateFeeTax = a.lateTax;
    return ledger;
}

void LedgerSummary::add(const QByteArray& records) {
    // Only whole records are taken; trailing bytes short of HistoryRecord::Length are ignored.
    for (qsizetype at = 0; at + HistoryRecord::Length <= records.size(); at += HistoryRecord::Length)
        takeRow(LedgerRow(records.constData() + at));
}

} // namespace qv
