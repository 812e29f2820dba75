#include "ui/PagePrinter.h"

#include "store/PainterPage.h"

#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

namespace qv {

bool choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

Status printDocument(QPrinter& printer, const PageRenderer& render) {
    PainterPage page(&printer);
    render(page);
    (void)page.endDoc(); // a failure is also kept in status()
    return page.status();
}

Result<bool> printWithPreview(QWidget* parent, const QString& title, const PageRenderer& render) {
    QPrintPreviewDialog dialog(parent);
    dialog.setWindowTitle(title);
    // Printing from the preview renders once more, so the last render is the printed one.
    Status last;
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                     [&render, &last](QPrinter* printer) { last = printDocument(*printer, render); });
    if (dialog.exec() != QDialog::Accepted)
        return false;
    if (!last)
        return last.error();
    return true;
}

} // namespace qv
