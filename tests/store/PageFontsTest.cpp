#include "store/PageFonts.h"
#include "store/RecordingPage.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QFontInfo>

namespace qv {
namespace {

// Every face of the table prints with the installed family it names, not
// with one fontconfig puts in its place.
TEST(PageFontsTest, EveryFaceOfTheTablePrintsWithItsInstalledFamily) {
    const QStringList installed = QFontDatabase::families();
    for (const PageFace& face : pageFaces()) {
        SCOPED_TRACE(face.named);
        const QString family = printedFamily(QString::fromLatin1(face.named));
        EXPECT_EQ(family, QString::fromLatin1(face.printedWith));
        EXPECT_TRUE(installed.contains(family));
        EXPECT_EQ(QFontInfo(QFont(family)).family(), family);
    }
}

TEST(PageFontsTest, NamesResolveThroughTheTableInstalledFamiliesOrTheDefault) {
    struct Case {
        const char* named;
        const char* printed;
    };
    for (const Case& c : {Case{"Comic Sans MS", "Comic Neue"}, Case{"comic sans ms", "Comic Neue"},
                          Case{" Verdana ", "Liberation Sans"}, Case{"MS Sans Serif", "Liberation Sans"},
                          Case{"Times New Roman", "Liberation Serif"}, Case{"Courier New", "Liberation Mono"},
                          Case{"No Such Face", kDefaultPrintedFace}, Case{"", kDefaultPrintedFace}}) {
        SCOPED_TRACE(c.named);
        EXPECT_EQ(printedFamily(QString::fromLatin1(c.named)), QString::fromLatin1(c.printed));
    }
    // A letterhead font chosen in the font dialog prints as itself.
    for (const QString& family : QFontDatabase::families())
        if (!inPageFaces(family)) {
            EXPECT_EQ(printedFamily(family), family);
            break;
        }
}

// The page measures and draws with the table's face.
class FacePage : public RecordingPage {
public:
    QString drawnFamily() const { return qfont().family(); }
};

TEST(PageFontsTest, ThePageDrawsWithTheTablesFace) {
    FacePage page;
    page.setFont(PageFont{QStringLiteral("Comic Sans MS"), 12, true, false, false});
    EXPECT_EQ(page.drawnFamily(), QStringLiteral("Comic Neue"));
    page.setFontName(QStringLiteral("Verdana"));
    EXPECT_EQ(page.drawnFamily(), QStringLiteral("Liberation Sans"));
}

} // namespace
} // namespace qv
