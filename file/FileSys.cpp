#include "file/FileSys.h"

#include <QCoreApplication>
#include <QDir>
#include <QSaveFile>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include "file/ProjectXml.h"
#include "file/SlopeXml.h"
#include "model/DataCenter.h"

namespace {

const QString kDataEntry = QStringLiteral("data.xml");
const QString kResultEntry = QStringLiteral("result.xml");
const QString kSlopeEntry = QStringLiteral("slope.xml");

// Largest entry that is inflated; anything larger is no project of ours but
// may well be a zip bomb.
constexpr qint64 kMaxEntrySize = 64 * 1024 * 1024;

QString message(const char *text, const QString &path)
{
    return QCoreApplication::translate("FileSys", text).arg(QDir::toNativeSeparators(path));
}

// Writes one deflated entry; false when the entry cannot be created or its
// content cannot be written.
bool writeEntry(QuaZip &zip, const QString &name, const std::function<void(QXmlStreamWriter &)> &write)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED, Z_DEFAULT_COMPRESSION))
        return false;
    // The document is composed in memory and deflated in one piece: the
    // stream writer's many small writes would each go through the zip layer.
    QByteArray content;
    QXmlStreamWriter writer(&content);
    write(writer);
    // A document the stream writer could not compose is never stored.
    const bool written = !writer.hasError() && entry.write(content) == content.size();
    entry.close();
    return written && entry.getZipError() == ZIP_OK;
}

// The whole uncompressed content of one entry, refused when it is larger than
// kMaxEntrySize or fails its checksum.
bool readEntry(QuaZip &zip, const QString &name, QByteArray &content)
{
    if (!zip.setCurrentFile(name, QuaZip::csSensitive))
        return false;
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info) || info.uncompressedSize > quint64(kMaxEntrySize))
        return false;
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return false;
    // The size in the directory may lie: inflate piece by piece and never
    // more than the limit.
    content.clear();
    content.reserve(int(qMin<quint64>(info.uncompressedSize, 1024 * 1024)));
    char piece[64 * 1024];
    qint64 got = -1;
    while (content.size() <= kMaxEntrySize && (got = entry.read(piece, sizeof piece)) > 0)
        content.append(piece, int(got));
    const bool complete = got == 0 && content.size() <= kMaxEntrySize;
    entry.close();
    return complete && entry.getZipError() == UNZ_OK;
}

} // namespace

QString FileSys::writeFile(DataCenter &dataCenter, const QString &path)
{
    // The archive goes to a temporary file beside the target, which replaces
    // the target only once everything is written; a failed save leaves the
    // previous file as it was.
    QSaveFile target(path);
    if (!target.open(QIODevice::WriteOnly))
        return message(QT_TRANSLATE_NOOP("FileSys", "打开创建文件%1失败"), path);
    QuaZip zip(&target);
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        return message(QT_TRANSLATE_NOOP("FileSys", "打开创建文件%1失败"), path);

    bool written = writeEntry(zip, kDataEntry, [&](QXmlStreamWriter &w) { writeProjectXml(w, dataCenter); });
    if (written && (dataCenter.status & StatusAnalysed))
        written = writeEntry(zip, kResultEntry, [&](QXmlStreamWriter &w) { writeResultXml(w, dataCenter); });
    if (written && dataCenter.slopeSection)
        written = writeEntry(zip, kSlopeEntry, [&](QXmlStreamWriter &w) { writeSlopeXml(w, *dataCenter.slopeSection); });
    zip.close();
    if (!written || zip.getZipError() != ZIP_OK || !target.commit())
        return message(QT_TRANSLATE_NOOP("FileSys", "无法写入文件%1"), path);
    return QString();
}

QString FileSys::readFile(DataCenter &dataCenter, const QString &path)
{
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return message(QT_TRANSLATE_NOOP("FileSys", "打开文件\"%1\"失败"), path);

    QByteArray content;
    if (!readEntry(zip, kDataEntry, content))
        return message(QT_TRANSLATE_NOOP("FileSys", "无法读取文件\"%1\"资料"), path);
    QXmlStreamReader dataReader(content);
    if (!readProjectXml(dataReader, dataCenter))
        return message(QT_TRANSLATE_NOOP("FileSys", "无法读取文件\"%1\"资料"), path);

    // A project without a slope section has no entry for it.
    dataCenter.slopeSection.reset();
    if (zip.setCurrentFile(kSlopeEntry, QuaZip::csSensitive)) {
        if (!readEntry(zip, kSlopeEntry, content))
            return message(QT_TRANSLATE_NOOP("FileSys", "无法读取文件\"%1\"资料"), path);
        QXmlStreamReader slopeReader(content);
        if (!readSlopeXml(slopeReader, dataCenter.slopeSection))
            return message(QT_TRANSLATE_NOOP("FileSys", "无法读取文件\"%1\"资料"), path);
    }

    if (dataCenter.status & StatusAnalysed) {
        if (!readEntry(zip, kResultEntry, content))
            return message(QT_TRANSLATE_NOOP("FileSys", "无法读取文件\"%1\"结果"), path);
        QXmlStreamReader resultReader(content);
        if (!readResultXml(resultReader, dataCenter) || !resultsFit(dataCenter))
            return message(QT_TRANSLATE_NOOP("FileSys", "无法读取文件\"%1\"结果"), path);
    }
    return QString();
}
