#pragma once

#include <QString>
#include <QStringList>

// A file type of the program as the freedesktop desktops know it.
struct FileType {
    // The type in the shared-mime-info database, e.g. "application/x-orvane".
    QString mimeType;
    // What the desktop calls the files, e.g. "Orvane Document File".
    QString description;
    // The extension with its point, e.g. ".orv".
    QString extension;
};

// The registration of a file type on a freedesktop desktop, below the user's
// data folder: the program's desktop entry that opens the files
// (applications/<entry>.desktop, with the freedesktop keys only), the
// shared-mime-info package of the type with its extension and icon
// (mime/packages/<entry>.xml) and the program and document icons, followed by
// a refresh of the MIME and desktop databases when their tools are installed.
//
// The registration in effect is the user's own when both the desktop entry
// and the package are there, otherwise the one of the first system data
// folder that has both (an installed package's): a program whose Exec line
// that entry already holds writes nothing into the user's folders. The
// default registration reads the user's and the system's data folders of the
// desktop; one on a given folder reads the system folders given.
class XdgRegistration {
public:
    explicit XdgRegistration(const QString &dataHome = QString(),
                             const QStringList &systemDataDirs = QStringList(),
                             const QString &entryName = QStringLiteral("orvane"),
                             const QString &applicationTitle = QStringLiteral("澄砾抗滑桩"));

    // The Exec line of the registration in effect, as written in its desktop
    // entry; a null text when there is none.
    QString currentExec() const;
    // The registration in effect opens the files with the program.
    bool isCurrent(const QString &programPath) const;
    // Writes the registration of the type for the program into the user's
    // data folder. False when a file could not be written.
    bool write(const FileType &type, const QString &programPath) const;
    // Removes the file-type classes file that earlier versions of the program
    // kept beside the registration, and its folder once empty.
    void removeClassesFile() const;

    QString dataHome() const { return m_dataHome; }
    QString desktopEntryPath() const;
    QString mimePackagePath() const;

private:
    bool writeDesktopEntry(const FileType &type, const QString &programPath) const;
    bool writeMimePackage(const FileType &type) const;
    void installIcons(const FileType &type) const;
    void refreshDatabases() const;

    QString m_dataHome;
    QStringList m_systemDataDirs;
    QString m_entryName;
    QString m_applicationTitle;
};
