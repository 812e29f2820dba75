#pragma once

#include <QDialog>

class QProgressBar;

namespace qv::ui {

// "Processing Bills": how far a billing run over all properties has come.
// The run blocks the program, so the bar is redrawn at each step.
class ProcessingBillsfrm : public QDialog {
    Q_OBJECT
public:
    explicit ProcessingBillsfrm(QWidget* parent = nullptr);

    // `done` of `total` properties; shows the window the first time.
    void showProgress(qint64 done, qint64 total);

private:
    QProgressBar* ProgressBar1 = nullptr;
};

} // namespace qv::ui
