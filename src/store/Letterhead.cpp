/*
 * Turns the company record's heading fields into fonts and centred lines, and prints them as the
 * report letterhead. companyFont cleans each stored font, companyHeadingLines pairs the five lines
 * with their fonts, and printLetterhead sets each font before printCentred places its line.
 */
#include "store/Letterhead.h"

#include "store/Numbers.h"

#include <algorithm>

namespace qv {

PageFont companyFont(const QString& name, float size, const QString& italicFlag) {
    const QString family = name.trimmed().isEmpty() ? QStringLiteral("Arial") : name.trimmed();
    double points = finiteOr0(static_cast<double>(size));
    // Sizes of 0 or below become 10 points and sizes above 400 become 400, so -3 gives 10 and 1000
    // gives 400.
    if (points <= 0)
        points = 10;
    points = std::min(points, 400.0);
    return PageFont{family, points, false, LandlordRecord::italic(italicFlag), false};
}

std::array<HeadingLine, 5> companyHeadingLines(const LandlordRecord& c) {
    return {{
        {c.Name.trimmed(), companyFont(c.NameFont, c.NameFontSize, c.NameItalic)},
        {c.Address.trimmed(), companyFont(c.AddressFont, c.AddressFontSize, c.AddressItalic)},
        {c.Other1.trimmed(), companyFont(c.Other1Font, c.Other1FontSize, c.Other1Italic)},
        {c.Other2.trimmed(), companyFont(c.Other2Font, c.Other2FontSize, c.Other2Italic)},
        {c.Other3.trimmed(), companyFont(c.Other3Font, c.Other3FontSize, c.Other3Italic)},
    }};
}

PageFont titleFont(const LandlordRecord& c) {
    return companyFont(c.BillTitleFont, c.BillTitleFontSize, c.BillTitleItalic);
}

void printCentred(Page& page, const QString& text) {
    // Text wider than the page would give a negative start, so the start is clamped to 0 and the
    // text begins at the left edge.
    page.setCurrentX(std::max(0.0, (page.scaleWidth() - page.textWidth(text)) / 2));
    page.print({text});
}

void printLetterhead(Page& page, const LandlordRecord& company, const QString& title) {
    page.newLine();
    page.newLine();
    for (const HeadingLine& line : companyHeadingLines(company)) {
        page.setFont(line.font);
        printCentred(page, line.text);
    }
    page.newLine();
    page.setFont(titleFont(company));
    printCentred(page, title);
}

} // namespace qv
