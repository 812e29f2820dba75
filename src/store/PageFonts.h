#pragma once

#include <QString>

#include <span>

namespace qv {

// The faces printouts name (Windows faces: Arial, Verdana, Comic Sans MS, ...)
// and the installed face each is printed with: one of similar width and style
// from fonts-liberation, or Comic Neue (fonts-comic-neue) for Comic Sans.
// Without the table fontconfig picks any face for a name it does not know
// (a calligraphic italic for Comic Sans MS).
struct PageFace {
    const char* named;
    const char* printedWith;
};

// Every face of the table, the default's stand-in included.
std::span<const PageFace> pageFaces();

// A face no printout names and no font is installed under.
inline constexpr const char* kDefaultPrintedFace = "Liberation Sans";

// The family `named` is printed with: its stand-in from the table (any case);
// a family installed under that name (a letterhead font chosen in the font
// dialog) as it is; any other the default face.
QString printedFamily(const QString& named);

// True when the table lists `named` (any case).
bool inPageFaces(const QString& named);

} // namespace qv
