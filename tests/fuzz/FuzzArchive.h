#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

// Writes a project archive holding the given entries (name, content).
inline bool writeArchive(const QString &path,
                         std::initializer_list<std::pair<QString, QByteArray>> entries)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdCreate))
        return false;
    for (const auto &entry : entries) {
        QuaZipFile file(&zip);
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(entry.first)))
            return false;
        file.write(entry.second);
        file.close();
    }
    zip.close();
    return zip.getZipError() == ZIP_OK;
}

inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The data.xml of a project in input mode: the default project.
inline QByteArray inputData()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneData><FileVer version=\"1.0\"/>"
           "<Display status=\"1\"/></OrvaneData>\n";
}

// The data.xml of an analysed project whose results are in result.xml.
inline QByteArray analysedData()
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<OrvaneData><FileVer version=\"1.0\"/>"
           "<Display status=\"2\"/></OrvaneData>\n";
}
