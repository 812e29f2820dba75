#pragma once

#include "store/Globals.h"

#include <QString>

namespace qv {

// The one message every barred operation shows.
inline const QString kAccessDenied = QStringLiteral("Access Denied - PassWord Protected");

// True when password protection applies to this run, the level-1 password was
// not given and the company's bar for the operation (-1) is set.
inline bool IsBarred(const Globals& g, qint16 bar) {
    return g.gPasswordActive && !g.gLevel1Granted && bar == -1;
}

} // namespace qv
