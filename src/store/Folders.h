#pragma once

#include "store/Error.h"

#include <QString>

namespace qv {

// The program folder: `homeOption` (--home DIR), else $QUORVIA_HOME, else
// ~/.local/share/Quorvia; created when missing. Error 75 when it cannot be made.
Result<QString> resolveProgramFolder(const QString& homeOption = {});

// A file the program ships with (the help pages), `relative` to its resource
// folder: beside the program when it runs from its build tree, else in the
// installed share/quorvia next to the program's bin folder. The first of the
// two when neither holds it, so a message can name where it was looked for.
QString shippedFile(const QString& relative);

// The entry of `folder` named `name` without regard to case; when none exists,
// folder/name as given (so new files take the capitals they are created with).
QString findCaseInsensitive(const QString& folder, const QString& name);

// Resolves every part of a relative path ("mybus/history.dat") without regard
// to case below `base`; "\" counts as a separator.
QString resolveCaseInsensitive(const QString& base, const QString& relative);

// "MyBus\" -> "MyBus": the folder name a company path stands for.
QString companyFolderName(const QString& gPath);

// A company code becomes a folder of the program folder, so only one plain
// folder name is accepted: 1 to 10 characters, no "/" or "\", not "." or
// "..", no control characters, nothing the settings file cannot store.
// `code` is taken as typed, surrounding spaces already removed.
bool isValidCompanyCode(const QString& code);

// A company named in the settings file or on a command line ("MyBus\") must
// pass the same rule, or its files could land outside the program folder.
bool isValidCompanyPath(const QString& gPath);
// The refusal of such a name; `source` is where it was read (a file path or
// the command line).
Error badCompanyName(const QString& gPath, const QString& source);

// Where the files of the program and of the current company live.
struct Company {
    QString programFolder; // full path
    QString gPath;         // company folder with its backslash, as the settings file holds it

    QString folder() const;
    // A file of the company folder, found without regard to case.
    QString file(const QString& name) const;
    // A file of the program folder, found without regard to case.
    QString programFile(const QString& name) const;
};

} // namespace qv
