#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <memory>

#include "shell/ShellMessagePort.h"
#include "shell/ShellRegistry.h"

class ShellOpenServer;

// The main window's base: registers the project file type with the desktop,
// answers the shell's open requests and takes project files dropped on it.
// The opening itself is left to the two virtual operations.
class DocumentWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit DocumentWindow(QWidget *parent = nullptr);
    ~DocumentWindow() override;

    // Writes the file-type entries unless they already name this program file
    // and icon index.
    void registerShellFileType(const QString &documentId, const QString &fileTypeName,
                               const QString &fileExtension, qint32 appIconIndex);
    // Creates the two atoms of the conversation once and starts listening for
    // open requests of later starts of the program.
    void enableShellDde();

    // Opens one file named by an open command of the shell.
    virtual void openFileFromShell(const QString &filePath);
    // Opens files dropped on the window; true when the drop is taken.
    virtual bool openDroppedFiles(const QStringList &files);

    // One window message of the shell conversation; true when it was one of
    // the conversation's messages, which are all handled with result 0.
    bool handleShellMessage(uint message, quintptr wParam, qintptr lParam, qintptr *result);
    // Carries out an execute command: a quoted open opens its path, anything
    // else, and every command while the window is disabled, is ignored.
    void executeShellCommand(const QString &command);

    // The platform layers; the defaults are the ones of this desktop. Set them
    // before registering or enabling the conversation.
    void setShellRegistry(std::unique_ptr<ShellRegistry> registry);
    void setShellMessagePort(std::unique_ptr<ShellMessagePort> port);
    ShellRegistry *shellRegistry() const { return m_registry.get(); }

    // The local address later starts of this program send their open requests to.
    QString shellServerName() const { return shellServerNameFor(ddeApplicationName); }
    static QString shellServerNameFor(const QString &applicationName);
    // The conversation's application name: the program file's base name.
    static QString programBaseName();
    bool isShellServerListening() const;

    // The full path of the running program file with native separators.
    static QString programPath();

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dragLeaveEvent(QDragLeaveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

    QString ddeApplicationName;
    QString ddeTopicName;
    quint16 ddeApplicationAtom = 0;
    quint16 ddeTopicAtom = 0;

private:
    std::unique_ptr<ShellRegistry> m_registry;
    std::unique_ptr<ShellMessagePort> m_port;
    ShellOpenServer *m_server = nullptr;
};
