/*
 * Shows how far a billing run has come in a dialog with a caption and a progress bar. The run
 * feeds it through showProgress, which shows the dialog the first time it is called.
 */
#include "ui/ProcessingBillsfrm.h"

#include "billing/BillingRun.h"
#include "ui/FormBuilder.h"

#include <QProgressBar>
#include <QVBoxLayout>

#include <limits>

namespace qv::ui {

ProcessingBillsfrm::ProcessingBillsfrm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ProcessingBillsfrm"));
    setWindowTitle(billingtext::ProcessingCaption);
    auto* layout = new QVBoxLayout(this);
    auto* caption = label(this, billingtext::ProcessingCaption, QStringLiteral("Label1"));
    caption->setAlignment(Qt::AlignCenter);
    layout->addWidget(caption);
    ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    ProgressBar1->setMinimumWidth(320);
    layout->addWidget(ProgressBar1);
}

void ProcessingBillsfrm::showProgress(qint64 done, qint64 total) {
    constexpr qint64 most = std::numeric_limits<int>::max();
    if (isHidden())
        show();
    // Both counts are clamped to 0..INT_MAX because the bar takes ints. A total of 3,000,000,000
    // becomes 2147483647, and a negative done becomes 0.
    ProgressBar1->setRange(0, static_cast<int>(qBound<qint64>(0, total, most)));
    ProgressBar1->setValue(static_cast<int>(qBound<qint64>(0, done, most)));
    // repaint draws at once instead of waiting for the event loop, which the blocking run does not
    // reach.
    ProgressBar1->repaint();
}

} // namespace qv::ui
