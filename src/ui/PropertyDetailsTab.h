#pragma once

#include "properties/PropertyNavigator.h"
#include "properties/Reminders.h"

#include "store/Dialogs.h"
#include "store/Globals.h"

#include <QWidget>

#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QImage;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;

namespace qv::ui {

class InsertPictureFrame;

// The main window's "Property Details" tab: the property boxes, the picture
// and its chooser, the record arrows and buttons, the company name, the
// reminders due soon and the getting-started frame. It shows what the logic
// worked out and reports what the user did; the main window decides what follows.
class PropertyDetailsTab : public QWidget {
    Q_OBJECT
public:
    // `dialogs` tells the user when a typed code is too long or a place cannot be read.
    PropertyDetailsTab(const Globals& g, Dialogs& dialogs, QWidget* parent = nullptr);

    // The boxes as they read now.
    PropertyDetailsForm form() const;

    void showList(const PropertyList& list);
    // The boxes, tenant name, position and arrows; not the picture.
    void showView(const PropertyView& view);
    void setTenantName(const QString& name);
    void setWords(const ConfiguredWords& words);
    void setCompanyName(const QString& name);
    void setGettingStartedShown(bool shown);
    // The reminders due soon; a line says so while there are none.
    void showReminders(const std::vector<ReminderLine>& lines);

    // A null image clears the picture.
    void showPicture(const QImage& image);
    bool pictureShown() const;

    // While the sort frame is open a property may be neither saved nor left forward.
    void setSortLocked(bool locked);
    void focusCode();

Q_SIGNALS:
    void nextClicked();
    void previousClicked();
    void codeChosen(const QString& code);
    // The tenant code box was left after typing in it.
    void tenantCodeEntered(const QString& code);
    void addClicked();
    void deleteClicked();
    void saveClicked();
    void cancelClicked();
    void exitClicked();
    // "Insert/Remove Picture" while a picture is shown.
    void removePictureClicked();
    // "Ok" in the picture chooser.
    void pictureChosen(const PictureChoice& choice);
    void reminderChosen(qint64 record);
    void gettingStartedOk(bool dontShowAgain);

private:
    int buildBoxes(QGridLayout* grid);
    void buildButtons(QGridLayout* grid, int row);
    QWidget* buildGettingStarted();
    void codeTyped(const QString& text);
    void tenantCodeLeft();
    void pictureButton();
    void pictureOk();

    const Globals& g_;
    Dialogs& dialogs_;
    QString pictureFolder_; // where the chooser opens next
    bool nextEnabled_ = false;
    bool sortLocked_ = false;

    QComboBox* cboPropertyId = nullptr;
    QStringListModel* codes_ = nullptr;
    QLineEdit* txtTenCode_Tab1 = nullptr;
    QLabel* LblTenantName = nullptr;
    QLineEdit* txtDESCRIPTION = nullptr;
    QLineEdit* txtADDRESS1 = nullptr;
    QLineEdit* txtADDRESS2 = nullptr;
    QLineEdit* txtSUBURB = nullptr;
    QPlainTextEdit* TxtPropDescription = nullptr;
    QLineEdit* txtPAGE_NO = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* AddPropertyCmd = nullptr;
    QPushButton* DelPropertyCmd = nullptr;
    QPushButton* cmdSAVE1 = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* ExitCmd = nullptr;
    QPushButton* CmdInsertPicture = nullptr;
    QLabel* Image1 = nullptr;
    QLineEdit* CompanyNameTxt = nullptr;
    QGroupBox* ReminderFrame = nullptr;
    QListWidget* ReminderLst = nullptr;
    QLabel* NoRemindersLbl = nullptr;
    QLabel* LblCode_1 = nullptr;
    std::array<QLabel*, 8> Label1{}; // captions that follow the configured words

    QGroupBox* ShowGettingStartedFrm = nullptr;
    QCheckBox* GettingStartedCheck1 = nullptr;
    std::array<QRadioButton*, 3> GettingStartedOption{};
    QPushButton* OkCmd = nullptr;

    InsertPictureFrame* FrmInsertPicture = nullptr;
};

} // namespace qv::ui
