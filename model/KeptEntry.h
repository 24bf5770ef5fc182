#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// An entry of the project archive this version does not read (one a newer
// version or another program added), kept as the archive stored it: its
// compressed bytes with what the archive's directory says of them, so that a
// save writes it back unchanged, whatever its compression method.
struct KeptEntry {
    QString name;
    QByteArray stored; // the compressed bytes
    int method = 0;    // the archive's compression method number
    quint32 crc = 0;   // of the uncompressed content
    quint64 size = 0;  // uncompressed, in bytes
    QDateTime time;
    quint16 internalAttr = 0;
    quint32 externalAttr = 0;
    QString comment;
    QByteArray extra; // the extra field of the central directory
};
