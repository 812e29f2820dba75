#pragma once

#include "store/ActivityLog.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/PdfFileNames.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace qv {
class Dialogs;
class Page;
class PainterPage;
} // namespace qv

namespace qv::ui {

// What a printed document is called.
struct PrintDocument {
    // Its PDF file when printing to a folder. With a record: "<name>.pdf", or
    // "<name>-2.pdf", ... when that is taken (PdfFileNames::forRecord).
    // Without: a new "<name> <n>.pdf" each time, the target's kind for an
    // empty name. No earlier file is ever overwritten.
    QString name;
    std::optional<qint64> record;
    // The preview window's title; the name (or kind) when empty.
    QString title;
};

// Draws one whole document on `page`, ends it (Page::endDoc) and returns the
// first failure. A failure it reports through `dialogs` it logs as well; the
// target shows and logs any other.
using DrawDocument = std::function<Status(Page& page, Dialogs& dialogs)>;

// The printer dialog: false when cancelled.
using PrinterDialog = std::function<bool(QPrinter& printer)>;

// Where a window prints its documents: the system printer, chosen in the
// printer dialog (which offers Print to File (PDF) with no printer set up),
// with an optional print preview; or, when there is no printer to ask
// ($QUORVIA_PRINT_TO, or no display: "Printouts" in the program folder), PDF
// files in a folder, one per document, never one written before. Nothing goes
// to a printer nobody chose: unless the window has chosen one itself
// (choosePrinter, choosePage), each document asks for it first. Every failure is
// shown once and logged to QV.log under the window's name.
class PrintTarget {
public:
    enum class Preview { No, Yes };

    // `kind` names what is printed: the stem of numbered PDF files ("Receipt
    // 1.pdf") and, with "Preview" added, the preview window's object name.
    PrintTarget(const Globals& globals, Dialogs& dialogs, const QString& kind, QWidget* parent = nullptr);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    // The folder documents go to; nothing when they go to the printer.
    const std::optional<QString>& folder() const { return folder_; }
    // The files written to the folder so far, in order.
    const QStringList& files() const { return files_; }

    // From now on every document goes to `page`, with nothing to ask and no
    // preview (tests record them on a RecordingPage); nullptr undoes it.
    void setPage(Page* page) { page_ = page; }
    // From now on documents go to the printer, not to a folder, and `ask`
    // stands in for the printer dialog (tests answer it with a PDF file).
    void printOnPrinter(PrinterDialog ask);

    // The printer dialog; false when cancelled. A folder or a given page has
    // nothing to ask. Once the window has chosen a printer here print() asks
    // no more; after a cancel it asks again before the next document.
    bool choosePrinter();
    // The printer dialog, then a page for any number of documents (receipt
    // sheets), each a new numbered file in the folder; nullptr when the
    // dialog was cancelled.
    Page* choosePage();

    // One document, on the printer (the dialog first unless the window
    // chooses), in the folder or on the given page. With a preview it is shown
    // on the printer first and printed from there; each message of its
    // drawing reaches the user once however often it is drawn. A cancelled
    // dialog or a preview closed without printing prints nothing and gives
    // err::CancelSelected. A failure returned has been shown and logged.
    Status print(const PrintDocument& document, const DrawDocument& draw, Preview preview = Preview::No);

private:
    class FolderPage;

    QPrinter& printer();
    bool askPrinter();
    FolderPage& folderPage(std::function<QString()> nameFile);
    std::function<QString()> fileNamer(const PrintDocument& document);
    Status deliver(const PrintDocument& document, const DrawDocument& draw, Preview preview,
                   Dialogs& dialogs);
    Status showPreview(const PrintDocument& document, const DrawDocument& draw, Dialogs& dialogs);
    Status reported(const Status& printed, bool drawingSaidIt) const;
    QString logLabel() const;

    ActivityLog log_;
    Dialogs& dialogs_;
    QWidget* parent_;
    QString kind_;
    std::optional<QString> folder_;
    std::optional<PdfFileNames> names_;
    QStringList files_;
    Page* page_ = nullptr;
    PrinterDialog askPrinter_;
    bool windowChooses_ = false;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PainterPage> printerPage_;
    std::unique_ptr<FolderPage> folderPage_;
};

} // namespace qv::ui
