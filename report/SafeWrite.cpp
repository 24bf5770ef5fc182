#include "report/SafeWrite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>

#include "file/SafeSave.h"

QString writeSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto failed = [&](const QString &reason) {
        return QCoreApplication::translate("Report", "无法写入文件\"%1\"：%2").arg(shown, reason);
    };
    // The content is made in memory first: a device that writes a large
    // block in one go (the PDF writer does at its end) would not notice that
    // a full disk took only part of it.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    if (!write(content))
        return failed(QCoreApplication::translate("Report", "内容无法生成"));
    // The project file's all-or-nothing replace: a temporary file named after
    // the target, forced to the disk, and the system's reason on failure.
    const QString reason = SafeSave::replaceFile(path, content.data());
    if (!reason.isEmpty())
        return failed(reason);
    return QString();
}
