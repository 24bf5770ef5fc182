#pragma once

// Project archives in the tests of the file: made in memory from entries,
// and read back entry by entry.

#include <QBuffer>
#include <QByteArray>
#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

using Entries = QVector<QPair<QString, QByteArray>>;

// A zip archive in memory holding the given entries, deflated or stored.
inline QByteArray zipBytes(const Entries &entries, int method = Z_DEFLATED)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QuaZip zip(&buffer);
    zip.setAutoClose(false);
    zip.open(QuaZip::mdCreate);
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first), nullptr, 0, method,
                  method == Z_DEFLATED ? Z_DEFAULT_COMPRESSION : 0);
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return buffer.data();
}

// The archive with the compression method of the entry `name` set to
// `method` in its local header and in the directory, its bytes left as they
// are: how an entry of a method the reader does not inflate looks.
inline QByteArray withMethod(QByteArray zip, const QByteArray &name, quint16 method)
{
    const auto patch = [&](const QByteArray &signature, int methodAt, int nameLengthAt,
                           int nameAt) {
        for (int at = zip.indexOf(signature); at >= 0; at = zip.indexOf(signature, at + 4)) {
            const int length =
                quint8(zip[at + nameLengthAt]) | quint8(zip[at + nameLengthAt + 1]) << 8;
            if (zip.mid(at + nameAt, length) != name)
                continue;
            zip[at + methodAt] = char(method & 0xff);
            zip[at + methodAt + 1] = char(method >> 8);
        }
    };
    patch(QByteArray("PK\x03\x04", 4), 8, 26, 30);
    patch(QByteArray("PK\x01\x02", 4), 10, 28, 46);
    return zip;
}

// The entries of an archive on disk in their order, with their compression
// method and their bytes as stored.
struct Archive {
    QStringList names;
    QList<QByteArray> contents;
    QList<int> methods;
    QList<QByteArray> stored;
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
        file.close();
        QuaZipFile raw(&zip);
        int method = 0;
        int level = 0;
        raw.open(QIODevice::ReadOnly, &method, &level, true);
        archive.stored << raw.readAll();
    }
    return archive;
}

// The contents of an archive on disk by entry name.
inline QMap<QString, QByteArray> archiveEntries(const QString &path)
{
    const Archive archive = readArchive(path);
    QMap<QString, QByteArray> entries;
    for (int n = 0; n < archive.names.size(); ++n)
        entries.insert(archive.names[n], archive.contents[n]);
    return entries;
}
