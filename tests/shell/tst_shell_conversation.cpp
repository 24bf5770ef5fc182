/*
 * Drives a window's file-type registration, its DDE messages and its file drops, and checks what
 * each leaves behind in fake objects. A test creates its own fake, hands the pointer to the
 * window, calls the window and then reads the fake's records. Registration tests compare stored
 * entries, write order and flush counts. Conversation tests pass raw message numbers and
 * parameters to the window and examine the recorded replies; those for Initiate and Execute call
 * enableShellDde first. Drop tests send Qt drag events through dropOn and look at the files the
 * window passed on.
 */
#include <QMimeData>
#include <QtTest>

#include "ShellFakes.h"

// File-type registration and the shell's open conversation, through an
// in-memory classes store and a recording message port.
class ShellConversationTest : public QObject {
    Q_OBJECT

    static QString program() { return DocumentWindow::programPath(); }
    // The quotes keep a path with blanks in one piece when the shell splits the command line.
    static QString quotedProgram() { return '"' + program() + '"'; }

private slots:
    // Qt Test runs the private slots in the order declared here. A slot ending in _data is not a
    // test itself: it supplies the rows for the slot of the same name without the ending.
    void registrationWritesEveryEntry();
    void registrationIsWrittenOnlyWhenNotCurrent_data();
    void registrationIsWrittenOnlyWhenNotCurrent();
    void secondStartWritesNothing();

    void initiateIsAnsweredForOurNamesOnly_data();
    void initiateIsAnsweredForOurNamesOnly();
    void initiateGetsNoAnswerWhenAtomsFailed();
    void enableCreatesTheAtomsOnce();
    void executeOpensQuotedOpenCommands_data();
    void executeOpensQuotedOpenCommands();
    void executeIsIgnoredWhileDisabled();
    void terminateIsReturned();
    void otherMessagesAreLeftAlone();

    void dropPassesTheFirst32LocalFiles();
    void dropWithoutUrlsDoesNothing();
    void dropIsAcceptedOnlyWhenOpened();
};

void ShellConversationTest::registrationWritesEveryEntry()
{
    // The test never deletes the store. It keeps the pointer only to read the records while the
    // window is alive.
    auto *registry = new MemoryShellRegistry;
    RecordingWindow window(nullptr, registry);
    window.registerShellFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);

    // The DDE application name follows the running executable, so the expected value is derived
    // here instead of being fixed. completeBaseName cuts only the last suffix: "tool.v2.exe" gives
    // "tool.v2".
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    // The comparison covers order and letter case, so the mix of "Shell" and "shell" has to match
    // the keys exactly as they are written.
    const QStringList expected = {".orv", "Orvane.File.10", "Orvane.File.10\\DefaultIcon",
                                  "Orvane.File.10\\Shell\\Open\\Command",
                                  "Orvane.File.10\\shell\\Open\\ddeexec",
                                  "Orvane.File.10\\shell\\Open\\ddeexec\\application",
                                  "Orvane.File.10\\shell\\Open\\ddeexec\\topic"};
    QCOMPARE(registry->writes, expected);
    QCOMPARE(registry->value(".orv"), QString("Orvane.File.10"));
    QCOMPARE(registry->value("Orvane.File.10"), QString("Orvane Document File"));
    // The key is in lower case on purpose: it was written as "Orvane.File.10\DefaultIcon", so this
    // passes only if lookups ignore case, as the Windows registry does.
    QCOMPARE(registry->value("orvane.file.10\\defaulticon"), quotedProgram() + ",1");
    QCOMPARE(registry->value("Orvane.File.10\\shell\\open\\command"), quotedProgram() + " %1");
    QCOMPARE(registry->value("Orvane.File.10\\shell\\Open\\ddeexec"), QString("[open(\"%1\")]"));
    QCOMPARE(registry->value("Orvane.File.10\\shell\\Open\\ddeexec\\application"), base);
    QCOMPARE(registry->value("Orvane.File.10\\shell\\Open\\ddeexec\\topic"), QString("system"));
    // All seven writes share one flush.
    QCOMPARE(registry->flushes, 1);
}

// Each row gives the DefaultIcon entry found at start and whether registration must then write.
// Missing quotes and text after a second comma still count as current; a different path or index
// does not.
void ShellConversationTest::registrationIsWrittenOnlyWhenNotCurrent_data()
{
    QTest::addColumn<QString>("icon");
    QTest::addColumn<bool>("written");
    QTest::newRow("this program, index 1") << quotedProgram() + ",1" << false;
    QTest::newRow("unquoted path") << program() + ",1" << false;
    QTest::newRow("more parts after the index") << quotedProgram() + ",1,x" << false;
    // A null string means that no entry is stored at all.
    QTest::newRow("no entry") << QString() << true;
    QTest::newRow("shorter than four characters") << QString("a,1") << true;
    QTest::newRow("path without a comma") << quotedProgram() << true;
    QTest::newRow("program moved") << QString("\"/opt/old/orvane\",1") << true;
    QTest::newRow("other icon index") << quotedProgram() + ",0" << true;
    // The index is compared with its blank, so " 1" does not match "1" and the entries are written
    // again.
    QTest::newRow("index with a blank") << quotedProgram() + ", 1" << true;
}

void ShellConversationTest::registrationIsWrittenOnlyWhenNotCurrent()
{
    QFETCH(QString, icon);
    QFETCH(bool, written);
    auto *registry = new MemoryShellRegistry;
    // Only the icon entry is seeded. In the rows that expect no writes the other six keys are
    // absent, which shows that the decision rests on this one entry.
    if (!icon.isNull())
        registry->setValue("Orvane.File.10\\DefaultIcon", icon);
    // Seeding goes through setValue too, so its record is cleared to leave only the window's own
    // writes.
    registry->writes.clear();
    RecordingWindow window(nullptr, registry);
    window.registerShellFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
    // Registration is all or nothing: seven entries and one flush, or neither.
    QCOMPARE(registry->writes.size(), written ? 7 : 0);
    QCOMPARE(registry->flushes, written ? 1 : 0);
}

void ShellConversationTest::secondStartWritesNothing()
{
    auto *registry = new MemoryShellRegistry;
    RecordingWindow first(nullptr, registry);
    first.registerShellFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
    registry->writes.clear();
    first.registerShellFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
    QVERIFY(registry->writes.isEmpty());
    // The write list was cleared but the flush count was not, so the 1 belongs to the first call
    // and the second adds none.
    QCOMPARE(registry->flushes, 1);
}

void ShellConversationTest::initiateIsAnsweredForOurNamesOnly_data()
{
    QTest::addColumn<QString>("application");
    QTest::addColumn<QString>("topic");
    QTest::addColumn<bool>("answered");
    const QString base = QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
    QTest::newRow("our application and topic") << base << "system" << true;
    // Empty names become atom 0 below, the DDE wildcard. Wildcard requests get no answer,
    // whichever half is empty.
    QTest::newRow("broadcast to all servers") << QString() << QString() << false;
    QTest::newRow("empty topic") << base << QString() << false;
    QTest::newRow("empty application") << QString() << "system" << false;
    QTest::newRow("other application") << "word" << "system" << false;
    QTest::newRow("other topic") << base << "data" << false;
}

void ShellConversationTest::initiateIsAnsweredForOurNamesOnly()
{
    QFETCH(QString, application);
    QFETCH(QString, topic);
    QFETCH(bool, answered);
    auto *port = new FakeMessagePort;
    RecordingWindow window(port);
    window.enableShellDde();
    // The names go through the same port that enableShellDde used, so both sides share one atom
    // table.
    const quint16 applicationAtom = application.isEmpty() ? 0 : port->addAtom(application);
    const quint16 topicAtom = topic.isEmpty() ? 0 : port->addAtom(topic);

    // Starting from -1 makes the 0 checked below proof that the handler set the result.
    qintptr result = -1;
    QVERIFY(window.handleShellMessage(Dde::Initiate, 0x77, Dde::makeLong(applicationAtom, topicAtom),
                                      &result));
    // The message counts as handled with result 0 in every row; only the reply tells a match from
    // a mismatch.
    QCOMPARE(result, qintptr(0));
    QCOMPARE(port->messages.size(), answered ? 1 : 0);
    if (answered) {
        const FakeMessagePort::Message ack = port->messages.first();
        // DDE wants the answer to Initiate sent, not posted, unlike the answers to Execute and
        // Terminate.
        QVERIFY(!ack.posted);
        QCOMPARE(ack.window, quintptr(0x77));
        QCOMPARE(ack.message, Dde::Acknowledge);
        QCOMPARE(ack.wParam, port->windowHandle());
        QCOMPARE(ack.lParam, Dde::makeLong(applicationAtom, topicAtom));
    }
}

void ShellConversationTest::initiateGetsNoAnswerWhenAtomsFailed()
{
    auto *port = new FakeMessagePort;
    port->failAtoms = true;
    RecordingWindow window(port);
    window.enableShellDde();
    qintptr result = -1;
    // With both atoms failed, a plain comparison could take the zeros in this request for a match.
    // No reply may go out.
    QVERIFY(window.handleShellMessage(Dde::Initiate, 0x77, 0, &result));
    QVERIFY(port->messages.isEmpty());
}

void ShellConversationTest::enableCreatesTheAtomsOnce()
{
    auto *port = new FakeMessagePort;
    // The pointer to the list is copied now because the list is read after the window's scope has
    // ended, when the port is no longer used.
    const auto deleted = port->deleted;
    QVector<quint16> created;
    {
        RecordingWindow window(port);
        window.enableShellDde();
        // Atoms are counted per add, so a second pair would need a second pair of deletes. The
        // repeated call must add nothing.
        window.enableShellDde();
        QCOMPARE(port->atomsAdded, 2);
        created = {port->atoms.value(QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName()),
                   port->atoms.value("system")};
        // Looking up a missing name yields 0, so the non-zero checks prove that both names were
        // really added.
        QVERIFY(created[0] != 0 && created[1] != 0 && created[0] != created[1]);
        QVERIFY(deleted->isEmpty());
    }
    // The window gives both atoms back when it goes.
    QCOMPARE(*deleted, created);
}

void ShellConversationTest::executeOpensQuotedOpenCommands_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("open") << "[open(\"/home/a/p.orv\")]" << QStringList{"/home/a/p.orv"};
    QTest::newRow("capitals") << "[OPEN(\"/home/a/p.orv\")]" << QStringList{"/home/a/p.orv"};
    QTest::newRow("mixed case") << "[oPeN(\"/home/a/p.orv\")]" << QStringList{"/home/a/p.orv"};
    QTest::newRow("spaces and Chinese") << "[open(\"/home/a b/边坡 工程.orv\")]"
                                        << QStringList{"/home/a b/边坡 工程.orv"};
    QTest::newRow("windows path") << "[open(\"C:\\p\\a.orv\")]" << QStringList{"C:\\p\\a.orv"};
    // The path runs from the first opening quote to the last closing one, so both commands yield a
    // single odd path instead of two files.
    QTest::newRow("greedy: two commands are one")
        << "[open(\"/a.orv\")][open(\"/b.orv\")]" << QStringList{"/a.orv\")][open(\"/b.orv"};
    // An empty path is still passed on: one empty entry is expected, not an empty list.
    QTest::newRow("empty quotes") << "[open(\"\")]" << QStringList{""};
    QTest::newRow("other name") << "[print(\"/a.orv\")]" << QStringList();
    QTest::newRow("unquoted argument") << "[open(/a.orv)]" << QStringList();
    QTest::newRow("one quote only") << "[open(\"/a.orv)]" << QStringList();
    QTest::newRow("text before") << "x[open(\"/a.orv\")]" << QStringList();
    QTest::newRow("text after") << "[open(\"/a.orv\")] " << QStringList();
    // In a regular expression, $ also matches just before a final line break; this row requires
    // the whole text to match.
    QTest::newRow("line break after") << "[open(\"/a.orv\")]\n" << QStringList();
    QTest::newRow("no name") << "[(\"/a.orv\")]" << QStringList();
    QTest::newRow("empty") << QString() << QStringList();
}

void ShellConversationTest::executeOpensQuotedOpenCommands()
{
    QFETCH(QString, command);
    QFETCH(QStringList, opened);
    auto *port = new FakeMessagePort;
    RecordingWindow window(port);
    window.enableShellDde();
    const qintptr lParam = port->executeParam(command);

    qintptr result = -1;
    QVERIFY(window.handleShellMessage(Dde::Execute, 0x55, lParam, &result));
    QCOMPARE(result, qintptr(0));
    QCOMPARE(window.opened, opened);

    // Every command is acknowledged positively, before it is looked at.
    QCOMPARE(port->messages.size(), 1);
    const FakeMessagePort::Message ack = port->messages.first();
    QVERIFY(ack.posted);
    QCOMPARE(ack.window, quintptr(0x55));
    QCOMPARE(ack.message, Dde::Acknowledge);
    QCOMPARE(ack.wParam, port->windowHandle());
    QCOMPARE(Dde::lowWord(ack.lParam), Dde::PositiveAck);
    // The high word of the request comes back unchanged, which lets the sender tell which command
    // is being answered.
    QCOMPARE(Dde::highWord(ack.lParam), Dde::highWord(lParam));
    // Each entry is the number of messages already recorded when a file was opened. A 1 means the
    // acknowledgement went out first, so the sender need not wait for the file to load.
    for (int before : window.messagesBeforeOpen)
        QCOMPARE(before, 1);
}

void ShellConversationTest::executeIsIgnoredWhileDisabled()
{
    auto *port = new FakeMessagePort;
    RecordingWindow window(port);
    window.enableShellDde();
    window.setEnabled(false);
    // A disabled window still acknowledges the command but opens nothing. The null result pointer
    // also has to be accepted.
    QVERIFY(window.handleShellMessage(Dde::Execute, 0x55, port->executeParam("[open(\"/a.orv\")]"),
                                      nullptr));
    QVERIFY(window.opened.isEmpty());
    QCOMPARE(port->messages.size(), 1);
    QCOMPARE(port->messages.first().message, Dde::Acknowledge);
}

void ShellConversationTest::terminateIsReturned()
{
    auto *port = new FakeMessagePort;
    RecordingWindow window(port);
    qintptr result = -1;
    // enableShellDde is not called here: ending a conversation does not depend on the atoms. The
    // reply carries the request's lParam back unchanged.
    QVERIFY(window.handleShellMessage(Dde::Terminate, 0x66, 0x1234567, &result));
    QCOMPARE(result, qintptr(0));
    QCOMPARE(port->messages.size(), 1);
    const FakeMessagePort::Message reply = port->messages.first();
    QVERIFY(reply.posted);
    QCOMPARE(reply.window, quintptr(0x66));
    QCOMPARE(reply.message, Dde::Terminate);
    QCOMPARE(reply.wParam, port->windowHandle());
    QCOMPARE(reply.lParam, qintptr(0x1234567));
}

void ShellConversationTest::otherMessagesAreLeftAlone()
{
    auto *port = new FakeMessagePort;
    RecordingWindow window(port);
    qintptr result = -1;
    // Returning false with the result untouched leaves the message to normal processing.
    QVERIFY(!window.handleShellMessage(0x0010, 0, 0, &result));
    QCOMPARE(result, qintptr(-1));
    QVERIFY(port->messages.isEmpty());
}

namespace {

// A drag that enters the window and drops there, as the desktop delivers it.
bool dropOn(QWidget &window, QMimeData *data)
{
    // Qt delivers a drop to the widget that accepted the drag before it, so without this event the
    // drop would reach no widget.
    QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&window, &enter);
    QDropEvent drop(QPointF(10, 10), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    // The flag is cleared so that true afterwards can only come from the window's handling.
    drop.setAccepted(false);
    QCoreApplication::sendEvent(&window, &drop);
    return drop.isAccepted();
}

} // namespace

void ShellConversationTest::dropPassesTheFirst32LocalFiles()
{
    RecordingWindow window;
    QList<QUrl> urls;
    QStringList first32;
    // Of the 40 paths, numbers 0 to 31 are expected and 32 to 39 are cut off without the drop
    // being refused.
    for (int i = 0; i < 40; ++i) {
        const QString path = QString("/tmp/drop %1.orv").arg(i);
        urls << QUrl::fromLocalFile(path);
        if (i < 32)
            first32 << path;
    }
    QMimeData data;
    data.setUrls(urls);
    QVERIFY(dropOn(window, &data));
    // The files arrive as one list in one call, not one call per file.
    QCOMPARE(window.dropped.size(), 1);
    QCOMPARE(window.dropped.first(), first32);

    // Addresses that are not local files are left out.
    QMimeData mixed;
    mixed.setUrls({QUrl("https://example.org/a.orv"), QUrl::fromLocalFile("/tmp/b.orv")});
    QVERIFY(dropOn(window, &mixed));
    QCOMPARE(window.dropped.last(), QStringList{"/tmp/b.orv"});
}

void ShellConversationTest::dropWithoutUrlsDoesNothing()
{
    RecordingWindow window;
    QMimeData text;
    // A path given as plain text is not a URL and is not taken for a file.
    text.setText("/tmp/a.orv");
    QVERIFY(!dropOn(window, &text));
    QMimeData remote;
    // Here there is a URL, but no local file remains after filtering, so the window is not called
    // even with an empty list.
    remote.setUrls({QUrl("https://example.org/a.orv")});
    QVERIFY(!dropOn(window, &remote));
    QVERIFY(window.dropped.isEmpty());

    // A drag is welcome whatever it carries; only the drop decides.
    QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, &text, Qt::LeftButton, Qt::NoModifier);
    enter.setAccepted(false);
    QCoreApplication::sendEvent(&window, &enter);
    QVERIFY(enter.isAccepted());
}

void ShellConversationTest::dropIsAcceptedOnlyWhenOpened()
{
    RecordingWindow window;
    // The window's answer decides acceptance: the file is still passed on once, but false leaves
    // the drop unaccepted.
    window.dropResult = false;
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile("/tmp/missing.orv")});
    QVERIFY(!dropOn(window, &data));
    QCOMPARE(window.dropped.size(), 1);
}

QTEST_MAIN(ShellConversationTest)
#include "tst_shell_conversation.moc"
