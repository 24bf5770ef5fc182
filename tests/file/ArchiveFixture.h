#pragma once

// Project archives in the tests of the file: made in memory from entries,
// and read back entry by entry.

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

using Entries = QVector<QPair<QString, QByteArray>>;

// A zip archive in memory holding the given entries, deflated.
inline QByteArray zipBytes(const Entries &entries)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    zip.setAutoClose(false);
    zip.open(QuaZip::mdCreate);
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first));
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return buffer.data();
}

// The entries of an archive on disk in their order, with their compression
// method.
struct Archive {
    QStringList names;
    QList<QByteArray> contents;
    QList<int> methods;
};

inline Archive readArchive(const QString &path)
{
    Archive archive;
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return archive;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFileInfo64 info;
        zip.getCurrentFileInfo(&info);
        QuaZipFile file(&zip);
        file.open(QIODevice::ReadOnly);
        archive.names << info.name;
        archive.contents << file.readAll();
        archive.methods << info.method;
    }
    return archive;
}
