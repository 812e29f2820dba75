#pragma once

#include "ledger/LedgerRow.h"

#include <QtGlobal>

#include <array>
#include <cstring>
#include <unordered_map>
#include <vector>

namespace qv {

// Codes of stored 10-byte fields numbered in order of first appearance. The
// stored bytes are looked up as they are, in a small open-addressed table;
// only bytes not seen before are trimmed into a code. Runs of one code (the
// entries of one bill) find it without looking up at all.
class CodeIndex {
public:
    CodeIndex() : slots_(1024) {}

    int of(const char* field) {
        if (last_ >= 0 && std::memcmp(field, lastField_.data(), Width) == 0)
            return last_;
        Raw raw;
        std::memcpy(raw.data(), field, Width);
        std::memcpy(lastField_.data(), field, Width);
        last_ = lookUp(raw);
        return last_;
    }
    const std::vector<LedgerCode>& codes() const { return codes_; }
    // The number of a trimmed code; -1 for one never seen.
    int find(const LedgerCode& code) const {
        const auto it = index_.find(code);
        return it == index_.end() ? -1 : it->second;
    }

private:
    static constexpr int Width = LedgerCode::Width;
    using Raw = std::array<char, Width>;
    struct Slot {
        Raw raw{};
        int code = -1; // -1: empty
    };

    static std::size_t hashOf(const Raw& raw) {
        quint64 head = 0;
        quint16 tail = 0;
        std::memcpy(&head, raw.data(), 8);
        std::memcpy(&tail, raw.data() + 8, 2);
        const quint64 mixed = (head ^ (quint64(tail) << 47)) * 0x9E3779B97F4A7C15ull;
        return std::size_t(mixed ^ (mixed >> 29));
    }

    int lookUp(const Raw& raw) {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = hashOf(raw) & mask;; i = (i + 1) & mask) {
            Slot& slot = slots_[i];
            if (slot.code >= 0 && slot.raw == raw)
                return slot.code;
            if (slot.code >= 0)
                continue;
            const auto [at, added] = index_.try_emplace(LedgerCode::ofField(raw.data()), int(codes_.size()));
            if (added)
                codes_.push_back(at->first);
            slot = {raw, at->second};
            if (++used_ * 4 > slots_.size() * 3)
                grow();
            return at->second;
        }
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        const std::size_t mask = slots_.size() - 1;
        for (const Slot& slot : old) {
            if (slot.code < 0)
                continue;
            std::size_t i = hashOf(slot.raw) & mask;
            while (slots_[i].code >= 0)
                i = (i + 1) & mask;
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t used_ = 0;
    std::unordered_map<LedgerCode, int, LedgerCodeHash> index_; // trimmed code -> number
    std::vector<LedgerCode> codes_;
    Raw lastField_{};
    int last_ = -1;
};

} // namespace qv
