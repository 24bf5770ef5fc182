#include "report/SafeWrite.h"

#include <QBuffer>
#include <QCoreApplication>

#include "file/SafeSave.h"

Expected<void> writeSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    // The content is made in memory first: a device that writes a large
    // block in one go (the PDF writer does at its end) would not notice that
    // a full disk took only part of it.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    if (!write(content))
        return fail(SafeSave::failureMessage(
            path, QCoreApplication::translate("Report", "内容无法生成"), true));
    // The project file's all-or-nothing replace: a temporary file named after
    // the target, forced to the disk, and the system's reason on failure.
    return SafeSave::replaceFile(path, content.data());
}
