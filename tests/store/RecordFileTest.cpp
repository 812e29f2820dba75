/*
 * Tests RecordFile, a file of fixed-length records numbered from 1. The record count is the byte
 * length over the record length, rounded half to even. Reads past the end give nul bytes, and
 * writes past the end pad with nuls. Remove, rewrite and replaceAll go through a work file, which
 * is gone afterwards. Every write refuses a file ending in part of a record until moveTornTail
 * sets that tail aside. copyFileThrough copies through a work file and leaves the destination
 * alone if the source is missing.
 */
#include "store/RecordFile.h"

#include "store/FileOps.h"
#include "store/RecordAppender.h"
#include "store/WholeRecords.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

#include <unistd.h>

#include <functional>

using qv::RecordFile;
using qv::test::TempFolder;

namespace {

constexpr int kLen = 10;

// A record of kLen bytes filled with one character.
QByteArray rec(char c) {
    return QByteArray(kLen, c);
}

QByteArray nuls(qsizetype n) {
    return QByteArray(n, '\0');
}

class RecordFileTest : public ::testing::Test {
protected:
    TempFolder dir;
    // dir is declared first, so the temporary folder exists before file takes its path from it.
    // Data.dat itself is not created here.
    RecordFile file{dir.file("Data.dat"), kLen};
    QString work() const { return dir.file("Data.tmp"); }
    void put(const QByteArray& bytes) { dir.write("Data.dat", bytes); }
    QByteArray bytes() const { return dir.read("Data.dat"); }
};

// Each length is divided by 10, then halves round to even. For example, 5 gives 0.5 and rounds to
// 0, 15 gives 1.5 and rounds to 2, 25 gives 2.5 and rounds to 2, 35 gives 3.5 and rounds to 4, and
// 45 gives 4.5 and rounds to 4.
TEST_F(RecordFileTest, CountRoundsHalvesToEven) {
    struct Case {
        qint64 length;
        qint64 count;
    };
    const Case cases[] = {
        {0, 0},  {4, 0},  {5, 0},  {6, 1},  {10, 1}, {14, 1},
        {15, 2}, {16, 2}, {20, 2}, {25, 2}, {35, 4}, {45, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        put(QByteArray(c.length, 'x'));
        const auto n = file.count();
        ASSERT_TRUE(n.ok());
        EXPECT_EQ(*n, c.count);
    }
}

// Every read-side call, and remove too, reports FileNotFound for a missing file rather than
// treating it as empty.
TEST_F(RecordFileTest, MissingFileIsErrorFileNotFound) {
    const auto n = file.count();
    ASSERT_FALSE(n.ok());
    EXPECT_EQ(n.error().number, qv::err::FileNotFound);
    EXPECT_EQ(file.read(1).error().number, qv::err::FileNotFound);
    EXPECT_EQ(file.remove(1, work()).error().number, qv::err::FileNotFound);
    EXPECT_EQ(file.forEach([](qint64, const QByteArray&) { return true; }).error().number,
              qv::err::FileNotFound);
    EXPECT_FALSE(dir.exists("Data.dat")) << "reading must not create the file";
}

// Fifteen bytes count as two records, so record 2 is the five-byte tail padded to kLen. Any record
// past the count reads as all nuls, not as an error.
TEST_F(RecordFileTest, ReadPastTheEndGivesNulsAndPadsPartialRecord) {
    put(rec('a') + "bbbbb"); // one and a half records: counts 2
    EXPECT_EQ(*file.read(1), rec('a'));
    EXPECT_EQ(*file.read(2), QByteArray("bbbbb") + nuls(5));
    EXPECT_EQ(*file.read(3), nuls(kLen));
    EXPECT_EQ(*file.read(1000), nuls(kLen));

    put({});
    EXPECT_EQ(*file.read(1), nuls(kLen)) << "an empty file reads as one blank record";
}

// 2500 records of 1000 bytes plus a 501-byte tail. 501/1000 rounds to 1, so the tail is visited as
// record 2501, padded with 499 nuls.
TEST_F(RecordFileTest, ForEachVisitsCountedRecordsAcrossBlocks) {
    // Long records and enough of them to span several read blocks.
    constexpr int len = 1000;
    constexpr int total = 2500;
    QByteArray content;
    for (int i = 1; i <= total; ++i)
        content += QByteArray::number(i).leftJustified(len, '.');
    content += QByteArray(len / 2 + 1, 'z'); // a part record that counts as one more
    dir.write("Big.dat", content);

    RecordFile big(dir.file("Big.dat"), len);
    qint64 expected = 1;
    bool inOrder = true;
    const qv::Status s = big.forEach([&](qint64 n, const QByteArray& r) {
        const QByteArray want = n <= total ? QByteArray::number(n).leftJustified(len, '.')
                                           : QByteArray(len / 2 + 1, 'z') + nuls(len / 2 - 1);
        inOrder = inOrder && n == expected && r == want;
        ++expected;
        return true;
    });
    ASSERT_TRUE(s.ok());
    EXPECT_TRUE(inOrder);
    // expected is bumped after each visit, so 2501 visits leave it at 2502.
    EXPECT_EQ(expected, total + 2);

    int calls = 0;
    ASSERT_TRUE(big.forEach([&](qint64 n, const QByteArray&) {
                       ++calls;
                       // The callback returns false at record 3, after being called for records 1
                       // to 3. The walk still ends with an ok status.
                       return n < 3;
                   })
                    .ok());
    EXPECT_EQ(calls, 3) << "returning false stops the walk";
}

TEST_F(RecordFileTest, WriteBeyondTheEndExtendsWithNuls) {
    // Writing record 3 to a missing file creates it with records 1 and 2 as nuls.
    ASSERT_TRUE(file.write(3, rec('c')).ok()) << "writing creates a missing file";
    EXPECT_EQ(bytes(), nuls(2 * kLen) + rec('c'));

    ASSERT_TRUE(file.write(2, rec('b')).ok());
    EXPECT_EQ(bytes(), nuls(kLen) + rec('b') + rec('c')) << "an inner write leaves its neighbours";

    // Data not exactly kLen long and record number 0 are both refused, and the file stays as it
    // was.
    EXPECT_FALSE(file.write(1, "short").ok());
    EXPECT_FALSE(file.write(0, rec('x')).ok());
    EXPECT_EQ(bytes(), nuls(kLen) + rec('b') + rec('c'));
}

TEST_F(RecordFileTest, AppendWritesAtCountPlusOne) {
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    const QByteArray added = rec('x') + rec('y') + rec('z');
    const Case cases[] = {
        {"whole records", rec('a'), rec('a') + added},
        {"empty file", {}, added},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.before);
        ASSERT_TRUE(file.append(added).ok());
        EXPECT_EQ(bytes(), c.after);
    }

    // Removing the file leaves file.path() unchanged, so the next append must create it.
    QFile::remove(file.path());
    ASSERT_TRUE(file.append(rec('n')).ok()) << "appending creates a missing file";
    EXPECT_EQ(bytes(), rec('n'));
    // "part" is four bytes, not a whole record, so nothing is written.
    EXPECT_FALSE(file.append("part").ok());
    EXPECT_EQ(bytes(), rec('n')) << "a part record is refused whole";
}

TEST_F(RecordFileTest, RemoveRenumbersThroughWorkFile) {
    // A leftover work file must not stop the remove, and it is gone afterwards.
    dir.write("Data.tmp", "stale work file from a failed delete");
    put(rec('a') + rec('b') + rec('c'));
    ASSERT_TRUE(file.remove(2, work()).ok());
    EXPECT_EQ(bytes(), rec('a') + rec('c'));
    EXPECT_FALSE(dir.exists("Data.tmp"));

    ASSERT_TRUE(file.remove(2, work()).ok());
    ASSERT_TRUE(file.remove(1, work()).ok());
    // Removing the last record leaves an empty file in place rather than deleting it, and it
    // counts 0.
    EXPECT_TRUE(dir.exists("Data.dat"));
    EXPECT_EQ(bytes(), QByteArray());
    EXPECT_EQ(*file.count(), 0);
    EXPECT_FALSE(dir.exists("Data.tmp"));
}

// A file cut short in a record keeps its tail until it is repaired: every
// write is refused before anything is written, whichever way it writes.
TEST_F(RecordFileTest, EveryWriteRefusesAFileEndingInPartOfARecord) {
    // Each entry captures the fixture by reference, so it acts on the Data.dat that the loop has
    // just written. The appender's open error is turned into a Status so it can be checked like
    // the others.
    const std::pair<const char*, std::function<qv::Status()>> writes[] = {
        {"write", [&] { return file.write(1, rec('x')); }},
        {"append", [&] { return file.append(rec('x')); }},
        {"update", [&] { return file.update(1, [](QByteArray& r) { r[0] = 'x'; }); }},
        {"remove", [&] { return file.remove(1, work()); }},
        {"rewrite", [&] { return file.rewrite(work(), [](qint64, QByteArray&) {}); }},
        {"replaceAll", [&] { return file.replaceAll(rec('x'), work()); }},
        {"appender", [&] { return qv::Status(qv::RecordAppender::open(file.path(), kLen).error()); }},
    };
    // Both a tail that counts as a record and one that does not.
    for (const QByteArray& tail : {QByteArray("bbbbbb"), QByteArray("bbbb")}) {
        for (const auto& [name, write] : writes) {
            SCOPED_TRACE(std::string(name) + " after " + tail.toStdString());
            put(rec('a') + rec('c') + tail);
            const qv::Status s = write();
            ASSERT_FALSE(s.ok());
            // The message gives the tail's size and the last whole record, 2, so the check is on
            // bytes past 2 * kLen.
            EXPECT_EQ(s.error().number, qv::err::TypeMismatch);
            EXPECT_TRUE(s.error().description.startsWith(
                QStringLiteral("Data.dat ends in part of a record (%1 bytes after record 2)")
                    .arg(tail.size())))
                << s.error().description.toStdString();
            EXPECT_EQ(bytes(), rec('a') + rec('c') + tail);
            // No work file is left, so remove, rewrite and replaceAll refuse before they create
            // one.
            EXPECT_FALSE(dir.exists("Data.tmp"));
        }
    }
}

TEST_F(RecordFileTest, RepairMovesATornTailAsideAndTheFileTakesWritesAgain) {
    // A fixed time makes the side file's name predictable: the file name, then the time as
    // yyyyMMdd-HHmmss, then ".tail".
    const QDateTime when(QDate(2026, 12, 13), QTime(22, 15, 30));
    put(rec('a') + "bbbb");
    const auto side = qv::moveTornTail(file.path(), kLen, when);
    ASSERT_TRUE(side.ok());
    // The result holds an optional path. It is set only when a tail was moved, and **side reaches
    // the path itself.
    ASSERT_TRUE(side->has_value());
    EXPECT_EQ(QFileInfo(**side).fileName(), "Data.dat.20261213-221530.tail");
    EXPECT_EQ(dir.read("Data.dat.20261213-221530.tail"), "bbbb");
    EXPECT_EQ(bytes(), rec('a'));
    EXPECT_TRUE(file.append(rec('x')).ok());

    put(rec('a') + "cc");
    // The same time gives the same side name, which already exists, so the move is refused and
    // both files stay as they were.
    const auto again = qv::moveTornTail(file.path(), kLen, when);
    ASSERT_FALSE(again.ok()) << "an earlier side file is never overwritten";
    EXPECT_EQ(dir.read("Data.dat.20261213-221530.tail"), "bbbb");
    EXPECT_EQ(bytes(), rec('a') + "cc");

    put(rec('a'));
    const auto whole = qv::moveTornTail(file.path(), kLen, when);
    ASSERT_TRUE(whole.ok());
    EXPECT_FALSE(whole->has_value()) << "a whole file is left as it is";
}

// rewrite hands the callback each block together with the number of its first record. The callback
// may change the block or shorten it, and what it leaves is written.
TEST_F(RecordFileTest, RewriteChangesBlockByBlock) {
    // Enough records for several read blocks.
    constexpr int len = 1000;
    constexpr int total = 2500;
    auto numbered = [](int i) { return QByteArray::number(i).leftJustified(len, '.'); };
    QByteArray content;
    for (int i = 1; i <= total; ++i)
        content += numbered(i);
    dir.write("Big.dat", content);
    RecordFile big(dir.file("Big.dat"), len);
    qint64 next = 1;
    // Drops record 2000 (a later block) and marks the first of each block.
    const qv::Status s = big.rewrite(dir.file("Big.tmp"), [&](qint64 first, QByteArray& block) {
        EXPECT_EQ(first, next);
        // next is moved on by the block's size before anything is removed, so it tracks the
        // original numbering. It must end at total + 1, which proves that the blocks cover every
        // record once and in order.
        next += block.size() / len;
        if (first <= 2000 && 2000 < next)
            block.remove((2000 - first) * len, len);
        block[0] = '#';
    });
    ASSERT_TRUE(s.ok());
    EXPECT_EQ(next, total + 1);
    const QByteArray after = dir.read("Big.dat");
    ASSERT_EQ(after.size(), (total - 1) * len);
    EXPECT_EQ(after.mid(len, len), numbered(2));
    // After the drop, 0-based slot 1999 holds what was record 2001.
    EXPECT_EQ(after.mid(1999 * len, len), numbered(2001)) << "record 2000 is gone";
    EXPECT_EQ(after.at(0), '#');
    EXPECT_FALSE(dir.exists("Big.tmp"));
}

TEST_F(RecordFileTest, CopyThroughCopiesAFileOfManyBlocks) {
    // Three MiB plus 17 bytes does not end on a block boundary. The pattern repeats every 251
    // bytes, so a block that is misplaced or repeated shows up as a mismatch.
    QByteArray content(3 * (1 << 20) + 17, '\0');
    for (qsizetype i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 7 % 251);
    dir.write("From.dat", content);
    // To.dat already holds "old" and must be replaced whole, not overwritten in part.
    dir.write("To.dat", "old");
    ASSERT_TRUE(qv::copyFileThrough(dir.file("From.dat"), dir.file("To.dat"), work()).ok());
    EXPECT_EQ(dir.read("To.dat"), content);
    // work() names Data.tmp here, and it must be gone after the copy.
    EXPECT_FALSE(dir.exists("Data.tmp"));
    const qv::Status missing = qv::copyFileThrough(dir.file("None.dat"), dir.file("To.dat"), work());
    ASSERT_FALSE(missing.ok());
    EXPECT_EQ(missing.error().number, qv::err::FileNotFound);
    // A missing source fails with FileNotFound before To.dat is touched.
    EXPECT_EQ(dir.read("To.dat"), content);
}

TEST_F(RecordFileTest, ReplaceAllKeepsAccessRights) {
    put(rec('a'));
    // The file is made owner-only before the replace. The new file must not gain group or other
    // read access.
    ASSERT_TRUE(QFile::setPermissions(file.path(), QFile::ReadOwner | QFile::WriteOwner));
    ASSERT_TRUE(file.replaceAll(rec('b') + rec('c'), work()).ok());
    EXPECT_EQ(bytes(), rec('b') + rec('c'));
    EXPECT_EQ(QFileInfo(file.path()).permissions() & (QFile::ReadGroup | QFile::ReadOther),
              QFile::Permissions());
    EXPECT_FALSE(dir.exists("Data.tmp"));
}

TEST_F(RecordFileTest, FailedReplaceLeavesOriginalIntact) {
    put(rec('a'));
    dir.write("NotAFolder", "x");
    // The work path runs through a regular file, so the work file cannot be made. The error is
    // PathFileAccess, and Data.dat keeps its record.
    const qv::Status s = file.replaceAll(rec('b'), dir.file("NotAFolder/Data.tmp"));
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, qv::err::PathFileAccess);
    EXPECT_EQ(bytes(), rec('a'));
}

TEST_F(RecordFileTest, ReadOnlyFolderRefusesReplace) {
    // Root ignores folder permissions, so the refusal could not happen.
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    dir.write("ro/Data.dat", rec('a'));
    const QString folder = dir.file("ro");
    // With read and search rights only, the folder lets the file be read but no entry be added or
    // removed. Both replaceAll and remove therefore fail on the work file.
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    RecordFile locked(dir.file("ro/Data.dat"), kLen);
    const qv::Status s = locked.replaceAll(rec('b'), dir.file("ro/Data.tmp"));
    const qv::Status removed = locked.remove(1, dir.file("ro/Data.tmp"));
    // Write access is given back before any ASSERT can end the test, so the temporary folder can
    // still be removed.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    ASSERT_FALSE(s.ok());
    // Either error number is accepted for the refused replace.
    EXPECT_TRUE(s.error().number == qv::err::PermissionDenied || s.error().number == qv::err::PathFileAccess)
        << s.error().number;
    EXPECT_FALSE(removed.ok());
    EXPECT_EQ(dir.read("ro/Data.dat"), rec('a'));
    EXPECT_FALSE(dir.exists("ro/Data.tmp"));
}

} // namespace
