#pragma once

// Shared by the fuzz targets: the input as Qt types, and the check that turns a
// broken property into a crash the fuzzer reports.

#include "store/Cp1252.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace qv::fuzz {

inline QByteArray bytesOf(const uint8_t* data, size_t size) {
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Text as the program reads it from its files: Windows-1252.
inline QString textOf(const uint8_t* data, size_t size) {
    return fromCp1252(bytesOf(data, size));
}

// Aborts with the failed expectation, so the fuzzer keeps the input.
inline void require(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "fuzz check failed: %s\n", what);
        std::abort();
    }
}

} // namespace qv::fuzz
