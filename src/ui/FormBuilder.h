#pragma once

// Small helpers that make named controls, so every window builds its widgets
// the same way: each control carries the objectName that tests and logic refer to.

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSizePolicy>
#include <QString>

#include <initializer_list>
#include <utility>

namespace qv::ui {

// The main window's progress bar, which long list builds in its screens move.
inline const QString MainProgressBarName = QStringLiteral("MainProgressBar");

template <class W> W* named(W* widget, const QString& name, const QString& toolTip = {}) {
    widget->setObjectName(name);
    if (!toolTip.isEmpty())
        widget->setToolTip(toolTip);
    return widget;
}

inline QLabel* label(QWidget* parent, const QString& text, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty())
        l->setObjectName(name);
    return l;
}

inline QLineEdit* lineEdit(QWidget* parent, const QString& name, int maxLength = 0,
                           const QString& toolTip = {}) {
    auto* e = named(new QLineEdit(parent), name, toolTip);
    if (maxLength > 0)
        e->setMaxLength(maxLength);
    return e;
}

// A read-only box for figures the window works out.
inline QLineEdit* displayBox(QWidget* parent, const QString& name) {
    auto* e = named(new QLineEdit(parent), name);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

inline QPlainTextEdit* textArea(QWidget* parent, const QString& name, const QString& toolTip = {}) {
    return named(new QPlainTextEdit(parent), name, toolTip);
}

inline QPushButton* button(QWidget* parent, const QString& name, const QString& caption,
                           const QString& toolTip = {}) {
    return named(new QPushButton(caption, parent), name, toolTip);
}

inline QComboBox* comboBox(QWidget* parent, const QString& name, bool editable, const QString& toolTip = {}) {
    auto* c = named(new QComboBox(parent), name, toolTip);
    c->setEditable(editable);
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

inline QCheckBox* checkBox(QWidget* parent, const QString& name, const QString& caption,
                           const QString& toolTip = {}) {
    return named(new QCheckBox(caption, parent), name, toolTip);
}

inline QRadioButton* optionButton(QWidget* parent, const QString& name, const QString& caption) {
    return named(new QRadioButton(caption, parent), name);
}

// One named menu item.
inline QAction* menuAction(QMenu* menu, const char* name, const QString& caption) {
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromLatin1(name));
    return a;
}

// Menu items in order, each {objectName, caption}.
inline void menuItems(QMenu* menu, std::initializer_list<std::pair<const char*, const char*>> items) {
    for (const auto& [name, caption] : items)
        menu->addAction(QString::fromLatin1(caption))->setObjectName(QString::fromLatin1(name));
}

// Widgets side by side from the left, the room left over after them.
inline QHBoxLayout* packedRow(std::initializer_list<QWidget*> widgets) {
    auto* row = new QHBoxLayout;
    for (QWidget* w : widgets)
        row->addWidget(w);
    row->addStretch();
    return row;
}

// Shows a frame centred over its parent, above the other controls.
inline void showOverlay(QWidget* frame) {
    frame->adjustSize();
    const QRect area = frame->parentWidget()->rect();
    frame->move(area.center() - QPoint(frame->width() / 2, frame->height() / 2));
    frame->raise();
    frame->show();
}

// Controls a window shows and hides as it is used keep their room while
// hidden, so the window has its size from the start and keeps it.
inline void keepRoomWhenHidden(std::initializer_list<QWidget*> widgets) {
    for (QWidget* widget : widgets) {
        QSizePolicy policy = widget->sizePolicy();
        policy.setRetainSizeWhenHidden(true);
        widget->setSizePolicy(policy);
    }
}

// Sets a box only when its text differs, so a box being typed in keeps its cursor.
inline void setTextIfDifferent(QLineEdit* box, const QString& text) {
    if (box->text() != text)
        box->setText(text);
}

} // namespace qv::ui
