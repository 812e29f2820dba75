#include "ui/PrintTarget.h"

#include "ui/PagePrinter.h"

#include "store/PdfPage.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinter>

namespace qv {

std::optional<QString> printoutFolder(const Globals& globals) {
    if (auto folder = printToFolder(QString()))
        return folder;
    // Without a display there is no printer dialog to show.
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1String("offscreen") || platform == QLatin1String("minimal"))
        return QDir(globals.gProgramPath).filePath(QStringLiteral("Printouts"));
    return std::nullopt;
}

// Each document goes to the next free numbered file of the folder.
class PrintTarget::FolderPage final : public PdfPage {
public:
    FolderPage(const QString& folder, const QString& stem, QStringList& written)
        : PdfPage(QString()), folder_(folder), stem_(stem), written_(written) {}

protected:
    Result<QPagedPaintDevice*> openDocument() override {
        QString path;
        do
            path = QDir(folder_).filePath(QStringLiteral("%1 %2.pdf").arg(stem_).arg(++last_));
        while (QFileInfo::exists(path));
        setFilePath(path);
        return PdfPage::openDocument();
    }
    Status closeDocument(bool complete) override {
        Status s = PdfPage::closeDocument(complete);
        if (complete && s)
            written_ << filePath();
        return s;
    }

private:
    QString folder_;
    QString stem_;
    QStringList& written_;
    int last_ = 0;
};

PrintTarget::PrintTarget(const Globals& globals, const QString& fileStem, QWidget* parent)
    : parent_(parent), stem_(fileStem), folder_(printoutFolder(globals)) {}

PrintTarget::~PrintTarget() = default;

Page* PrintTarget::choosePage() {
    if (folder_) {
        if (!folderPage_)
            folderPage_ = std::make_unique<FolderPage>(*folder_, stem_, files_);
        return folderPage_.get();
    }
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printerPage_ = std::make_unique<PainterPage>(printer_.get());
    }
    return qv::choosePrinter(parent_, *printer_) ? printerPage_.get() : nullptr;
}

} // namespace qv
