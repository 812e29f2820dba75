/*
 * Lays out a dialog's caption and value pairs: a bold name label, a grid of Rows description and
 * data boxes, and Save and Exit buttons, and copies texts into and out of the boxes. build returns
 * the widget pointers by value, while the widgets belong to the dialog, so the struct only points
 * into that dialog. Exit accepts the dialog; Save is left for the caller to connect.
 */
#include "ui/UserFieldsGrid.h"

#include "ui/FormBuilder.h"

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Boxes are read in row order, so entry i of the result is row i.
UserFieldsGrid::Texts textsOf(const std::array<QLineEdit*, UserFieldsGrid::Rows>& boxes) {
    UserFieldsGrid::Texts texts;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        texts[i] = boxes[i]->text();
    return texts;
}

} // namespace

UserFieldsGrid UserFieldsGrid::build(QDialog* dialog, const QString& nameLabelName, int descriptionLength,
                                     int dataLength) {
    UserFieldsGrid g;
    // The dialog must not have a layout yet, as this one becomes its top layout.
    auto* outer = new QVBoxLayout(dialog);
    g.nameLabel = label(dialog, {}, nameLabelName);
    g.nameLabel->setStyleSheet(QStringLiteral("font-weight: bold"));
    outer->addWidget(g.nameLabel);

    auto* grid = new QGridLayout;
    grid->addWidget(label(dialog, QStringLiteral("Description")), 0, 0);
    grid->addWidget(label(dialog, QStringLiteral("Data")), 0, 1);
    for (int i = 0; i < Rows; ++i) {
        const auto at = static_cast<std::size_t>(i);
        g.DescriptionTxt[at] =
            lineEdit(dialog, QStringLiteral("DescriptionTxt_%1").arg(i), descriptionLength);
        g.DataTxt[at] = lineEdit(dialog, QStringLiteral("DataTxt_%1").arg(i), dataLength);
        grid->addWidget(g.DescriptionTxt[at], i + 1, 0);
        grid->addWidget(g.DataTxt[at], i + 1, 1);
    }
    // Columns share the width in proportion to what they hold.
    grid->setColumnStretch(0, descriptionLength);
    // With 25 and 40, as the tenant fields use, the data column gets 40 of every 65 parts of the
    // spare width.
    grid->setColumnStretch(1, dataLength);
    outer->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    g.SaveCmd = button(dialog, QStringLiteral("SaveCmd"), QStringLiteral("Save"));
    g.ExitCmd = button(dialog, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    // Enter in a box must not press a button by itself.
    g.SaveCmd->setAutoDefault(false);
    g.ExitCmd->setAutoDefault(false);
    buttons->addStretch();
    buttons->addWidget(g.SaveCmd);
    buttons->addWidget(g.ExitCmd);
    outer->addLayout(buttons);

    QObject::connect(g.ExitCmd, &QPushButton::clicked, dialog, &QDialog::accept);
    return g;
}

// Each Texts holds one entry per row; the label and every box are overwritten.
void UserFieldsGrid::show(const QString& name, const Texts& descriptions, const Texts& data) const {
    nameLabel->setText(name);
    for (std::size_t i = 0; i < DataTxt.size(); ++i) {
        DescriptionTxt[i]->setText(descriptions[i]);
        DataTxt[i]->setText(data[i]);
    }
}

UserFieldsGrid::Texts UserFieldsGrid::descriptions() const {
    return textsOf(DescriptionTxt);
}

UserFieldsGrid::Texts UserFieldsGrid::data() const {
    return textsOf(DataTxt);
}

} // namespace qv::ui
