#include "store/PdfPage.h"

#include "store/FileOps.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>
#include <QSaveFile>

namespace qv {

std::optional<QString> printToFolder(const QString& pdfOption) {
    if (!pdfOption.isEmpty())
        return pdfOption;
    const QString fromEnvironment = qEnvironmentVariable("QUORVIA_PRINT_TO");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return std::nullopt;
}

QPageSize defaultPdfPageSize() {
    // Only US measures mean Letter paper; British imperial locales print on A4.
    const bool letter = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return QPageSize(letter ? QPageSize::Letter : QPageSize::A4);
}

QSizeF printableTwips(const QPageSize& pageSize) {
    // The size in the unit the paper is defined in is exact; converted sizes are rounded.
    QSizeF inches = pageSize.definitionSize();
    switch (pageSize.definitionUnits()) {
    case QPageSize::Inch:
        break;
    case QPageSize::Millimeter:
        inches /= 25.4;
        break;
    default:
        inches = pageSize.size(QPageSize::Millimeter) / 25.4;
        break;
    }
    const double margins = 2 * kPdfMarginInches;
    return {(inches.width() - margins) * kTwipsPerInch, (inches.height() - margins) * kTwipsPerInch};
}

PdfPage::PdfPage(const QString& filePath, const QPageSize& pageSize)
    : path_(filePath), pageSize_(pageSize), printable_(printableTwips(pageSize)) {}

PdfPage::~PdfPage() {
    if (documentOpen())
        (void)endDoc();
}

Result<QPagedPaintDevice*> PdfPage::openDocument() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    auto file = std::make_unique<QSaveFile>(path_);
    if (!file->open(QIODevice::WriteOnly))
        return fileError(path_, true);
    auto writer = std::make_unique<QPdfWriter>(file.get());
    const QMarginsF margins(kPdfMarginInches, kPdfMarginInches, kPdfMarginInches, kPdfMarginInches);
    writer->setPageLayout(QPageLayout(pageSize_, QPageLayout::Portrait, margins, QPageLayout::Inch));
    writer->setCreator(QStringLiteral("Quorvia"));
    writer->setTitle(QFileInfo(path_).completeBaseName());
    file_ = std::move(file);
    writer_ = std::move(writer);
    return static_cast<QPagedPaintDevice*>(writer_.get());
}

Status PdfPage::closeDocument(bool complete) {
    writer_.reset();
    Status status;
    if (!complete)
        file_->cancelWriting();
    if (!file_->commit() && complete)
        status = Error::of(err::PathFileAccess, path_, file_->errorString());
    file_.reset();
    return status;
}

} // namespace qv
