#pragma once

#include <QString>
#include <functional>

#include "model/Expected.h"

class QIODevice;

// Writes a file through a temporary file beside it (SafeSave) that replaces the target
// only when everything was written (the writer writes into memory first): a folder without permission, a full disk
// or a failing writer leave no half-written file under the target name (and
// an existing one untouched). The writer returns false when it failed.
// Gives success or the failure to show.
Expected<void> writeSafely(const QString &path, const std::function<bool(QIODevice &)> &write);
