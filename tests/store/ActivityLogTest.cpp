/*
 * Tests the activity log's layout and its file. printZoneLine lays items in 14-column print zones.
 * entryLine and errorLine put the time, date, name and any error number and text into those zones.
 * entry and error append each line to QV.log in the given folder, in Windows-1252 and ended by CR
 * LF. A fixed clock pins the time and date, and the fixture skips itself when the time text is not
 * on a 24-hour clock.
 */
#include "store/ActivityLog.h"

#include "store/DateText.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

using qv::ZoneItem;
using qv::test::TempFolder;

namespace {

QString spaces(int n) {
    return QString(n, QLatin1Char(' '));
}

TEST(ActivityLog, PrintZonesAreFourteenColumns) {
    struct Case {
        const char* name;
        QList<ZoneItem> items;
        QString line;
    };
    // Zones start at columns 1, 15, 29 and so on. An item of 14 or more characters reaches or
    // passes its zone end, so the next item moves to the following zone start; for example, 15
    // characters put the date at column 29.
    const Case cases[] = {
        {"short items start at columns 15 and 29",
         {"21:07:00", "12/12/2026", "Open X"},
         "21:07:00" + spaces(6) + "12/12/2026" + spaces(4) + "Open X"},
        {"13 characters leave room in the zone", {"1234567890123", "b"}, "1234567890123 b"},
        {"an item reaching the zone end pushes the next one zone on",
         {"12345678901234", "b"},
         "12345678901234" + spaces(14) + "b"},
        {"a time longer than a zone puts the date at column 29",
         {"9:07:00 PM+0100", "12/12/2026"},
         "9:07:00 PM+0100" + spaces(13) + "12/12/2026"},
        {"numbers take a leading and trailing space",
         {"a", qint64(53), "File not found"},
         "a" + spaces(13) + " 53 " + spaces(10) + "File not found"},
        {"a negative number starts with its minus", {qint64(-5), qint64(0)}, "-5 " + spaces(11) + " 0 "},
        {"an empty item still fills its zone", {"", "x"}, spaces(14) + "x"},
        {"the last item is not padded", {"end"}, "end"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qv::printZoneLine(c.items), c.line);
    }
}

class ActivityLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The expected lines below hold a 24-hour time, so they can only match where 21:07 reads
        // as 21:07:00.
        if (qv::timeText(QTime(21, 7)) != QLatin1String("21:07:00"))
            GTEST_SKIP() << "the system locale uses a 12-hour clock";
    }
    TempFolder dir;
    qv::FixedClock clock{QDateTime(QDate(2026, 12, 12), QTime(21, 7))};
    qv::ActivityLog log{dir.path(), clock};
};

TEST_F(ActivityLogTest, EntryAndErrorLinesAreAppendedOnePerCall) {
    // The name runs from column 29 to 54, and two spaces reach 56, the end of a zone. So " 53 "
    // starts at 57 and the message starts at 71.
    const QString entry = "21:07:00      12/12/2026    Open ImportFrm_Form_Load";
    const QString error = "21:07:00      12/12/2026    ConfigureFrm_SaveCmd_Click" + spaces(2) + " 53 " +
                          spaces(10) + "File not found";
    EXPECT_EQ(log.entryLine("ImportFrm_Form_Load"), entry);
    EXPECT_EQ(log.errorLine("ConfigureFrm_SaveCmd_Click", 53, "File not found"), error);

    log.entry("ImportFrm_Form_Load");
    // Error::of(FileNotFound) must write the same line that errorLine gives for 53 and "File not
    // found".
    log.error("ConfigureFrm_SaveCmd_Click", qv::Error::of(qv::err::FileNotFound));
    EXPECT_EQ(log.path(), dir.file("QV.log"));
    EXPECT_EQ(dir.read("QV.log"), (entry + "\r\n" + error + "\r\n").toLatin1());
}

TEST_F(ActivityLogTest, LogLinesAreWindows1252) {
    log.error("TenantFrm_Save", qv::err::PathFileAccess, QStringLiteral("Caf\u00e9 \u20ac"));
    // é must become the byte 0xE9 and € the byte 0x80, after PathFileAccess is written as " 75 "
    // in its zone.
    EXPECT_TRUE(dir.read("QV.log").endsWith(" 75 " + QByteArray(10, ' ') + "Caf\xe9 \x80\r\n"));
}

TEST_F(ActivityLogTest, UnwritableLogDoesNotStopTheCaller) {
    // A log whose folder does not exist: entry must return quietly and must not create the folder.
    const qv::ActivityLog nowhere(dir.file("missing/folder"), clock);
    nowhere.entry("PropertyEditFrm_Form_Load");
    EXPECT_FALSE(dir.exists("missing"));
}

} // namespace
