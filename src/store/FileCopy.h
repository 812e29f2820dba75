#pragma once

// Copies that reach the disk whole: written into a work file beside the
// target ("<target>.part") and renamed over it only once complete. Each
// copy passes the fault points of a write and of its rename.

#include "store/Error.h"

#include <QIODevice>
#include <QString>

namespace qv {

// The work file a copy is written to beside its target ("<target>.part").
QString partFileOf(const QString& target);

// Writes everything `source` holds into a new partFileOf(target), on disk
// when this returns; `target` itself is not touched. On failure the work
// file is removed. `sourceName` names the source in errors.
Status copyToPartFile(QIODevice& source, const QString& sourceName, const QString& target);
// The same from the file `source`; a folder there is refused.
Status copyFileToPartFile(const QString& source, const QString& target);

// Copies `source` to `target` through a new work file beside it
// ("<target>.part") that replaces `target` only once it is complete and on
// disk. On any failure `target` keeps what it held and the work file is
// removed. A link at `target` is replaced, never written through.
Status copyFileSafely(const QString& source, const QString& target);
// The same from an open device; `sourceName` names it in errors.
Status copyDeviceSafely(QIODevice& source, const QString& sourceName, const QString& target);

} // namespace qv
