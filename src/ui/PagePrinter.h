#pragma once

#include "store/Error.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace qv {
class Page;
}

namespace qv::ui {

// Draws a printout on the page it is given.
using PageRenderer = std::function<void(Page&)>;

// The standard printer dialog; false when the user cancels it.
bool choosePrinter(QWidget* parent, QPrinter& printer);

// Prints to `printer`; a document the renderer leaves open is ended here.
// Reports the first device failure.
Status printDocument(QPrinter& printer, const PageRenderer& render);

// Shows the printout on `printer` in a preview window named `objectName`,
// whose "Print" button prints it there without asking for the printer again.
// True when printed, false when the preview is closed without printing.
Result<bool> previewAndPrint(QWidget* parent, QPrinter& printer, const QString& title,
                             const QString& objectName, const PageRenderer& render);

} // namespace qv::ui
