#pragma once

// Finding a record by its code: the first record, in record order, whose code
// with surrounding white space trimmed is the wanted code exactly (case counts, a
// prefix is no match). Every screen that turns a code into its record uses
// these, so they all agree on which of two records with one code is meant.
//
// The wanted code is trimmed here as well, so a code as typed finds its
// record. An empty code is a code like any other: it finds the first record
// whose code is blank. Callers for which an empty code means "none" say so
// before asking.

#include "store/Error.h"
#include "store/FieldSpan.h"
#include "store/RecordFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <functional>
#include <optional>
#include <ranges>

namespace qv {

// The 0-based place in `records` of the first whose `codeOf` (a function or a
// member pointer giving its code text) matches `code`; nothing when none does.
template <std::ranges::input_range Records, class CodeOf>
std::optional<std::size_t> findByCode(const Records& records, const QString& code, CodeOf codeOf) {
    const QString wanted = code.trimmed();
    std::size_t at = 0;
    for (const auto& record : records) {
        if (std::invoke(codeOf, record).trimmed() == wanted)
            return at;
        ++at;
    }
    return std::nullopt;
}

// A record found in a record file: its number (from 1) and its bytes.
struct FoundRecord {
    qint64 number = 0;
    QByteArray bytes;
};

// The first record of `file` whose field `code` (read from the raw bytes,
// nothing else of the record decoded) matches `code`. The scan stops there.
// Errors reading the file, a missing file among them (53), are returned as
// they are: what a missing file means is the caller's to say.
Result<std::optional<FoundRecord>> findRecordByCode(const RecordFile& file, const FieldSpan& codeField,
                                                    const QString& code);

} // namespace qv
