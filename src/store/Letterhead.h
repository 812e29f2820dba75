#pragma once

#include "store/LandlordRecord.h"
#include "store/Page.h"

#include <array>

namespace qv {

// A heading font as the company record keeps it; a damaged record still prints
// (no name gives Arial, no usable size gives 10 points).
PageFont companyFont(const QString& name, float size, const QString& italicFlag);

struct HeadingLine {
    QString text; // trimmed
    PageFont font;
};

// The company name and its four further heading lines, each in its own font.
std::array<HeadingLine, 5> companyHeadingLines(const LandlordRecord& company);

// The title printed under the heading lines, in the company's bill-title font.
PageFont titleFont(const LandlordRecord& company);

// Prints `text` centred across the printable width (never left of the margin)
// and ends the line.
void printCentred(Page& page, const QString& text);

// The letterhead of every report: two empty lines, the five heading lines
// centred, an empty line and `title` centred in the bill-title font.
void printLetterhead(Page& page, const LandlordRecord& company, const QString& title);

} // namespace qv
