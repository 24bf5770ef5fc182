#include <QLocalSocket>
#include <QProcess>
#include <QtTest>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "ShellFakes.h"
#include "shell/ShellOpenCommand.h"
#include "shell/ShellOpenServer.h"

// Open requests of a later start, delivered through the local socket.
class ShellSocketTest : public QObject {
    Q_OBJECT

private slots:
    void secondProcessOpensInTheFirst();
    void noRunningProgramMeansOpenItself();
    void badInputIsAcknowledgedAndIgnored_data();
    void badInputIsAcknowledgedAndIgnored();
    void leftoverSocketIsTakenOver();
    void runningProgramKeepsItsSocket();
    void connectionsBeyondTheCapWait();
    void laterStartWaitsForRoom();
    void keepsListeningWhenDescriptorsRunOut();
    void connectionTimeLimitCountsFromItsStart();
};

namespace {

// Sends raw bytes and collects the replies until the expected number of
// acknowledgements came, the server closed, or it stayed quiet too long.
QByteArray sendRaw(const QString &server, const QByteArray &bytes, int expected)
{
    QLocalSocket socket;
    socket.connectToServer(server);
    if (!socket.waitForConnected(2000))
        return "not connected";
    socket.write(bytes);
    QByteArray reply;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < 3000 && reply.count(ShellOpenServer::acknowledgement()) < expected
           && socket.state() == QLocalSocket::ConnectedState) {
        socket.waitForReadyRead(20);
        QCoreApplication::processEvents();
        reply += socket.readAll();
    }
    return reply + socket.readAll();
}

// The blocking client of a later start, run beside this thread's event loop,
// which serves the window's socket.
bool sendBeside(const QString &server, const QStringList &paths)
{
    std::atomic<bool> done{false};
    bool sent = false;
    std::thread client([&] {
        sent = sendShellOpenRequests(server, paths);
        done = true;
    });
    while (!done)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();
    return sent;
}

// A client of the test's own on a bare socket: its descriptor, -1 when the
// process has none left, -2 when the connection is not taken.
int connectBare(const QString &server)
{
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return -1;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(server);
    std::strncpy(address.sun_path, path.constData(), sizeof address.sun_path - 1);
    if (::connect(socket, reinterpret_cast<const sockaddr *>(&address), sizeof address) != 0) {
        ::close(socket);
        return -2;
    }
    return socket;
}

// The server closed its end: reading finds the end of the stream.
bool closedByServer(int socket)
{
    char byte;
    return ::recv(socket, &byte, 1, MSG_DONTWAIT | MSG_PEEK) == 0;
}

int closedCount(const std::vector<int> &sockets)
{
    int closed = 0;
    for (int socket : sockets)
        closed += closedByServer(socket) ? 1 : 0;
    return closed;
}

void closeAll(std::vector<int> &sockets)
{
    for (int socket : sockets)
        ::close(socket);
    sockets.clear();
}

int openDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd"))
        .entryList(QDir::NoDotAndDotDot | QDir::System | QDir::Files)
        .size();
}

} // namespace

void ShellSocketTest::secondProcessOpensInTheFirst()
{
    RecordingWindow window;
    window.shell->listenForOpenRequests();
    QVERIFY(window.shell->isListening());

    const QStringList paths = {"/home/u/边坡 工程/a.orv", "/tmp/b.orv"};
    QProcess sender;
    sender.start(SHELL_OPEN_SENDER, QStringList{window.shell->serverName()} + paths);
    QVERIFY(sender.waitForStarted());
    // The sender waits for the acknowledgements, which the event loop gives.
    QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender.exitCode(), 0);
    QTRY_COMPARE(window.opened, paths);
}

void ShellSocketTest::noRunningProgramMeansOpenItself()
{
    RecordingWindow window;
    QVERIFY(!sendShellOpenRequests(window.shell->serverName(), {"/tmp/a.orv"}, 500));
}

void ShellSocketTest::badInputIsAcknowledgedAndIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("acknowledgements");
    QTest::newRow("not a command") << QByteArray("hello\n") << 1;
    QTest::newRow("other command") << QByteArray("[print(\"/a.orv\")]\n") << 1;
    QTest::newRow("broken UTF-8 outside a command") << QByteArray("\xff\xfe[x\n") << 1;
    QTest::newRow("empty line") << QByteArray("\n") << 1;
    QTest::newRow("oversized, no line end")
        << QByteArray(ShellOpenServer::MaxCommandBytes + 10, 'x') << 1;
    QTest::newRow("oversized line") << QByteArray(ShellOpenServer::MaxCommandBytes + 10, 'x') + '\n'
                                    << 1;
    QTest::newRow("command ends at a NUL") << QByteArray("[open(\"/a\0.orv\")]\n", 18) << 1;
    QTest::newRow("two bad lines") << QByteArray("[open(x)]\n[open]\n") << 2;
}

void ShellSocketTest::badInputIsAcknowledgedAndIgnored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, acknowledgements);
    RecordingWindow window;
    window.shell->listenForOpenRequests();

    const QByteArray reply = sendRaw(window.shell->serverName(), bytes, acknowledgements);
    QCOMPARE(reply.count(ShellOpenServer::acknowledgement()), acknowledgements);
    QCoreApplication::processEvents();
    QCOMPARE(window.opened, QStringList());

    // The window still takes the next request.
    QVERIFY(sendBeside(window.shell->serverName(), {"/tmp/after.orv"}));
    QTRY_VERIFY(window.opened.contains("/tmp/after.orv"));
}

void ShellSocketTest::leftoverSocketIsTakenOver()
{
    RecordingWindow window;
    const QString name = window.shell->serverName();
    {
        // A socket file that no program answers on any more.
        QFile leftover(name);
        if (QDir::isAbsolutePath(name)) {
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            leftover.close();
        }
    }
    window.shell->listenForOpenRequests();
    QVERIFY(window.shell->isListening());
    QVERIFY(sendBeside(name, {"/tmp/c.orv"}));
    QTRY_COMPARE(window.opened, QStringList{"/tmp/c.orv"});
}

void ShellSocketTest::runningProgramKeepsItsSocket()
{
    RecordingWindow first;
    first.shell->listenForOpenRequests();
    RecordingWindow second;
    second.shell->listenForOpenRequests();
    QVERIFY(first.shell->isListening());
    QVERIFY(!second.shell->isListening());
    QVERIFY(sendBeside(first.shell->serverName(), {"/tmp/d.orv"}));
    QTRY_COMPARE(first.opened, QStringList{"/tmp/d.orv"});
    QVERIFY(second.opened.isEmpty());
}

void ShellSocketTest::connectionsBeyondTheCapWait()
{
    RecordingWindow window;
    window.shell->listenForOpenRequests();
    const QString server = window.shell->serverName();
    // Far more raw clients than are served at once: the ones beyond the cap
    // wait in the backlog instead of being closed as they come.
    constexpr int waiting = 130;
    std::vector<int> clients;
    for (int i = 0; i < ShellOpenServer::MaxConnections + waiting; ++i) {
        clients.push_back(connectBare(server));
        QVERIFY2(clients.back() >= 0, qPrintable(QString::number(i)));
        QCoreApplication::processEvents();
    }
    QTest::qWait(200);
    QCOMPARE(closedCount(clients), 0);
    // The last one asks while it waits, and is served once the others end.
    const QByteArray command = shellOpenCommand(QStringLiteral("/tmp/waited.orv")).toUtf8() + '\n';
    QCOMPARE(::write(clients.back(), command.constData(), size_t(command.size())),
             ssize_t(command.size()));
    const int last = clients.back();
    clients.pop_back();
    closeAll(clients);
    QTRY_COMPARE(window.opened, QStringList{"/tmp/waited.orv"});
    ::close(last);
    // A later start is served as before.
    QVERIFY(sendBeside(server, {"/tmp/after.orv"}));
    QTRY_COMPARE(window.opened, (QStringList{"/tmp/waited.orv", "/tmp/after.orv"}));
}

void ShellSocketTest::laterStartWaitsForRoom()
{
    RecordingWindow window;
    window.shell->listenForOpenRequests();
    std::vector<int> clients;
    for (int i = 0; i < ShellOpenServer::MaxConnections; ++i) {
        clients.push_back(connectBare(window.shell->serverName()));
        QVERIFY(clients.back() >= 0);
        QCoreApplication::processEvents();
    }
    // A later start waits, and is served once a connection ends and makes
    // room for it.
    QTimer release;
    release.setSingleShot(true);
    release.setTimerType(Qt::PreciseTimer);
    connect(&release, &QTimer::timeout, [&clients] {
        ::close(clients.front());
        clients.erase(clients.begin());
    });
    release.start(600);
    QElapsedTimer clock;
    clock.start();
    QVERIFY(sendBeside(window.shell->serverName(), {"/tmp/capped.orv"}));
    QVERIFY(clock.elapsed() >= 600);
    QTRY_COMPARE(window.opened, QStringList{"/tmp/capped.orv"});
    closeAll(clients);
}

void ShellSocketTest::keepsListeningWhenDescriptorsRunOut()
{
    RecordingWindow window;
    window.shell->listenForOpenRequests();
    QVERIFY(window.shell->isListening());

    // A flood of held connections under a low descriptor limit, until this
    // process, server and clients together, has no descriptor left.
    rlimit saved{};
    QVERIFY(getrlimit(RLIMIT_NOFILE, &saved) == 0);
    rlimit low = saved;
    low.rlim_cur = rlim_t(openDescriptors() + 64);
    QVERIFY(setrlimit(RLIMIT_NOFILE, &low) == 0);
    std::vector<int> clients;
    bool exhausted = false;
    for (int i = 0; i < 1000 && !exhausted; ++i) {
        const int client = connectBare(window.shell->serverName());
        exhausted = client == -1;
        if (client >= 0)
            clients.push_back(client);
        // The server accepts, or fails to, after every connection.
        QCoreApplication::processEvents();
    }
    QVERIFY(exhausted);
    QCoreApplication::processEvents();
    QVERIFY(window.shell->isListening());
    closeAll(clients);
    setrlimit(RLIMIT_NOFILE, &saved);

    // Once descriptors are free again the next start hands its file over.
    QTRY_VERIFY(window.shell->isListening());
    QVERIFY(sendBeside(window.shell->serverName(), {"/tmp/after-flood.orv"}));
    QTRY_COMPARE(window.opened, QStringList{"/tmp/after-flood.orv"});
}

void ShellSocketTest::connectionTimeLimitCountsFromItsStart()
{
    QStringList commands;
    ShellOpenServer server([&](const QString &command) { commands << command; });
    server.setConnectionTimeLimit(400);
    const QString name = RecordingWindow().shell->serverName() + QStringLiteral("-limit");
    QVERIFY(server.listen(name));

    // A client that sends a byte every 50 ms never falls idle.
    std::vector<int> client{connectBare(name)};
    QVERIFY(client[0] >= 0);
    QElapsedTimer clock;
    clock.start();
    while (!closedByServer(client[0]) && clock.elapsed() < 3000) {
        QVERIFY(::send(client[0], "[", 1, MSG_NOSIGNAL) == 1 || closedByServer(client[0]));
        QTest::qWait(50);
    }
    QVERIFY2(closedByServer(client[0]), "the trickling client is still connected");
    QVERIFY2(clock.elapsed() < 1500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(commands.isEmpty());
    QTRY_COMPARE(server.connectionCount(), 0);
    closeAll(client);
}

QTEST_MAIN(ShellSocketTest)
#include "tst_shell_socket.moc"
