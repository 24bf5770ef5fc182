/*
 * Checks openCommandPath, which takes the path out of an open command or gives no value, and
 * shellOpenCommand, which writes such a command. The first test compares fixed texts with the
 * expected path, and the second sends paths through both functions, so that the writer and the
 * reader stay in step.
 */
#include <QtTest>

#include "shell/ShellOpenCommand.h"

// The open command later starts of the program send: what it names, and what
// is no open command at all.
class ShellOpenCommandTest : public QObject {
    Q_OBJECT

private slots:
    void quotedOpenCommandsNameTheirPath_data();
    void quotedOpenCommandsNameTheirPath();
    void writtenCommandReadsBack_data();
    void writtenCommandReadsBack();
};

void ShellOpenCommandTest::quotedOpenCommandsNameTheirPath_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QStringList>("opened");
    QTest::newRow("open") << "[open(\"/home/a/p.orv\")]" << QStringList{"/home/a/p.orv"};
    QTest::newRow("capitals") << "[OPEN(\"/home/a/p.orv\")]" << QStringList{"/home/a/p.orv"};
    QTest::newRow("mixed case") << "[oPeN(\"/home/a/p.orv\")]" << QStringList{"/home/a/p.orv"};
    QTest::newRow("spaces and Chinese")
        << "[open(\"/home/a b/边坡 工程.orv\")]" << QStringList{"/home/a b/边坡 工程.orv"};
    // Backslashes are taken as they stand, with no unescaping.
    QTest::newRow("windows path") << "[open(\"C:\\p\\a.orv\")]" << QStringList{"C:\\p\\a.orv"};
    // The path runs up to the last closing quote, not the next one. This also lets a path contain
    // quotes and brackets of its own.
    QTest::newRow("greedy: two commands are one")
        << "[open(\"/a.orv\")][open(\"/b.orv\")]" << QStringList{"/a.orv\")][open(\"/b.orv"};
    // An empty path is still an open command, unlike the rows below, which give no path.
    QTest::newRow("empty quotes") << "[open(\"\")]" << QStringList{""};
    QTest::newRow("other name") << "[print(\"/a.orv\")]" << QStringList();
    QTest::newRow("unquoted argument") << "[open(/a.orv)]" << QStringList();
    QTest::newRow("one quote only") << "[open(\"/a.orv)]" << QStringList();
    QTest::newRow("text before") << "x[open(\"/a.orv\")]" << QStringList();
    QTest::newRow("text after") << "[open(\"/a.orv\")] " << QStringList();
    // The end must be the very end of the text. A regular expression closed by a plain $ would
    // fail this row, as that also matches before a final line break.
    QTest::newRow("line break after") << "[open(\"/a.orv\")]\n" << QStringList();
    QTest::newRow("no name") << "[(\"/a.orv\")]" << QStringList();
    QTest::newRow("empty") << QString() << QStringList();
}

void ShellOpenCommandTest::quotedOpenCommandsNameTheirPath()
{
    QFETCH(QString, command);
    QFETCH(QStringList, opened);
    const std::optional<QString> path = openCommandPath(command);
    // Turns the optional into a list, so that no command (an empty list) and an empty path (a list
    // with one empty string) remain different results.
    QCOMPARE(path ? QStringList{*path} : QStringList(), opened);
}

void ShellOpenCommandTest::writtenCommandReadsBack_data()
{
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << "/tmp/a.orv";
    QTest::newRow("blanks and Chinese") << "/home/u/边坡 工程/a.orv";
    QTest::newRow("brackets") << "/tmp/[x](y).orv";
}

void ShellOpenCommandTest::writtenCommandReadsBack()
{
    QFETCH(QString, path);
    // This also shows that the written command has no line break at its end, since openCommandPath
    // would refuse it.
    QCOMPARE(openCommandPath(shellOpenCommand(path)), std::optional<QString>(path));
}

QTEST_MAIN(ShellOpenCommandTest)
#include "tst_shell_open_command.moc"
