/*
 * Builds and parses the one-line text of an open request; both functions must agree on its form,
 * since one program start writes what another reads.
 */
#include "shell/ShellOpenCommand.h"

#include <QRegularExpression>

QString shellOpenCommand(const QString &filePath)
{
    return QStringLiteral("[open(\"%1\")]").arg(filePath);
}

std::optional<QString> openCommandPath(const QString &command)
{
    static const QRegularExpression commandPattern(QStringLiteral("^\\[(\\w+)\\((.*)\\)\\]$"));
    static const QRegularExpression quotedPattern(QStringLiteral("^\"(.*)\"$"));
    // The whole text must match: "$" alone would also let a final line break through.
    const QRegularExpressionMatch match = commandPattern.match(command);
    if (!match.hasMatch() || match.capturedLength(0) != command.size())
        return std::nullopt;
    const QString arguments = match.captured(2);
    const QRegularExpressionMatch quoted = quotedPattern.match(arguments);
    if (!quoted.hasMatch() || quoted.capturedLength(0) != arguments.size())
        return std::nullopt;
    // Checked last, so a well-formed command with another name is refused too. [OPEN("")] passes
    // and returns an empty path, which callers must tell apart from nullopt.
    if (match.captured(1).compare(QLatin1String("open"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    return quoted.captured(1);
}
