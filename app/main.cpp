#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QFont>

#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "file/SafeSave.h"
#include "model/Version.h"
#include "shell/DesktopIntegration.h"
#include "shell/ShellOpenServer.h"
#include "view/FontSubstitutes.h"

// The files named on the command line, as absolute paths: the desktop starts
// the program with the file to open.
static QStringList commandLineFiles(const QStringList &arguments)
{
    QStringList files;
    for (const QString &argument : arguments.mid(1))
        if (!argument.startsWith(QLatin1Char('-')))
            files << QDir::toNativeSeparators(QFileInfo(argument).absoluteFilePath());
    return files;
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Quorrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationVersion(programVersion());
    SafeSave::ignoreFileSizeSignal();
    installQtChineseTranslations(app);
    installCjkFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei UI"), 9));

    // A running program opens the files itself; this start then ends.
    const QStringList files = commandLineFiles(QCoreApplication::arguments());
    const QString server = DesktopIntegration::serverNameFor(DesktopIntegration::programBaseName());
    if (!files.isEmpty() && sendShellOpenRequests(server, files))
        return 0;

    MainWindow window;
    window.show();
    for (const QString &file : files)
        window.openFileFromShell(file);
    return app.exec();
}
