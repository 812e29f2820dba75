/*
 * Shows the suppliers held by a SupplierList one at a time. Each combo choice and button first
 * calls the matching SupplierList action, then fill() redraws the whole screen from list_.form(),
 * so the dialog keeps no supplier state of its own. Save hands typed(), the boxes gathered into a
 * SupplierInput, back to the list.
 */
#include "ui/VendorList.h"

#include "ui/FormBuilder.h"
#include "ui/ScreenHelp.h"

#include <QFormLayout>
#include <QVBoxLayout>

namespace qv::ui {

namespace {

// The boxes' backgrounds: locked, opened by Edit, blank for a new supplier.
const QString kLocked = QStringLiteral("QLineEdit { background-color: #e0e0e0; }");
const QString kEditing = QStringLiteral("QLineEdit { background-color: #e9e9e9; }");
const QString kAdding = QStringLiteral("QLineEdit { background-color: #ffffff; }");

} // namespace

VendorList::VendorList(Globals& globals, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), list_(globals, dialogs) {
    setObjectName(QStringLiteral("VendorList"));
    addScreenHelp(*this, dialogs, helpsection::Expenses);
    setWindowTitle(suppliertext::Caption);
    // The controls must exist before fill() writes to them, and load() must run first so the first
    // fill() shows the stored suppliers.
    buildControls();
    list_.load();
    fill();
}

void VendorList::buildControls() {
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    cboVendor = comboBox(this, QStringLiteral("cboVendor"), true);
    // Caps a typed supplier name at 20 characters, the same length as the other four boxes.
    cboVendor->lineEdit()->setMaxLength(20);
    cboVendor->setMinimumContentsLength(20);
    ContactTxt = lineEdit(this, QStringLiteral("ContactTxt"), 20);
    PhoneTxt = lineEdit(this, QStringLiteral("PhoneTxt"), 20);
    FaxTxt = lineEdit(this, QStringLiteral("FaxTxt"), 20);
    DescTxt = lineEdit(this, QStringLiteral("DescTxt"), 20);
    form->addRow(QStringLiteral("Supplier"), cboVendor);
    form->addRow(QStringLiteral("Contact"), ContactTxt);
    form->addRow(QStringLiteral("Phone"), PhoneTxt);
    form->addRow(QStringLiteral("Fax"), FaxTxt);
    form->addRow(QStringLiteral("Description"), DescTxt);
    layout->addLayout(form);
    EditCmd = button(this, QStringLiteral("EditCmd"), QStringLiteral("Edit"));
    AddCmd = button(this, QStringLiteral("AddCmd"), QStringLiteral("Add"));
    SaveCmd = button(this, QStringLiteral("SaveCmd"), QStringLiteral("Save"));
    DeleteCmd = button(this, QStringLiteral("DeleteCmd"), QStringLiteral("Delete"));
    ExitCmd = button(this, QStringLiteral("ExitCmd"), QStringLiteral("Exit"));
    layout->addLayout(packedRow({EditCmd, AddCmd, SaveCmd, DeleteCmd, ExitCmd}));

    connect(cboVendor, &QComboBox::textActivated, this, [this](const QString& name) {
        list_.choose(name);
        fill();
    });
    connect(EditCmd, &QPushButton::clicked, this, [this] {
        list_.edit();
        fill();
    });
    connect(AddCmd, &QPushButton::clicked, this, [this] {
        list_.add();
        fill();
        cboVendor->setFocus();
    });
    connect(SaveCmd, &QPushButton::clicked, this, [this] {
        list_.save(typed());
        fill();
    });
    connect(DeleteCmd, &QPushButton::clicked, this, [this] {
        list_.remove();
        fill();
    });
    connect(ExitCmd, &QPushButton::clicked, this, &QDialog::accept);
}

void VendorList::fill() {
    const SupplierListForm& f = list_.form();
    QStringList shown;
    for (int i = 0; i < cboVendor->count(); ++i)
        shown << cboVendor->itemText(i);
    // The combo's items are replaced only when the names differ, so choosing another supplier
    // leaves them alone; setCurrentText then shows the chosen name either way.
    if (shown != f.names) {
        cboVendor->clear();
        cboVendor->addItems(f.names);
    }
    cboVendor->setCurrentText(f.name);
    const std::pair<QLineEdit*, const QString*> boxes[] = {{ContactTxt, &f.shown.contact},
                                                           {PhoneTxt, &f.shown.phone},
                                                           {FaxTxt, &f.shown.fax},
                                                           {DescTxt, &f.shown.description}};
    // One style for all four boxes: the locked look when f.locked, otherwise the new-supplier look
    // while adding, otherwise the editing look; locked wins even if adding is also set.
    const QString& style = f.locked ? kLocked : f.adding ? kAdding : kEditing;
    for (const auto& [box, text] : boxes) {
        box->setText(*text);
        box->setReadOnly(f.locked);
        box->setStyleSheet(style);
    }
    // Delete needs an existing supplier, so it is off while adding and when the list holds no
    // names.
    DeleteCmd->setEnabled(!f.adding && !f.names.isEmpty());
}

// Fields in SupplierInput's order: name, contact, phone, fax, description. The name is the combo's
// edit text, so a newly typed name is passed as typed.
SupplierInput VendorList::typed() const {
    return {cboVendor->currentText(), ContactTxt->text(), PhoneTxt->text(), FaxTxt->text(), DescTxt->text()};
}

} // namespace qv::ui
