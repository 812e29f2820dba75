// Comma-delimited items: any line parses into at least one item, and items
// without quotes written as text come back as they were.

#include "FuzzInput.h"

#include "store/TextFile.h"

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QStringList items = parseDelimitedLine(fuzz::textOf(data, size));
    fuzz::require(!items.isEmpty(), "a line holds at least one item");
    QList<DelimitedItem> written;
    QStringList expected;
    for (const QString& item : items)
        if (!item.contains(QLatin1Char('"'))) {
            written << DelimitedItem::str(item);
            expected << item;
        }
    if (!written.isEmpty())
        fuzz::require(parseDelimitedLine(formatDelimitedLine(written)) == expected,
                      "quoted items read back unchanged");
    return 0;
}
