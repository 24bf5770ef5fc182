/*
 * Registers a file type with a freedesktop desktop by writing a shared-mime-info package, a
 * desktop entry and two icons below one data folder. isCurrent reads the Exec line of the
 * registration in effect and compares it with the one a write would produce. write installs the
 * icons, then writes the package and the entry, and last refreshes the databases. Reading looks in
 * the user's folder and then in the system folders, while writing goes to the user's folder alone.
 * The fields are set in the constructor, and the methods only read them.
 */
#include "shell/XdgRegistration.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QXmlStreamWriter>

#include "shell/DesktopEntry.h"

namespace {

QString iconName(const QString &mimeType)
{
    // An icon theme names a type's icon with a dash for the slash, so application/x-orvane becomes
    // application-x-orvane. The copy is needed because replace works in place.
    return QString(mimeType).replace(QLatin1Char('/'), QLatin1Char('-'));
}

// Copies an image of the program's resources into the user's icon theme.
void installIcon(const QString &resource, const QString &target)
{
    if (!QFile::exists(resource))
        return;
    QDir().mkpath(QFileInfo(target).absolutePath());
    // QFile::copy refuses to overwrite, so an older icon has to go first.
    QFile::remove(target);
    // A file copied out of the Qt resources comes out read-only, so the owner is given write
    // access for later updates. A failed copy is not reported.
    if (QFile::copy(resource, target))
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                          | QFile::ReadOther);
}

// The desktop's system data folders: all it reads but the user's own.
QStringList systemDataFolders()
{
    QStringList folders = QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation);
    // standardLocations lists the writable folder as well; left in, the user's folder would be
    // searched twice.
    folders.removeAll(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return folders;
}

// The two files of a registration below a data folder.
QString entryFile(const QString &dataDir, const QString &entryName)
{
    return dataDir + QStringLiteral("/applications/") + entryName + QStringLiteral(".desktop");
}

QString mimeFile(const QString &dataDir, const QString &entryName)
{
    return dataDir + QStringLiteral("/mime/packages/") + entryName + QStringLiteral(".xml");
}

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
    // The waits add up to about seven seconds at worst: one to start, five to run and one after a
    // kill.
    if (process.waitForStarted(1000) && !process.waitForFinished(5000))
        process.kill();
    // Collects a killed process before the QProcess is destroyed; if the tool has finished or did
    // not start, this returns at once.
    process.waitForFinished(1000);
}

} // namespace

// An empty dataHome selects the desktop's own folders, and systemDataDirs is then ignored.
XdgRegistration::XdgRegistration(const QString &dataHome, const QStringList &systemDataDirs,
                                 const QString &entryName, const QString &applicationTitle)
    : m_dataHome(dataHome.isEmpty()
                     ? QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                     : dataHome),
      m_systemDataDirs(dataHome.isEmpty() ? systemDataFolders() : systemDataDirs),
      m_entryName(entryName), m_applicationTitle(applicationTitle)
{ }

QString XdgRegistration::desktopEntryPath() const
{
    return entryFile(m_dataHome, m_entryName);
}

QString XdgRegistration::mimePackagePath() const
{
    return mimeFile(m_dataHome, m_entryName);
}

QString XdgRegistration::currentExec() const
{
    // The user's own registration first, as the desktop reads them.
    for (const QString &dataDir : QStringList(m_dataHome) + m_systemDataDirs) {
        // The first folder with both files decides, even when its Exec line names another program.
        // A folder with only one of them is passed over.
        if (QFileInfo(mimeFile(dataDir, m_entryName)).isFile()
            && QFileInfo(entryFile(dataDir, m_entryName)).isFile())
            return DesktopEntry::readValue(entryFile(dataDir, m_entryName), QStringLiteral("Exec"));
    }
    return QString();
}

bool XdgRegistration::isCurrent(const QString &programPath) const
{
    // Whole lines are compared, and writeDesktopEntry uses the same openExec, so a change to its
    // format makes existing registrations count as outdated.
    return currentExec() == DesktopEntry::openExec(programPath);
}

bool XdgRegistration::writeDesktopEntry(const FileType &type, const QString &programPath) const
{
    // The Comment key is joined directly to the group's text, so applicationGroup has to end with
    // a line break.
    const QString text = DesktopEntry::applicationGroup(
                             m_applicationTitle, DesktopEntry::openExec(programPath), m_entryName)
                         + QStringLiteral("Comment=") + DesktopEntry::escapeValue(type.description)
                         + QStringLiteral("\nMimeType=") + type.mimeType
                         + QStringLiteral(";\nCategories=Science;Engineering;\n");
    QDir().mkpath(QFileInfo(desktopEntryPath()).absolutePath());
    return DesktopEntry::writeFile(desktopEntryPath(), text);
}

bool XdgRegistration::writeMimePackage(const FileType &type) const
{
    QByteArray package;
    QXmlStreamWriter xml(&package);
    xml.setAutoFormatting(true);
    xml.writeStartDocument();
    xml.writeStartElement(QStringLiteral("mime-info"));
    xml.writeDefaultNamespace(
        QStringLiteral("http://www.freedesktop.org/standards/shared-mime-info"));
    xml.writeStartElement(QStringLiteral("mime-type"));
    xml.writeAttribute(QStringLiteral("type"), type.mimeType);
    xml.writeTextElement(QStringLiteral("comment"), type.description);
    // A project file is a zip archive.
    xml.writeEmptyElement(QStringLiteral("sub-class-of"));
    xml.writeAttribute(QStringLiteral("type"), QStringLiteral("application/zip"));
    // writeAttribute adds to the element opened last, so it must directly follow its
    // writeEmptyElement; the next write closes that element.
    xml.writeEmptyElement(QStringLiteral("icon"));
    xml.writeAttribute(QStringLiteral("name"), iconName(type.mimeType));
    xml.writeEmptyElement(QStringLiteral("glob"));
    // An extension of .ORV gives the pattern *.orv.
    xml.writeAttribute(QStringLiteral("pattern"), QLatin1Char('*') + type.extension.toLower());
    xml.writeEndElement();
    xml.writeEndElement();
    xml.writeEndDocument();
    QDir().mkpath(QFileInfo(mimePackagePath()).absolutePath());
    return DesktopEntry::writeFile(mimePackagePath(), QString::fromUtf8(package));
}

void XdgRegistration::installIcons(const FileType &type) const
{
    const QString theme = m_dataHome + QStringLiteral("/icons/hicolor/48x48/");
    installIcon(QStringLiteral(":/res/orvane.png"),
                theme + QStringLiteral("apps/") + m_entryName + QStringLiteral(".png"));
    installIcon(QStringLiteral(":/res/orvdoc.png"), theme + QStringLiteral("mimetypes/")
                                                        + iconName(type.mimeType)
                                                        + QStringLiteral(".png"));
}

void XdgRegistration::refreshDatabases() const
{
    runIfInstalled(QStringLiteral("update-mime-database"), m_dataHome + QStringLiteral("/mime"));
    runIfInstalled(QStringLiteral("update-desktop-database"),
                   m_dataHome + QStringLiteral("/applications"));
}

bool XdgRegistration::write(const FileType &type, const QString &programPath) const
{
    // The icons do not affect the result: a missing image still leaves a valid registration.
    installIcons(type);
    // The desktop entry goes last: with the package it makes the
    // registration count as written.
    if (!writeMimePackage(type) || !writeDesktopEntry(type, programPath))
        return false;
    // Reached only with both files written, since the tools build their databases from these
    // folders.
    refreshDatabases();
    return true;
}

void XdgRegistration::removeClassesFile() const
{
    const QString folder = m_dataHome + QLatin1Char('/') + m_entryName;
    // rmdir removes only an empty folder, so one that holds other files stays.
    if (QFile::remove(folder + QStringLiteral("/shell-classes")))
        QDir().rmdir(folder);
}
