#include "report/SafeWrite.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QString writeSafely(const QString &path, const std::function<bool(QIODevice &)> &write)
{
    const QString shown = QDir::toNativeSeparators(path);
    auto failed = [&](const QString &reason) {
        return QCoreApplication::translate("Report", "无法写入文件\"%1\"：%2").arg(shown, reason);
    };
    if (QFileInfo(path).isDir())
        return failed(QCoreApplication::translate("Report", "这是一个文件夹"));
    // The content is made in memory first: a device that writes a large
    // block in one go (the PDF writer does at its end) would not notice that
    // a full disk took only part of it.
    QBuffer content;
    content.open(QIODevice::WriteOnly);
    if (!write(content))
        return failed(QCoreApplication::translate("Report", "内容无法生成"));
    const QByteArray &bytes = content.data();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QCoreApplication::translate("Report", "磁盘空间不足");
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return QString();
}
