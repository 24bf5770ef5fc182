#pragma once

#include <QByteArray>
#include <QString>
#include <functional>

#include "model/Expected.h"

// Replacing a file all or nothing, and the system's reasons when a file
// cannot be read or written, in the program's words.
namespace SafeSave {

// Writes the bytes to a temporary file beside the target, forces them to the
// disk and renames the temporary file over the target, which keeps its
// permissions; a target the user may not write, or one without any write
// permission, is refused as read-only and left as it is; a symbolic link is followed to the file it names. The
// temporary file is named after the target ("slope.orv.orvane-save-Ab12Cd"),
// so that one left behind by a save that was killed before the rename is
// known as ours (a name too long for that is replaced by its checksum); each successful save removes those of its target. A
// failure says why in `failureMessage`'s words (the target could not be
// created at all when the temporary file cannot be made, the target is a
// folder or may not be written); the target is then as it was.
Expected<void> replaceFile(const QString &path, const QByteArray &bytes);

// The message of a failed write of any file the program writes (project,
// report, picture, table), so that one cause reads the same everywhere:
// "无法写入文件PATH：REASON", or "打开创建文件PATH失败：REASON" when the
// target could not be created at all.
QString failureMessage(const QString &path, const QString &reason, bool created);

// The name a temporary file of the target starts with.
QString temporaryPrefix(const QString &path);
// The temporary files of the target that lie beside it.
QStringList leftovers(const QString &path);

// The reason for a failed system call with this error number: permission
// denied, read-only file system, is a directory, no space left, file too
// large and the like; the system's own text for the rarer ones.
QString reasonFor(int error);
// Success when the file can be opened for reading, else the reason why not.
Expected<void> readable(const QString &path);

// Makes a write beyond the process's file size limit fail with "file too
// large", which the save reports, instead of the signal ending the program
// without a word. Called once at start.
void ignoreFileSizeSignal();

// Called between writing the temporary file and the rename; a test stands in
// for a save killed at that moment with it.
extern std::function<void()> beforeRename;

} // namespace SafeSave
