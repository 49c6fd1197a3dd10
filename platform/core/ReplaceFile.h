#pragma once
// Files written whole or not at all. A writer that takes a path (the spreadsheet writer, the PDF
// writer, a picture) writes a temporary file in the target's own folder; only when it succeeded is
// the temporary flushed to the disk and renamed over the target in one step. A kill, a full disk or
// a failing writer leaves the earlier file exactly as it was; a kill may leave the temporary behind,
// named after the target with a leading ".~" and a random ending.
#include <QString>
#include <functional>

namespace qrv {

// Writes `target` through a temporary beside it: `write` gets the temporary's path and returns
// whether it wrote the file completely. A new target gets the permissions a new file gets; an
// existing one keeps its own. False, with the target untouched and the temporary removed, when
// `write` returned false or the temporary could not be made, flushed or renamed; an exception of
// `write` passes through after the temporary is removed.
bool replaceFileVia(const QString& target, const std::function<bool(const QString& temporary)>& write);

}  // namespace qrv
