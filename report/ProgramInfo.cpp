/*
 * Supplies a report's identity texts: only the name is translated, while version and commit come
 * from macros.
 */
#include "report/ProgramInfo.h"

#include <QCoreApplication>

#include "report/BuildInfo.h"

QString programName()
{
    return QCoreApplication::translate("Report", "澄砾抗滑桩");
}

QString programMaker()
{
    return QStringLiteral("Quorrin");
}

QString programVersion()
{
    return QStringLiteral(ORVANE_VERSION);
}

QString buildCommit()
{
    return QStringLiteral(ORVANE_COMMIT);
}
