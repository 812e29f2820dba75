#include "ledger/LedgerRow.h"

#include "store/Cp1252.h"
#include "store/Numbers.h"

#include <QHashFunctions>

#include <cstring>

namespace qv {
namespace {

// The bytes that decode to characters QString::trimmed() removes.
bool isBlankByte(char c) {
    const auto b = static_cast<unsigned char>(c);
    return b == 0x20 || (b >= 0x09 && b <= 0x0D) || b == 0xA0;
}

// [begin, end) of a stored text field once read (padding of spaces and NULs
// cut, a first NUL reading blank) and trimmed.
std::pair<int, int> trimmedBounds(const char* p, int width) {
    if (width <= 0 || p[0] == '\0')
        return {0, 0};
    int end = width;
    while (end > 0 && (p[end - 1] == ' ' || p[end - 1] == '\0'))
        --end;
    while (end > 0 && isBlankByte(p[end - 1]))
        --end;
    int begin = 0;
    while (begin < end && isBlankByte(p[begin]))
        ++begin;
    return {begin, end};
}

} // namespace

LedgerCode LedgerCode::ofField(const char* field) {
    LedgerCode c;
    const auto [begin, end] = trimmedBounds(field, Width);
    c.size_ = static_cast<unsigned char>(end - begin);
    std::memcpy(c.bytes_.data(), field + begin, c.size_);
    return c;
}

LedgerCode LedgerCode::of(const QString& code) {
    const QString trimmed = code.trimmed();
    const QByteArray bytes = toCp1252(trimmed);
    LedgerCode c;
    // A stored field holds at most Width bytes, and only what the code page
    // can hold; anything else never equals a stored code.
    if (bytes.size() > Width || fromCp1252(bytes.constData(), bytes.size()) != trimmed) {
        c.valid_ = false;
        return c;
    }
    c.size_ = static_cast<unsigned char>(bytes.size());
    std::memcpy(c.bytes_.data(), bytes.constData(), c.size_);
    return c;
}

bool LedgerCode::matchesField(const char* field) const {
    if (!valid_)
        return false;
    const auto first = static_cast<unsigned char>(field[0]);
    // A field that starts with a byte trimming keeps holds the code from its
    // first byte on, or does not hold it.
    if (size_ > 0 && first > 0x20 && first != 0xA0 && std::memcmp(field, bytes_.data(), size_) != 0)
        return false;
    return ofField(field) == *this;
}

QString LedgerCode::text() const {
    return fromCp1252(bytes_.data(), size_);
}

std::size_t LedgerCode::hash() const {
    return qHashBits(bytes_.data(), size_, valid_ ? 0 : 1);
}

const LedgerFields& LedgerFields::get() {
    static const LedgerFields fields;
    return fields;
}

const char* LedgerRow::uncountableField(float& value) const {
    const std::pair<const char*, float> fields[] = {
        {"Charge", charge()}, {"Tax", tax()}, {"Receipt", receipt()}};
    for (const auto& [name, v] : fields) {
        if (!holdsToTheCent(v)) {
            value = v;
            return name;
        }
    }
    return nullptr;
}

bool LedgerRow::isBillMarker() const {
    static const QByteArray marker = toCp1252(HistoryRecord::BillMarker);
    return std::memcmp(f().description.at(p_), marker.constData(), static_cast<std::size_t>(marker.size())) ==
           0;
}

bool LedgerRow::descriptionIs(const char* text, std::size_t size) const {
    // Most descriptions differ in their first byte, which trimming keeps
    // unless it is blank or NUL.
    const char first = *f().description.at(p_);
    if (size > 0 && first != text[0] && first != '\0' && !isBlankByte(first))
        return false;
    const auto [begin, end] = trimmedBounds(f().description.at(p_), f().description.width);
    return std::size_t(end - begin) == size && std::memcmp(f().description.at(p_) + begin, text, size) == 0;
}

bool LedgerRow::isLateFee() const {
    static constexpr char kLateFee[] = "Late Fee";
    return descriptionIs(kLateFee, sizeof kLateFee - 1);
}

bool LedgerRow::isReceipt() const {
    static constexpr char kReceipt[] = "Receipt";
    return descriptionIs(kReceipt, sizeof kReceipt - 1);
}

} // namespace qv
