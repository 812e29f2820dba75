/*
 * Checks the file of bill headings, which holds "key=text" lines ending in a "The End" line and
 * supplies the caption text for each Heading on a bill. createIfMissing writes the twenty-three
 * default lines once. FillDefaultBillHeadings reads the text by key prefix, checkAtStartup checks
 * the file's size and shape when the program starts, and save writes edited text back in the
 * file's own line order. The tests write files by hand through a TempFolder and read them back as
 * lines, and a scripted dialog object records any warning shown.
 */
#include "billing/BillHeadings.h"

#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include "store/TextFile.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// Returns the headings file as lines, or an empty list when it cannot be read, so a comparison
// fails instead of aborting.
QStringList fileLines(const test::TempFolder& folder) {
    auto lines = readLines(folder.file(QStringLiteral("DefaultBillHeadings.lst")));
    return lines ? *lines : QStringList{};
}

void writeFile(const test::TempFolder& folder, const QStringList& lines) {
    folder.write(QStringLiteral("DefaultBillHeadings.lst"), joinLines(lines));
}

// A new file has twenty-three lines, the last being "The End", and lines end in CR LF, as the byte
// check of the first 35 bytes shows.
TEST(BillHeadings, DefaultFileHoldsTheTwentyThreeLines) {
    test::TempFolder folder;
    const BillHeadingsFile file(folder.path());
    auto created = file.createIfMissing();
    ASSERT_TRUE(created.ok());
    EXPECT_TRUE(*created);
    const QStringList lines = fileLines(folder);
    ASSERT_EQ(lines.size(), 23);
    EXPECT_EQ(lines.first(), QStringLiteral("The Date the Bill is Printed=Date"));
    EXPECT_EQ(lines.at(11), QStringLiteral("When Payment is required by=Payment Due by"));
    EXPECT_EQ(lines.at(16), QStringLiteral("Late Fee on Bills=Late Fee"));
    EXPECT_EQ(lines.at(21), QStringLiteral("Receipt - Reference=Reference"));
    EXPECT_EQ(lines.last(), QStringLiteral("The End"));
    EXPECT_EQ(folder.read(QStringLiteral("DefaultBillHeadings.lst")).left(35),
              QByteArray("The Date the Bill is Printed=Date\r\n"));

    // The second call reports false and leaves the file as it is.
    created = file.createIfMissing();
    ASSERT_TRUE(created.ok());
    EXPECT_FALSE(*created) << "an existing file is kept";

    auto headings = file.FillDefaultBillHeadings();
    ASSERT_TRUE(headings.ok());
    // Each Heading is indexed directly in the result, and its text is the part after the equals
    // sign.
    EXPECT_EQ((*headings)[Heading::Date], QStringLiteral("Date"));
    EXPECT_EQ((*headings)[Heading::PrevBalance], QStringLiteral("Prev. Bal."));
    EXPECT_EQ((*headings)[Heading::TaxName], QStringLiteral("Tax"));
    EXPECT_EQ((*headings)[Heading::PaymentDueBy], QStringLiteral("Payment Due by"));
    EXPECT_EQ((*headings)[Heading::RemittanceSlip], QStringLiteral("Remittance Advice"));
    EXPECT_EQ((*headings)[Heading::PaidUpto], QStringLiteral("Paid Upto"));
    EXPECT_EQ((*headings)[Heading::Reference], QStringLiteral("Reference"));
}

// Keys are matched by prefix, unknown lines are skipped, text stops at a comma, and nothing after
// "The End" is read.
TEST(BillHeadings, ReadsItemByItemByPrefixUpToTheEnd) {
    test::TempFolder folder;
    QStringList lines = BillHeadingsFile::defaultLines();
    lines[9] = QStringLiteral("Name of Tax if applicable=GST");
    // Only the part before the comma is kept, so "Total, now" reads as "Total".
    lines[10] = QStringLiteral("The Total Amount Due=Total, now"); // a comma ends the heading
    // The shorter key still matches the "When Payment is required by" item because matching is by
    // prefix.
    lines[11] = QStringLiteral("When Payment is required=Pay by"); // the key a save writes
    lines[19] = QStringLiteral("Paid Upto=Paid to");
    lines.insert(3, QStringLiteral("Something else=Ignored"));
    // This VAT line comes after "The End" and must not replace GST.
    lines << QStringLiteral("Name of Tax if applicable=VAT"); // after the end
    writeFile(folder, lines);

    auto headings = BillHeadingsFile(folder.path()).FillDefaultBillHeadings();
    ASSERT_TRUE(headings.ok());
    EXPECT_EQ((*headings)[Heading::TaxName], QStringLiteral("GST"));
    EXPECT_EQ((*headings)[Heading::AmountDue], QStringLiteral("Total"));
    EXPECT_EQ((*headings)[Heading::PaymentDueBy], QStringLiteral("Pay by"));
    EXPECT_EQ((*headings)[Heading::PaidUpto], QStringLiteral("Paid to"));
    // An unchanged line still gives its default text.
    EXPECT_EQ((*headings)[Heading::Code], QStringLiteral("Code"));
}

// A file with only twenty-two lines is treated as outdated: the user is warned once and the whole
// file goes back to the defaults.
TEST(BillHeadings, StartUpCheckReplacesAShortFileAfterTheWarning) {
    test::TempFolder folder;
    QStringList lines = BillHeadingsFile::defaultLines();
    lines[9] = QStringLiteral("Name of Tax if applicable=GST");
    // Removing one item leaves 22 lines, one short of the 23 the check expects.
    lines.removeAt(4); // 22 items
    writeFile(folder, lines);

    test::ScriptedDialogs dialogs;
    auto replaced = BillHeadingsFile(folder.path()).checkAtStartup(dialogs);
    ASSERT_TRUE(replaced.ok());
    EXPECT_TRUE(*replaced);
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].buttons, Buttons::OkCancelStop);
    EXPECT_EQ(dialogs.shown()[0].text,
              QStringLiteral(
                  "The 'Default Heading' file has changed. If you are using a language other than English "
                  "you will have to re-enter your defaults"));
    // A replaced file keeps none of its custom text, GST included.
    EXPECT_EQ(fileLines(folder), BillHeadingsFile::defaultLines()) << "the changed heading is lost";
}

// A file with twenty-three lines is not replaced even with an unknown line and no end line; it is
// rewritten so that only recognised lines remain, plus "The End".
TEST(BillHeadings, StartUpCheckKeepsRecognisedLinesOfAFullFile) {
    test::TempFolder folder;
    QStringList lines = BillHeadingsFile::defaultLines();
    lines[9] = QStringLiteral("Name of Tax if applicable=GST");
    // The extra unknown line makes up for the dropped end line, so the count stays at 23.
    lines.insert(2, QStringLiteral("Old setting=1"));
    lines.removeLast(); // no end line: 23 items still
    writeFile(folder, lines);

    test::ScriptedDialogs dialogs;
    const BillHeadingsFile file(folder.path());
    auto replaced = file.checkAtStartup(dialogs);
    ASSERT_TRUE(replaced.ok());
    EXPECT_FALSE(*replaced);
    EXPECT_TRUE(dialogs.shown().isEmpty());
    QStringList expected = BillHeadingsFile::defaultLines();
    expected[9] = QStringLiteral("Name of Tax if applicable=GST");
    EXPECT_EQ(fileLines(folder), expected);
    // The rewrite goes through a .tmp file that must not be left behind.
    EXPECT_FALSE(folder.exists(QStringLiteral("DefaultBillHeadings.tmp")));

    // The file now ends properly, so the next start keeps the heading too.
    replaced = file.checkAtStartup(dialogs);
    ASSERT_TRUE(replaced.ok());
    EXPECT_FALSE(*replaced);
    EXPECT_EQ(file.FillDefaultBillHeadings()->operator[](Heading::TaxName), QStringLiteral("GST"));
}

// save keeps the order of lines found in the file, drops lines it does not recognise, and adds any
// missing item before "The End".
TEST(BillHeadings, SaveWritesEachLineWithItsKeyAndTheEditedText) {
    test::TempFolder folder;
    QStringList lines = BillHeadingsFile::defaultLines();
    lines.removeAt(20); // "Account Balance" lost
    // Moving the Date line to position 5 checks that save follows the file's order, not the
    // default order.
    lines.move(0, 5);   // lines keep the file's order
    lines.insert(1, QStringLiteral("Stray line"));
    writeFile(folder, lines);

    BillHeadings edited = BillHeadings::defaults();
    edited[Heading::Net] = QStringLiteral("Netto");
    edited[Heading::PaymentDueBy] = QStringLiteral("Zahlbar bis");
    edited[Heading::AccountBalance] = QStringLiteral("Kontostand");
    const BillHeadingsFile file(folder.path());
    ASSERT_TRUE(file.save(edited).ok());

    const QStringList saved = fileLines(folder);
    ASSERT_EQ(saved.size(), 23);
    EXPECT_EQ(saved[0], QStringLiteral("The Rental Period covered by this Bill=Rental Period"));
    EXPECT_EQ(saved[5], QStringLiteral("The Date the Bill is Printed=Date"));
    EXPECT_EQ(saved[8], QStringLiteral("The Net Charges Amount=Netto"));
    // The payment line is written with the shorter key that reading accepts by prefix.
    EXPECT_EQ(saved[11], QStringLiteral("When Payment is required=Zahlbar bis"));
    // The missing Account Balance item is appended just before "The End" at index 22.
    EXPECT_EQ(saved[21], QStringLiteral("Account Balance=Kontostand")) << "a missing line is added";
    EXPECT_EQ(saved[22], QStringLiteral("The End"));
    EXPECT_FALSE(folder.exists(QStringLiteral("DefaultBillHeadings.tmp")));

    auto read = file.FillDefaultBillHeadings();
    ASSERT_TRUE(read.ok());
    // Reading the saved file gives back exactly the edited heading texts.
    EXPECT_EQ(read->text, edited.text);
}

} // namespace
} // namespace qv
