#include "ledger/LedgerRules.h"

#include "ledger/LedgerScan.h"

#include "store/Cp1252.h"
#include "store/Numbers.h"

#include <cmath>
#include <cstring>

namespace qv {
namespace {

// n / 100 when v lies so close to the cent n that its decimal form at
// `significant` digits rounds to that cent too; the division is correctly
// rounded, so the result equals the cent's text read back.
std::optional<double> nearCent(double v, double limit, double tolerance) {
    if (!std::isfinite(v))
        return 0.0;
    if (std::fabs(v) >= limit)
        return std::nullopt;
    const double x = v * 100;
    const double n = std::nearbyint(x);
    if (std::fabs(x - n) >= tolerance)
        return std::nullopt;
    return n == 0 ? 0.0 : n / 100;
}

} // namespace

double centsOf(float v) {
    // A single's 7-digit form keeps at least cents below 100000; within a tenth
    // of a cent (0.4 cent where the form is cents) it cannot reach a half cent.
    const double d = v;
    if (auto c = nearCent(d, 1e5, std::fabs(d) >= 1e4 ? 0.4 : 0.1))
        return *c;
    return moneyValue(v);
}

double centsOf(double v) {
    if (auto c = nearCent(v, 1e9, 0.1))
        return *c;
    return moneyValue(v);
}

double billBalanceStep(double running, float charge, float tax, float receipt) {
    return centsOf(running + centsOf(charge) + centsOf(tax) - centsOf(receipt));
}

float receiptBalanceStep(float balance, float charge, float tax, float receipt) {
    return static_cast<float>(centsOf(balance) + finiteOr0(static_cast<double>(charge)) +
                              finiteOr0(static_cast<double>(tax)) - finiteOr0(static_cast<double>(receipt)));
}

float balanceStep(float balance, const HistoryRecord& entry) {
    return receiptBalanceStep(balance, entry.Charge, entry.Tax, entry.Receipt);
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

Result<QHash<QString, float>> propertyBalances(const QString& historyPath) {
    std::unordered_map<LedgerCode, float, LedgerCodeHash> byCode;
    FirstBadNumber bad{historyPath, std::nullopt};
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) {
        ++bad.entry;
        if (!bad.check(row))
            return;
        float& b = byCode[row.code()];
        b = receiptBalanceStep(b, row.charge(), row.tax(), row.receipt());
    });
    if (!read)
        return read.error();
    if (bad.error)
        return *bad.error;
    QHash<QString, float> balances;
    balances.reserve(static_cast<qsizetype>(byCode.size()));
    for (const auto& [code, balance] : byCode)
        balances.insert(code.text(), balance);
    return balances;
}

Result<float> propertyBalance(const QString& historyPath, const QString& propertyCode) {
    const LedgerCode wanted = LedgerCode::of(propertyCode);
    float balance = 0;
    FirstBadNumber bad{historyPath, std::nullopt};
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) {
        ++bad.entry;
        if (row.code() == wanted && bad.check(row))
            balance = receiptBalanceStep(balance, row.charge(), row.tax(), row.receipt());
    });
    if (!read)
        return read.error();
    if (bad.error)
        return *bad.error;
    return balance;
}

void LedgerSummary::take(Account& a, const LedgerRow& row, qint64 entry) {
    if (a.badEntry == 0) {
        if ((a.badField = row.uncountableField(a.badValue)))
            a.badEntry = entry;
    }
    a.running = billBalanceStep(a.running, row.charge(), row.tax(), row.receipt());
    if (row.isBillMarker()) {
        a.marker = true;
        a.atMarker = a.running;
        std::memcpy(a.markerDate.data(), row.dateField(), a.markerDate.size());
        a.paid = 0;
        a.lateFee = false;
        return;
    }
    if (row.isLateFee()) {
        a.lateFee = true;
        a.lateCharge = row.charge();
        a.lateTax = row.tax();
        return;
    }
    a.paid += centsOf(row.receipt());
}

void LedgerSummary::takeRow(const LedgerRow& row, LastAccount& last) {
    ++count_;
    const char* field = row.codeField();
    if (!last.valid || std::memcmp(field, last.field.data(), last.field.size()) != 0) {
        const LedgerCode code = row.code();
        last.account = only_ && !(code == *only_) ? nullptr : &accounts_[code];
        std::memcpy(last.field.data(), field, last.field.size());
        last.valid = true;
    }
    if (last.account)
        take(*last.account, row, count_);
}

Result<LedgerSummary> LedgerSummary::scan(const QString& historyPath, std::optional<LedgerCode> only) {
    LedgerSummary summary;
    summary.only_ = std::move(only);
    summary.path_ = historyPath;
    LastAccount last;
    const auto read = scanLedger(historyPath, [&](const LedgerRow& row) { summary.takeRow(row, last); });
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

PropertyLedger LedgerSummary::of(const QString& propertyCode) const {
    PropertyLedger ledger;
    const auto it = accounts_.find(LedgerCode::of(propertyCode));
    if (it == accounts_.end())
        return ledger;
    const Account& a = it->second;
    if (a.badEntry > 0)
        ledger.badNumber = badNumberError(path_, a.badEntry, QString::fromLatin1(a.badField), a.badValue);
    if (!a.marker) {
        ledger.previousBalance = a.running;
        return ledger;
    }
    ledger.previousBalance = a.atMarker;
    ledger.lastBillDate =
        fromCp1252(a.markerDate.data(), qstrnlen(a.markerDate.data(), a.markerDate.size())).trimmed();
    ledger.sincePaid = a.paid;
    ledger.hasLateFee = a.lateFee;
    ledger.lateFeeCharge = a.lateCharge;
    ledger.lateFeeTax = a.lateTax;
    return ledger;
}

void LedgerSummary::add(const std::vector<HistoryRecord>& entries) {
    LastAccount last;
    for (const HistoryRecord& h : entries) {
        // Through the stored bytes, so an entry counts exactly as a re-read sees it.
        const QByteArray bytes = h.encode();
        takeRow(LedgerRow(bytes.constData()), last);
    }
}

} // namespace qv
