#include "shell/ShellOpenServer.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>

namespace {

// A program answers on the name: it is running and keeps its socket.
bool isAnswering(const QString &serverName)
{
    QLocalSocket probe;
    probe.connectToServer(serverName);
    const bool answering = probe.waitForConnected(500);
    probe.abort();
    return answering;
}

} // namespace

ShellOpenServer::ShellOpenServer(Execute execute, QObject *parent)
    : QObject(parent), m_execute(std::move(execute)), m_server(new QLocalServer(this))
{
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    m_server->setMaxPendingConnections(64);
    connect(m_server, &QLocalServer::newConnection, this, &ShellOpenServer::acceptConnection);
}

bool ShellOpenServer::listen(const QString &serverName)
{
    // Listening replaces whatever socket has the name, so ask first.
    if (isAnswering(serverName))
        return false;
    QLocalServer::removeServer(serverName);
    return m_server->listen(serverName);
}

bool ShellOpenServer::isListening() const
{
    return m_server->isListening();
}

void ShellOpenServer::acceptConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        auto *idle = new QTimer(socket);
        idle->setSingleShot(true);
        idle->start(IdleTimeoutMs);
        connect(idle, &QTimer::timeout, socket, &QLocalSocket::abort);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, idle] {
            idle->start(IdleTimeoutMs);
            readCommands(socket);
        });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        readCommands(socket);
    }
}

void ShellOpenServer::readCommands(QLocalSocket *socket)
{
    while (socket->canReadLine()) {
        const QByteArray line = socket->readLine(MaxCommandBytes + 2);
        socket->write(acknowledgement());
        socket->flush();
        if (!line.endsWith('\n')) {
            // Longer than any command: no way to find where it ends.
            socket->abort();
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
        socket->abort();
    }
}

QString shellOpenCommand(const QString &filePath)
{
    return QStringLiteral("[open(\"%1\")]").arg(filePath);
}

bool sendShellOpenRequests(const QString &serverName, const QStringList &filePaths, int timeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    for (const QString &path : filePaths) {
        socket.write(shellOpenCommand(path).toUtf8() + '\n');
        if (!socket.waitForBytesWritten(timeoutMs))
            return false;
        while (!socket.canReadLine())
            if (!socket.waitForReadyRead(timeoutMs))
                return false;
        if (socket.readLine() != ShellOpenServer::acknowledgement())
            return false;
    }
    socket.disconnectFromServer();
    return true;
}
