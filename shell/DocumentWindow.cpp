/*
 * Connects the main window to the desktop through file-type entries, open requests and drops. An
 * open request arrives either as an Execute window message or as a line on the local socket; both
 * end in executeShellCommand, which hands the path to the virtual openFileFromShell. Dropped files
 * go to the virtual openDroppedFiles instead. The two atoms belong to the port that made them, and
 * until enableShellDde has run they are zero and no Initiate message is answered.
 */
#include "shell/DocumentWindow.h"

#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>

#include "shell/ShellOpenServer.h"
#include "shell/XdgShellRegistry.h"

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The most dropped files passed on at once.
constexpr int kMaxDroppedFiles = 32;

} // namespace

DocumentWindow::DocumentWindow(QWidget *parent)
    : QMainWindow(parent),
      ddeApplicationName(programBaseName()),
      ddeTopicName(QStringLiteral("system")),
      m_registry(std::make_unique<XdgShellRegistry>()),
      m_port(std::make_unique<ProcessMessagePort>())
{
    setAcceptDrops(true);
}

DocumentWindow::~DocumentWindow()
{
    // Atoms are counted, so each one taken in enableShellDde is given back once. The port is a
    // member and still exists while this body runs.
    if (ddeApplicationAtom != 0)
        m_port->deleteAtom(ddeApplicationAtom);
    if (ddeTopicAtom != 0)
        m_port->deleteAtom(ddeTopicAtom);
}

QString DocumentWindow::programPath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationFilePath());
}

void DocumentWindow::setShellRegistry(std::unique_ptr<ShellRegistry> registry)
{
    m_registry = std::move(registry);
}

void DocumentWindow::setShellMessagePort(std::unique_ptr<ShellMessagePort> port)
{
    // The atoms must go back through the port that made them, so this comes before the swap.
    // Zeroing them lets a later enableShellDde create them again with the new port, which must not
    // be null.
    if (ddeApplicationAtom != 0)
        m_port->deleteAtom(ddeApplicationAtom);
    if (ddeTopicAtom != 0)
        m_port->deleteAtom(ddeTopicAtom);
    ddeApplicationAtom = 0;
    ddeTopicAtom = 0;
    m_port = std::move(port);
}

void DocumentWindow::registerShellFileType(const QString &documentId, const QString &fileTypeName,
                                           const QString &fileExtension, qint32 appIconIndex)
{
    if (!m_registry)
        return;
    const QString program = programPath();
    const QString iconIndex = QString::number(appIconIndex);
    const QString iconKey = documentId + QStringLiteral("\\DefaultIcon");

    // The icon entry alone decides whether anything is written. A key without a value becomes a
    // single blank, too short for the size test below, and so leads to writing.
    QString icon = m_registry->value(iconKey);
    if (icon.isNull())
        icon = QStringLiteral(" ");
    if (icon.size() >= 4) {
        // With its quotes removed, a stored "/opt/viewer",0 splits into /opt/viewer and 0. For
        // that program and index 0 nothing is written; index 1 rewrites all the entries.
        const QStringList parts = icon.remove(QLatin1Char('"')).split(QLatin1Char(','));
        if (parts.size() >= 2 && parts[0] == program && parts[1] == iconIndex)
            return; // the registration names this program already
    }

    const QString quotedProgram = QLatin1Char('"') + program + QLatin1Char('"');
    m_registry->setValue(fileExtension, documentId);
    m_registry->setValue(documentId, fileTypeName);
    m_registry->setValue(iconKey, quotedProgram + QLatin1Char(',') + iconIndex);
    m_registry->setValue(documentId + QStringLiteral("\\Shell\\Open\\Command"),
                         quotedProgram + QStringLiteral(" %1"));
    m_registry->setValue(documentId + QStringLiteral("\\shell\\Open\\ddeexec"),
                         QStringLiteral("[open(\"%1\")]"));
    // The application and topic stored here must be the names enableShellDde makes atoms of, or
    // the shell's Initiate message would find no match.
    m_registry->setValue(documentId + QStringLiteral("\\shell\\Open\\ddeexec\\application"),
                         ddeApplicationName);
    m_registry->setValue(documentId + QStringLiteral("\\shell\\Open\\ddeexec\\topic"),
                         ddeTopicName);
    m_registry->flush();
}

void DocumentWindow::enableShellDde()
{
    // A second call would raise the atoms' counts again, while the destructor gives each back only
    // once.
    if (ddeApplicationAtom != 0 || ddeTopicAtom != 0)
        return;
    ddeApplicationAtom = m_port->addAtom(ddeApplicationName);
    ddeTopicAtom = m_port->addAtom(ddeTopicName);

    // The window is the server's parent, so the server goes with it and removes its socket file
    // when it closes.
    if (!m_server)
        m_server = new ShellOpenServer([this](const QString &command) { executeShellCommand(command); },
                                       this);
    if (!m_server->isListening())
        m_server->listen(shellServerName());
}

QString DocumentWindow::programBaseName()
{
    // Only the last suffix is cut: viewer-2.1.exe gives viewer-2.1. A renamed program file
    // therefore listens under another name.
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

namespace {

// A folder for the open socket that nobody else can put a file into: owned
// by this user and writable by no one else.
bool isPrivateFolder(const QString &path)
{
    // QFileInfo follows symbolic links, so owner and permissions are those of the folder a link
    // leads to. Mode 0755 passes the write test and 0775 fails it.
    const QFileInfo folder(path);
    if (path.isEmpty() || !folder.isDir())
        return false;
#ifdef Q_OS_UNIX
    if (folder.ownerId() != getuid())
        return false;
#endif
    return !(folder.permissions() & (QFile::WriteGroup | QFile::WriteOther));
}

} // namespace

QString DocumentWindow::shellServerNameFor(const QString &applicationName)
{
    // The listening program and later starts must arrive at the same name. For viewer with the
    // runtime folder /run/user/1000 it is /run/user/1000/viewer.shell.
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

bool DocumentWindow::isShellServerListening() const
{
    return m_server && m_server->isListening();
}

void DocumentWindow::openFileFromShell(const QString &)
{
}

bool DocumentWindow::openDroppedFiles(const QStringList &)
{
    return false;
}

bool DocumentWindow::handleShellMessage(uint message, quintptr wParam, qintptr lParam,
                                        qintptr *result)
{
    switch (message) {
    case Dde::Initiate: {
        // A broadcast with an empty application or topic gets no answer.
        const quint16 application = Dde::lowWord(lParam);
        const quint16 topic = Dde::highWord(lParam);
        // With atoms 0xC000 and 0xC001, a matching lParam is 0xC001C000. The tests for zero matter
        // before enableShellDde, when an empty broadcast would otherwise equal the unset atoms.
        if (application != 0 && topic != 0 && application == ddeApplicationAtom
            && topic == ddeTopicAtom)
            m_port->sendMessage(wParam, Dde::Acknowledge, m_port->windowHandle(),
                                Dde::makeLong(application, topic));
        break;
    }
    case Dde::Execute: {
        // The text is copied out first because the acknowledgement passes the command handle back
        // to the sender, which may then free it.
        const QString command = m_port->executeCommand(lParam);
        // The acknowledgement goes out before the command is looked at.
        m_port->postMessage(wParam, Dde::Acknowledge, m_port->windowHandle(),
                            m_port->acknowledgement(lParam, Dde::PositiveAck));
        executeShellCommand(command);
        break;
    }
    case Dde::Terminate:
        m_port->postMessage(wParam, Dde::Terminate, m_port->windowHandle(), lParam);
        break;
    default:
        return false;
    }
    if (result)
        *result = 0;
    return true;
}

void DocumentWindow::executeShellCommand(const QString &command)
{
    // The sender already has its acknowledgement by now, so it does not learn that the command was
    // dropped.
    if (!isEnabled())
        return;
    static const QRegularExpression commandPattern(QStringLiteral("^\\[(\\w+)\\((.*)\\)\\]$"));
    static const QRegularExpression quotedPattern(QStringLiteral("^\"(.*)\"$"));
    // The whole text must match: "$" alone would also let a final line break through.
    const QRegularExpressionMatch match = commandPattern.match(command);
    if (!match.hasMatch() || match.capturedLength(0) != command.size())
        return;
    // For [open("/a/b (1).txt")] this is the path still in its quotes: the greedy group runs to
    // the last closing parenthesis, so those in file names survive.
    const QString arguments = match.captured(2);
    const QRegularExpressionMatch quoted = quotedPattern.match(arguments);
    if (!quoted.hasMatch() || quoted.capturedLength(0) != arguments.size())
        return;
    if (match.captured(1).compare(QLatin1String("open"), Qt::CaseInsensitive) == 0)
        openFileFromShell(quoted.captured(1));
}

void DocumentWindow::dragEnterEvent(QDragEnterEvent *event)
{
    // Any drag is accepted here without looking at its data; the choice is made in dropEvent.
    event->acceptProposedAction();
}

void DocumentWindow::dragMoveEvent(QDragMoveEvent *event)
{
    event->acceptProposedAction();
}

void DocumentWindow::dragLeaveEvent(QDragLeaveEvent *event)
{
    event->accept();
}

void DocumentWindow::dropEvent(QDropEvent *event)
{
    const QMimeData *data = event->mimeData();
    if (!data || !data->hasUrls())
        return;
    QStringList files;
    // The limit applies before web addresses are sorted out: of 40 URLs the first 32 are looked
    // at, and if 5 of those are not local, 27 files are passed on.
    const QList<QUrl> urls = data->urls().mid(0, kMaxDroppedFiles);
    for (const QUrl &url : urls)
        if (url.isLocalFile())
            files << url.toLocalFile();
    // The drop is accepted only after openDroppedFiles has taken it, so the drag's source is not
    // told of success for refused files.
    if (!files.isEmpty() && openDroppedFiles(files))
        event->acceptProposedAction();
}
