#include <QLocalSocket>
#include <QProcess>
#include <QtTest>
#include <atomic>
#include <thread>

#include "ShellFakes.h"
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

} // namespace

void ShellSocketTest::secondProcessOpensInTheFirst()
{
    RecordingWindow window;
    window.enableShellDde();
    QVERIFY(window.isShellServerListening());

    const QStringList paths = {"/home/u/边坡 工程/a.orv", "/tmp/b.orv"};
    QProcess sender;
    sender.start(SHELL_OPEN_SENDER, QStringList{window.shellServerName()} + paths);
    QVERIFY(sender.waitForStarted());
    // The sender waits for the acknowledgements, which the event loop gives.
    QTRY_COMPARE_WITH_TIMEOUT(sender.state(), QProcess::NotRunning, 10000);
    QCOMPARE(sender.exitCode(), 0);
    QTRY_COMPARE(window.opened, paths);
}

void ShellSocketTest::noRunningProgramMeansOpenItself()
{
    RecordingWindow window;
    QVERIFY(!sendShellOpenRequests(window.shellServerName(), {"/tmp/a.orv"}, 500));
}

void ShellSocketTest::badInputIsAcknowledgedAndIgnored_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("acknowledgements");
    QTest::newRow("not a command") << QByteArray("hello\n") << 1;
    QTest::newRow("other command") << QByteArray("[print(\"/a.orv\")]\n") << 1;
    QTest::newRow("broken UTF-8 outside a command") << QByteArray("\xff\xfe[x\n") << 1;
    QTest::newRow("empty line") << QByteArray("\n") << 1;
    QTest::newRow("oversized, no line end") << QByteArray(ShellOpenServer::MaxCommandBytes + 10, 'x') << 1;
    QTest::newRow("oversized line") << QByteArray(ShellOpenServer::MaxCommandBytes + 10, 'x') + '\n' << 1;
    QTest::newRow("command ends at a NUL") << QByteArray("[open(\"/a\0.orv\")]\n", 18) << 1;
    QTest::newRow("two bad lines") << QByteArray("[open(x)]\n[open]\n") << 2;
}

void ShellSocketTest::badInputIsAcknowledgedAndIgnored()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, acknowledgements);
    RecordingWindow window;
    window.enableShellDde();

    const QByteArray reply = sendRaw(window.shellServerName(), bytes, acknowledgements);
    QCOMPARE(reply.count(ShellOpenServer::acknowledgement()), acknowledgements);
    QCoreApplication::processEvents();
    QCOMPARE(window.opened, QStringList());

    // The window still takes the next request.
    QVERIFY(sendBeside(window.shellServerName(), {"/tmp/after.orv"}));
    QTRY_VERIFY(window.opened.contains("/tmp/after.orv"));
}

void ShellSocketTest::leftoverSocketIsTakenOver()
{
    RecordingWindow window;
    const QString name = window.shellServerName();
    {
        // A socket file that no program answers on any more.
        QFile leftover(name);
        if (QDir::isAbsolutePath(name)) {
            QVERIFY(leftover.open(QIODevice::WriteOnly));
            leftover.close();
        }
    }
    window.enableShellDde();
    QVERIFY(window.isShellServerListening());
    QVERIFY(sendBeside(name, {"/tmp/c.orv"}));
    QTRY_COMPARE(window.opened, QStringList{"/tmp/c.orv"});
}

void ShellSocketTest::runningProgramKeepsItsSocket()
{
    RecordingWindow first;
    first.enableShellDde();
    RecordingWindow second;
    second.enableShellDde();
    QVERIFY(first.isShellServerListening());
    QVERIFY(!second.isShellServerListening());
    QVERIFY(sendBeside(first.shellServerName(), {"/tmp/d.orv"}));
    QTRY_COMPARE(first.opened, QStringList{"/tmp/d.orv"});
    QVERIFY(second.opened.isEmpty());
}

QTEST_MAIN(ShellSocketTest)
#include "tst_shell_socket.moc"
