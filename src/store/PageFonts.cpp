/*
 * Maps the face names printouts use to a face installed for printing. A fixed table pairs each
 * name with the face it prints with, and faceNamed looks a name up ignoring case and outer blanks.
 * printedFamily falls back to an installed family of that name, then to the default face.
 */
#include "store/PageFonts.h"

#include <QFontDatabase>
#include <QStringList>

#include <array>

namespace qv {

namespace {

// faceNamed returns the first entry that matches, so a name listed twice would only ever get its
// first face; each printed face is also listed under its own name.
constexpr std::array kFaces{
    // Sans serif: Liberation Sans has Arial's widths; the wider faces fit the
    // boxes they were laid out for.
    PageFace{"Arial", "Liberation Sans"},
    PageFace{"Helvetica", "Liberation Sans"},
    PageFace{"Verdana", "Liberation Sans"},
    PageFace{"Tahoma", "Liberation Sans"},
    PageFace{"MS Sans Serif", "Liberation Sans"},
    PageFace{"Microsoft Sans Serif", "Liberation Sans"},
    PageFace{"Segoe UI", "Liberation Sans"},
    PageFace{"Arial Narrow", "Liberation Sans Narrow"},
    // Serif.
    PageFace{"Times New Roman", "Liberation Serif"},
    PageFace{"Times", "Liberation Serif"},
    PageFace{"MS Serif", "Liberation Serif"},
    PageFace{"Georgia", "Liberation Serif"},
    PageFace{"Garamond", "Liberation Serif"},
    PageFace{"Book Antiqua", "Liberation Serif"},
    // Fixed width: the reports' columns.
    PageFace{"Courier New", "Liberation Mono"},
    PageFace{"Courier", "Liberation Mono"},
    PageFace{"Lucida Console", "Liberation Mono"},
    // Informal: the receipt's tenant name and amounts.
    PageFace{"Comic Sans MS", "Comic Neue"},
    // The stand-ins print as themselves.
    PageFace{"Liberation Sans", "Liberation Sans"},
    PageFace{"Liberation Sans Narrow", "Liberation Sans Narrow"},
    PageFace{"Liberation Serif", "Liberation Serif"},
    PageFace{"Liberation Mono", "Liberation Mono"},
    PageFace{"Comic Neue", "Comic Neue"},
};

// The name is trimmed before comparing, so " arial " finds the Arial entry; a null return means
// the table lacks the name.
const PageFace* faceNamed(const QString& named) {
    const QString name = named.trimmed();
    for (const PageFace& face : kFaces)
        if (name.compare(QLatin1String(face.named), Qt::CaseInsensitive) == 0)
            return &face;
    return nullptr;
}

} // namespace

std::span<const PageFace> pageFaces() {
    return kFaces;
}

bool inPageFaces(const QString& named) {
    return faceNamed(named) != nullptr;
}

QString printedFamily(const QString& named) {
    if (const PageFace* face = faceNamed(named))
        return QString::fromLatin1(face->printedWith);
    const QString name = named.trimmed();
    // The match ignores case, but the trimmed text is returned as the caller typed it, not as the
    // font database spells it.
    if (QFontDatabase::families().contains(name, Qt::CaseInsensitive))
        return name;
    return QString::fromLatin1(kDefaultPrintedFace);
}

} // namespace qv
