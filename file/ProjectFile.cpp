#include "file/ProjectFile.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>
#include <functional>
#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipfileinfo.h>
#include <quazip/quazipnewinfo.h>

#include "file/CasesXml.h"
#include "file/DesignXml.h"
#include "file/ProjectXml.h"
#include "file/SafeSave.h"
#include "file/SearchXml.h"
#include "file/SlopeXml.h"
#include "model/AnalysedProject.h"
#include "model/LogEntry.h"
#include "model/Derive.h"
#include "model/NumberText.h"
#include "model/ViewState.h"

namespace {

const QString kDataEntry = QStringLiteral("data.xml");
const QString kResultEntry = QStringLiteral("result.xml");
const QString kDesignEntry = QStringLiteral("design.xml");
const QString kSlopeEntry = QStringLiteral("slope.xml");
const QString kCasesEntry = QStringLiteral("cases.xml");
const QString kSearchEntry = QStringLiteral("search.xml");

// The entries this version reads and writes; any other is kept as stored.
bool isOwnEntry(const QString &name)
{
    for (const QString *own :
         {&kDataEntry, &kResultEntry, &kDesignEntry, &kSlopeEntry, &kCasesEntry, &kSearchEntry}) {
        if (name == *own)
            return true;
    }
    return false;
}

// Compression methods the reader inflates: stored and deflated.
constexpr int kStored = 0;
bool isReadableMethod(int method)
{
    return method == kStored || method == Z_DEFLATED;
}
// Bit 0 of an entry's flags: the entry is encrypted.
constexpr int kEncryptedFlag = 1;

// Most entries an archive may hold beside its own: a project file holds a
// handful, an archive of thousands is none.
constexpr int kMaxKeptEntries = 1000;

// Largest entry that is inflated; anything larger is no project of ours but
// may well be a zip bomb.
constexpr qint64 kMaxEntrySize = 64 * 1024 * 1024;

QString tr(const char *text)
{
    return QCoreApplication::translate("ProjectFile", text);
}

// The output message naming the stored derived values that the input does
// not give (field, stored, recomputed), empty when there are none.
QString recomputedMessage(const std::vector<Recomputed> &values)
{
    if (values.empty())
        return QString();
    QStringList parts;
    for (const Recomputed &v : values)
        parts << tr("%1 存储值%2，按输入为%3").arg(v.field, g6(v.stored), g6(v.recomputed));
    return tr("提示：文件中的派生值与输入不符，已按输入重新计算：") + parts.join(tr("；"));
}

// The message of a failed operation on the file, followed by its reason.
QString message(const char *text, const QString &path, const QString &reason)
{
    return tr(text).arg(QDir::toNativeSeparators(path)) + tr("：") + reason;
}

// The failure of an operation on the file that failed for this reason.
Failure refusal(const char *text, const QString &path, const Failure &reason)
{
    return fail(message(text, path, reason.message));
}

// Where and why the parse of an entry failed.
QString xmlFault(const QString &entry, const QXmlStreamReader &reader)
{
    return tr("%1第%2行第%3列：%4")
        .arg(entry)
        .arg(reader.lineNumber())
        .arg(reader.columnNumber())
        .arg(reader.errorString());
}

// Writes one deflated entry; false when the entry cannot be created or its
// content cannot be written.
bool writeEntry(QuaZip &zip, const QString &name,
                const std::function<void(QXmlStreamWriter &)> &write)
{
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, Z_DEFLATED,
                    Z_DEFAULT_COMPRESSION))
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

// The whole uncompressed content of one entry; the reason when it is
// missing, larger than kMaxEntrySize or fails its checksum.
Expected<QByteArray> readEntry(QuaZip &zip, const QString &name)
{
    const Failure damaged = fail(tr("%1已损坏").arg(name));
    if (!zip.setCurrentFile(name, QuaZip::csSensitive))
        return fail(tr("缺少%1").arg(name));
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return damaged;
    const Failure tooLarge = fail(tr("%1超过%2 MiB").arg(name).arg(kMaxEntrySize / (1024 * 1024)));
    if (info.uncompressedSize > quint64(kMaxEntrySize))
        return tooLarge;
    if (!isReadableMethod(info.method))
        return fail(tr("%1的压缩方式(%2)不受支持").arg(name).arg(info.method));
    if (info.flags & kEncryptedFlag)
        return fail(tr("%1已加密").arg(name));
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::ReadOnly))
        return damaged;
    // The size in the directory may lie: inflate piece by piece and never
    // more than the limit.
    QByteArray content;
    content.reserve(int(qMin<quint64>(info.uncompressedSize, 1024 * 1024)));
    char piece[64 * 1024];
    qint64 got = -1;
    while (content.size() <= kMaxEntrySize && (got = entry.read(piece, sizeof piece)) > 0)
        content.append(piece, int(got));
    const bool complete = got == 0 && content.size() <= kMaxEntrySize;
    entry.close();
    if (content.size() > kMaxEntrySize)
        return tooLarge;
    if (!complete || entry.getZipError() != UNZ_OK)
        return damaged;
    return content;
}

// Reads one XML entry through its parser; the reason when it cannot be read.
Expected<void> readXmlEntry(QuaZip &zip, const QString &name,
                            const std::function<bool(QXmlStreamReader &)> &parse)
{
    const Expected<QByteArray> content = readEntry(zip, name);
    if (!content)
        return content.failure();
    QXmlStreamReader reader(*content);
    if (!parse(reader))
        return fail(xmlFault(name, reader));
    return success();
}

// Reads result.xml into the model; the reason when it cannot be read.
Expected<void> readResults(QuaZip &zip, AnalysisModel &model)
{
    const Expected<void> read = readXmlEntry(
        zip, kResultEntry, [&](QXmlStreamReader &r) { return readResultXml(r, model); });
    if (!read)
        return read;
    if (!resultsFit(model))
        return fail(tr("%1的单元与节点不相符").arg(kResultEntry));
    return success();
}

// Copies the current entry as the archive stores it.
Expected<void> keepEntry(QuaZip &zip, std::vector<KeptEntry> &kept, qint64 &total)
{
    QuaZipFileInfo64 info;
    if (!zip.getCurrentFileInfo(&info))
        return fail(tr("压缩包的目录已损坏"));
    const QString name = info.name;
    const Failure damaged = fail(tr("%1已损坏").arg(name));
    if (int(kept.size()) >= kMaxKeptEntries)
        return fail(tr("压缩包中本版本不使用的条目多于%1个").arg(kMaxKeptEntries));
    if (info.flags & kEncryptedFlag)
        return fail(tr("%1已加密").arg(name));
    // The archive layer copies only the entries it could inflate; an entry it
    // cannot copy is not dropped by a later save but refuses the file.
    if (!isReadableMethod(info.method))
        return fail(tr("%1的压缩方式(%2)不受支持，无法保留").arg(name).arg(info.method));
    total += qint64(info.compressedSize);
    if (info.compressedSize > quint64(kMaxEntrySize) || total > kMaxEntrySize)
        return fail(tr("本版本不使用的条目共超过%1 MiB").arg(kMaxEntrySize / (1024 * 1024)));
    QuaZipFile entry(&zip);
    int method = 0;
    int level = 0;
    if (!entry.open(QIODevice::ReadOnly, &method, &level, true))
        return damaged;
    KeptEntry copy;
    copy.stored = entry.read(qint64(info.compressedSize));
    entry.close();
    if (copy.stored.size() != qint64(info.compressedSize))
        return damaged;
    copy.name = name;
    copy.method = info.method;
    copy.crc = info.crc;
    copy.size = info.uncompressedSize;
    copy.time = info.dateTime;
    copy.internalAttr = info.internalAttr;
    copy.externalAttr = info.externalAttr;
    copy.comment = info.comment;
    copy.extra = info.extra;
    kept.push_back(std::move(copy));
    return success();
}

// The entries of the archive other than the program's own, in their order;
// the reason when one cannot be kept.
Expected<void> keepOtherEntries(QuaZip &zip, std::vector<KeptEntry> &kept)
{
    kept.clear();
    qint64 total = 0;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        if (isOwnEntry(zip.getCurrentFileName()))
            continue;
        if (Expected<void> keep = keepEntry(zip, kept, total); !keep)
            return keep;
    }
    if (zip.getZipError() != UNZ_OK)
        return fail(tr("压缩包的目录已损坏"));
    return success();
}

// Writes a kept entry back as it was stored.
bool writeKeptEntry(QuaZip &zip, const KeptEntry &kept)
{
    QuaZipNewInfo info(kept.name);
    info.dateTime = kept.time;
    info.internalAttr = kept.internalAttr;
    info.externalAttr = kept.externalAttr;
    info.comment = kept.comment;
    info.extraGlobal = kept.extra;
    info.uncompressedSize = ulong(kept.size);
    QuaZipFile entry(&zip);
    if (!entry.open(QIODevice::WriteOnly, info, nullptr, kept.crc, kept.method, 0, true))
        return false;
    const bool written = entry.write(kept.stored) == kept.stored.size();
    entry.close();
    return written && entry.getZipError() == ZIP_OK;
}

// The output line that tells, once on opening, which parts of the file this
// version does not use: a name is quoted up to a few dozen characters, a long
// list up to a few names.
QString keptEntriesMessage(const QString &path, const std::vector<KeptEntry> &kept)
{
    constexpr int kShownNames = 5;
    constexpr int kShownLength = 40;
    QStringList names;
    for (const KeptEntry &entry : kept) {
        if (names.size() == kShownNames) {
            names << tr("共%1项").arg(kept.size());
            break;
        }
        names << (entry.name.size() > kShownLength ? entry.name.left(kShownLength) + tr("…")
                                                   : entry.name);
    }
    return tr("文件\"%1\"含有本版本不使用的部分(%2)，保存时原样保留")
        .arg(QDir::toNativeSeparators(path), names.join(tr("、")));
}

// A project whose results cannot be read opens as its input, unanalysed.
void dropResults(AnalysisModel &model, ViewState &view)
{
    // The element length is kept with the input, as the file keeps it.
    const double dl = model.dl;
    model = AnalysisModel();
    model.dl = dl;
    view.status = StatusInput;
}

} // namespace

Expected<void> ProjectFile::writeFile(const AnalysedProject &analysed, const ViewState &view,
                                      const QString &path)
{
    // The archive is composed in memory and then replaces the target all or
    // nothing; a failed save leaves the previous file as it was.
    QBuffer archive;
    archive.open(QIODevice::WriteOnly);
    QuaZip zip(&archive);
    zip.setAutoClose(false);
    if (!zip.open(QuaZip::mdCreate))
        return fail(SafeSave::failureMessage(path, tr("无法创建压缩包"), false));

    bool written = writeEntry(zip, kDataEntry,
                              [&](QXmlStreamWriter &w) { writeProjectXml(w, analysed, view); });
    if (written && (view.status & StatusAnalysed))
        written = writeEntry(zip, kResultEntry,
                             [&](QXmlStreamWriter &w) { writeResultXml(w, analysed.model); });
    // Default design parameters are what a file without the entry reads, so
    // only a project whose parameters were changed carries design.xml.
    if (written && needsDesignXml(analysed.project.designData, analysed.project.anchors))
        written = writeEntry(zip, kDesignEntry, [&](QXmlStreamWriter &w) {
            writeDesignXml(w, analysed.project.designData, analysed.project.anchors);
        });
    if (written && analysed.project.slopeSection)
        written = writeEntry(zip, kSlopeEntry, [&](QXmlStreamWriter &w) {
            writeSlopeXml(w, *analysed.project.slopeSection);
        });
    // A project of one case made of its own inputs carries no cases.xml.
    if (written && !analysed.project.loadCases.empty())
        written = writeEntry(zip, kCasesEntry, [&](QXmlStreamWriter &w) {
            writeCasesXml(w, analysed.project.loadCases);
        });
    if (written && analysed.project.search)
        written = writeEntry(zip, kSearchEntry, [&](QXmlStreamWriter &w) {
            writeSearchXml(w, *analysed.project.search);
        });
    for (const KeptEntry &kept : analysed.project.keptEntries) {
        if (written)
            written = writeKeptEntry(zip, kept);
    }
    zip.close();
    if (!written || zip.getZipError() != ZIP_OK)
        return fail(SafeSave::failureMessage(path, tr("无法压缩项目"), true));
    return SafeSave::replaceFile(path, archive.data());
}

Expected<void> ProjectFile::openFile(Project &project, AnalysisModel &model, ViewState &view,
                                     const QString &path)
{
    if (Expected<void> read = readFile(project, model, view, path); !read)
        return read;
    // The derived values come from the input read, not from the file; any
    // stored one that disagrees is named once.
    Project derived = derive(project);
    const QString recomputed = recomputedMessage(recomputedValues(project, derived));
    project = std::move(derived);
    if (!recomputed.isEmpty())
        addNote(recomputed);
    return success();
}

void ProjectFile::addNote(const QString &message)
{
    notes_.push_back({Severity::Information, message});
}

Expected<void> ProjectFile::readFile(Project &project, AnalysisModel &model, ViewState &view,
                                     const QString &path)
{
    notes_.clear();
    const char *notOpened = QT_TRANSLATE_NOOP("ProjectFile", "打开文件\"%1\"失败");
    const char *notRead = QT_TRANSLATE_NOOP("ProjectFile", "无法读取文件\"%1\"资料");
    if (const Expected<void> readable = SafeSave::readable(path); !readable)
        return refusal(notOpened, path, readable.failure());
    QuaZip zip(path);
    if (!zip.open(QuaZip::mdUnzip))
        return refusal(notOpened, path, fail(tr("不是项目压缩包")));

    const Expected<void> data = readXmlEntry(zip, kDataEntry, [&](QXmlStreamReader &r) {
        return readProjectXml(r, project, model, view);
    });
    if (!data)
        return refusal(notRead, path, data.failure());

    // The entries beside data.xml are input as data.xml is: one that does not
    // read fails the file, so that no save can lose it. Each but the design
    // parameters (whose defaults the project already holds) is none until
    // its entry is read.
    struct Beside {
        const QString &name;
        std::function<void()> clear;
        std::function<bool(QXmlStreamReader &)> parse;
    };
    const Beside beside[] = {
        {kDesignEntry, nullptr,
         [&](QXmlStreamReader &r) {
             return readDesignXml(r, project.designData, project.anchors);
         }},
        {kSlopeEntry, [&] { project.slopeSection.reset(); },
         [&](QXmlStreamReader &r) { return readSlopeXml(r, project.slopeSection); }},
        {kCasesEntry, [&] { project.loadCases.clear(); },
         [&](QXmlStreamReader &r) { return readCasesXml(r, project.loadCases); }},
        // The settings of the search a candidate was applied from.
        {kSearchEntry, [&] { project.search.reset(); },
         [&](QXmlStreamReader &r) { return readSearchXml(r, project.search); }},
    };
    for (const Beside &entry : beside) {
        if (entry.clear)
            entry.clear();
        if (!zip.setCurrentFile(entry.name, QuaZip::csSensitive))
            continue;
        if (const Expected<void> read = readXmlEntry(zip, entry.name, entry.parse); !read)
            return refusal(notRead, path, read.failure());
    }

    if (const Expected<void> kept = keepOtherEntries(zip, project.keptEntries); !kept)
        return refusal(notRead, path, kept.failure());
    if (!project.keptEntries.empty())
        addNote(keptEntriesMessage(path, project.keptEntries));

    if (view.status & StatusAnalysed) {
        if (const Expected<void> results = readResults(zip, model); !results) {
            dropResults(model, view);
            addNote(message(QT_TRANSLATE_NOOP("ProjectFile", "无法读取文件\"%1\"结果"), path,
                            results.message())
                    + tr("；结果已舍弃，项目按未分析打开"));
        }
    }
    return success();
}
