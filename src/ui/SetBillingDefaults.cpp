/*
 * Edits the bill headings: one bold box per heading, laid out in two columns, filled by load from
 * the program's headings file and written back by save through saveBillingDefaults. Box i holds
 * heading i, since the grid placement, the box names and boxes_ are all indexed by the heading's
 * number. A failed read is logged and told to the user, and the built-in defaults stay in the
 * boxes.
 */
#include "ui/SetBillingDefaults.h"

#include "store/ActivityLog.h"
#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// Label for load's activity log entry and its errors.
const QString kLoadLabel = QStringLiteral("SetBillingDefaults_Form_Load");

// Box names in the order of the headings.
const std::array<QString, kHeadingCount> kBoxNames{
    QStringLiteral("DateTxt"),         QStringLiteral("RentalPeriodTxt"), QStringLiteral("CodeTxt"),
    QStringLiteral("PropertyTxt"),     QStringLiteral("PrevBalTxt"),      QStringLiteral("SincePaidTxt"),
    QStringLiteral("OutstandingTxt"),  QStringLiteral("DescriptionTxt"),  QStringLiteral("NetTxt"),
    QStringLiteral("TaxTxt"),          QStringLiteral("AmountDueTxt"),    QStringLiteral("PaymentDueByTxt"),
    QStringLiteral("RemittanceTxt"),   QStringLiteral("SlipToTxt"),       QStringLiteral("SlipFromTxt"),
    QStringLiteral("SlipEnclosedTxt"), QStringLiteral("LateFeeTxt"),      QStringLiteral("ReceiptTxt"),
    QStringLiteral("ReceivedFromTxt"), QStringLiteral("PaidUptoTxt"),     QStringLiteral("AccountBalanceTxt"),
    QStringLiteral("ReferenceTxt"),
};

// Two columns of eleven headings, in file order.
constexpr int kRowsPerColumn = 11;

} // namespace

SetBillingDefaults::SetBillingDefaults(Globals& g, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), g_(g), dialogs_(dialogs), file_(g.gProgramPath) {
    setObjectName(QStringLiteral("SetBillingDefaults"));
    addScreenHelp(*this, dialogs, helpsection::Billing);
    setWindowTitle(QStringLiteral("Billing Defaults"));

    auto* title = label(this, QStringLiteral("Default Headings"), QStringLiteral("TitleLbl"));
    QFont titleFont = title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    title->setFont(titleFont);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(title);
    outer->addWidget(label(this, QStringLiteral("When printing the Bills, these are the default Headings.")));
    outer->addWidget(label(this, QStringLiteral("Change as required for different language.")));

    outer->addSpacing(8);
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    for (const HeadingKey& k : headingKeys()) {
        const auto i = static_cast<std::size_t>(k.heading);
        // Heading number i goes to row i mod 11 and column pair i / 11. For example, heading 13
        // lands in row 2, with its label in grid column 2 and its box in column 3; heading 5 lands
        // in row 5, columns 0 and 1.
        const int row = static_cast<int>(i) % kRowsPerColumn;
        const int column = static_cast<int>(i) / kRowsPerColumn * 2;
        QLineEdit* edit = lineEdit(this, kBoxNames[i]);
        QFont bold = edit->font();
        bold.setBold(true);
        edit->setFont(bold);
        boxes_[i] = edit;
        grid->addWidget(label(this, k.description), row, column);
        grid->addWidget(edit, row, column + 1);
    }
    // Only the box columns 1 and 3 stretch, so the labels keep their width.
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    outer->addLayout(grid);

    SaveCmd = button(this, QStringLiteral("SaveCmd"), QStringLiteral("Save"));
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    // With neither button auto-default, Enter in a heading box presses neither Save nor Exit.
    SaveCmd->setAutoDefault(false);
    ExitCmd->setAutoDefault(false);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveCmd);
    buttons->addWidget(ExitCmd);
    outer->addLayout(buttons);

    connect(SaveCmd, &QPushButton::clicked, this, &SetBillingDefaults::save);
    // Exit closes the dialog with accept and does not save.
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::accept);
    // 760 pixels wide, with the height the layout asks for.
    resize(760, sizeHint().height());

    load();
}

void SetBillingDefaults::load() {
    const ActivityLog log(g_.gProgramPath, *g_.clock);
    log.entry(kLoadLabel);
    // Holds either the headings read from the file or an error.
    auto read = file_.FillDefaultBillHeadings();
    BillHeadings shown = BillHeadings::defaults();
    if (read) {
        shown = *read;
    } else {
        // The defaults stay in the boxes: a save then writes a whole file
        // again, or fails the same way and says so.
        log.error(kLoadLabel, read.error());
        dialogs_.inform(read.error().text());
    }
    // Each box takes the text of its heading, from the file or from the defaults.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        boxes_[i]->setText(shown.text[i]);
}

void SetBillingDefaults::save() {
    BillHeadings edited;
    // Each box's text is copied by index into the matching heading.
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        edited.text[i] = boxes_[i]->text();
    (void)saveBillingDefaults(g_, dialogs_, edited);
}

} // namespace qv::ui
