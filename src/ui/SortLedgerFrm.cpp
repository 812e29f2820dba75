/*
 * Asks for a ledger sort order with three radio buttons and runs sortLedger on the current company
 * when Ok is pressed, logging the opening and any failure.
 */
#include "ui/SortLedgerFrm.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include "store/ActivityLog.h"

#include <QApplication>
#include <QProgressBar>
#include <QVBoxLayout>

namespace qv::ui {

SortLedgerFrm::SortLedgerFrm(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(globals), dialogs_(dialogs) {
    setObjectName(QStringLiteral("SortLedgerFrm"));
    addScreenHelp(*this, dialogs, helpsection::Ledger);
    setWindowTitle(sorttext::Caption);
    ActivityLog(g_.gProgramPath, *g_.clock).entry(sorttext::OpenLabel);
    auto* layout = new QVBoxLayout(this);
    Option1 = optionButton(this, QStringLiteral("Option1"), sorttext::ByDate);
    Option2 = optionButton(this, QStringLiteral("Option2"), sorttext::ByProperty);
    Option3 = optionButton(this, QStringLiteral("Option3"), sorttext::ByTenant);
    Option1->setChecked(true);
    auto* progress = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    // A range of 0 to 0 makes the bar a busy indicator, since the sort reports no progress.
    progress->setRange(0, 0);
    progress->hide();
    auto* ok = button(this, QStringLiteral("OkCmd"), QStringLiteral("Ok"));
    for (QWidget* w :
         {static_cast<QWidget*>(Option1), static_cast<QWidget*>(Option2), static_cast<QWidget*>(Option3),
          static_cast<QWidget*>(progress), static_cast<QWidget*>(ok)})
        layout->addWidget(w);
    connect(ok, &QPushButton::clicked, this, [this, progress] {
        progress->show();
        // Lets the bar paint before sort() holds the event loop.
        QApplication::processEvents();
        sort();
    });
}

void SortLedgerFrm::sort() {
    // Date is the fallback when neither other option is checked; Option1 starts checked.
    const SortKey key = Option2->isChecked()   ? SortKey::Property
                        : Option3->isChecked() ? SortKey::Tenant
                                               : SortKey::Date;
    // On failure the error is logged and shown and the dialog is rejected, so only an accepted
    // result means the ledger was sorted.
    if (Status s = sortLedger(g_.company(), key); !s) {
        ActivityLog(g_.gProgramPath, *g_.clock).error(sorttext::SortLabel, s.error());
        dialogs_.inform(s.error().text());
        reject();
        return;
    }
    accept();
}

} // namespace qv::ui
