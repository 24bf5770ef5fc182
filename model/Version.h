#pragma once

#include <QCoreApplication>
#include <QString>

// The program's version as the build gives it (the project version), shown
// by the window title and the about box alike.
inline QString programVersion()
{
    return QStringLiteral(ORVANE_VERSION);
}

// The program's name with its version: "澄砾抗滑桩V1.0".
inline QString programTitle()
{
    return QCoreApplication::translate("MainWindow", "澄砾抗滑桩") + QLatin1Char('V')
           + programVersion();
}
