/*
 * Builds the welcome dialog's labels and its one button, and runs the company details window in
 * Welcome mode when the button is clicked. How that window closed decides two things: whether the
 * main window is asked to reopen, and whether this dialog closes too.
 */
#include "ui/ConfigMessagefrm.h"

#include "ui/FormBuilder.h"
#include "ui/LandlordEditFrm.h"
#include "ui/ScreenHelp.h"

#include <QVBoxLayout>

namespace qv::ui {

ConfigMessagefrm::ConfigMessagefrm(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(g), dialogs_(dialogs) {
    setObjectName(QStringLiteral("ConfigMessagefrm"));
    addScreenHelp(*this, dialogs, helpsection::Configuration);
    setWindowTitle(QStringLiteral("Welcome"));

    // There is one text per Label1 entry. The loop below indexes texts by Label1's size, so both
    // arrays must keep the same length.
    const std::array<QString, 5> texts{
        QStringLiteral("Welcome to Quorvia, rental property management for landlords."),
        QStringLiteral("It has more advanced features such as:-"),
        QStringLiteral("* Handles up to 9 separate Owners."),
        QStringLiteral("* More extensive reporting etc."),
        QStringLiteral("* Outputs configured for Multi Language."),
    };
    auto* layout = new QVBoxLayout(this);
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = label(this, texts[i], QStringLiteral("Label1_%1").arg(i));
        layout->addWidget(Label1[i]);
    }
    // The first line serves as the title: bold and two points larger than the label's default
    // font.
    QFont titleFont = Label1[0]->font();
    titleFont.setBold(true);
    titleFont.setPointSize(titleFont.pointSize() + 2);
    Label1[0]->setFont(titleFont);
    Command1 = button(this, QStringLiteral("Command1"),
                      QStringLiteral("Click here to Setup your Company Information"));
    layout->addSpacing(12);
    layout->addWidget(Command1);

    connect(Command1, &QPushButton::clicked, this, &ConfigMessagefrm::setupCompany);
}

void ConfigMessagefrm::setupCompany() {
    // exec() returns only after the details window closes, so the checks below read its final
    // state.
    LandlordEditFrm details(g_, dialogs_, CompanyDetails::Mode::Welcome, this);
    details.exec();
    // A reopen is requested whether the details were saved or the window asked for it another way.
    // Only "Save and  Exit" also closes this dialog; any other close leaves the welcome window
    // open.
    if (details.reopenMainWindow() || details.saved())
        Q_EMIT reopenRequested();
    if (details.closing() == LandlordEditFrm::Closing::SaveAndExit)
        accept();
}

} // namespace qv::ui
