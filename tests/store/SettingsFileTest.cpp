/*
 * Tests SettingsFile, which reads and rewrites the Rprtdata.lst settings file in a program folder.
 * It covers the default content, finding the file whatever its capitals, key lookup by the start
 * of a trimmed line, picking the company to open, and replacing keys through a work file. It also
 * covers upgrade, which appends the blocks an older file lacks and, once, resets the PaidTo field
 * of the company's History.dat ledger. Each test builds its files in a TempFolder and reads them
 * back byte for byte, using splitLines and joinLines for CRLF lines. Capped line reading is
 * checked for splitting like a whole-file read and for leaving out over-long lines.
 */
#include "store/SettingsFile.h"
#include "store/DateText.h"
#include "store/HistoryRecord.h"
#include "store/TextFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <unistd.h>

using qv::CompanySlot;
using qv::SettingsFile;
using qv::SettingsValues;
using qv::test::TempFolder;

namespace {

// The date is fixed so the DateEnd lines are predictable. defaultLines writes it day first, as
// 05/03/2024.
const QDate kToday(2024, 3, 5);
// PaidTo takes 12 bytes at offset 96 of each HistoryRecord, the offsets the PaidTo reset rewrites.
constexpr int kPaidToAt = 96;
constexpr int kPaidToWidth = 12;

// Reads the file back as lines split the way SettingsFile splits them, so the comparisons ignore
// the CRLF endings.
QStringList readBack(const TempFolder& dir, const QString& name = QStringLiteral("Rprtdata.lst")) {
    return qv::splitLines(dir.read(name));
}

// Records filled with arbitrary bytes, so that any byte the reset should not
// touch but does shows up.
QByteArray garbageLedger(int records, int extraBytes = 0) {
    QByteArray bytes(records * qv::HistoryRecord::Length + extraBytes, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<char>((i * 37 + 11) % 256);
    return bytes;
}

// Builds the ledger a PaidTo reset should leave. A short file is first padded with NULs up to
// whole records, then each record's 12 PaidTo bytes become spaces and every other byte is kept.
QByteArray withBlankPaidTo(QByteArray bytes, qint64 records) {
    if (const qsizetype whole = records * qv::HistoryRecord::Length; bytes.size() < whole)
        bytes.append(QByteArray(whole - bytes.size(), '\0'));
    for (qint64 r = 0; r < records; ++r)
        bytes.replace(r * qv::HistoryRecord::Length + kPaidToAt, kPaidToWidth, QByteArray(kPaidToWidth, ' '));
    return bytes;
}

// The four lines upgrade appends after resetting PaidTo. Their presence is what keeps later
// upgrades from resetting again.
const QStringList kPaidToBlock{"", "[PaidTo]", "gHistory.PaidToReset=yes", ""};

} // namespace

TEST(SettingsFile, DefaultContentHasTheFortyFiveLinesInOrder) {
    const QStringList lines = SettingsFile::defaultLines(kToday);
    // Line numbers in the table are 1-based. Lines not listed are not pinned here.
    ASSERT_EQ(lines.size(), 45);
    const QString zero = qv::zeroDateText();
    const QList<std::pair<int, QString>> expected{
        {1, ";Rprtdata.lst"},
        {2, ""},
        {3, "[Income]"},
        {9, "SortIncomeBy=Property ID"},
        {11, "DateStart=" + zero},
        {12, "DateEnd=05/03/2024"},
        {15, "DateStartExpenses=" + zero},
        {16, "DateEndExpenses=05/03/2024"},
        {18, "ReportExpensesBy=Description"},
        {21, "DateStartDescription=" + zero},
        {22, "DateEndDescription=05/03/2024"},
        {27, "LastReportType=Income"},
        {29, "[Companies]"},
        {30, "Company1=MyBus\\"},
        {31, "Company2="},
        {38, "Company9="},
        {39, "DefaultCompany=MyBus\\"},
        {40, ""},
        {42, "BackupOption=1"},
        {44, "[Bills]"},
        {45, "PrintRemittanceSlipsOnBills=yes"},
    };
    for (const auto& [number, text] : expected)
        EXPECT_EQ(lines.at(number - 1), text) << "line " << number;
    EXPECT_FALSE(zero.contains('/')) << "the zero date carries no day part";
}

TEST(SettingsFile, CreatedFileIsCrLfAndNamesMyBusAsCurrentCompany) {
    TempFolder dir;
    SettingsFile settings(dir.path());
    EXPECT_FALSE(settings.exists());
    ASSERT_TRUE(settings.createDefault(kToday));

    ASSERT_TRUE(dir.exists("Rprtdata.lst"));
    EXPECT_FALSE(dir.exists("Rprtdata.tmp"));
    EXPECT_EQ(dir.read("Rprtdata.lst"), qv::joinLines(SettingsFile::defaultLines(kToday)));
    // The 45-line default gives 44.
    EXPECT_EQ(*settings.lineCountMinusOne(), 44);
    EXPECT_EQ(settings.currentCompany()->value_or("none"), "MyBus\\");
    // Only Company1 is filled in the default content, so the list holds a single slot.
    EXPECT_EQ(*settings.companies(), (QList<CompanySlot>{{1, "MyBus\\"}}));
}

TEST(SettingsFile, FileIsFoundWhateverItsCapitals) {
    TempFolder dir;
    // Only the upper-case name exists. It is still found, and replaceKeys writes back under that
    // same name rather than creating Rprtdata.lst.
    dir.write("RPRTDATA.LST", "DefaultCompany=Shop\\\r\n");
    SettingsFile settings(dir.path());
    EXPECT_TRUE(settings.exists());
    EXPECT_EQ(settings.currentCompany()->value_or("none"), "Shop\\");

    ASSERT_TRUE(settings.replaceKeys({{"DefaultCompany=", "Farm\\"}}));
    // The lock file stays beside the settings file once a change has taken it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), (QStringList{"Quorvia.lock", "RPRTDATA.LST"}));
    EXPECT_EQ(dir.read("RPRTDATA.LST"), "DefaultCompany=Farm\\\r\n");
}

TEST(SettingsFile, KeyMatchesTheStartOfTheTrimmedLine) {
    struct Case {
        const char* line;
        const char* key;
        std::optional<QString> value;
    };
    // Matching is case-sensitive at the start of the line with its outer spaces trimmed, and the
    // value is the rest of the trimmed line. A key given without '=' matches only when '='
    // follows, so Company1 takes "Near\\" but rejects Company10=. Description= does not match
    // inside DateStartDescription=.
    const Case cases[] = {
        {"DefaultCompany=MyBus\\", "DefaultCompany=", "MyBus\\"},
        {"   DefaultCompany=MyBus\\   ", "DefaultCompany=", "MyBus\\"},
        {"Company3=", "Company3=", ""},
        {"SortIncomeBy=Property ID", "SortIncomeBy=", "Property ID"},
        {"LastReportType=Income/Expenses", "LastReportType=", "Income/Expenses"},
        {"defaultcompany=MyBus\\", "DefaultCompany=", std::nullopt},
        {"DateStartDescription=00:00:00", "Description=", std::nullopt},
        {"[Companies]", "Company1=", std::nullopt},
        {"Company10=Far\\", "Company1", std::nullopt},
        {"Company1=Near\\", "Company1", "Near\\"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SettingsFile::valueOf(c.line, c.key), c.value) << c.line << " / " << c.key;
}

// readKey returns the first match in file order whatever section it sits in. readKeyAll returns
// every match in order. A missing key is an empty optional inside a successful result.
TEST(SettingsFile, ReadKeyTakesFirstLineAndReadKeyAllEveryLine) {
    TempFolder dir;
    dir.write("Rprtdata.lst",
              "[Bills]\r\nPrintRemittanceSlipsOnBills=yes\r\n[Remittance]\r\n"
              "PrintRemittanceSlipsOnBills=no\r\nDefaultCompany=A\\\r\nDefaultCompany=B\\\r\n");
    SettingsFile settings(dir.path());
    EXPECT_EQ(settings.readKey("PrintRemittanceSlipsOnBills=")->value_or("none"), "yes");
    EXPECT_EQ(*settings.readKeyAll("PrintRemittanceSlipsOnBills="), (QStringList{"yes", "no"}));
    EXPECT_EQ(settings.currentCompany()->value_or("none"), "A\\");
    EXPECT_FALSE(settings.readKey("ReceiptsPerPage=")->has_value());
}

TEST(SettingsFile, CompanyToOpenIsOnePlainFolderOfTheProgramFolder) {
    struct Case {
        const char* name;
        QStringList lines;
        QString gPath; // empty: refused with `number`
        int number = 0;
    };
    // The company is DefaultCompany's value or, when that is empty, the first filled CompanyN. It
    // is accepted only as one plain folder name with at most a trailing separator. Parent or
    // current folder, any inner or leading separator, an eleven-character name, or a bad
    // first-listed slot give PathFileAccess. No usable entry at all gives FileNotFound.
    const Case cases[] = {
        {"default company", {"Company1=Shop\\", "DefaultCompany=MyBus\\"}, "MyBus\\"},
        {"first listed when none is current", {"Company2=Shop\\", "DefaultCompany="}, "Shop\\"},
        {"no backslash", {"DefaultCompany=MyBus"}, "MyBus"},
        {"up with backslashes", {"DefaultCompany=..\\..\\etc\\"}, {}, qv::err::PathFileAccess},
        {"up with slashes", {"DefaultCompany=../../etc/"}, {}, qv::err::PathFileAccess},
        {"the parent", {"DefaultCompany=..\\"}, {}, qv::err::PathFileAccess},
        {"the folder itself", {"DefaultCompany=.\\"}, {}, qv::err::PathFileAccess},
        {"absolute", {"DefaultCompany=/etc/"}, {}, qv::err::PathFileAccess},
        {"nested", {"DefaultCompany=Owners\\MyBus\\"}, {}, qv::err::PathFileAccess},
        {"longer than a code", {"DefaultCompany=ElevenChars\\"}, {}, qv::err::PathFileAccess},
        {"bad first listed", {"Company1=..\\x\\"}, {}, qv::err::PathFileAccess},
        {"only a separator", {"DefaultCompany=\\"}, {}, qv::err::PathFileAccess},
        {"empty", {}, {}, qv::err::FileNotFound},
        {"garbage", {"\x01\x02", "[Companies]", "Company1="}, {}, qv::err::FileNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto named = SettingsFile::namedCompany(c.lines, "Rprtdata.lst");
        if (c.gPath.isEmpty()) {
            ASSERT_FALSE(named.ok());
            EXPECT_EQ(named.error().number, c.number);
            // Every refusal carries the settings file name passed in, not the rejected value.
            EXPECT_EQ(named.error().path, QStringLiteral("Rprtdata.lst"));
        } else {
            ASSERT_TRUE(named.ok()) << named.error().text().toStdString();
            EXPECT_EQ(*named, c.gPath);
        }
    }
}

TEST(SettingsFile, CompaniesSkipEmptySlotsAndEmptyEndings) {
    TempFolder dir;
    // Slot 2 is empty, slot 3 is spaces only, and slots 4 and 5 hold Empty and OldEmpty. All four
    // are skipped. Rent#, a name with a space and a one-letter name are kept. DefaultCompany and
    // CompanyName are not slots.
    dir.write("Rprtdata.lst", "[Companies]\r\n"
                              "Company1=MyBus\\\r\n"
                              "Company2=\r\n"
                              "Company3=   \r\n"
                              "Company4=Empty\r\n"
                              "Company5=OldEmpty\r\n"
                              "Company6=Rent#\r\n"
                              "Company7=Lake Side\\\r\n"
                              "Company8=E\r\n"
                              "DefaultCompany=MyBus\\\r\n"
                              "CompanyName=Acme Holdings\r\n");
    const auto found = SettingsFile(dir.path()).companies();
    ASSERT_TRUE(found);
    EXPECT_EQ(*found, (QList<CompanySlot>{{1, "MyBus\\"}, {6, "Rent#"}, {7, "Lake Side\\"}, {8, "E"}}));
}

TEST(SettingsFile, ReplacingRewritesEveryMatchingLineThroughTheWorkFile) {
    using Replace = qv::Status (SettingsFile::*)(const SettingsValues&);
    // Both public ways of replacing must behave the same, so each is run on the same fixture
    // through a member pointer.
    const std::pair<const char*, Replace> ways[] = {
        {"replaceKeys", &SettingsFile::replaceKeys},
        {"rewriteThroughTemp", &SettingsFile::rewriteThroughTemp}};
    for (const auto& [name, replace] : ways) {
        SCOPED_TRACE(name);
        TempFolder dir;
        // The fixture has an indented match, a Tenant= key that is a prefix of TenantsShown=, one
        // bare LF line end, no final line end, and the byte 0xE9.
        dir.write("Rprtdata.lst", ";Rprtdata.lst\r\n"
                                  " \r\n"
                                  "[Bills]\r\n"
                                  "PrintRemittanceSlipsOnBills=yes\r\n"
                                  "[Remittance]\r\n"
                                  "  PrintRemittanceSlipsOnBills=yes\r\n"
                                  "Company3=Old\\\r\n"
                                  "DefaultCompany=Old\\\r\n"
                                  "Tenant=no\r\n"
                                  "TenantsShown=no\n"
                                  "Caf\xe9=yes");
        // A second name for the old content: writing the file in place would change it too.
        ASSERT_EQ(::link(qPrintable(dir.file("Rprtdata.lst")), qPrintable(dir.file("before.lst"))), 0);
        const QByteArray before = dir.read("Rprtdata.lst");

        SettingsFile settings(dir.path());
        ASSERT_TRUE((settings.*replace)({{"PrintRemittanceSlipsOnBills=", "no"},
                                         {"Company3=", ""},
                                         {"DefaultCompany=", "New\\"},
                                         {"Tenant=", "yes"}}));

        // Both PrintRemittanceSlipsOnBills lines change and the indented one comes out trimmed.
        // Company3= is cleared to empty, and TenantsShown is untouched. Every line now ends in
        // CRLF, the line holding only a space stays, and 0xE9 is kept as the same byte.
        EXPECT_EQ(dir.read("Rprtdata.lst"), ";Rprtdata.lst\r\n"
                                            " \r\n"
                                            "[Bills]\r\n"
                                            "PrintRemittanceSlipsOnBills=no\r\n"
                                            "[Remittance]\r\n"
                                            "PrintRemittanceSlipsOnBills=no\r\n"
                                            "Company3=\r\n"
                                            "DefaultCompany=New\\\r\n"
                                            "Tenant=yes\r\n"
                                            "TenantsShown=no\r\n"
                                            "Caf\xe9=yes\r\n");
        // The hard link still shows the old bytes, so the new content went to a separate work file
        // that then took the name. The work file Rprtdata.tmp is gone afterwards.
        EXPECT_EQ(dir.read("before.lst"), before);
        EXPECT_FALSE(dir.exists("Rprtdata.tmp"));
    }
}

TEST(SettingsFile, SetOrAppendReplacesOrAddsAtTheEnd) {
    struct Case {
        const char* name;
        QByteArray before;
        QByteArray after;
    };
    // A key already present is changed where it stands. A missing key is appended as the last
    // line, and a file without a final CRLF first gets one, so the new key does not join the old
    // last line.
    const Case cases[] = {
        {"replaced where it stands", "[Receipts]\r\nReceiptsPerPage=1\r\nTotals=no\r\n",
         "[Receipts]\r\nReceiptsPerPage=2\r\nTotals=no\r\n"},
        {"appended when missing", "[Bills]\r\nTotals=no\r\n",
         "[Bills]\r\nTotals=no\r\nReceiptsPerPage=2\r\n"},
        {"appended on its own line", "[Bills]\r\nTotals=no", "[Bills]\r\nTotals=no\r\nReceiptsPerPage=2\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        dir.write("Rprtdata.lst", c.before);
        ASSERT_TRUE(SettingsFile(dir.path()).setOrAppend("ReceiptsPerPage=", "2"));
        EXPECT_EQ(dir.read("Rprtdata.lst"), c.after);
    }
}

TEST(SettingsFile, FirstStartOfANewFileResetsPaidToOnceAndMarksIt) {
    TempFolder dir;
    SettingsFile settings(dir.path());
    ASSERT_TRUE(settings.createDefault(kToday));
    QByteArray ledger = garbageLedger(3);
    ledger[1 * qv::HistoryRecord::Length + kPaidToAt] = '\0'; // a PaidTo that reads blank but holds NULs
    // Three garbage records, with record 1's PaidTo starting with a NUL. Every record must still
    // be reset, whatever its PaidTo held.
    dir.write("MyBus/History.dat", ledger);
    const qv::Company company{dir.path(), "MyBus\\"};

    auto count = settings.upgrade(company);
    ASSERT_TRUE(count) << qPrintable(count.error().text());
    // The 45 default lines plus the 4 marker lines make 49, and upgrade returns the count minus
    // one, 48.
    EXPECT_EQ(*count, 48);
    const QStringList lines = readBack(dir);
    ASSERT_EQ(lines.size(), 49);
    EXPECT_EQ(lines.mid(0, 45), SettingsFile::defaultLines(kToday));
    EXPECT_EQ(lines.mid(45), kPaidToBlock);
    // Each of the three PaidTo fields becomes twelve spaces, the NUL one included, and no other
    // ledger byte changes. No history.tmp is left behind.
    EXPECT_EQ(dir.read("MyBus/History.dat"), withBlankPaidTo(ledger, 3));
    EXPECT_FALSE(dir.exists("MyBus/history.tmp"));

    // Later starts neither reset again nor append.
    const QByteArray settingsBytes = dir.read("Rprtdata.lst");
    // The garbage ledger is put back. With the marker block present, the second upgrade must leave
    // both files byte for byte as they were.
    dir.write("MyBus/History.dat", ledger);
    count = settings.upgrade(company);
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, 48);
    EXPECT_EQ(dir.read("Rprtdata.lst"), settingsBytes);
    EXPECT_EQ(dir.read("MyBus/History.dat"), ledger);
}

TEST(SettingsFile, UpgradeAddsTheBlocksAnOlderFileLacks) {
    const QStringList backup{"", "[Backup]", "BackupOption=1", ""};
    const QStringList remittance{"[Remittance]", "PrintRemittanceSlipsOnBills=yes", ""};
    struct Case {
        int lines;
        QStringList added;
    };
    // Every old line is LineN=x, so the added blocks depend on the line count alone. 0 or 38 lines
    // get backup, remittance and the PaidTo marker. 41 lines get backup and the marker, and 42 or
    // 43 get remittance and the marker. 44 or 46 get only the marker, and 47 get nothing.
    const Case cases[] = {
        {38, backup + remittance + kPaidToBlock},
        {0, backup + remittance + kPaidToBlock},
        {41, backup + kPaidToBlock},
        {42, remittance + kPaidToBlock},
        {43, remittance + kPaidToBlock},
        {44, kPaidToBlock},
        {46, kPaidToBlock},
        {47, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        TempFolder dir;
        QStringList old;
        for (int i = 1; i <= c.lines; ++i)
            old << QStringLiteral("Line%1=x").arg(i);
        dir.write("Rprtdata.lst", qv::joinLines(old));

        const auto count = SettingsFile(dir.path()).upgrade({dir.path(), "MyBus\\"});
        ASSERT_TRUE(count) << qPrintable(count.error().text());
        const QStringList lines = readBack(dir);
        EXPECT_EQ(lines, old + c.added);
        // The returned count is always the new line count minus one.
        EXPECT_EQ(*count, lines.size() - 1);
        // Without a ledger the reset has nothing to do, and no History.dat is created.
        EXPECT_FALSE(dir.exists("MyBus/History.dat")) << "no ledger means nothing to reset or create";
    }
}

TEST(SettingsFile, UpgradeOfAFileWithoutFinalLineEndKeepsItsLastLine) {
    TempFolder dir;
    // The last line has no line end, and the first appended line must not be glued onto it.
    dir.write("Rprtdata.lst", "[Bills]\r\nPrintRemittanceSlipsOnBills=yes");
    const auto count = SettingsFile(dir.path()).upgrade({dir.path(), "MyBus\\"});
    ASSERT_TRUE(count);
    const QStringList lines = readBack(dir);
    EXPECT_EQ(lines.mid(0, 4), (QStringList{"[Bills]", "PrintRemittanceSlipsOnBills=yes", "", "[Backup]"}));
    EXPECT_EQ(*count, lines.size() - 1);
}

TEST(SettingsFile, PaidToResetLeavesATornLedgerAsItIs) {
    TempFolder dir;
    // Two whole records plus 50 bytes. The reset refuses, names the leftover size in its message
    // and leaves every byte in place. The lower-case history.DAT is still found.
    const QByteArray ledger = garbageLedger(2, 50);
    dir.write("MyBus/history.DAT", ledger);
    const qv::Status s = qv::resetLedgerPaidTo({dir.path(), "MyBus\\"});
    ASSERT_FALSE(s.ok());
    EXPECT_TRUE(s.error().description.contains("ends in part of a record (50 bytes after record 2)"));
    EXPECT_EQ(dir.read("MyBus/history.DAT"), ledger);
}

TEST(SettingsFile, FailedResetIsReportedAndLeavesNoMarker) {
    TempFolder dir;
    SettingsFile settings(dir.path());
    ASSERT_TRUE(settings.createDefault(kToday));
    const QByteArray ledger = garbageLedger(2);
    dir.write("MyBus/History.dat", ledger);
    // A folder where the work file would go makes the ledger write fail. Upgrade reports
    // PathFileAccess, appends no marker block, and leaves the ledger unchanged, so a later start
    // can try again.
    ASSERT_TRUE(QDir().mkpath(dir.file("MyBus/history.tmp"))); // the work file cannot be written

    const auto count = settings.upgrade({dir.path(), "MyBus\\"});
    ASSERT_FALSE(count);
    EXPECT_EQ(count.error().number, qv::err::PathFileAccess);
    EXPECT_EQ(readBack(dir), SettingsFile::defaultLines(kToday));
    EXPECT_EQ(dir.read("MyBus/History.dat"), ledger);
}

TEST(SettingsFile, MissingFileIsAnErrorForEveryReaderAndWriter) {
    TempFolder dir;
    SettingsFile settings(dir.path());
    // Success maps to 0, so each reader's or writer's error number can be compared with
    // FileNotFound.
    const auto number = [](const auto& outcome) { return outcome.ok() ? 0 : outcome.error().number; };
    const int numbers[] = {
        number(settings.lines()),
        number(settings.lineCountMinusOne()),
        number(settings.readKey("DefaultCompany=")),
        number(settings.companies()),
        number(settings.replaceKeys({{"Totals=", "yes"}})),
        number(settings.setOrAppend("ReceiptsPerPage=", "2")),
        number(settings.upgrade({dir.path(), "MyBus\\"})),
    };
    for (const int n : numbers)
        EXPECT_EQ(n, qv::err::FileNotFound);
    // None of the failed calls creates the file.
    EXPECT_FALSE(settings.exists());
}

TEST(SettingsFile, LongFilesAndLongLinesAreHandledWhole) {
    TempFolder dir;
    QStringList lines;
    // 5000 generated lines, one replaced at index 2500 by a line of about 100 KiB, then two more.
    // That gives 5002 lines and a count of 5001. The long line is under the 1048576-character cap,
    // so it is kept.
    for (int i = 1; i <= 5000; ++i)
        lines << QStringLiteral("Key%1=value %1").arg(i);
    const QString longLine = "Note=" + QString(100 * 1024, 'x');
    lines[2500] = longLine;
    lines << "ReceiptsPerPage=1"
          << "DefaultCompany=Far\\";
    dir.write("Rprtdata.lst", qv::joinLines(lines));

    SettingsFile settings(dir.path());
    EXPECT_EQ(*settings.lineCountMinusOne(), 5001);
    // DefaultCompany is found even though it is the very last line.
    EXPECT_EQ(settings.currentCompany()->value_or("none"), "Far\\");
    ASSERT_TRUE(settings.replaceKeys({{"ReceiptsPerPage=", "2"}, {"Key4999=", "changed"}}));

    QStringList expected = lines;
    // Keys start at 1, so index 4998 holds Key4999. Index 5000 is the appended ReceiptsPerPage
    // line.
    expected[4998] = "Key4999=changed";
    expected[5000] = "ReceiptsPerPage=2";
    EXPECT_EQ(readBack(dir), expected);

    // A file this long gains no block, and the count stays 5001.
    const auto count = settings.upgrade({dir.path(), "MyBus\\"});
    ASSERT_TRUE(count);
    EXPECT_EQ(*count, 5001) << "a long file gains no block";
}

// Read a block at a time, lines end as splitLines ends them, whatever block
// an end falls in.
TEST(SettingsFile, CappedReadingSplitsLinesAsTheWholeFileDoes) {
    // The texts cover empty input, no line end, CRLF, mixed LF, CR and CRLF with an empty line,
    // line ends alone, and a trailing CR. The last one puts a CR at the final byte of the first 64
    // KiB and its LF right after.
    const QByteArray texts[] = {"",
                                "a",
                                "a\r\nb\r\n",
                                "a\nb\rc\r\n\r\nd",
                                "\r\n\r\n",
                                "x\r",
                                QByteArray(64 * 1024 - 1, 'q') + "\r\n" + QByteArray(10, 'z')};
    for (const QByteArray& text : texts) {
        TempFolder dir;
        dir.write("f.lst", text);
        // The cap of 1 << 20 is far above every line here, so no line may be counted as too long.
        const auto read = qv::readLinesCapped(dir.file("f.lst"), 1 << 20);
        ASSERT_TRUE(read.ok());
        EXPECT_EQ(read->lines, qv::splitLines(text)) << text.left(20).toStdString();
        EXPECT_EQ(read->tooLong, 0);
    }
}

// A damaged settings file with an enormous line: the line is left out and
// logged, the settings around it still read.
TEST(SettingsFile, AnEnormousLineIsLoggedAndLeftOut) {
    TempFolder dir;
    // One line is a single byte over kMaxLineBytes. It is left out, the lines before and after it
    // still read, and QV.log records how many lines were dropped and the limit.
    dir.write("Rprtdata.lst", "DefaultCompany=Shop\\\r\n" + QByteArray(SettingsFile::kMaxLineBytes + 1, 'x') +
                                  "\r\nCompany1=Shop\\\r\n");
    const auto lines = SettingsFile(dir.path()).lines();
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(*lines, (QStringList{"DefaultCompany=Shop\\", "Company1=Shop\\"}));
    EXPECT_TRUE(dir.read("QV.log").contains("1 lines longer than 1048576 characters left out"))
        << dir.read("QV.log").toStdString();
}
