#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "shell/ShellRegistry.h"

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

    // Writes the file-type entries unless they already name this program file
    // and icon index.
    void registerFileType(const QString &documentId, const QString &fileTypeName,
                          const QString &fileExtension, qint32 appIconIndex);
    // Starts listening for the open requests of later starts of the program.
    void listenForOpenRequests();
    bool isListening() const;
    // Carries out an open command: a quoted open opens its path, anything
    // else, and every command while the window is disabled, is ignored.
    void executeCommand(const QString &command);

    // The file-type store; the default is the one of this desktop. Set it
    // before registering.
    void setRegistry(std::unique_ptr<ShellRegistry> registry);
    ShellRegistry *registry() const { return m_registry.get(); }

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
    std::unique_ptr<ShellRegistry> m_registry;
    ShellOpenServer *m_server = nullptr;
};
