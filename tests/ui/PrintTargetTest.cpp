#include "ui/PrintTarget.h"

#include "support/ScopedEnv.h"
#include "support/ScriptedDialogs.h"
#include "support/TempFolder.h"

#include "store/RecordingPage.h"

#include <gtest/gtest.h>

#include <QDir>

namespace qv::ui {
namespace {

// Without a printer to ask (offscreen), documents go to PDF files.
class PrintTargetTest : public ::testing::Test {
protected:
    PrintTargetTest() { globals.gProgramPath = home.path(); }

    QStringList pdfs() const {
        QStringList names = QDir(out.path()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        names.sort();
        return names;
    }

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
    ASSERT_TRUE(target.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("first"))));
    ASSERT_TRUE(target.print({QStringLiteral("p1"), 2, {}}, text(QStringLiteral("other"))));
    // Left open by the drawing: ended by the target.
    ASSERT_TRUE(target.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("again"), false)));
    ASSERT_TRUE(target.print({}, text(QStringLiteral("unnamed"))));
    ASSERT_TRUE(target.print({}, text(QStringLiteral("unnamed"))));

    EXPECT_EQ(pdfs(), QStringList({"Bill 1.pdf", "Bill 2.pdf", "P1-3.pdf", "P1.pdf", "p1-2.pdf"}));
    EXPECT_EQ(target.files(),
              QStringList({out.file(QStringLiteral("P1.pdf")), out.file(QStringLiteral("p1-2.pdf")),
                           out.file(QStringLiteral("P1-3.pdf")), out.file(QStringLiteral("Bill 1.pdf")),
                           out.file(QStringLiteral("Bill 2.pdf"))}));
    EXPECT_TRUE(out.read(QStringLiteral("P1.pdf")).startsWith("%PDF"));
    EXPECT_TRUE(dialogs.texts().isEmpty());

    // A new window prints the same bill: the earlier printouts stay.
    const QByteArray first = out.read(QStringLiteral("P1.pdf"));
    PrintTarget later(globals, dialogs, QStringLiteral("Bill"));
    ASSERT_TRUE(later.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("next run"))));
    EXPECT_EQ(later.files(), QStringList{out.file(QStringLiteral("P1-4.pdf"))});
    EXPECT_EQ(out.read(QStringLiteral("P1.pdf")), first);
}

TEST_F(PrintTargetTest, AFolderThatCannotBeWrittenIsReportedOnceAndListsNoFile) {
    out.write(QStringLiteral("plain file"), "not a folder");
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
        EXPECT_EQ(said.texts().size(), 1) << said.texts().join('|').toStdString();
        EXPECT_TRUE(target.files().isEmpty());
    }
}

TEST_F(PrintTargetTest, APageForSeveralDocumentsNumbersTheirFiles) {
    out.write(QStringLiteral("Receipt 1.pdf"), "%PDF from an earlier session");
    PrintTarget target(globals, dialogs, QStringLiteral("Receipt"));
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
    test::ScopedEnv noFolder("QUORVIA_PRINT_TO", std::nullopt);
    PrintTarget target(globals, dialogs, QStringLiteral("Receipt"));
    EXPECT_EQ(target.folder(), QDir(home.path()).filePath(QStringLiteral("Printouts")));
}

TEST_F(PrintTargetTest, AGivenPageTakesEveryDocumentWithNothingToAsk) {
    RecordingPage recorded;
    PrintTarget target(globals, dialogs, QStringLiteral("Bill"));
    target.setPage(&recorded);
    EXPECT_TRUE(target.choosePrinter());
    ASSERT_TRUE(target.print({QStringLiteral("P1"), 1, {}}, text(QStringLiteral("a bill")),
                             PrintTarget::Preview::Yes));
    ASSERT_EQ(target.choosePage(), &recorded);
    EXPECT_EQ(recorded.texts(), QStringList({"a bill"}));
    EXPECT_EQ(recorded.endDocCount(), 1);
    EXPECT_TRUE(pdfs().isEmpty());
    EXPECT_TRUE(target.files().isEmpty());
}

} // namespace
} // namespace qv::ui
