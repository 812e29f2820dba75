/*
 * Tests code lookups in two forms on the same cases. findByCode searches a vector through a member
 * pointer, and findRecordByCode scans 12-byte records in a file. A match ignores spaces around
 * both the stored and the wanted code, compares case by case, and takes the first record. The file
 * form also numbers records from 1 and returns the record's bytes.
 */
#include "store/CodeLookup.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <optional>
#include <vector>

using qv::FieldSpan;
using qv::RecordFile;
using qv::test::TempFolder;

namespace {

struct Coded {
    QString code;
};

struct Case {
    const char* what;
    QStringList codes; // in record order
    QString wanted;
    std::optional<std::size_t> at; // 0-based place of the record meant
};

// A shorter wanted code does not match a longer stored one, so "A" finds the second record and not
// "AB".
const Case kCases[] = {
    {"stored code padded", {"  A1  ", "A1"}, "A1", 0},
    {"wanted code padded", {"B", "A1"}, " A1  ", 1},
    {"prefix of a longer code", {"AB", "A"}, "A", 1},
    {"longer than the stored code", {"A"}, "AB", std::nullopt},
    {"first of two with the code", {"X", "A", "A"}, "A", 1},
    {"empty code finds a blank one", {"A", "", "B", ""}, "", 1},
    {"empty code, none blank", {"A", "B"}, "", std::nullopt},
    {"not there", {"A", "B"}, "C", std::nullopt},
    {"case differs", {"a1"}, "A1", std::nullopt},
    {"no records", {}, "A", std::nullopt},
};

TEST(CodeLookup, FindsTheFirstRecordWithTheCode) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        std::vector<Coded> records;
        for (const QString& code : c.codes)
            records.push_back({code});
        EXPECT_EQ(qv::findByCode(records, c.wanted, &Coded::code), c.at);
    }
}

// Records of the raw scan: the code in bytes 2..9, framed by bytes that are
// not spaces so a match cannot come from outside the field.
constexpr int kLength = 12;
const FieldSpan kCode{2, 8};

// leftJustified pads to 8 bytes but does not cut a longer code, so each case keeps its codes
// within 8 characters.
QByteArray record(const QString& code) {
    return "##" + code.toLatin1().leftJustified(8, ' ') + "##";
}

class CodeLookupFile : public ::testing::Test {
protected:
    TempFolder dir;
    RecordFile file{dir.file("Coded.dat"), kLength};

    void put(const QStringList& codes) {
        QByteArray bytes;
        for (const QString& code : codes)
            bytes += record(code);
        dir.write("Coded.dat", bytes);
    }
};

TEST_F(CodeLookupFile, FindsTheFirstRecordWithTheCodeByItsNumber) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        put(c.codes);
        const auto found = qv::findRecordByCode(file, kCode, c.wanted);
        ASSERT_TRUE(found.ok());
        ASSERT_EQ(found->has_value(), c.at.has_value());
        if (c.at) {
            // number counts from 1 while at counts from 0, hence the + 1.
            EXPECT_EQ((*found)->number, qint64(*c.at) + 1);
            EXPECT_EQ((*found)->bytes, record(c.codes[qsizetype(*c.at)]));
        }
    }
}

TEST_F(CodeLookupFile, NumbersAMatchBeyondTheFirstBlockOfReading) {
    // 100000 records of 12 bytes fill 1.2 MB. The first "A", at index 89999, must be numbered
    // 90000 across the whole file, and the later "A" at 94999 must not be found instead.
    QStringList codes(100000, QStringLiteral("Z"));
    codes[89999] = codes[94999] = QStringLiteral("A");
    put(codes);
    const auto found = qv::findRecordByCode(file, kCode, QStringLiteral("A"));
    ASSERT_TRUE(found.ok());
    ASSERT_TRUE(found->has_value());
    EXPECT_EQ((*found)->number, 90000);
}

TEST_F(CodeLookupFile, AMissingFileIsLeftToTheCaller) {
    // put was never called, so the file does not exist. The lookup must fail with FileNotFound
    // rather than report that no record matched.
    const auto found = qv::findRecordByCode(file, kCode, QStringLiteral("A"));
    ASSERT_FALSE(found.ok());
    EXPECT_EQ(found.error().number, qv::err::FileNotFound);
}

} // namespace
