#pragma once

#include "store/Error.h"

#include <QString>

#include <functional>

class QPrinter;
class QWidget;

namespace qv {

class Page;

// Draws a printout on the page it is given.
using PageRenderer = std::function<void(Page&)>;

// The standard printer dialog; false when the user cancels it.
bool choosePrinter(QWidget* parent, QPrinter& printer);

// Prints to `printer`; a document the renderer leaves open is ended here.
// Reports the first device failure.
Status printDocument(QPrinter& printer, const PageRenderer& render);

// Shows the printout in a print preview, from which the user can print it.
// True when printed, false when the preview is closed without printing.
Result<bool> printWithPreview(QWidget* parent, const QString& title, const PageRenderer& render);

} // namespace qv
