/*
 * Keeps file-type classes as key and value entries in memory and turns them into a freedesktop
 * registration. The constructor loads the entries from the first data folder with a complete
 * registration, the user's before the system's. value and setValue work on the map alone, so
 * changes reach the disk only through flush. From the map, flush derives the type's description,
 * extensions and Exec line, writes them below the user's folder and then refreshes the desktop's
 * databases. The key layout ties this together: an extension entry names a document type, and that
 * name leads to its description and open command.
 */
#include "shell/XdgShellRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>
#include <QXmlStreamWriter>

#include "shell/DesktopEntry.h"

namespace {

QString iconName(const QString &mimeType)
{
    // Turns application/x-orvane into application-x-orvane, the form in which an icon theme looks
    // up a type's icon.
    return QString(mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Copies an image of the program's resources into the user's icon theme.
void installIcon(const QString &resource, const QString &target)
{
    if (!QFile::exists(resource))
        return;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // The old icon must be removed, as QFile::copy does not replace an existing file.
    QFile::remove(target);
    // Copies of Qt resources are read-only until the permissions are set.
    if (QFile::copy(resource, target))
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::ReadOther);
}

// The desktop's system data folders: all it reads but the user's own.
QStringList systemDataFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // The user's folder is searched separately and first, so it must not turn up again among the
    // system's.
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return folders;
}

// The three files of a registration below a data folder.
QString entryFile(const QString &dataDir, const QString &entryName)
{
    return dataDir + QStringLiteral("/applications/") + entryName + QStringLiteral(".desktop");
}

QString mimeFile(const QString &dataDir, const QString &entryName)
{
    return dataDir + QStringLiteral("/mime/packages/") + entryName + QStringLiteral(".xml");
}

QString classesFile(const QString &dataDir, const QString &entryName)
{
    return dataDir + QLatin1Char('/') + entryName + QStringLiteral("/shell-classes");
}

} // namespace

XdgShellRegistry::XdgShellRegistry(const QString &dataHome, const QString &mimeType,
                                   const QString &entryName, const QString &applicationTitle,
                                   const QStringList &systemDataDirs)
    : m_dataHome(dataHome.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     : dataHome),
      m_mimeType(mimeType),
      m_entryName(entryName),
      m_applicationTitle(applicationTitle),
      m_systemDataDirs(dataHome.isEmpty() ? systemDataFolders() : systemDataDirs)
{
    // Comes after all the initializers because loading needs the folders and the entry name.
    load();
}

QString XdgShellRegistry::desktopEntryPath() const
{
    return entryFile(m_dataHome, m_entryName);
}

QString XdgShellRegistry::mimePackagePath() const
{
    return mimeFile(m_dataHome, m_entryName);
}

QString XdgShellRegistry::classesPath() const
{
    return classesFile(m_dataHome, m_entryName);
}

QString XdgShellRegistry::value(const QString &key) const
{
    // An unknown key gives a null text, as the map then returns a default pair.
    return m_entries.value(key.toLower()).second;
}

void XdgShellRegistry::setValue(const QString &key, const QString &value)
{
    // Keys differ only by more than case: setting .ORV after .orv changes the value of the same
    // entry and keeps the spelling .orv.
    auto entry = m_entries.find(key.toLower());
    if (entry == m_entries.end())
        m_entries.insert(key.toLower(), qMakePair(key, value));
    else
        entry->second = value;
}

void XdgShellRegistry::load()
{
    // Entries from different folders are never mixed; the first folder that loads supplies them
    // all, and with none the store stays empty.
    m_entries.clear();
    // The user's own registration first, as the desktop reads them.
    for (const QString &dataDir : QStringList(m_dataHome) + m_systemDataDirs)
        if (loadFrom(dataDir))
            return;
}

bool XdgShellRegistry::loadFrom(const QString &dataDir)
{
    // Without the package or the desktop entry the classes file is not even read, so a
    // half-removed registration counts as none.
    if (!QFileInfo(mimeFile(dataDir, m_entryName)).isFile()
        || !QFileInfo(entryFile(dataDir, m_entryName)).isFile())
        return false;
    QFile file(classesFile(dataDir, m_entryName));
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    QTextStream in(&file);
    // writeClasses puts the application title in the file, so the reading must not depend on the
    // locale's encoding.
    in.setCodec("UTF-8");
    while (!in.atEnd()) {
        const QString line = in.readLine();
        const int equals = line.indexOf(QLatin1Char('='));
        // Skips lines without an equals sign (-1), with an empty key (0), and comments such as the
        // heading writeClasses puts first.
        if (equals <= 0 || line.startsWith(QLatin1Char('#')))
            continue;
        // Only the first equals sign separates: a=b=c gives the key a and the value b=c. The
        // unescaping undoes the escapeValue of writeClasses.
        setValue(line.left(equals), DesktopEntry::unescapeValue(line.mid(equals + 1)));
    }
    return true;
}

// The document type the first extension entry names.
QString XdgShellRegistry::documentId() const
{
    // The map is sorted by lower-case key, so with several extensions the alphabetically first one
    // decides, whatever the order they were set in.
    for (const auto &entry : m_entries)
        if (entry.first.startsWith(QLatin1Char('.')))
            return entry.second;
    return QString();
}

// The open command of the document type as an Exec line: the quoted program
// and its arguments, with the file argument as the desktop names it.
QString XdgShellRegistry::execLine() const
{
    // For the command "/opt/a b/run" "%1" the closing quote is at 13, so the program is the 12
    // characters /opt/a b/run. The rest, "%1", loses its quotes and becomes %f, which is appended
    // after the program as execArgument returns it.
    QString command = value(documentId() + QStringLiteral("\\shell\\open\\command")).trimmed();
    QString program = command;
    QString arguments;
    if (command.startsWith(QLatin1Char('"'))) {
        const int close = command.indexOf(QLatin1Char('"'), 1);
        // Without a closing quote the whole rest is the program, as a length of -1 means up to the
        // end.
        program = command.mid(1, close < 0 ? -1 : close - 1);
        arguments = close < 0 ? QString() : command.mid(close + 1).trimmed();
    } else {
        const int blank = command.indexOf(QLatin1Char(' '));
        // With no blank, left(-1) returns the whole command.
        program = command.left(blank);
        arguments = blank < 0 ? QString() : command.mid(blank + 1).trimmed();
    }
    // The quoted form has to be replaced first, or the quotes would stay around %f, and the
    // desktop entry format does not allow a field code inside quotes.
    arguments.replace(QLatin1String("\"%1\""), QLatin1String("%1"));
    arguments.replace(QLatin1String("%1"), QLatin1String("%f"));
    QString exec = DesktopEntry::execArgument(QDir::fromNativeSeparators(program));
    if (!arguments.isEmpty())
        exec += QLatin1Char(' ') + arguments;
    return exec;
}

bool XdgShellRegistry::writeDesktopEntry() const
{
    // The entry stored under the document type's own name holds its description, which becomes the
    // comment. The group's text must end with a line break, since the Comment key follows
    // directly.
    const QString text = DesktopEntry::applicationGroup(m_applicationTitle, execLine(), m_entryName)
                         + QStringLiteral("Comment=") + DesktopEntry::escapeValue(value(documentId()))
                         + QStringLiteral("\nMimeType=") + m_mimeType
                         + QStringLiteral(";\nCategories=Science;Engineering;\n");
    QDir().mkpath(QFileInfo(desktopEntryPath()).absolutePath());
    return DesktopEntry::writeFile(desktopEntryPath(), text);
}

bool XdgShellRegistry::writeClasses() const
{
    QString text = QStringLiteral("# File-type classes of %1, written by the program.\n").arg(m_applicationTitle);
    // Writes each key as first spelled, in the map's sorted order, so the same entries give the
    // same file.
    for (const auto &entry : m_entries)
        text += entry.first + QLatin1Char('=') + DesktopEntry::escapeValue(entry.second) + QLatin1Char('\n');
    QDir().mkpath(QFileInfo(classesPath()).absolutePath());
    return DesktopEntry::writeFile(classesPath(), text);
}

bool XdgShellRegistry::writeMimePackage() const
{
    QByteArray package;
    QXmlStreamWriter xml(&package);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), m_mimeType);
    // The same description as in the desktop entry, here escaped by the XML writer.
    xml.writeTextElement(QStringLiteral("comment"), value(documentId()));
    // A project file is a zip archive.
    xml.writeEmptyElement(QStringLiteral("sub-class-of"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("application/zip"));
    xml.writeEmptyElement(QStringLiteral("icon"));
    xml.writeAttribute(QStringLiteral("name"), iconName(m_mimeType));
    // Each extension entry adds one pattern, so .orv and .orvx would give *.orv and *.orvx; the
    // class entries are left out.
    for (const auto &entry : m_entries) {
        if (!entry.first.startsWith(QLatin1Char('.')))
            continue;
        xml.writeEmptyElement(QStringLiteral("glob"));
        xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + entry.first.toLower());
    }
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    QDir().mkpath(QFileInfo(mimePackagePath()).absolutePath());
    return DesktopEntry::writeFile(mimePackagePath(), QString::fromUtf8(package));
}

void XdgShellRegistry::installIcons() const
{
    const QString theme = m_dataHome + QStringLiteral("/icons/hicolor/48x48/");
    // The program's icon is named after the entry and the document's after the type, matching the
    // icon name in the package.
    installIcon(QStringLiteral(":/res/orvane.png"), theme + QStringLiteral("apps/") + m_entryName
                                                        + QStringLiteral(".png"));
    installIcon(QStringLiteral(":/res/orvdoc.png"), theme + QStringLiteral("mimetypes/")
                                                        + iconName(m_mimeType) + QStringLiteral(".png"));
}

namespace {

// Runs a database tool of the desktop when it is installed, waiting a little
// so the desktop knows the file type once the registration returns.
void runIfInstalled(const QString &tool, const QString &folder)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(program, {folder});
    // A tool that does not start within a second is not waited for further; one that runs over
    // five seconds is killed.
    if (process.waitForStarted(1000) && !process.waitForFinished(5000))
        process.kill();
    // Gives a killed tool up to a second to end before the QProcess goes out of scope.
    process.waitForFinished(1000);
}

} // namespace

void XdgShellRegistry::refreshDatabases() const
{
    // The tools are given the user's folders only, since the files are written nowhere else.
    runIfInstalled(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
    runIfInstalled(QStringLiteral("update-desktop-database"), m_dataHome + QStringLiteral("/applications"));
}

void XdgShellRegistry::flush()
{
    // An empty store writes nothing and leaves existing files as they are.
    if (m_entries.isEmpty())
        return;
    // Nothing tracks changes, so each flush of a filled store writes everything again, including
    // entries loaded from a system folder.
    installIcons();
    // The desktop entry goes last: it is what makes the store count as written.
    if (writeMimePackage() && writeClasses() && writeDesktopEntry())
        refreshDatabases();
}
