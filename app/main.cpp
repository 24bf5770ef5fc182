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

// The windows draw nothing with OpenGL: on X11 the program does without the
// platform's OpenGL integration, which on a display without a GPU (remote
// desktops, virtual machines) loads a software rasteriser of some 40 MiB and
// slows the start, while every picture comes out the same. A user who sets
// QT_XCB_GL_INTEGRATION keeps the choice.
static void withoutOpenGlIntegration()
{
    if (!qEnvironmentVariableIsSet("QT_XCB_GL_INTEGRATION"))
        qputenv("QT_XCB_GL_INTEGRATION", "none");
}

int main(int argc, char *argv[])
{
    withoutOpenGlIntegration();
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
