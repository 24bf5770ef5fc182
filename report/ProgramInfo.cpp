#include "report/ProgramInfo.h"

#include <QCoreApplication>

#include "report/BuildInfo.h"

QString programMaker()
{
    return QStringLiteral("Quorrin");
}

QString buildCommit()
{
    return QStringLiteral(ORVANE_COMMIT);
}
