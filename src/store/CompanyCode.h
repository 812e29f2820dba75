#pragma once

// The rule a company code (the folder name the settings file lists) must
// pass, with what breaks it: isValidCompanyCode asks it, and the companies'
// logic words each fault for the user.

#include <QChar>
#include <QString>

#include <optional>

namespace qv {

inline constexpr int kLongestCompanyCode = 10;

struct CompanyCodeFault {
    enum class Kind {
        Empty,
        TooLong,     // more than kLongestCompanyCode characters
        Dots,        // "." or ".."
        Character,   // a slash, a backslash or a control character: `character`
        Untrimmed,   // white space at either end
        NotStorable, // a character the Windows-1252 settings file cannot hold
    };
    Kind kind;
    QChar character = {};
};

// What keeps `code` from naming a company's folder; nothing when it can.
std::optional<CompanyCodeFault> companyCodeFault(const QString& code);

} // namespace qv
