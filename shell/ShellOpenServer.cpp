#include "shell/ShellOpenServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include "shell/ShellOpenCommand.h"

namespace {

// Refusals while the descriptors are used up wait this long before the next
// try, so that a full table does not keep the event loop busy.
constexpr int kAcceptPauseMs = 100;
// Connections the system holds waiting while as many as the server takes
// are served: far more than starts of the program at once.
constexpr int kBacklog = 256;

// A program answers on the name: it is running and keeps its socket.
bool isAnswering(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    const bool answering = probe.waitForConnected(500);
    probe.abort();
    return answering;
}

// The socket file of a name, found where the local socket looks for it.
QString socketPath(const QString &serverName)
{
    return QDir::isAbsolutePath(serverName) ? serverName
                                            : QDir::tempPath() + QLatin1Char('/') + serverName;
}

bool fillAddress(sockaddr_un &address, const QByteArray &path)
{
    address = sockaddr_un();
    address.sun_family = AF_UNIX;
    if (path.size() >= int(sizeof address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Closes the connection at once; the object goes once the event loop is back.
void endConnection(QLocalSocket *socket)
{
    socket->abort();
    socket->deleteLater();
}

int openReserve()
{
    return ::open("/dev/null", O_RDONLY | O_CLOEXEC);
}

// A listening socket at the path that only its owner can reach: it is bound
// in a private folder beside the path, given its permissions there and then
// moved into place, so nobody else can connect while it is open to all.
int listenPrivately(const QString &path)
{
    QTemporaryDir folder(path + QStringLiteral("-"));
    sockaddr_un address;
    sockaddr_un target;
    const QByteArray bound = QFile::encodeName(folder.path() + QStringLiteral("/s"));
    if (!folder.isValid() || !fillAddress(target, QFile::encodeName(path))
        || !fillAddress(address, bound))
        return -1;
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (listener < 0)
        return -1;
    if (::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0
        || ::chmod(bound.constData(), S_IRWXU) != 0 || ::listen(listener, kBacklog) != 0
        || ::rename(bound.constData(), QFile::encodeName(path).constData()) != 0) {
        ::close(listener);
        return -1;
    }
    return listener;
}

} // namespace

ShellOpenServer::ShellOpenServer(Execute execute, QObject *parent)
    : QObject(parent), m_execute(std::move(execute))
{ }

ShellOpenServer::~ShellOpenServer()
{
    close();
}

bool ShellOpenServer::listen(const QString &serverName)
{
    if (isListening())
        return false;
    // Listening replaces whatever socket has the name, so ask first.
    if (isAnswering(serverName))
        return false;
    const QString path = socketPath(serverName);
    QFile::remove(path);
    m_listener = listenPrivately(path);
    if (m_listener < 0)
        return false;
    m_path = path;
    m_reserve = openReserve();
    m_notifier = new QSocketNotifier(m_listener, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &ShellOpenServer::acceptConnections);
    return true;
}

bool ShellOpenServer::isListening() const
{
    return m_listener >= 0;
}

void ShellOpenServer::close()
{
    if (m_listener < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_listener);
    m_listener = -1;
    if (m_reserve >= 0)
        ::close(m_reserve);
    m_reserve = -1;
    QFile::remove(m_path);
}

void ShellOpenServer::acceptConnections()
{
    while (m_listener >= 0) {
        // At the cap the others wait in the backlog until a connection ends.
        if (m_connections >= MaxConnections) {
            m_notifier->setEnabled(false);
            return;
        }
        const int descriptor =
            ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (descriptor >= 0) {
            serve(descriptor);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED || errno == EPROTO)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return;
        // Out of descriptors, or out of memory: the waiting connection is
        // refused if the reserve allows it, and the socket stays open.
        if ((errno == EMFILE || errno == ENFILE) && refuseWithReserve())
            continue;
        pauseAccepting();
        return;
    }
}

bool ShellOpenServer::refuseWithReserve()
{
    if (m_reserve < 0)
        return false;
    ::close(m_reserve);
    const int refused = ::accept4(m_listener, nullptr, nullptr, SOCK_CLOEXEC);
    if (refused >= 0)
        ::close(refused);
    m_reserve = openReserve();
    return refused >= 0 && m_reserve >= 0;
}

void ShellOpenServer::pauseAccepting()
{
    m_notifier->setEnabled(false);
    QTimer::singleShot(kAcceptPauseMs, this, [this] {
        if (m_reserve < 0)
            m_reserve = openReserve();
        if (m_notifier)
            m_notifier->setEnabled(true);
    });
}

void ShellOpenServer::serve(int descriptor)
{
    auto *socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(descriptor, QLocalSocket::ConnectedState,
                                     QIODevice::ReadWrite)) {
        ::close(descriptor);
        delete socket;
        return;
    }
    ++m_connections;
    connect(socket, &QObject::destroyed, this, [this] {
        --m_connections;
        // Room again for one that waits; a pause for want of descriptors
        // ends on its own timer.
        if (m_notifier && m_reserve >= 0)
            m_notifier->setEnabled(true);
    });
    // Counted from the start: a client that trickles bytes does not stay.
    QTimer::singleShot(m_timeLimitMs, socket, [socket] { endConnection(socket); });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readCommands(socket); });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    readCommands(socket);
}

void ShellOpenServer::readCommands(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxCommandBytes + 2);
        socket->write(acknowledgement());
        socket->flush();
        if (!line.endsWith('\n')) {
            // Longer than any command: no way to find where it ends.
            endConnection(socket);
            return;
        }
        // Like the shell's command text, a command ends at its first NUL.
        QByteArray text = line.chopped(1);
        text.truncate(text.indexOf('\0') < 0 ? text.size() : text.indexOf('\0'));
        if (text.endsWith('\r'))
            text.chop(1);
        const QString command = QString::fromUtf8(text);
        QTimer::singleShot(0, this, [this, command] { m_execute(command); });
    }
    if (socket->bytesAvailable() > MaxCommandBytes) {
        socket->write(acknowledgement());
        socket->flush();
        endConnection(socket);
    }
}

namespace {

constexpr int kNotConnected = -1;
constexpr int kRefused = -2;
// Pause before asking a program again that refused the connection.
constexpr int kRetryPauseMs = 200;

// Sends the commands over one connection: the number acknowledged, or
// kNotConnected, or kRefused when the program closed the connection or left
// it waiting before the first acknowledgement.
int sendOnce(const QString &serverName, const QStringList &filePaths, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return kNotConnected;
    int acknowledged = 0;
    for (const QString &path : filePaths) {
        socket.write(shellOpenCommand(path).toUtf8() + '\n');
        bool answered = socket.waitForBytesWritten(timeoutMs);
        while (answered && !socket.canReadLine())
            answered = socket.waitForReadyRead(timeoutMs);
        // Not answered at all: refused, or waiting behind as many as the
        // program serves; it is asked again.
        if (!answered)
            return acknowledged == 0 ? kRefused : acknowledged;
        if (socket.readLine() != ShellOpenServer::acknowledgement())
            break;
        ++acknowledged;
    }
    socket.disconnectFromServer();
    return acknowledged;
}

} // namespace

bool sendShellOpenRequests(const QString &serverName, const QStringList &filePaths, int timeoutMs)
{
    // A program that serves all the connections it takes refuses more at
    // once; each of those ends within its time limit, so it is asked again
    // for a little longer than that before this start opens the files itself.
    QElapsedTimer clock;
    clock.start();
    QStringList left = filePaths;
    while (!left.isEmpty()) {
        const int sent = sendOnce(serverName, left, timeoutMs);
        if (sent == kNotConnected)
            return false;
        if (sent == kRefused) {
            if (clock.elapsed() > ShellOpenServer::ConnectionTimeLimitMs + timeoutMs)
                return false;
            QThread::msleep(kRetryPauseMs);
            continue;
        }
        if (sent == 0)
            return false;
        left = left.mid(sent);
    }
    return true;
}
