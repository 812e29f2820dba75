#pragma once

// Work files a change writes in the company folder before it renames them
// into place. A change killed half way leaves its work file behind; the next
// start removes it once the steps that keep a note have been finished.

#include "store/Error.h"
#include "store/Folders.h"

#include <QString>
#include <QStringList>

namespace qv {

namespace worktext {
inline const QString Label = QStringLiteral("WorkFiles_Remove");
// What the log says was removed.
QString removed(const QStringList& names);
} // namespace worktext

// The company folder's work files, one list. Property.tmp is not one of them
// (a sort keeps the unsorted properties there), nor reminder.tmp (the copy
// the reminders are brought back from).
const QStringList& companyWorkFiles();

// True when `name` is a work file: one of companyWorkFiles(), or a copy of a
// data file on its way into place ("History.dat.part", or the six-character
// ending of an earlier copier's temporary file), without regard to case.
bool isWorkFileName(const QString& name);

// Removes the work files left in the company folder and logs their names.
// Nothing is removed while another Quorvia holds the company (its change may
// be writing one) or while a note of an unfinished step (*.jnl) is still
// there (its finisher needs them): run it after those finishers.
Status removeLeftWorkFiles(const Company& company);

} // namespace qv
