#include "shell/DesktopIntegration.h"

#include <QCoreApplication>
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <QWidget>

#include "shell/ShellOpenCommand.h"
#include "shell/ShellOpenServer.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

DesktopIntegration::DesktopIntegration(QWidget *window, OpenFile openFile,
                                       OpenFiles openDroppedFiles)
    : QObject(window), m_window(window), m_openFile(std::move(openFile)),
      m_openDroppedFiles(std::move(openDroppedFiles))
{
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

DesktopIntegration::~DesktopIntegration() = default;

QString DesktopIntegration::programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

QString DesktopIntegration::programBaseName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

bool DesktopIntegration::registerFileType(const FileType &type)
{
    m_registration.removeClassesFile();
    const QString program = programPath();
    if (m_registration.isCurrent(program))
        return false;
    // Failures are not reported: the program works without the registration.
    return m_registration.write(type, program);
}

void DesktopIntegration::listenForOpenRequests()
{
    if (!m_server)
        m_server =
            new ShellOpenServer([this](const QString &command) { executeCommand(command); }, this);
    if (!m_server->isListening())
        m_server->listen(serverName());
}

bool DesktopIntegration::isListening() const
{
    return m_server && m_server->isListening();
}

void DesktopIntegration::executeCommand(const QString &command)
{
    if (!m_window->isEnabled())
        return;
    if (const std::optional<QString> path = openCommandPath(command))
        m_openFile(*path);
}

namespace {

// A folder for the open socket that nobody else can put a file into: owned
// by this user and writable by no one else.
bool isPrivateFolder(const QString &path)
{
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (folder.ownerId() != getuid())
        return false;
#endif
    return !(folder.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

// The local files of a drop, at most the given number of its addresses.
QStringList droppedFiles(const QMimeData *mime, int most)
{
    QStringList files;
    if (!mime || !mime->hasUrls())
        return files;
    const QList<QUrl> urls = mime->urls().mid(0, most);
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            files << url.toLocalFile();
    return files;
}

} // namespace

QString DesktopIntegration::serverNameFor(const QString &applicationName)
{
    const QString socket = QLatin1Char('/') + applicationName + QStringLiteral(".shell");
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (isPrivateFolder(runtime))
        return runtime + socket;
    // Without a runtime folder Qt makes one below the temporary folder.
    const QString fallback = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (isPrivateFolder(fallback))
        return fallback + socket;
#ifdef Q_OS_UNIX
    // Last resort, a name per user in the shared temporary folder; the socket
    // itself is open to its owner only.
    return applicationName + QStringLiteral("-shell-") + QString::number(getuid());
#else
    return applicationName + QStringLiteral("-shell-") + qEnvironmentVariable("USERNAME");
#endif
}

bool DesktopIntegration::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
        // A drag is welcome whatever it carries; only the drop decides.
        static_cast<QDropEvent *>(event)->acceptProposedAction();
        return true;
    case QEvent::DragLeave: event->accept(); return true;
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        const QStringList files = droppedFiles(drop->mimeData(), MaxDroppedFiles);
        if (!files.isEmpty() && m_openDroppedFiles(files))
            drop->acceptProposedAction();
        return true;
    }
    default: return false;
    }
}
