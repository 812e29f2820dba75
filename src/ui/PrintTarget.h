#pragma once

#include "store/Globals.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class QPrinter;
class QWidget;

namespace qv {

class Page;
class PainterPage;

// Where printouts go as PDF files when there is no printer to ask:
// $QUORVIA_PRINT_TO, or "Printouts" in the program folder when there is no
// display. Nothing: they go to the system printer.
std::optional<QString> printoutFolder(const Globals& globals);

// The page a window prints its documents on: the system printer, chosen in
// the printer dialog each time, or a new PDF file per document named
// "<stem> <n>.pdf" in the printout folder (never one written before).
class PrintTarget {
public:
    PrintTarget(const Globals& globals, const QString& fileStem, QWidget* parent = nullptr);
    ~PrintTarget();
    PrintTarget(const PrintTarget&) = delete;
    PrintTarget& operator=(const PrintTarget&) = delete;

    // The folder documents go to; nothing when they go to the printer.
    const std::optional<QString>& folder() const { return folder_; }
    // The files written to the folder so far, in order.
    const QStringList& files() const { return files_; }

    // The printer dialog, then the page to print on; nullptr when the dialog
    // was cancelled. Printing to a folder has nothing to ask.
    Page* choosePage();

private:
    class FolderPage;

    QWidget* parent_;
    QString stem_;
    std::optional<QString> folder_;
    QStringList files_;
    std::unique_ptr<QPrinter> printer_;
    std::unique_ptr<PainterPage> printerPage_;
    std::unique_ptr<FolderPage> folderPage_;
};

} // namespace qv
