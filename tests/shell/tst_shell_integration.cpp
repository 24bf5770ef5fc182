#include <QMimeData>
#include <QtTest>

#include "ShellFakes.h"

// The main window's desktop service: file-type registration through an
// in-memory classes store, open commands and drops reaching the window.
class ShellIntegrationTest : public QObject {
    Q_OBJECT

    static QString program() { return DesktopIntegration::programPath(); }
    static QString quotedProgram() { return '"' + program() + '"'; }

private slots:
    void registrationWritesEveryEntry();
    void registrationIsWrittenOnlyWhenNotCurrent_data();
    void registrationIsWrittenOnlyWhenNotCurrent();
    void secondStartWritesNothing();

    void openCommandsReachTheWindow();
    void commandsAreIgnoredWhileDisabled();

    void dropPassesTheFirst32LocalFiles();
    void dropWithoutUrlsDoesNothing();
    void dropIsAcceptedOnlyWhenOpened();
};

void ShellIntegrationTest::registrationWritesEveryEntry()
{
    auto *registry = new MemoryShellRegistry;
    RecordingWindow window(registry);
    window.shell->registerFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);

    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    const QStringList expected = {".orv", "Orvane.File.10", "Orvane.File.10\\DefaultIcon",
                                  "Orvane.File.10\\Shell\\Open\\Command",
                                  "Orvane.File.10\\shell\\Open\\ddeexec",
                                  "Orvane.File.10\\shell\\Open\\ddeexec\\application",
                                  "Orvane.File.10\\shell\\Open\\ddeexec\\topic"};
    QCOMPARE(registry->writes, expected);
    QCOMPARE(registry->value(".orv"), QString("Orvane.File.10"));
    QCOMPARE(registry->value("Orvane.File.10"), QString("Orvane Document File"));
    QCOMPARE(registry->value("orvane.file.10\\defaulticon"), quotedProgram() + ",1");
    QCOMPARE(registry->value("Orvane.File.10\\shell\\open\\command"), quotedProgram() + " %1");
    QCOMPARE(registry->value("Orvane.File.10\\shell\\Open\\ddeexec"), QString("[open(\"%1\")]"));
    QCOMPARE(registry->value("Orvane.File.10\\shell\\Open\\ddeexec\\application"), base);
    QCOMPARE(registry->value("Orvane.File.10\\shell\\Open\\ddeexec\\topic"), QString("system"));
    QCOMPARE(registry->flushes, 1);
}

void ShellIntegrationTest::registrationIsWrittenOnlyWhenNotCurrent_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("written");
    QTest::newRow("this program, index 1") << quotedProgram() + ",1" << false;
    QTest::newRow("unquoted path") << program() + ",1" << false;
    QTest::newRow("more parts after the index") << quotedProgram() + ",1,x" << false;
    QTest::newRow("no entry") << QString() << true;
    QTest::newRow("shorter than four characters") << QString("a,1") << true;
    QTest::newRow("path without a comma") << quotedProgram() << true;
    QTest::newRow("program moved") << QString("\"/opt/old/orvane\",1") << true;
    QTest::newRow("other icon index") << quotedProgram() + ",0" << true;
    QTest::newRow("index with a blank") << quotedProgram() + ", 1" << true;
}

void ShellIntegrationTest::registrationIsWrittenOnlyWhenNotCurrent()
{
    QFETCH(QString, icon);
    QFETCH(bool, written);
    auto *registry = new MemoryShellRegistry;
    if (!icon.isNull())
        registry->setValue("Orvane.File.10\\DefaultIcon", icon);
    registry->writes.clear();
    RecordingWindow window(registry);
    window.shell->registerFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
    QCOMPARE(registry->writes.size(), written ? 7 : 0);
    QCOMPARE(registry->flushes, written ? 1 : 0);
}

void ShellIntegrationTest::secondStartWritesNothing()
{
    auto *registry = new MemoryShellRegistry;
    RecordingWindow first(registry);
    first.shell->registerFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
    registry->writes.clear();
    first.shell->registerFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
    QVERIFY(registry->writes.isEmpty());
    QCOMPARE(registry->flushes, 1);
}

void ShellIntegrationTest::openCommandsReachTheWindow()
{
    RecordingWindow window;
    window.shell->executeCommand("[open(\"/home/a/p.orv\")]");
    window.shell->executeCommand("[print(\"/a.orv\")]");
    window.shell->executeCommand("[OPEN(\"/home/a b/边坡 工程.orv\")]");
    QCOMPARE(window.opened, QStringList({"/home/a/p.orv", "/home/a b/边坡 工程.orv"}));
}

void ShellIntegrationTest::commandsAreIgnoredWhileDisabled()
{
    RecordingWindow window;
    window.setEnabled(false);
    window.shell->executeCommand("[open(\"/a.orv\")]");
    QVERIFY(window.opened.isEmpty());
}

namespace {

// A drag that enters the window and drops there, as the desktop delivers it.
bool dropOn(QWidget &window, QMimeData *data)
{
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    drop.setAccepted(false);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

void ShellIntegrationTest::dropPassesTheFirst32LocalFiles()
{
    RecordingWindow window;
    QList<QUrl> urls;
    QStringList first32;
    for (int i = 0; i < 40; ++i) {
        const QString path = QString("/tmp/drop %1.orv").arg(i);
        urls << QUrl::fromLocalFile(path);
        if (i < 32)
            first32 << path;
    }
    QMimeData data;
    data.setUrls(urls);
    QVERIFY(dropOn(window, &data));
    QCOMPARE(window.dropped.size(), 1);
    QCOMPARE(window.dropped.first(), first32);

    // Addresses that are not local files are left out.
    QMimeData mixed;
    mixed.setUrls({QUrl("https://example.org/a.orv"), QUrl::fromLocalFile("/tmp/b.orv")});
    QVERIFY(dropOn(window, &mixed));
    QCOMPARE(window.dropped.last(), QStringList{"/tmp/b.orv"});
}

void ShellIntegrationTest::dropWithoutUrlsDoesNothing()
{
    RecordingWindow window;
    QMimeData text;
    text.setText("/tmp/a.orv");
    QVERIFY(!dropOn(window, &text));
    QMimeData remote;
    remote.setUrls({QUrl("https://example.org/a.orv")});
    QVERIFY(!dropOn(window, &remote));
    QVERIFY(window.dropped.isEmpty());

    // A drag is welcome whatever it carries; only the drop decides.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
}

void ShellIntegrationTest::dropIsAcceptedOnlyWhenOpened()
{
    RecordingWindow window;
    window.dropResult = false;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/missing.orv")});
    QVERIFY(!dropOn(window, &data));
    QCOMPARE(window.dropped.size(), 1);
}

QTEST_MAIN(ShellIntegrationTest)
#include "tst_shell_integration.moc"
