#include "view/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

namespace {

// Installed families with Chinese characters, the preferred first.
const QStringList candidates = {
    QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Source Han Sans SC"),
    QStringLiteral("WenQuanYi Micro Hei"), QStringLiteral("Noto Sans CJK TC"),
    QStringLiteral("Droid Sans Fallback")};

} // namespace

QString cssFontFamilies(const QString &family)
{
    QStringList names = {family, QStringLiteral("Microsoft YaHei")};
    names << candidates << QStringLiteral("PingFang SC");
    names.removeDuplicates();
    QStringList quoted;
    for (const QString &name : names)
        quoted << QLatin1Char('\'') + QString(name).remove(QLatin1Char('\'')) + QLatin1Char('\'');
    return (quoted << QStringLiteral("sans-serif")).join(QStringLiteral(", "));
}

void installCjkFontSubstitutes()
{
    const QStringList installed = QFontDatabase().families();
    QStringList substitutes;
    for (const QString &family : candidates)
        if (installed.contains(family))
            substitutes << family;
    if (substitutes.isEmpty())
        substitutes = candidates;
    for (const QString &family :
         {QStringLiteral("Microsoft YaHei UI"), QStringLiteral("Microsoft YaHei")})
        if (QFont::substitutes(family) != substitutes) {
            QFont::removeSubstitutions(family);
            QFont::insertSubstitutions(family, substitutes);
        }
}
