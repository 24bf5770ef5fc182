#pragma once

#include <QString>

// Desktop entry files of the freedesktop desktops: the program's launcher and
// its file-type entry.
namespace DesktopEntry {

// One argument of an Exec line: quoted when it holds blanks or reserved
// characters, already escaped for the file.
QString execArgument(const QString &argument);
// A value escaped for a desktop entry line.
QString escapeValue(const QString &value);

// The Exec line that opens a file with the program: its path as one
// argument, then the file's.
QString openExec(const QString &programPath);

// The group "Desktop Entry" of an application with its name, Exec line and icon.
QString applicationGroup(const QString &name, const QString &exec, const QString &icon);
// Writes a desktop entry file in UTF-8, all or nothing, into an existing folder.
bool writeFile(const QString &filePath, const QString &text);

// The value of a key of the group "Desktop Entry" in a desktop entry file,
// escaped as written there; a null text when the file or the key is missing.
QString readValue(const QString &filePath, const QString &key);

// Writes a launcher of the program and marks it executable, as the desktops
// require before they run it. False when it cannot be written.
bool writeLauncher(const QString &filePath, const QString &name, const QString &programPath,
                   const QString &icon);

} // namespace DesktopEntry
