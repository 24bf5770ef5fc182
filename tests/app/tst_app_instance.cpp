#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QtTest>

#include "AppFixture.h"
#include "app/MainWindow.h"
#include "shell/DesktopIntegration.h"

// The program started with a file: a running program opens it, otherwise the
// new start does.
class InstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;

    static QStringList recentFiles()
    {
        // A fresh store: the file is written by the other process.
        QSettings settings;
        return MainWindow::readRecentFiles(settings);
    }
    static QString socketPath()
    {
        return DesktopIntegration::serverNameFor(QFileInfo(ORVANE_PROGRAM).completeBaseName());
    }

    static bool isAnswering(const QString &server)
    {
        QLocalSocket probe;
        probe.connectToServer(server);
        return probe.waitForConnected(100);
    }

private slots:
    void initTestCase()
    {
        QCoreApplication::setOrganizationName("Quorrin");
        QCoreApplication::setApplicationName("Orvane");
    }
    void init() { QSettings().clear(); }

    void secondStartHandsTheFileToTheRunningProgram();
    void firstStartOpensTheFileItself();
};

void InstanceTest::secondStartHandsTheFileToTheRunningProgram()
{
    const QString path = m_files.path() + "/边坡 工程.orv";
    QCOMPARE(writeDefaultProject(path), QString());
    QProcess running;
    // A socket left by an earlier program that was killed must not count.
    QLocalServer::removeServer(socketPath());
    running.start(ORVANE_PROGRAM, QStringList());
    QVERIFY(running.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(isAnswering(socketPath()), 10000);

    QProcess second;
    second.start(ORVANE_PROGRAM, {path});
    QVERIFY(second.waitForFinished(10000));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QTRY_COMPARE_WITH_TIMEOUT(recentFiles(), QStringList{path}, 10000);
    QCOMPARE(running.state(), QProcess::Running);

    running.kill();
    running.waitForFinished();
}

void InstanceTest::firstStartOpensTheFileItself()
{
    const QString path = m_files.path() + "/alone.orv";
    QCOMPARE(writeDefaultProject(path), QString());
    QProcess alone;
    // A relative path is taken from the folder the program starts in.
    alone.setWorkingDirectory(m_files.path());
    alone.start(ORVANE_PROGRAM, {"alone.orv"});
    QVERIFY(alone.waitForStarted());
    QTRY_COMPARE_WITH_TIMEOUT(recentFiles(), QStringList{path}, 10000);
    QCOMPARE(alone.state(), QProcess::Running);
    alone.kill();
    alone.waitForFinished();
}

QTEST_MAIN(InstanceTest)
#include "tst_app_instance.moc"
