#include "store/PdfPage.h"

#include "store/FileOps.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QPageLayout>
#include <QPdfWriter>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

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

namespace {

const QString kPartSuffix = QStringLiteral(".part");

// The file a document is written into until it is whole: made exclusively
// and never through a link (a link or file left at its name by a killed run
// is removed first, as itself).
Result<std::unique_ptr<QFile>> createWorkFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    if (::unlink(name.constData()) != 0 && errno != ENOENT)
        return fileError(path, true);
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0)
        return fileError(path, true);
    auto file = std::make_unique<QFile>(path);
    if (!file->open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return fileError(path, true);
    }
    return file;
}

// Puts the whole document under its name, which nothing may hold yet: a
// link there (broken or not) or a file is never written through or over.
Status placeNewFile(const QString& work, const QString& path) {
    if (::link(QFile::encodeName(work).constData(), QFile::encodeName(path).constData()) != 0) {
        if (errno == EEXIST)
            return Error::of(err::PathFileAccess, path,
                             QStringLiteral("A file of that name is already there"));
        return Error::of(err::PathFileAccess, path, QString::fromLocal8Bit(std::strerror(errno)));
    }
    return {};
}

} // namespace

Result<QPagedPaintDevice*> PdfPage::openDocument() {
    QDir().mkpath(QFileInfo(path_).absolutePath());
    auto file = createWorkFile(path_ + kPartSuffix);
    if (!file)
        return file.error();
    documentPath_ = path_;
    workPath_ = path_ + kPartSuffix;
    auto writer = std::make_unique<QPdfWriter>(file->get());
    const QMarginsF margins(kPdfMarginInches, kPdfMarginInches, kPdfMarginInches, kPdfMarginInches);
    writer->setPageLayout(QPageLayout(pageSize_, QPageLayout::Portrait, margins, QPageLayout::Inch));
    writer->setCreator(QStringLiteral("Quorvia"));
    writer->setTitle(QFileInfo(path_).completeBaseName());
    file_ = std::move(*file);
    writer_ = std::move(writer);
    return static_cast<QPagedPaintDevice*>(writer_.get());
}

Status PdfPage::closeDocument(bool complete) {
    writer_.reset(); // writes the end of the document
    Status status;
    if (complete &&
        (!file_->flush() || ::fsync(file_->handle()) != 0 || file_->error() != QFileDevice::NoError))
        status = Error::of(err::PathFileAccess, documentPath_, file_->errorString());
    file_->close();
    file_.reset();
    if (complete && status)
        status = placeNewFile(workPath_, documentPath_);
    // Only a whole document is ever seen under its name; the work file goes.
    QFile::remove(workPath_);
    return status;
}

} // namespace qv
