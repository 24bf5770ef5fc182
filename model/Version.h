#pragma once

#include <QCoreApplication>
#include <QString>

// The program's version as the build gives it (the project version), shown
// by the window title and the about box alike.
inline QString programVersion()
{
    return QStringLiteral(ORVANE_VERSION);
}

// The program's name, the one place it is written: the title of its message
// boxes, the status bar, the report and the desktop entry.
inline QString programName()
{
    return QCoreApplication::translate("MainWindow", "澄砾抗滑桩");
}

// The program's name with its version: "澄砾抗滑桩V1.0".
inline QString programTitle()
{
    return programName() + QLatin1Char('V') + programVersion();
}
