// Rprtdata.lst: any content gives a company to open that is one plain folder
// name, or a refusal; the company list and key replacement never fail.

#include "FuzzInput.h"

#include "store/SettingsFile.h"
#include "store/TextFile.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QStringList lines = splitLines(fuzz::bytesOf(data, size));
    if (auto named = SettingsFile::namedCompany(lines, QStringLiteral("Rprtdata.lst")))
        fuzz::require(isValidCompanyPath(*named), "the company to open is a plain folder name");
    for (const CompanySlot& c : SettingsFile::companiesIn(lines))
        fuzz::require(c.slot >= 1 && c.slot <= 9, "company slots are 1 to 9");
    (void)SettingsFile::allValues(lines, QStringLiteral("BackupOption="));
    const qsizetype before = lines.size();
    (void)SettingsFile::replaceIn(lines, {{QStringLiteral("DefaultCompany="), QStringLiteral("MyBus\\")}});
    fuzz::require(lines.size() == before, "replacing keys keeps the line count");
    return 0;
}
