#include "store/CompanyCode.h"

#include "store/Cp1252.h"

namespace qv {

std::optional<CompanyCodeFault> companyCodeFault(const QString& code) {
    using Kind = CompanyCodeFault::Kind;
    if (code.isEmpty())
        return CompanyCodeFault{Kind::Empty};
    if (code.size() > kLongestCompanyCode)
        return CompanyCodeFault{Kind::TooLong};
    if (code == QLatin1String(".") || code == QLatin1String(".."))
        return CompanyCodeFault{Kind::Dots};
    for (const QChar c : code)
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c.unicode() < 0x20 ||
            c.category() == QChar::Other_Control)
            return CompanyCodeFault{Kind::Character, c};
    if (code.trimmed() != code)
        return CompanyCodeFault{Kind::Untrimmed};
    // The settings file is Windows-1252; a name it cannot hold would list a
    // folder that does not exist.
    if (fromCp1252(toCp1252(code)) != code)
        return CompanyCodeFault{Kind::NotStorable};
    return std::nullopt;
}

} // namespace qv
