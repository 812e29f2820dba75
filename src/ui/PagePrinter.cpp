/*
 * Prints through Qt's printer classes in three ways: a printer dialog, a direct print of a
 * PageRenderer through a PainterPage, and a preview window whose Print button prints to the same
 * printer.
 */
#include "ui/PagePrinter.h"

#include "store/PainterPage.h"

#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

namespace qv::ui {

bool choosePrinter(QWidget* parent, QPrinter& printer) {
    QPrintDialog dialog(&printer, parent);
    // This is true only when the dialog was accepted; the printer then holds the choices made in
    // it.
    return dialog.exec() == QDialog::Accepted;
}

Status printDocument(QPrinter& printer, const PageRenderer& render) {
    PainterPage page(&printer);
    render(page);
    (void)page.endDoc(); // a failure is also kept in status()
    return page.status();
}

Result<bool> previewAndPrint(QWidget* parent, QPrinter& printer, const QString& title,
                             const QString& objectName, const PageRenderer& render) {
    QDialog dialog(parent);
    dialog.setObjectName(objectName);
    dialog.setWindowTitle(title);
    auto* preview = new QPrintPreviewWidget(&printer, &dialog);
    // Printing renders once more, so the last render is the printed one.
    Status last;
    // Every preview refresh and the final print call the renderer again through this slot, and
    // each call overwrites last.
    QObject::connect(preview, &QPrintPreviewWidget::paintRequested, &dialog,
                     [&render, &last](QPrinter* p) { last = printDocument(*p, render); });
    auto* buttons = new QDialogButtonBox(&dialog);
    buttons->addButton(QStringLiteral("Print"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QDialogButtonBox::Close);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(preview);
    layout->addWidget(buttons);
    dialog.resize(720, 860);
    // Close or Escape returns false without printing.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // The preview widget and its printer are still alive here because the dialog lives until the
    // function returns.
    preview->print();
    if (!last)
        return last.error();
    return true;
}

} // namespace qv::ui
