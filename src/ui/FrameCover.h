#pragma once

#include <QObject>
#include <QString>

class QLabel;
class QWidget;

namespace qv::ui {

// A grey cover over the contents of a frame while its controls may not be
// used; the frame's caption stays readable. It follows the frame's size.
// A covered frame takes no keys and no clicks: its controls are disabled (a
// control the window disabled itself stays so when the cover goes), so a
// default button or a box under the cover can never save.
class FrameCover : public QObject {
public:
    FrameCover(QWidget* frame, const QString& name);

    QLabel* label() const { return cover_; }
    void setCovered(bool covered);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void place();

    QWidget* frame_;
    QLabel* cover_;
};

} // namespace qv::ui
