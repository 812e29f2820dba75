// DefaultBillHeadings.lst read from a program folder: any content gives the
// headings or an error, never a crash.

#include "FuzzInput.h"

#include "billing/BillHeadings.h"

#include <QFile>
#include <QTemporaryDir>

using namespace qv;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir folder;
    const BillHeadingsFile headings(folder.path());
    QFile file(folder.filePath(BillHeadingsFile::FileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 0;
    file.write(fuzz::bytesOf(data, size));
    file.close();
    (void)headings.FillDefaultBillHeadings();
    (void)headings.itemCount();
    return 0;
}
