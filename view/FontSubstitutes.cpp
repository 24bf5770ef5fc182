/*
 * Registers the installed CJK families, in the listed order of preference, as Qt substitutes for
 * two font families.
 */
#include "view/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

void installCjkFontSubstitutes()
{
    static const QStringList candidates = {
        QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
        QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK TC"),
        QStringLiteral("Droid Sans Fallback")};
    const QStringList installed = QFontDatabase().families();
    QStringList substitutes;
    for (const QString &family : candidates)
        if (installed.contains(family))
            substitutes << family;
    // With no match the whole list is registered, leaving the choice to Qt's font matching.
    if (substitutes.isEmpty())
        substitutes = candidates;
    for (const QString &family :
         {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei")})
        if (QFont::substitutes(family) != substitutes) {
            // Qt appends to an existing substitution list, so clearing it first keeps the order.
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, substitutes);
        }
}
