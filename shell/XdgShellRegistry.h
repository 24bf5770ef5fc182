#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include "shell/ShellRegistry.h"

// The file-type classes on a freedesktop desktop. The entries live in a file
// of the program's own under the user's data folder, and a flush turns them
// into what the desktop reads: the desktop entry that opens the files (with
// the freedesktop keys only), a shared-mime-info package with the extensions
// and the document's icon, and a refresh of the MIME and desktop databases
// when their tools are installed. Until all three files exist the store
// holds nothing, so a removed association is written again.
//
// Without a registration of the user's own, the store holds the one of the
// first system data folder that has all three files (an installed package's),
// so a program those entries already name writes nothing into the user's
// folders. The default store reads the user's and the system's data folders
// of the desktop; one on a given folder reads the system folders given.
class XdgShellRegistry : public ShellRegistry {
public:
    explicit XdgShellRegistry(const QString &dataHome = QString(),
                              const QString &mimeType = QStringLiteral("application/x-orvane"),
                              const QString &entryName = QStringLiteral("orvane"),
                              const QString &applicationTitle = QStringLiteral("澄砾抗滑桩"),
                              const QStringList &systemDataDirs = QStringList());

    QString value(const QString &key) const override;
    void setValue(const QString &key, const QString &value) override;
    void flush() override;

    QString desktopEntryPath() const;
    QString mimePackagePath() const;
    // The program's own file of the entries, one "key=value" a line.
    QString classesPath() const;

private:
    void load();
    bool loadFrom(const QString &dataDir);
    QString documentId() const;
    QString execLine() const;
    bool writeDesktopEntry() const;
    bool writeMimePackage() const;
    bool writeClasses() const;
    void installIcons() const;
    void refreshDatabases() const;

    QString m_dataHome;
    QString m_mimeType;
    QString m_entryName;
    QString m_applicationTitle;
    QStringList m_systemDataDirs;
    // Keyed by the lower-case key; each value keeps the key as first written.
    QMap<QString, QPair<QString, QString>> m_entries;
};
