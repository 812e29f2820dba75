#pragma once

#include <QString>

#include <array>

class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qv::ui {

// The body of the tenant and property info screens: a bold name label, eight
// rows of caption and value under "Description" and "Data", and Save and Exit.
// Exit closes the dialog; the owner connects Save.
struct UserFieldsGrid {
    static constexpr int Rows = 8;
    using Texts = std::array<QString, Rows>;

    QLabel* nameLabel = nullptr;
    std::array<QLineEdit*, Rows> DescriptionTxt{};
    std::array<QLineEdit*, Rows> DataTxt{};
    QPushButton* SaveCmd = nullptr;
    QPushButton* ExitCmd = nullptr;

    // Lays the screen out on `dialog`; the boxes take at most the given lengths.
    static UserFieldsGrid build(QDialog* dialog, const QString& nameLabelName, int descriptionLength,
                                int dataLength);

    void show(const QString& name, const Texts& descriptions, const Texts& data) const;
    Texts descriptions() const;
    Texts data() const;
};

} // namespace qv::ui
