#include "report/SafeWrite.h"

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
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return failed(file.errorString());
    if (!write(file)) {
        const QString reason = file.error() != QFileDevice::NoError
                                   ? file.errorString()
                                   : QCoreApplication::translate("Report", "内容无法生成");
        file.cancelWriting();
        return failed(reason);
    }
    if (!file.commit())
        return failed(file.errorString());
    return QString();
}
