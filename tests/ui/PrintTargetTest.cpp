/*
 * Checks how a print target turns drawn documents into output: one PDF per document in the folder
 * named by the environment variable, or in the program folder's Printouts folder without it; into
 * a page set on the target; or on a printer picked through a printer dialog. The fixture makes the
 * program and output folders temporary and supplies scripted dialogs, and text() builds drawings
 * that print one line and either end the document or leave it for the target to end. Tests check
 * file names and order, messages shown, error numbers and the log file.
 */
#include "ui/PrintTarget.h"

#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include "store/RecordingPage.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>

namespace qv::ui {
namespace {

// Without a printer to ask (offscreen), documents go to PDF files.
class PrintTargetTest : public ::testing::Test {
protected:
    // The log file and the fallback Printouts folder live under this temporary program folder.
    PrintTargetTest() { globals.gProgramPath = home.path(); }

    QStringList pdfs() const {
        QStringList names = QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        names.sort();
        return names;
    }

    // With end false the drawing returns success without ending its document, which the target
    // must then do.
    static DrawDocument text(const QString& line, bool end = true) {
        return [line, end](Page& page, Dialogs&) {
            page.print({line});
            return end ? page.endDoc() : Status();
        };
    }

    test::TempFolder home;
    test::TempFolder out;
    test::ScopedEnv printTo{"QUORVIA_PRINT_TO", out.path().toUtf8()};
    Globals globals;
    test::ScriptedDialogs dialogs;
};

TEST_F(PrintTargetTest, EveryDocumentGetsAFileOfItsOwn) {
    PrintTarget target(globals, dialogs, QStringLiteral("Bill"));
    ASSERT_EQ(target.folder(), out.path());
    // A name already used, compared without case, gets the lowest free suffix from 2: "p1" after
    // P1.pdf becomes p1-2.pdf, and the third P1 becomes P1-3.pdf.
    ASSERT_TRUE(target.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("first"))));
    ASSERT_TRUE(target.print({QStringLiteral("p1"), 2, {}}, text(QStringLiteral("other"))));
    // Left open by the drawing: ended by the target.
    ASSERT_TRUE(target.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("again"), false)));
    // Unnamed documents take the target's title and the lowest free number, Bill 1 then Bill 2.
    ASSERT_TRUE(target.print({}, text(QStringLiteral("unnamed"))));
    ASSERT_TRUE(target.print({}, text(QStringLiteral("unnamed"))));

    EXPECT_EQ(pdfs(), QStringList({"Bill 1.pdf", "Bill 2.pdf", "P1-3.pdf", "P1.pdf", "p1-2.pdf"}));
    // files() lists paths in print order, while pdfs() is sorted by name.
    EXPECT_EQ(target.files(),
              QStringList({out.file(QStringLiteral("P1.pdf")), out.file(QStringLiteral("p1-2.pdf")),
                           out.file(QStringLiteral("P1-3.pdf")), out.file(QStringLiteral("Bill 1.pdf")),
                           out.file(QStringLiteral("Bill 2.pdf"))}));
    EXPECT_TRUE(out.read(QStringLiteral("P1.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A new window prints the same bill: the earlier printouts stay.
    const QByteArray first = out.read(QStringLiteral("P1.pdf"));
    PrintTarget later(globals, dialogs, QStringLiteral("Bill"));
    // A fresh target finds P1, p1-2 and P1-3 taken and writes P1-4.pdf, leaving the first file
    // unchanged.
    ASSERT_TRUE(later.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("next run"))));
    EXPECT_EQ(later.files(), QStringList{out.file(QStringLiteral("P1-4.pdf"))});
    EXPECT_EQ(out.read(QStringLiteral("P1.pdf")), first);
}

TEST_F(PrintTargetTest, AFolderThatCannotBeWrittenIsReportedOnceAndListsNoFile) {
    out.write(QStringLiteral("plain file"), "not a folder");
    // The folder path runs through a plain file, so it cannot be created.
    test::ScopedEnv blocked("QUORVIA_PRINT_TO", out.file(QStringLiteral("plain file/pdfs")).toUtf8());
    // A drawing that ends its document reports the failure itself; one left
    // open is ended and reported by the target.
    const DrawDocument reportsItself = [](Page& page, Dialogs& said) {
        page.print({"a bill"});
        const Status s = page.endDoc();
        if (!s)
            said.inform(QStringLiteral("drawing: ") + s.error().text());
        return s;
    };
    for (const DrawDocument& draw : {reportsItself, text(QStringLiteral("left open"), false)}) {
        test::ScriptedDialogs said;
        PrintTarget target(globals, said, QStringLiteral("Bill"));
        const Status s = target.print({QStringLiteral("P1"), 1, {}}, draw);
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().number, err::PathFileAccess);
        // One message either way: the drawing's own report or the target's, never both.
        EXPECT_EQ(said.texts().size(), 1) << said.texts().join('|').toStdString();
        EXPECT_TRUE(target.files().isEmpty());
    }
}

TEST_F(PrintTargetTest, APageForSeveralDocumentsNumbersTheirFiles) {
    // The existing Receipt 1.pdf is kept, so numbering starts at 2.
    out.write(QStringLiteral("Receipt 1.pdf"), "%PDF from an earlier session");
    PrintTarget target(globals, dialogs, QStringLiteral("Receipt"));
    // One page serves several documents; each endDoc closes one file and the next sheet starts
    // another.
    Page* page = target.choosePage();
    ASSERT_NE(page, nullptr);
    for (const char* sheet : {"first sheet", "second sheet"}) {
        page->print({sheet});
        ASSERT_TRUE(page->endDoc());
    }
    EXPECT_EQ(out.read(QStringLiteral("Receipt 1.pdf")), "%PDF from an earlier session");
    EXPECT_EQ(target.files(), QStringList({out.file(QStringLiteral("Receipt 2.pdf")),
                                           out.file(QStringLiteral("Receipt 3.pdf"))}));
}

TEST_F(PrintTargetTest, WithoutAFolderOrADisplayPrintoutsGoToTheProgramFolder) {
    // With the variable unset and no display to offer a printer, the Printouts folder under the
    // program folder is used.
    test::ScopedEnv noFolder("QUORVIA_PRINT_TO", std::nullopt);
    PrintTarget target(globals, dialogs, QStringLiteral("Receipt"));
    EXPECT_EQ(target.folder(), QDir(home.path()).filePath(QStringLiteral("Printouts")));
}

TEST_F(PrintTargetTest, AGivenPageTakesEveryDocumentWithNothingToAsk) {
    RecordingPage recorded;
    PrintTarget target(globals, dialogs, QStringLiteral("Bill"));
    target.setPage(&recorded);
    // With a page set, choosing a printer succeeds without a dialog, and a preview request draws
    // on that page too.
    EXPECT_TRUE(target.choosePrinter());
    ASSERT_TRUE(target.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("a bill")),
                             PrintTarget::Preview::Yes));
    ASSERT_EQ(target.choosePage(), &recorded);
    EXPECT_EQ(recorded.texts(), QStringList({"a bill"}));
    // The drawing ended its document once; no file is written or listed.
    EXPECT_EQ(recorded.endDocCount(), 1);
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(target.files().isEmpty());
}

// The printer dialog answered from a script: each answer that accepts sets
// the printer to the PDF file it names.
class AnsweredPrinterDialog {
public:
    explicit AnsweredPrinterDialog(QStringList answers) : answers_(std::move(answers)) {}
    PrinterDialog dialog() {
        return [this](QPrinter& printer) {
            // Each question takes the next answer; an empty answer, or a question past the end
            // where value() gives an empty string, cancels.
            const QString file = answers_.value(asked_++);
            if (file.isEmpty())
                return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(file);
            return true;
        };
    }
    int asked() const { return asked_; }

private:
    QStringList answers_;
    int asked_ = 0;
};

// A window that never asks for the printer is asked before each document, a
// preview included; a cancel prints nothing and is no failure.
TEST_F(PrintTargetTest, OnThePrinterEachDocumentOfAWindowThatDoesNotChooseAsksFirst) {
    for (const PrintTarget::Preview preview : {PrintTarget::Preview::No, PrintTarget::Preview::Yes}) {
        PrintTarget target(globals, dialogs, QStringLiteral("Receipt"));
        // The first question is cancelled, so nothing is drawn and the second answer is never
        // used.
        AnsweredPrinterDialog answered({QString(), out.file(QStringLiteral("second.pdf"))});
        target.printOnPrinter(answered.dialog());
        const Status s = target.print({}, text(QStringLiteral("a copy receipt")), preview);
        ASSERT_FALSE(s);
        // A cancel fails the print with CancelSelected but shows no message and writes no log.
        EXPECT_EQ(s.error().number, err::CancelSelected);
        EXPECT_EQ(answered.asked(), 1);
        EXPECT_TRUE(pdfs().isEmpty());
    }
    PrintTarget target(globals, dialogs, QStringLiteral("Receipt"));
    AnsweredPrinterDialog answered(
        {out.file(QStringLiteral("first.pdf")), out.file(QStringLiteral("second.pdf"))});
    target.printOnPrinter(answered.dialog());
    ASSERT_TRUE(target.print({}, text(QStringLiteral("a copy receipt"))));
    ASSERT_TRUE(target.print({}, text(QStringLiteral("another"))));
    // With no earlier choice each print asks again, so each answer's file gets one document.
    EXPECT_EQ(answered.asked(), 2);
    EXPECT_EQ(pdfs(), QStringList({"first.pdf", "second.pdf"}));
    EXPECT_TRUE(dialogs.texts().isEmpty());
    EXPECT_FALSE(QFile::exists(QDir(home.path()).filePath(QStringLiteral("QV.log"))));
}

// A window that chose (a run of bills) prints every document there; one
// whose choice was cancelled is asked again before its next document.
TEST_F(PrintTargetTest, OnThePrinterAWindowThatChoseIsNotAskedAgain) {
    PrintTarget target(globals, dialogs, QStringLiteral("Bill"));
    AnsweredPrinterDialog answered({out.file(QStringLiteral("bills.pdf"))});
    target.printOnPrinter(answered.dialog());
    // One choice serves every later document, so both bills go into bills.pdf.
    ASSERT_TRUE(target.choosePrinter());
    ASSERT_TRUE(target.print({}, text(QStringLiteral("bill one"))));
    ASSERT_TRUE(target.print({}, text(QStringLiteral("bill two"))));
    EXPECT_EQ(answered.asked(), 1);
    EXPECT_TRUE(out.read(QStringLiteral("bills.pdf")).startsWith("%PDF"));

    PrintTarget cancelled(globals, dialogs, QStringLiteral("Bill"));
    AnsweredPrinterDialog twice({QString(), QString()});
    cancelled.printOnPrinter(twice.dialog());
    // The cancelled choice is not kept, so print asks a second time, and that cancel fails it.
    EXPECT_FALSE(cancelled.choosePrinter());
    const Status s = cancelled.print({}, text(QStringLiteral("bill one")));
    ASSERT_FALSE(s);
    EXPECT_EQ(s.error().number, err::CancelSelected);
    EXPECT_EQ(twice.asked(), 2);
    EXPECT_TRUE(dialogs.texts().isEmpty());
}

// A printer that cannot print (here a file nobody can write) is shown once
// and logged, whether or not the drawing ended its document.
TEST_F(PrintTargetTest, APrinterThatFailsIsShownOnceAndLogged) {
    for (const bool ends : {true, false}) {
        test::ScriptedDialogs said;
        PrintTarget target(globals, said, QStringLiteral("Ledger"));
        // The folder does not exist, so the printer cannot open the file.
        AnsweredPrinterDialog answered({out.file(QStringLiteral("no such folder/ledger.pdf"))});
        target.printOnPrinter(answered.dialog());
        const Status s = target.print({}, text(QStringLiteral("a ledger"), ends));
        ASSERT_FALSE(s);
        EXPECT_EQ(s.error().number, err::DeviceUnavailable);
        // The message shown is the error's own text, once, whether or not the drawing ended its
        // document.
        EXPECT_EQ(said.texts(), QStringList{s.error().text()});
    }
    // The log sits in the program folder with one CRLF-terminated line per failure, so the two
    // iterations give two lines.
    const QStringList logged = QString::fromLatin1(home.read(QStringLiteral("QV.log")))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(logged.size(), 2);
    EXPECT_TRUE(logged[0].contains(QStringLiteral("PrintTarget_Print"))) << logged[0].toStdString();
    EXPECT_TRUE(logged[0].contains(QStringLiteral("68"))) << logged[0].toStdString();
}

} // namespace
} // namespace qv::ui
