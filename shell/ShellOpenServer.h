#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

class QLocalSocket;
class QSocketNotifier;

// Receives the open requests of later starts of the program on a local socket
// that only the same user can reach. Every line is one execute command; it is
// acknowledged before it is looked at, then carried out on the event loop,
// never inside the socket's handler. A line longer than the limit is
// acknowledged, ignored, and ends the connection.
//
// The listening socket is the server's own rather than the toolkit's local
// server, which closes for good when one accept fails: when the descriptors
// run out, a descriptor kept in reserve lets the waiting connection be
// refused, and the server keeps listening. At most MaxConnections are served
// at once; the rest wait in the system's backlog (256 deep) until one ends;
// each connection ends ConnectionTimeLimitMs after it began, whatever it
// sends.
class ShellOpenServer : public QObject {
    Q_OBJECT
public:
    using Execute = std::function<void(const QString &command)>;

    ShellOpenServer(Execute execute, QObject *parent = nullptr);
    ~ShellOpenServer() override;

    // Listens under the name unless a running program answers there; a
    // socket left behind by a program that ended is taken over.
    bool listen(const QString &serverName);
    bool isListening() const;
    void close();

    // The connections being served now.
    int connectionCount() const { return m_connections; }
    // Shortens the time limit of later connections (tests).
    void setConnectionTimeLimit(int milliseconds) { m_timeLimitMs = milliseconds; }

    static constexpr int MaxCommandBytes = 32 * 1024;
    static constexpr int MaxConnections = 16;
    // A connection is closed this long after it began.
    static constexpr int ConnectionTimeLimitMs = 10000;
    static QByteArray acknowledgement() { return QByteArrayLiteral("ACK\n"); }

private:
    void acceptConnections();
    bool refuseWithReserve();
    void pauseAccepting();
    void serve(int descriptor);
    void readCommands(QLocalSocket *socket);

    Execute m_execute;
    int m_listener = -1;
    int m_reserve = -1;
    QString m_path;
    QSocketNotifier *m_notifier = nullptr;
    int m_connections = 0;
    int m_timeLimitMs = ConnectionTimeLimitMs;
};

// Sends one open command per path to the running program and waits for each
// acknowledgement. A program that refuses the connection, or leaves it
// waiting because it serves as many as it takes, is asked again until a
// little after the connection time limit. False when no program listens under the name, or it stops answering.
bool sendShellOpenRequests(const QString &serverName, const QStringList &filePaths,
                           int timeoutMs = 5000);
