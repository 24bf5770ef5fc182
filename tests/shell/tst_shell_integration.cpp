/*
 * Feeds open commands and drag-and-drop events to a window and checks which paths arrive. Commands
 * go straight to the shell service, while drops are sent as Qt events to the window, so its event
 * handling is tested too. RecordingWindow collects the paths in its opened and dropped lists, and
 * its dropResult sets the answer a drop gets.
 */
#include <QMimeData>
#include <QtTest>

#include "ShellFakes.h"

// The main window's desktop service: open commands and drops reaching the
// window.
class ShellIntegrationTest : public QObject {
    Q_OBJECT

private slots:
    void openCommandsReachTheWindow();
    void commandsAreIgnoredWhileDisabled();

    void dropPassesTheFirst32LocalFiles();
    void dropWithoutUrlsDoesNothing();
    void dropIsAcceptedOnlyWhenOpened();
};

// The print command also carries a quoted path but must not open it. The capitals in the last
// command make no difference.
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
    // The enter event has to come first, because QApplication hands a drop to the widget that took
    // the enter before it. The data stays with the caller and must outlive both events.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // Cleared beforehand, so that true afterwards can only come from a handler that accepted the
    // drop.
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
    // Of the 40 paths, numbers 0 to 31 are expected in their order, and the last eight are cut
    // off. They arrive together as one list, hence a single entry in dropped.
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
    // Leaving out the remote address leaves no path at all. The window is then not called, rather
    // than called with an empty list.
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
    // The window was asked once and reported failure, so the refusal comes from its answer and not
    // from the dropped data.
    QCOMPARE(window.dropped.size(), 1);
}

QTEST_MAIN(ShellIntegrationTest)
#include "tst_shell_integration.moc"
