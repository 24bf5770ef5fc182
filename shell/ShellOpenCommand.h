#pragma once

#include <QString>
#include <optional>

// The open commands that later starts of the program send to the running one
// over the local socket: one command, "[open("path")]", per file.

// The command that opens one file.
QString shellOpenCommand(const QString &filePath);

// The path an open command names: the whole text is a bracketed command whose
// name is "open" in any letter case and whose argument is quoted. Nothing for
// any other text; the quotes may hold an empty path.
std::optional<QString> openCommandPath(const QString &command);
