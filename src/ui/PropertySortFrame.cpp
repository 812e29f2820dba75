/*
 * Lets the user choose one of three sort keys for the properties, shows a progress bar, and
 * re-sends its OK and Cancel clicks as okClicked and cancelClicked signals. It starts hidden;
 * open() empties the bar and shows it as an overlay. The owner then reads key() and sizes the bar
 * with startProgress().
 */
#include "ui/PropertySortFrame.h"

#include "ui/FormBuilder.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace qv::ui {

PropertySortFrame::PropertySortFrame(QWidget* parent) : QGroupBox(propertytext::SortCaption, parent) {
    setObjectName(QStringLiteral("frmSortSelect"));
    // Drawn over the tabs: without its own background they would show through.
    setAutoFillBackground(true);
    auto* sort = new QVBoxLayout(this);
    sort->addWidget(label(this, QStringLiteral("Sort by")));
    const QString captions[] = {QStringLiteral("-   Property Code"), QStringLiteral("-   Property Name"),
                                QStringLiteral("-   Tenant Code")};
    // There are three buttons to match the three captions. The first is checked, so key() returns
    // Code until the user picks another.
    for (std::size_t i = 0; i < Option2.size(); ++i) {
        Option2[i] = optionButton(this, QStringLiteral("Option2_%1").arg(i), captions[i]);
        sort->addWidget(Option2[i]);
    }
    Option2[0]->setChecked(true);
    ProgressBar1 = named(new QProgressBar(this), QStringLiteral("ProgressBar1"));
    sort->addWidget(ProgressBar1);
    cmdOk = button(this, QStringLiteral("cmdOk"), QStringLiteral("&OK"));
    cmdCancel3 = button(this, QStringLiteral("cmdCancel3"), QStringLiteral("&Cancel"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdOk);
    buttons->addWidget(cmdCancel3);
    sort->addLayout(buttons);
    hide();

    connect(cmdOk, &QPushButton::clicked, this, &PropertySortFrame::okClicked);
    connect(cmdCancel3, &QPushButton::clicked, this, &PropertySortFrame::cancelClicked);
}

void PropertySortFrame::open() {
    ProgressBar1->reset();
    showOverlay(this);
}

// Returns Code when neither of the other two buttons is checked.
PropertySortKey PropertySortFrame::key() const {
    if (Option2[1]->isChecked())
        return PropertySortKey::Name;
    if (Option2[2]->isChecked())
        return PropertySortKey::TenantCode;
    return PropertySortKey::Code;
}

void PropertySortFrame::startProgress(qint64 count) {
    // A count of zero or less still gives a range of 0 to 1, because a 0 to 0 range makes a
    // QProgressBar show a busy indicator instead of a value.
    ProgressBar1->setRange(0, static_cast<int>(qMax<qint64>(1, count)));
    ProgressBar1->setValue(0);
}

} // namespace qv::ui
