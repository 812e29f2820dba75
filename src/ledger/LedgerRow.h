#pragma once

// One ledger entry read in place from its 170 stored bytes: only the fields a
// figure needs are decoded, and property codes are compared as bytes, so a
// scan over a large ledger allocates nothing per entry.

#include "store/FieldSpan.h"
#include "store/HistoryRecord.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <cstddef>
#include <functional>

namespace qv {

// A property code as the ledger compares it: the stored bytes with the
// padding and surrounding blanks trimmed, exactly as the decoded, trimmed
// text compares (a first NUL byte reads as blank).
class LedgerCode {
public:
    static constexpr int Width = 10;

    LedgerCode() = default;
    // The trimmed code of a stored PropertyCode field.
    static LedgerCode ofField(const char* field);
    // A code as typed or read from a record; trimmed the same way. A code with
    // characters the ledger cannot store matches no entry.
    static LedgerCode of(const QString& code);

    QString text() const;
    // ofField(field) == *this, with most other codes told apart by their
    // first bytes alone (a list of one property over a large ledger).
    bool matchesField(const char* field) const;
    bool operator==(const LedgerCode& o) const {
        return size_ == o.size_ && valid_ == o.valid_ && bytes_ == o.bytes_;
    }

    std::size_t hash() const;

private:
    std::array<char, Width> bytes_{}; // unused bytes stay NUL
    unsigned char size_ = 0;
    bool valid_ = true;
};

struct LedgerCodeHash {
    std::size_t operator()(const LedgerCode& c) const { return c.hash(); }
};

// The fields of History.dat a scan reads, with their offsets taken from the
// record's field list.
struct LedgerFields {
    FieldSpan code = fieldSpan<HistoryRecord>("PropertyCode");
    FieldSpan date = fieldSpan<HistoryRecord>("EntryDate");
    FieldSpan tenant = fieldSpan<HistoryRecord>("TenantCode");
    FieldSpan description = fieldSpan<HistoryRecord>("Description");
    FieldSpan charge = fieldSpan<HistoryRecord>("Charge");
    FieldSpan tax = fieldSpan<HistoryRecord>("Tax");
    FieldSpan receipt = fieldSpan<HistoryRecord>("Receipt");

    static const LedgerFields& get();
};

class LedgerRow {
public:
    explicit LedgerRow(const char* bytes) : p_(bytes) {}

    LedgerCode code() const { return LedgerCode::ofField(codeField()); }
    // The stored PropertyCode bytes (LedgerCode::Width of them).
    const char* codeField() const { return f().code.at(p_); }
    // The stored EntryDate bytes (DateWidth of them).
    static constexpr int DateWidth = 10;
    const char* dateField() const { return f().date.at(p_); }
    // The entry's TenantCode, compared as property codes are.
    LedgerCode tenantCode() const { return LedgerCode::ofField(f().tenant.at(p_)); }
    float charge() const { return f().charge.single(p_); }
    float tax() const { return f().tax.single(p_); }
    float receipt() const { return f().receipt.single(p_); }
    // The first of Charge, Tax and Receipt that holds no amount to the cent
    // (holdsToTheCent), its value in `value`; nullptr when all do.
    const char* uncountableField(float& value) const;
    // Description begins with "..    Bill Processed".
    bool isBillMarker() const;
    // Description trims to exactly "Late Fee".
    bool isLateFee() const;
    // Description trims to exactly "Receipt".
    bool isReceipt() const;

private:
    static const LedgerFields& f() { return LedgerFields::get(); }
    bool descriptionIs(const char* text, std::size_t size) const;
    const char* p_;
};

} // namespace qv
