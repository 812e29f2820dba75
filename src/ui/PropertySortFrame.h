#pragma once

#include "properties/PropertySort.h"

#include <QGroupBox>

#include <array>

class QProgressBar;
class QPushButton;
class QRadioButton;

namespace qv::ui {

// The "Sorting" frame over the main window's tabs: the key to sort the
// properties by, a progress bar, "&OK" and "&Cancel". The main window runs the
// sort and closes the frame.
class PropertySortFrame : public QGroupBox {
    Q_OBJECT
public:
    explicit PropertySortFrame(QWidget* parent = nullptr);

    // Shown centred over the window, the progress bar empty.
    void open();
    PropertySortKey key() const;
    // The progress bar spans `count` properties, none done yet.
    void startProgress(qint64 count);

Q_SIGNALS:
    void okClicked();
    void cancelClicked();

private:
    std::array<QRadioButton*, 3> Option2{};
    QProgressBar* ProgressBar1 = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel3 = nullptr;
};

} // namespace qv::ui
