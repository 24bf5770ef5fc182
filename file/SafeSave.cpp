#include "file/SafeSave.h"

#include "model/SystemReason.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace SafeSave {

// Empty by default, and replaceFile tests it before calling, since calling an empty std::function
// throws.
std::function<void()> beforeRename;

namespace {

const QLatin1String kTemporaryMark(".orvane-save-");
constexpr int kRandomLength = 6;
constexpr int kNameAttempts = 100;
// Longest file name the system takes, in bytes.
#ifdef NAME_MAX
constexpr int kMaxNameBytes = NAME_MAX;
#else
constexpr int kMaxNameBytes = 255;
#endif

QString tr(const char *text)
{
    return QCoreApplication::translate("SafeSave", text);
}

// The file the save really replaces: a link is followed, so that it keeps
// pointing at the saved project.
QString resolvedTarget(const QString &path)
{
    // Renaming over the link itself would put a regular file in its place and leave the file it
    // names with the old content.
    const QFileInfo info(path);
    if (info.isSymLink()) {
        const QString linked = info.symLinkTarget();
        if (!linked.isEmpty())
            return linked;
    }
    return info.absoluteFilePath();
}

// The bound leaves out the terminating null of the array, so the index runs from 0 to 61.
QString randomSuffix()
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString suffix;
    for (int i = 0; i < kRandomLength; ++i)
        suffix +=
            QLatin1Char(letters[QRandomGenerator::global()->bounded(int(sizeof letters - 1))]);
    return suffix;
}

// A single write may take only part of the data: if 4 of 10 bytes are taken, the loop goes on with
// the other 6. An interrupted call is repeated, and on failure errno holds the reason.
bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qint64 left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // A return of 0 sets no errno, so one is supplied for the caller to report.
            if (written == 0)
                errno = ENOSPC;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

// Opens a new temporary file for the target; -1 with errno set when none
// can be created. New files get the usual permissions less the user's mask.
int createTemporary(const QString &target, QByteArray *name)
{
    for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
        *name = QFile::encodeName(temporaryPrefix(target) + randomSuffix());
        // O_EXCL makes the call fail with EEXIST when the name is taken, so an existing file is
        // never opened; only that error leads to another random name.
        const int fd = ::open(name->constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// Writes the temporary file completely; the error number of the first
// failure, 0 on success.
int fillTemporary(int fd, const QByteArray &target, const QByteArray &bytes)
{
    struct stat existing { };
    // Without an existing regular file the permissions from creation remain.
    if (::stat(target.constData(), &existing) == 0 && S_ISREG(existing.st_mode))
        ::fchmod(fd, existing.st_mode & 07777);
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        // Saved first, because close may overwrite errno.
        const int error = errno;
        ::close(fd);
        return error;
    }
    return ::close(fd) == 0 ? 0 : errno;
}

} // namespace

QString temporaryPrefix(const QString &path)
{
    const QFileInfo target(resolvedTarget(path));
    QString name = target.fileName() + kTemporaryMark;
    // A name near the system's limit leaves no room for the mark: the target
    // is then known by a checksum of its name.
    if (QFile::encodeName(name).size() + kRandomLength > kMaxNameBytes)
        name = kTemporaryMark.mid(1)
               + QString::fromLatin1(
                   QCryptographicHash::hash(target.fileName().toUtf8(), QCryptographicHash::Sha1)
                       .toHex()
                       .left(16))
               + QLatin1Char('-');
    return target.absolutePath() + QLatin1Char('/') + name;
}

QStringList leftovers(const QString &path)
{
    const QFileInfo prefix(temporaryPrefix(path));
    const QString start = prefix.fileName();
    QStringList found;
    const QStringList names =
        prefix.dir().entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // The exact length keeps out files that merely start alike: for slope.orv the prefix has 22
    // characters, so only names of 28 match.
    for (const QString &name : names)
        if (name.size() == start.size() + kRandomLength && name.startsWith(start))
            found << prefix.dir().filePath(name);
    return found;
}

Expected<void> replaceFile(const QString &path, const QByteArray &bytes)
{
    // Before the temporary file is made the target could not be created at all.
    const auto refused = [&path](const QString &reason, bool created) {
        return fail(failureMessage(path, reason, created));
    };
    const QString target = resolvedTarget(path);
    const QByteArray targetName = QFile::encodeName(target);
    if (QFileInfo(target).isDir())
        return refused(reasonFor(EISDIR), false);
    // The rename would replace a file the user may not write: it is refused
    // as opening it for writing would be, also for a user the permissions
    // do not bind when the file has no write permission at all.
    struct stat existing { };
    if (::stat(targetName.constData(), &existing) == 0 && S_ISREG(existing.st_mode)) {
        if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0)
            return refused(tr("文件为只读"), false);
        if (::access(targetName.constData(), W_OK) != 0)
            return refused(errno == EACCES ? tr("文件为只读") : reasonFor(errno), false);
    }
    QByteArray name;
    const int fd = createTemporary(target, &name);
    if (fd < 0)
        return refused(reasonFor(errno), false);
    if (const int error = fillTemporary(fd, targetName, bytes)) {
        ::unlink(name.constData());
        return refused(reasonFor(error), true);
    }
    if (beforeRename)
        beforeRename();
    if (std::rename(name.constData(), targetName.constData()) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        return refused(reasonFor(error), true);
    }
    // What earlier saves of this target left behind when they were killed
    // between writing and renaming.
    for (const QString &leftover : leftovers(target))
        QFile::remove(leftover);
    return success();
}

QString reasonFor(int error)
{
    return systemReason(error);
}

void ignoreFileSizeSignal()
{
#ifdef SIGXFSZ
    // The setting holds for the whole process; write then fails with EFBIG, which reasonFor
    // translates.
    std::signal(SIGXFSZ, SIG_IGN);
#endif
}

Expected<void> readable(const QString &path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return fail(reasonFor(errno));
    struct stat info { };
    const bool directory = ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode);
    ::close(fd);
    if (directory)
        return fail(reasonFor(EISDIR));
    return success();
}

QString failureMessage(const QString &path, const QString &reason, bool created)
{
    const char *text = created ? QT_TRANSLATE_NOOP("ProjectFile", "无法写入文件%1：%2")
                               : QT_TRANSLATE_NOOP("ProjectFile", "打开创建文件%1失败：%2");
    return QCoreApplication::translate("ProjectFile", text)
        .arg(QDir::toNativeSeparators(path), reason);
}

} // namespace SafeSave
