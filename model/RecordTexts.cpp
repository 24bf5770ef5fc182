/*
 * Turns the numeric codes of the project records into display words, looked up in one translation
 * context; a code that matches no test gets its function's last word.
 */
#include "model/RecordTexts.h"

#include <QCoreApplication>

#include "model/Codes.h"

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("RecordTexts", text);
}

} // namespace

QString memberText(bool doubleRow, short object)
{
    // Tested first, so the object code has no effect for a single row.
    if (!doubleRow)
        return tr("抗滑桩");
    if (object == FrontPile)
        return tr("前桩");
    if (object == BackPile)
        return tr("后桩");
    return tr("连梁");
}

QString supportText(short support)
{
    if (support == Free)
        return tr("自由");
    if (support == Fixed)
        return tr("固定");
    return tr("铰接");
}

QString distributionText(short shape)
{
    if (shape == RectangleDist)
        return tr("矩形");
    if (shape == Triangle)
        return tr("三角形");
    return tr("梯形");
}

QString interactionText(short interact)
{
    return interact == EsInteraction ? tr("采用Es值相互作用") : tr("采用K值各自独立");
}
