#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// How much an output line weighs: the output pane shows errors in red.
enum class Severity { Information, Warning, Error };

// One output line: its weight and its text as the output pane, the command
// line and the report show it, without the output's ">>" mark.
struct LogEntry {
    Severity severity = Severity::Information;
    QString message;
    // Opens a section of the output (the start of an analysis), which the
    // output pane sets apart.
    bool heading = false;

    // The line as the output pane prints it.
    QString line() const { return QStringLiteral(">>") + message; }
};

// Messages as the output pane prints them, each after the output's mark.
inline QStringList outputLines(const QStringList &messages)
{
    QStringList lines;
    for (const QString &message : messages)
        lines << QStringLiteral(">>") + message;
    return lines;
}

// Entries as the output pane prints them.
inline QStringList outputLines(const std::vector<LogEntry> &entries)
{
    QStringList lines;
    for (const LogEntry &entry : entries)
        lines << entry.line();
    return lines;
}
