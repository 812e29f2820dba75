#pragma once

#include "company/CompanyDetails.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QDialog>
#include <QFont>

#include <array>
#include <functional>
#include <optional>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace qv::ui {

// The font dialog preset to `current`; nothing when cancelled.
std::optional<QFont> askFont(const QFont& current, QWidget* parent);
// Object names of the five heading-line boxes.
inline const std::array<QString, 5> kLandlordLineNames{
    QStringLiteral("LandlordName"), QStringLiteral("LandlordAddr"), QStringLiteral("LandlordOther1"),
    QStringLiteral("LandlordOther2"), QStringLiteral("LandlordOther3")};
// Widths of the record's Name, Address and Other fields.
inline constexpr std::array<int, 5> kLandlordLineWidths{40, 60, 60, 60, 60};

// "Manager Info.": the five heading lines of a company's bills with their
// fonts, and the frame that creates a new company.
//
// Opened modally in one of three modes (CompanyDetails::Mode): Edit for
// "Edit Company Address ", NewCompany for "Add Company" once
// Companies::mayAdd agreed, Welcome for the welcome window's button. After
// exec() the caller reads reopenMainWindow().
class LandlordEditFrm : public QDialog {
    Q_OBJECT
public:
    enum class Closing {
        None,        // closed by the window frame: nothing saved by closing
        Exit,        // "&Exit": saved
        SaveAndExit, // "Save and  Exit": saved
        Cancel,      // "Cancel"
    };
    // Shows the font dialog preset to `current`; nothing when cancelled.
    using FontChooser = std::function<std::optional<QFont>(const QFont& current, QWidget* parent)>;

    LandlordEditFrm(Globals& g, Dialogs& dialogs, CompanyDetails::Mode mode, QWidget* parent = nullptr);

    Closing closing() const { return closing_; }
    // "Save and  Exit" and "Cancel" close and reopen the main window.
    bool reopenMainWindow() const { return closing_ == Closing::SaveAndExit || closing_ == Closing::Cancel; }
    // The company record was written (by any of the save commands).
    bool saved() const { return saved_; }
    // Tests answer the font dialog through this.
    void setFontChooser(FontChooser chooser) { fontChooser_ = std::move(chooser); }

Q_SIGNALS:
    // NewCmpnyFrm's "Save" made the new company current; the company list changed.
    void companyCreated();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The five boxes and their fonts from the record copy.
    void showLines();
    void showDetails();
    void showLocks();
    void chooseFont();
    void createCompany();
    bool save();
    void saveAndClose(Closing how);
    HeadingLines boxLines() const;

    CompanyDetails details_;
    HeadingLines fonts_; // font of each box as it will be saved
    Closing closing_ = Closing::None;
    bool saved_ = false;
    FontChooser fontChooser_;

    QComboBox* CompanyCbo = nullptr;
    std::array<QLineEdit*, 5> lines_{}; // LandlordName, LandlordAddr, LandlordOther1..3
    QLineEdit* txtLL_CODE = nullptr;
    QPushButton* SaveCmd2 = nullptr;
    QPushButton* Cancel2Cmd = nullptr;
    QGroupBox* NewCmpnyFrm = nullptr;
    QLineEdit* NewCmpnyTxt = nullptr;
    QPushButton* SaveCmd = nullptr;
    QPushButton* CancelCmd = nullptr;
    QAction* mnuSave = nullptr;
    QAction* mnuExit = nullptr;
    QAction* MnuFont = nullptr;
};

} // namespace qv::ui
