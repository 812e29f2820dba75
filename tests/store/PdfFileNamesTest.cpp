#include "store/PdfFileNames.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QFileInfo>

namespace {

using qv::PdfFileNames;

// The file name given, without the folder.
QString fileName(const QString& path) {
    return QFileInfo(path).fileName();
}

// Each case builds its own PdfFileNames, so no case reserves a name that another case expects.
TEST(PdfFileNames, AwkwardCodesBecomeFileNamesInTheFolder) {
    struct Case {
        const char* code;
        const char* file;
    };
    for (const Case& c : {
             Case{"  P1  ", "P1.pdf"},
             Case{"Flat 2/3", "Flat 2_3.pdf"},
             Case{"..\\up", ".._up.pdf"},
             Case{"a:b*c?d\"e<f>g|h", "a_b_c_d_e_f_g_h.pdf"},
             Case{"tab\there", "tab_here.pdf"},
             Case{"No. 4.b", "No. 4.b.pdf"},
             Case{"  ", "record7.pdf"},
             Case{".", "record7.pdf"},
             Case{"..", "record7.pdf"},
         }) {
        SCOPED_TRACE(c.code);
        PdfFileNames names(QStringLiteral("/out"));
        const QString path = names.forRecord(QString::fromUtf8(c.code), 7);
        EXPECT_EQ(path, QStringLiteral("/out/") + QString::fromUtf8(c.file));
    }
}

// One object serves every step, so each step sees the names handed out before it. For example,
// "A-2" for record 9 clashes with the second "A" and becomes "A-2-2".
TEST(PdfFileNames, EveryPrintoutGetsANameOfItsOwnStartingWithTheCode) {
    PdfFileNames names(QStringLiteral("/out"));
    struct Step {
        const char* code;
        qint64 record;
        const char* file;
    };
    for (const Step& s : {
             Step{"A", 5, "A.pdf"},
             Step{"A", 5, "A-2.pdf"}, // the same bill printed again
             Step{"a", 7, "a-3.pdf"}, // another property, the same name but for case
             Step{"A-2", 9, "A-2-2.pdf"},
             Step{"P/1", 3, "P_1.pdf"},
             Step{"P_1", 4, "P_1-2.pdf"}, // cleaned to the same name
             Step{"", 8, "record8.pdf"},
             Step{"", 8, "record8-2.pdf"},
             Step{"50%1", 1, "50%1.pdf"},
             Step{"50%1", 2, "50%1-2.pdf"},
         }) {
        SCOPED_TRACE(std::string(s.code) + " " + std::to_string(s.record));
        EXPECT_EQ(fileName(names.forRecord(QString::fromUtf8(s.code), s.record)), QString::fromUtf8(s.file));
    }
}

// Names on disk count as taken even when their case or the case of ".PDF" differs, so the next
// OH101 is number 4.
TEST(PdfFileNames, APrintoutOfAnEarlierRunIsNeverOverwritten) {
    qv::test::TempFolder folder;
    folder.write(QStringLiteral("OH101.pdf"), "%PDF March");
    folder.write(QStringLiteral("OH101-2.pdf"), "%PDF April");
    folder.write(QStringLiteral("oh101-3.PDF"), "%PDF May");
    // A new run, as a new program or command would start it.
    PdfFileNames names(folder.path());
    EXPECT_EQ(names.forRecord(QStringLiteral("OH101"), 1), folder.file(QStringLiteral("OH101-4.pdf")));
    EXPECT_EQ(fileName(names.forRecord(QStringLiteral("OH102"), 2)), QStringLiteral("OH102.pdf"));
}

TEST(PdfFileNames, NumberedFilesSkipFilesOnDiskAndNamesGivenOut) {
    qv::test::TempFolder folder;
    folder.write(QStringLiteral("Receipt 1.pdf"), "%PDF earlier");
    folder.write(QStringLiteral("Receipt 3.pdf"), "%PDF earlier");
    PdfFileNames names(folder.path());
    // numbered() starts at 1 and takes the first free number. Here 1 and 3 are on disk, so it
    // gives 2 and then 4.
    EXPECT_EQ(names.numbered(QStringLiteral("Receipt")), folder.file(QStringLiteral("Receipt 2.pdf")));
    EXPECT_EQ(fileName(names.numbered(QStringLiteral("Receipt"))), QStringLiteral("Receipt 4.pdf"));
    EXPECT_EQ(fileName(names.numbered(QStringLiteral("Ledger"))), QStringLiteral("Ledger 1.pdf"));
    // Nothing written yet, but given out: a record's document goes elsewhere.
    EXPECT_EQ(fileName(names.forRecord(QStringLiteral("Ledger 1"), 6)), QStringLiteral("Ledger 1-2.pdf"));
    EXPECT_EQ(fileName(names.forRecord(QStringLiteral("Ledger 2"), 6)), QStringLiteral("Ledger 2.pdf"));
    // "Ledger 1" went to numbered() and "Ledger 2" went to forRecord(), and case is ignored, so
    // the next free number is 3.
    EXPECT_EQ(fileName(names.numbered(QStringLiteral("ledger"))), QStringLiteral("ledger 3.pdf"));
}

} // namespace
