#include "model/SystemReason.h"

#include <QCoreApplication>
#include <cerrno>
#include <cstring>

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("SafeSave", text);
}

} // namespace

QString systemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return tr("没有权限");
    case EROFS: return tr("只读文件系统");
    case EISDIR: return tr("是一个文件夹");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return tr("磁盘空间不足");
    case EFBIG: return tr("文件过大");
    case ENOENT: return tr("文件或所在文件夹不存在");
    case ENOTDIR: return tr("路径中有一项不是文件夹");
    case ENAMETOOLONG: return tr("文件名过长");
    case EIO: return tr("输入输出错误");
    default: return QString::fromLocal8Bit(std::strerror(error));
    }
}
