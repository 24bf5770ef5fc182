#pragma once

#include <QString>

// The reason for a failed system call with this error number, in the
// program's words: permission denied, read-only file system, is a folder, no
// space left, file too large and the like; the system's own text for the
// rarer ones. The file layer and the slope table's reader both name it.
QString systemReason(int error);
