#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalServer;
class QLocalSocket;

// Receives the open requests of later starts of the program on a local socket
// that only the same user can reach. Every line is one execute command; it is
// acknowledged before it is looked at, then carried out on the event loop,
// never inside the socket's handler. A line longer than the limit is
// acknowledged, ignored, and ends the connection.
class ShellOpenServer : public QObject {
    Q_OBJECT
public:
    using Execute = std::function<void(const QString &command)>;

    ShellOpenServer(Execute execute, QObject *parent = nullptr);

    // Listens under the name unless a running program answers there; a
    // socket left behind by a program that ended is taken over.
    bool listen(const QString &serverName);
    bool isListening() const;

    static constexpr int MaxCommandBytes = 32 * 1024;
    // A connection that sends nothing for this long is closed.
    static constexpr int IdleTimeoutMs = 10000;
    static QByteArray acknowledgement() { return QByteArrayLiteral("ACK\n"); }

private:
    void acceptConnection();
    void readCommands(QLocalSocket *socket);

    Execute m_execute;
    QLocalServer *m_server;
};

// The execute command that opens one file.
QString shellOpenCommand(const QString &filePath);

// Sends one open command per path to the running program and waits for each
// acknowledgement. False when no program listens under the name, or it stops
// answering.
bool sendShellOpenRequests(const QString &serverName, const QStringList &filePaths,
                           int timeoutMs = 5000);
