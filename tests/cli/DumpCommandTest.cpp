/*
 * Writes record files byte by byte at fixed offsets, without the program's own codecs, then runs
 * the dump command on them. The output, JSON lines or plain text, must show the fields that were
 * placed there. The tests cover how file names are matched (case ignored, bare names resolved
 * through the current company), arrays for repeated fields, ISO dates, shortest float text, and
 * odd or truncated content. Every refusal must go to stderr only and exit with a non-zero status.
 */
#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cstring>

namespace {

using qv::test::CliRun;
using qv::test::runCli;

// Bytes laid out by hand, independently of the program's own codecs.
class Bytes {
public:
    // Every byte starts at zero, so any region left unset reads back as zeros.
    explicit Bytes(int length) : data_(length, '\0') {}
    // Pads with spaces to the width, or truncates to it, so exactly width bytes are written. The
    // caller must keep offset + width within the buffer, because nothing here checks it.
    Bytes& text(int offset, int width, const QByteArray& latin1) {
        QByteArray padded = latin1.leftJustified(width, ' ', true);
        std::memcpy(data_.data() + offset, padded.constData(), static_cast<std::size_t>(width));
        return *this;
    }
    Bytes& single(int offset, float v) {
        // The float's bit pattern is copied out, so it is stored as a 4-byte little-endian single
        // whatever the host byte order.
        quint32 bits;
        std::memcpy(&bits, &v, 4);
        qToLittleEndian(bits, data_.data() + offset);
        return *this;
    }
    Bytes& int16(int offset, qint16 v) {
        qToLittleEndian(v, data_.data() + offset);
        return *this;
    }
    // Same as single(), for an 8-byte double.
    Bytes& real(int offset, double v) {
        quint64 bits;
        std::memcpy(&bits, &v, 8);
        qToLittleEndian(bits, data_.data() + offset);
        return *this;
    }
    const QByteArray& data() const { return data_; }

private:
    QByteArray data_;
};

// Treats each non-empty line as one JSON object. A line that fails to parse raises a test failure
// but still adds an empty object, so the record count stays in step with the lines.
QList<QJsonObject> jsonLines(const QString& out) {
    QList<QJsonObject> objects;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts)) {
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(line.toUtf8(), &error);
        EXPECT_EQ(error.error, QJsonParseError::NoError) << line.toStdString();
        objects << doc.object();
    }
    return objects;
}

TEST(DumpCommand, LedgerAsJsonLinesFoundWithoutRegardToCase) {
    qv::test::TempFolder home;
    Bytes charge(170);
    // Each history record is 170 bytes: text fields at 0, 10, 20 and 30, singles at 60, 68 and 72,
    // then text of width 16 at 80, 12 at 96 and 62 at 108 (108 + 62 = 170).
    charge.text(0, 10, "U3").text(10, 10, "SMITH").text(20, 10, "05/03/2024").text(30, 30, "Rent");
    charge.single(60, 100.0f).single(68, 10.0f).text(80, 16, "").text(96, 12, "").text(108, 62, "");
    Bytes receipt(170);
    receipt.text(0, 10, "U3").text(10, 10, "SMITH").text(20, 10, "06/03/2024").text(30, 30, "Receipt");
    receipt.single(72, 12.35f).text(80, 16, "CHQ 1").text(96, 12, "Agent \xE9");
    home.write("MyBus/History.dat", charge.data() + receipt.data());

    // The path is given in lower case while the file is written as MyBus/History.dat, so the
    // lookup must ignore case.
    const CliRun run = runCli({"--home", home.path(), "dump", "mybus/history.dat", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    const auto records = jsonLines(run.out);
    ASSERT_EQ(records.size(), 2);
    EXPECT_EQ(records[0]["record"].toInt(), 1);
    EXPECT_EQ(records[0]["PropertyCode"].toString(), "U3");
    EXPECT_EQ(records[0]["EntryDate"].toString(), "2024-03-05");
    EXPECT_EQ(records[0]["Charge"].toDouble(), 100);
    EXPECT_EQ(records[0]["Tax"].toDouble(), 10);
    EXPECT_EQ(records[1]["Description"].toString(), "Receipt");
    EXPECT_EQ(records[1]["PaidTo"].toString(), QStringLiteral("Agent \u00e9"));
    // Singles in their shortest decimal form, not 12.350000381...
    EXPECT_TRUE(run.out.contains("\"Receipt\":12.35")) << run.out.toStdString();
}

TEST(DumpCommand, IndexedFieldsAsArraysAndDatesAsIsoText) {
    qv::test::TempFolder home;
    Bytes property(1791);
    property.text(10, 10, "U3").text(40, 40, "Harbour View");
    // The arrays are laid end to end: seven 40-byte descriptions from 230 end at 230 + 7 × 40 =
    // 510, and seven 4-byte amounts from 510 end at 538, where the tax percents begin. Offset 230
    // + 40 is therefore element 1 of ChargeDescription, and 510 + 4 is element 1 of ChargeAmount.
    property.text(230 + 40, 40, "Rent").single(510 + 4, 450.0f).single(538 + 4, 10.0f).int16(566, 1);
    home.write("MyBus/Property.dat", property.data());
    Bytes reminder(110);
    // The double at offset 0 is the ReminderDate, which the dump must show as the ISO date
    // 2024-03-15.
    reminder.real(0, 45366.0).text(8, 80, "Pay council rates").int16(88, 5).int16(90, 0).text(92, 12, "U3");
    home.write("MyBus/reminder.dat", reminder.data());

    auto run = runCli({"--home", home.path(), "dump", "MyBus/Property.dat", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    auto records = jsonLines(run.out);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]["ChargeDescription"].toArray().size(), 7);
    EXPECT_EQ(records[0]["ChargeDescription"].toArray()[1].toString(), "Rent");
    EXPECT_EQ(records[0]["ChargeAmount"].toArray()[1].toDouble(), 450);
    EXPECT_EQ(records[0]["TaxPercent"].toArray()[1].toDouble(), 10);
    EXPECT_EQ(records[0]["UserFieldLabel"].toArray().size(), 9);
    EXPECT_EQ(records[0]["PropertyMessageMode"].toInt(), 1);

    run = runCli({"--home", home.path(), "dump", "MYBUS/REMINDER.DAT", "--json"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    records = jsonLines(run.out);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]["ReminderDate"].toString(), "2024-03-15");
    EXPECT_EQ(records[0]["ReminderMessage"].toString(), "Pay council rates");
    EXPECT_EQ(records[0]["DaysAhead"].toInt(), 5);
}

TEST(DumpCommand, HostileContentStillPrints) {
    qv::test::TempFolder home;
    Bytes entry(170);
    // Quote, backslash, control and high bytes must come out as valid JSON strings, and a NaN
    // charge must print as 0.
    entry.text(0, 10, "\"\\\x01\xff").single(60, std::numeric_limits<float>::quiet_NaN());
    // One and a half records: the whole one prints, the partial one is reported.
    home.write("MyBus/History.dat", entry.data() + QByteArray(85, 'x'));
    const CliRun run = runCli({"--home", home.path(), "dump", "MyBus/History.dat", "--json"});
    EXPECT_EQ(run.status, 3);
    EXPECT_TRUE(run.err.contains("partial record")) << run.err.toStdString();
    const auto records = jsonLines(run.out);
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0]["Charge"].toDouble(), 0);
    EXPECT_EQ(records[0]["PropertyCode"].toString(), QStringLiteral("\"\\\u0001\u00ff"));
}

TEST(DumpCommand, RefusalsGoToStderrWithNonZeroStatus) {
    qv::test::TempFolder home;
    home.write("MyBus/notes.txt", "hello");
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"dump", "MyBus/History.dat"}, "53"},
        {{"dump", "MyBus/notes.txt"}, "Not a record file"},
        {{"dump"}, "usage"},
        {{"nonsense"}, "Unknown command"},
    };
    for (const auto& c : cases) {
        const CliRun run = runCli(QStringList{"--home", home.path()} + c.args);
        EXPECT_NE(run.status, 0) << c.args.join(' ').toStdString();
        EXPECT_TRUE(run.err.contains(c.message)) << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty());
    }
    // A failed read must also be written to QV.log in the program folder.
    EXPECT_TRUE(home.read("QV.log").contains(" 53 ")) << "a failed read is logged";
}

TEST(DumpCommand, ABareFileNameIsTheCurrentCompanysFile) {
    qv::test::TempFolder home;
    // DefaultCompany names Harbour as the current company, so a bare file name must resolve to
    // Harbour/Supplier.dat, not MyBus/Supplier.dat.
    home.write("Rprtdata.lst", "Company1=MyBus\\\r\nCompany2=Harbour\\\r\nDefaultCompany=Harbour\\\r\n");
    home.write("MyBus/Supplier.dat", Bytes(150).text(0, 20, "Not current").data());
    home.write("Harbour/Supplier.dat", Bytes(150).text(0, 20, "Harbour Glass").data());
    CliRun run = runCli({"--home", home.path(), "dump", "supplier.dat"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("  SupplierName: Harbour Glass\n")) << run.out.toStdString();

    // A file of the program folder itself comes first; a path is never looked for elsewhere.
    home.write("Supplier.dat", Bytes(150).text(0, 20, "Program Folder").data());
    run = runCli({"--home", home.path(), "dump", "Supplier.dat"});
    EXPECT_TRUE(run.out.contains("  SupplierName: Program Folder\n")) << run.out.toStdString();
    run = runCli({"--home", home.path(), "dump", "Other/Supplier.dat"});
    EXPECT_EQ(run.status, 1);
    EXPECT_TRUE(run.err.contains("53")) << run.err.toStdString();
}

TEST(DumpCommand, PlainTextAndVersion) {
    qv::test::TempFolder home;
    Bytes supplier(150);
    supplier.text(0, 20, "Ace Plumbing").text(40, 20, "555 0101");
    home.write("MyBus/Supplier.dat", supplier.data());
    const CliRun run = runCli({"--home", home.path(), "dump", "MyBus/supplier.dat"});
    ASSERT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains("Record 1\n"));
    EXPECT_TRUE(run.out.contains("  SupplierName: Ace Plumbing\n"));
    EXPECT_TRUE(run.out.contains("  Phone: 555 0101\n"));

    const CliRun version = runCli({"--version"});
    EXPECT_EQ(version.status, 0);
    EXPECT_TRUE(version.out.startsWith("quorvia-cli ")) << version.out.toStdString();
}

} // namespace
