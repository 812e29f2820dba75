#pragma once

#include "store/ActivityLog.h"
#include "store/Dialogs.h"
#include "store/Error.h"
#include "store/Globals.h"
#include "store/LandlordRecord.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qv {

// Asks for the password of a protected company; false when it was refused and
// the program must end.
using PasswordHook = std::function<bool(Globals&)>;

inline const QString kFirstRunLabel = QStringLiteral("FirstPageFrm_Form_Load");
inline const QString kError68Message =
    QStringLiteral("Error 68. The Backup Folder does not exist or No Disk present!!  ");

// The data files the first run moves from the program folder into the default
// company folder, in the order it moves them.
const QStringList& firstRunMovedFiles();

struct FirstRunReport {
    QList<Error> errors;           // every failed step, as logged
    bool olderCompanyKept = false; // an older landlord.dat's details were kept
    bool passwordRefused = false;  // the caller must end the program
};

// The first run of a program folder without Rprtdata.lst (gProgramPath): the
// settings file, the default company "MyBus\" with its record, sample data and
// every missing data file, the conversion of data an older version left in
// the program folder, and the move of all data files into the company folder.
//
// Every step runs even when an earlier one failed; a failure is logged under
// "FirstPageFrm_Form_Load", and error 68 is also shown. A company record found
// in the program folder keeps its details; only its blank fields take the
// sample values. A file already in the company folder is never overwritten:
// the program folder's copy then stays where it is.
FirstRunReport RunFirstRun(Globals& g, Dialogs& dialogs, const ActivityLog& log,
                           const PasswordHook& askPassword = {});

// Fills the blank texts and zero font sizes of an older company record from
// `defaults`; everything else stays as found.
LandlordRecord keepOlderCompanyDetails(LandlordRecord older, const LandlordRecord& defaults);

// A description right-aligned in 33 characters (only the last 33 of a longer one).
QString rightAligned33(const QString& text);

} // namespace qv
