#include "shell/DesktopEntry.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTextStream>

namespace DesktopEntry {

// Escapes in two layers, first for the Exec line, then for the file. For a b$ the quoting gives "a
// b\$", and escapeValue doubles the backslash to "a b\\$". The order matters, since a reader
// undoes the file's layer first.
QString execArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    // An empty argument needs quotes to remain an argument at all.
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    QString quoted = argument;
    if (needsQuotes) {
        quoted.clear();
        for (const QChar c : argument) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                quoted += '\\';
            quoted += c;
        }
        quoted = '"' + quoted + '"';
    }
    // A single percent sign starts a field code such as %f, so a literal one is doubled.
    quoted.replace(QLatin1Char('%'), QLatin1String("%%"));
    return escapeValue(quoted);
}

QString escapeValue(const QString &value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\': escaped += QLatin1String("\\\\"); break;
        case '\n': escaped += QLatin1String("\\n"); break;
        case '\t': escaped += QLatin1String("\\t"); break;
        case '\r': escaped += QLatin1String("\\r"); break;
        default: escaped += c;
        }
    }
    return escaped;
}

QString openExec(const QString &programPath)
{
    // The field code is added after escaping, which would otherwise double its percent sign.
    return execArgument(QDir::fromNativeSeparators(programPath)) + QStringLiteral(" %f");
}

// exec must come in already escaped, as from openExec; only name and icon are escaped here.
QString applicationGroup(const QString &name, const QString &exec, const QString &icon)
{
    return QStringLiteral("[Desktop Entry]\nType=Application\nVersion=1.0\nName=")
           + escapeValue(name) + QStringLiteral("\nExec=") + exec + QStringLiteral("\nIcon=")
           + escapeValue(icon) + QStringLiteral("\nTerminal=false\n");
}

bool writeFile(const QString &filePath, const QString &text)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    // QSaveFile remembers a failed write, and commit then returns false and leaves the target as
    // it was.
    return file.commit();
}

QString readValue(const QString &filePath, const QString &key)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    bool inEntryGroup = false;
    while (!in.atEnd()) {
        const QString line = in.readLine().trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            inEntryGroup = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        // The first match wins. A line starting with # or a key such as Name[de] does not match
        // Name, because the whole text before the sign is compared.
        const int equals = line.indexOf(QLatin1Char('='));
        // Blanks around the equals sign do not count.
        if (inEntryGroup && equals > 0 && line.left(equals).trimmed() == key)
            return line.mid(equals + 1).trimmed();
    }
    return QString();
}

bool writeLauncher(const QString &filePath, const QString &name, const QString &programPath,
                   const QString &icon)
{
    if (!writeFile(filePath, applicationGroup(name, openExec(programPath), icon)))
        return false;
    // Adds the execute right to the existing ones. If this fails the result is false, although the
    // file is already in place.
    return QFile::setPermissions(filePath,
                                 QFile::permissions(filePath) | QFile::ExeOwner | QFile::ExeUser);
}

} // namespace DesktopEntry
