#pragma once

#include "store/PainterPage.h"

#include <QPageSize>
#include <QString>

#include <memory>
#include <optional>

class QPdfWriter;
class QFile;

namespace qv {

inline constexpr double kPdfMarginInches = 0.25;

// Where printouts go as PDF files when there is no printer to ask: `pdfOption`
// (--pdf DIR), else $QUORVIA_PRINT_TO, else nowhere.
std::optional<QString> printToFolder(const QString& pdfOption);

// A4, or Letter where the system locale measures in US units.
QPageSize defaultPdfPageSize();

// The printable area of a page of this size inside the PDF margins, in twips.
QSizeF printableTwips(const QPageSize& pageSize);

// A page writing each document to a PDF file. The file appears complete or not
// at all: it is written aside and renamed into place when the document ends.
class PdfPage : public PainterPage {
public:
    explicit PdfPage(const QString& filePath, const QPageSize& pageSize = defaultPdfPageSize());
    // Finishes a document still in progress.
    ~PdfPage() override;

    // The file of the next document; a document in progress keeps its own.
    void setFilePath(const QString& filePath) { path_ = filePath; }
    const QString& filePath() const { return path_; }

    double scaleWidth() const override { return printable_.width(); }
    double scaleHeight() const override { return printable_.height(); }

protected:
    Result<QPagedPaintDevice*> openDocument() override;
    Status closeDocument(bool complete) override;

private:
    QString path_;
    QPageSize pageSize_;
    QSizeF printable_;
    std::unique_ptr<QFile> file_;
    QString documentPath_; // the document in progress: its name, and its work file's
    QString workPath_;
    std::unique_ptr<QPdfWriter> writer_;
};

} // namespace qv
