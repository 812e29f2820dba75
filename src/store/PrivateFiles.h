#pragma once

// A landlord's books are nobody else's business: the password hashes, the
// ledger and the tenants' addresses live in the program folder, so its files
// are the user's alone (0600) and so are its folders (0700).

#include <QString>

namespace qv {

// From now on this process makes its files 0600 and its folders 0700
// (PDF files and backups included), whatever the umask it was started with.
void keepNewFilesPrivate();

// Takes group and other access off every file and folder below `folder`
// (links are left alone, never followed) and returns how many it changed;
// what it cannot change is counted in `failed`.
int tightenAccess(const QString& folder, int& failed);

// The start of the program and of every command: new files private, and the
// program folder's older files tightened, which QV.log notes once (a second
// start finds nothing to change).
void makeProgramFolderPrivate(const QString& programFolder);

} // namespace qv
