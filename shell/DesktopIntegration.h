#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

#include "shell/XdgRegistration.h"

class QWidget;
class ShellOpenServer;

// The program's place on the desktop, a service of the main window: it
// registers the project file type, takes the open requests of later starts of
// the program on a local socket, and passes on project files dropped on the
// window. The opening itself is the window's, given as two functions.
class DesktopIntegration : public QObject {
    Q_OBJECT
public:
    using OpenFile = std::function<void(const QString &filePath)>;
    // Opens dropped files; true when the drop is taken.
    using OpenFiles = std::function<bool(const QStringList &files)>;

    DesktopIntegration(QWidget *window, OpenFile openFile, OpenFiles openDroppedFiles);
    ~DesktopIntegration() override;

    // Writes the registration of the file type unless the one in effect
    // already opens the files with this program; true when it was written.
    // The file-type classes file of earlier versions goes either way.
    bool registerFileType(const FileType &type);
    // Starts listening for the open requests of later starts of the program.
    void listenForOpenRequests();
    bool isListening() const;
    // Carries out an open command: a quoted open opens its path, anything
    // else, and every command while the window is disabled, is ignored.
    void executeCommand(const QString &command);

    // Where the registration goes; the default is the user's data folder of
    // this desktop. Set it before registering.
    void setRegistration(const XdgRegistration &registration) { m_registration = registration; }
    const XdgRegistration &registration() const { return m_registration; }

    // The local address later starts of this program send their open requests to.
    QString serverName() const { return serverNameFor(programBaseName()); }
    static QString serverNameFor(const QString &applicationName);
    // The program file's base name.
    static QString programBaseName();
    // The full path of the running program file with native separators.
    static QString programPath();

    // The most dropped files passed on at once.
    static constexpr int MaxDroppedFiles = 32;

protected:
    // The drags and drops of the window.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    OpenFile m_openFile;
    OpenFiles m_openDroppedFiles;
    XdgRegistration m_registration;
    ShellOpenServer *m_server = nullptr;
};
