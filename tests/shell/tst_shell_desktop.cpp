#include <QtTest>

#include "ShellFakes.h"
#include "shell/DesktopEntry.h"
#include "shell/XdgRegistration.h"

namespace {

// A value as the freedesktop desktops read it back from an entry line: a
// backslash before s, n, t or r stands for a blank, line break, tab or
// carriage return, before any other character for that character.
QString unescapeValue(const QString &value)
{
    QString plain;
    for (int i = 0; i < value.size(); ++i) {
        if (value[i] != '\\' || i + 1 == value.size()) {
            plain += value[i];
            continue;
        }
        const QChar next = value[++i];
        switch (next.unicode()) {
        case 'n': plain += '\n'; break;
        case 't': plain += '\t'; break;
        case 'r': plain += '\r'; break;
        case 's': plain += ' '; break;
        default: plain += next;
        }
    }
    return plain;
}

} // namespace

// The file-type registration as the freedesktop desktops read it: the
// program's desktop entry, the shared-mime-info package and the icons, and
// when they are written again.
class ShellDesktopTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // Gives an empty string for a file that cannot be opened, so a missing file shows up as a
    // failed contains() check in the caller.
    static QString readAll(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    // The expected texts in the tests follow from these three values: the type also gives the icon
    // name application-x-orvane, the description becomes the Comment, and .orv becomes the glob
    // *.orv.
    static const FileType &projectType()
    {
        static const FileType type{"application/x-orvane", "Orvane Document File", ".orv"};
        return type;
    }

    // Creates the missing folders first, since QFile does not. The file is closed when the helper
    // returns, so a registration that follows reads the whole text.
    static void writeText(const QString &path, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(text);
    }

    // Registers as the main window does, in a fresh window (a new start of
    // the program); true when the registration was written.
    static bool registerOnce(const QString &dataHome)
    {
        RecordingWindow window;
        // Has to come before registerFileType, which otherwise works with the window's default
        // registration and so with the real data folders.
        window.shell->setRegistration(XdgRegistration(dataHome));
        return window.shell->registerFileType(projectType());
    }

private slots:
    void execArgumentsAreQuoted_data();
    void execArgumentsAreQuoted();
    void valuesSurviveEscaping_data();
    void valuesSurviveEscaping();

    void registrationWritesEntryAndMimePackage();
    void registrationGoesToTheDataHome();
    void registrationRefreshesTheDatabases();
    void secondStartWritesNothing();
    void registrationIsWrittenOnlyWhenNotCurrent_data();
    void registrationIsWrittenOnlyWhenNotCurrent();
    void removedMimePackageIsWrittenAgain();
    void movedProgramIsWrittenAgain();
    void classesFileOfEarlierVersionsGoes();

    void launcherIsExecutable();
};

void ShellDesktopTest::execArgumentsAreQuoted_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/orvane"
                           << "/usr/bin/orvane";
    QTest::newRow("blank") << "/home/a b/orvane"
                           << "\"/home/a b/orvane\"";
    QTest::newRow("Chinese without blank") << "/home/工程/orvane"
                                           << "/home/工程/orvane";
    // Two layers of escaping add up here: quoting the argument puts one backslash before the
    // dollar sign and the quote, and escaping the entry's value doubles it, so each ends up behind
    // two.
    QTest::newRow("dollar and quote") << "/x/$a\"b"
                                      << "\"/x/\\\\$a\\\\\"b\"";
    // The same two layers turn one backslash into four: quoting makes it two, and escaping the
    // value makes those four.
    QTest::newRow("backslash") << "/x/a\\b"
                               << "\"/x/a\\\\\\\\b\"";
    // A percent sign starts a field code such as %f in an Exec line, so a literal one is doubled.
    // It does not call for quotes by itself.
    QTest::newRow("percent") << "/x/100%"
                             << "/x/100%%";
}

void ShellDesktopTest::execArgumentsAreQuoted()
{
    QFETCH(QString, argument);
    QFETCH(QString, exec);
    QCOMPARE(DesktopEntry::execArgument(argument), exec);
}

void ShellDesktopTest::valuesSurviveEscaping_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("backslashes") << "\"C:\\p\\orvane.exe\",1";
    QTest::newRow("line break and tab") << "a\nb\tc";
    // The value ends in the escape character itself, with nothing after it for unescaping to pair
    // it with.
    QTest::newRow("trailing backslash") << "a\\";
    QTest::newRow("Chinese") << "澄砾抗滑桩";
}

void ShellDesktopTest::valuesSurviveEscaping()
{
    QFETCH(QString, value);
    const QString escaped = DesktopEntry::escapeValue(value);
    QVERIFY(!escaped.contains('\n'));
    QCOMPARE(unescapeValue(escaped), value);
}

void ShellDesktopTest::registrationWritesEntryAndMimePackage()
{
    const QString home = m_home.path() + "/first";
    QVERIFY(registerOnce(home));

    const QString entry = readAll(home + "/applications/orvane.desktop");
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("\nType=Application\n"));
    QVERIFY(entry.contains(
        "\nExec=" + DesktopEntry::execArgument(QCoreApplication::applicationFilePath()) + " %f\n"));
    QVERIFY(entry.contains("\nMimeType=application/x-orvane;\n"));
    QVERIFY(entry.contains("\nComment=Orvane Document File\n"));
    // Only the freedesktop keys of a desktop entry, in its one group.
    const QStringList known = {"Type",       "Version",       "Name",          "GenericName",
                               "NoDisplay",  "Comment",       "Icon",          "Hidden",
                               "OnlyShowIn", "NotShowIn",     "TryExec",       "Exec",
                               "Path",       "Terminal",      "MimeType",      "Categories",
                               "Keywords",   "StartupNotify", "StartupWMClass"};
    const QStringList lines = entry.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.count("[Desktop Entry]"), 1);
    // Skips the group header and takes the text before the first equals sign as the key. A key
    // with a language, such as Name[de], is not in the list and would fail here.
    for (const QString &line : lines.mid(1))
        QVERIFY2(known.contains(line.section('=', 0, 0)), qPrintable(line));

    const QString mime = readAll(home + "/mime/packages/orvane.xml");
    QVERIFY(mime.contains("<mime-type type=\"application/x-orvane\">"));
    QVERIFY(mime.contains("<glob pattern=\"*.orv\"/>"));
    QVERIFY(mime.contains("<comment>Orvane Document File</comment>"));

    QVERIFY(mime.contains("<sub-class-of type=\"application/zip\"/>"));
    // The icon name is the type with its slash turned into a dash. It has to match the file name
    // of the PNG under mimetypes checked below, or the type's icon is not found.
    QVERIFY(mime.contains("<icon name=\"application-x-orvane\"/>"));

    // QFileInfo gives size 0 for a file that does not exist, so one check covers both a missing
    // and an empty icon.
    QVERIFY(QFileInfo(home + "/icons/hicolor/48x48/apps/orvane.png").size() > 0);
    QVERIFY(QFileInfo(home + "/icons/hicolor/48x48/mimetypes/application-x-orvane.png").size() > 0);
    // Nothing of the file-type classes of earlier versions.
    QVERIFY(!QFileInfo::exists(home + "/orvane"));
}

void ShellDesktopTest::registrationGoesToTheDataHome()
{
    // The tests run with a data folder of their own.
    const QString dataHome = qEnvironmentVariable("XDG_DATA_HOME");
    // Ends the test before anything is registered when the variable is not set, as the default
    // registration would then go to the user's own data folder.
    QVERIFY(!dataHome.isEmpty());
    QCOMPARE(XdgRegistration().desktopEntryPath(), dataHome + "/applications/orvane.desktop");
    QCOMPARE(XdgRegistration().mimePackagePath(), dataHome + "/mime/packages/orvane.xml");
    RecordingWindow window;
    // The result is not checked, because a registration left in this folder by an earlier run may
    // still be current. What counts is the state afterwards.
    window.shell->registerFileType(projectType());
    QVERIFY(window.shell->registration().isCurrent(DesktopIntegration::programPath()));
    QVERIFY(QFileInfo(dataHome + "/applications/orvane.desktop").isFile());
    QVERIFY(QFileInfo(dataHome + "/mime/packages/orvane.xml").isFile());
}

void ShellDesktopTest::registrationRefreshesTheDatabases()
{
    // The files checked below are made by these two tools and not by the registration itself, so
    // without them there is nothing to compare.
    if (QStandardPaths::findExecutable("update-mime-database").isEmpty()
        || QStandardPaths::findExecutable("update-desktop-database").isEmpty())
        QSKIP("the desktop's database tools are not installed");
    const QString home = m_home.path() + "/databases";
    QVERIFY(registerOnce(home));
    // The MIME database knows the type and its extension, the desktop's
    // database the program that opens it.
    QVERIFY(readAll(home + "/mime/application/x-orvane.xml").contains("Orvane Document File"));
    // A line of globs2 has a weight before the type, which the searched text leaves out.
    QVERIFY(readAll(home + "/mime/globs2").contains("application/x-orvane:*.orv"));
    QVERIFY(readAll(home + "/applications/mimeinfo.cache")
                .contains("application/x-orvane=orvane.desktop;"));
}

void ShellDesktopTest::secondStartWritesNothing()
{
    const QString home = m_home.path() + "/second";
    QVERIFY(registerOnce(home));
    // The second window is new and remembers nothing, so false can only come from what the first
    // one left in the folder.
    QVERIFY(!registerOnce(home));
}

// The registration in the user's folder names this program only when its
// desktop entry has the Exec line this program writes.
void ShellDesktopTest::registrationIsWrittenOnlyWhenNotCurrent_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<bool>("written");
    // The expected line is built from the path of the running test program, since that is the
    // program the registration has to name.
    const QString exec = DesktopEntry::openExec(DesktopIntegration::programPath());
    const QString group = "[Desktop Entry]\nType=Application\n";
    QTest::newRow("this program") << group + "Exec=" + exec + "\n" << false;
    QTest::newRow("blanks around the equals sign") << group + "Exec = " + exec + "\n" << false;
    QTest::newRow("program moved") << group + "Exec=/opt/old/orvane %f\n" << true;
    QTest::newRow("without the file argument")
        << group + "Exec=" + DesktopEntry::execArgument(DesktopIntegration::programPath()) + "\n"
        << true;
    QTest::newRow("without Exec") << group << true;
    // The Exec line is the right one but belongs to an action's group. Reading the key without
    // regard to its group would wrongly take this entry as current.
    QTest::newRow("Exec of another group") << group + "[Desktop Action New]\nExec=" + exec + "\n"
                                           << true;
    QTest::newRow("empty file") << QString() << true;
}

void ShellDesktopTest::registrationIsWrittenOnlyWhenNotCurrent()
{
    QFETCH(QString, entry);
    QFETCH(bool, written);
    // The rows share one temporary folder, so the row's name keeps their registrations apart.
    const QString home = m_home.path() + "/current/" + QTest::currentDataTag();
    // Puts the MIME package and the icons in place first, so that the second registration is
    // decided by the replaced desktop entry alone. A missing package would cause a rewrite by
    // itself.
    QVERIFY(registerOnce(home));
    writeText(home + "/applications/orvane.desktop", entry.toUtf8());
    QCOMPARE(registerOnce(home), written);
    // None of the rows has a MimeType line, so finding one proves that the whole entry was written
    // anew.
    if (written)
        QVERIFY(readAll(home + "/applications/orvane.desktop")
                    .contains("\nMimeType=application/x-orvane;\n"));
}

void ShellDesktopTest::removedMimePackageIsWrittenAgain()
{
    const QString home = m_home.path() + "/removed";
    QVERIFY(registerOnce(home));
    // The desktop entry stays and still names this program, so a matching Exec line alone must not
    // make the registration current.
    QVERIFY(QFile::remove(home + "/mime/packages/orvane.xml"));
    QVERIFY(registerOnce(home));
    QVERIFY(QFile::exists(home + "/mime/packages/orvane.xml"));
}

void ShellDesktopTest::movedProgramIsWrittenAgain()
{
    const QString home = m_home.path() + "/moved";
    // As left by a copy of the program that lived elsewhere.
    QVERIFY(XdgRegistration(home).write(projectType(), "/opt/elsewhere/orvane"));
    QVERIFY(
        readAll(home + "/applications/orvane.desktop").contains("Exec=/opt/elsewhere/orvane %f"));
    QVERIFY(registerOnce(home));
    QVERIFY(XdgRegistration(home).isCurrent(DesktopIntegration::programPath()));
    // The old path must be gone from the whole entry, not just from its Exec line.
    QVERIFY(!readAll(home + "/applications/orvane.desktop").contains("elsewhere"));
}

// Earlier versions kept the file-type classes in a file beside the
// registration; it goes at the next start, whether the registration is
// current or written again, and its folder with it once empty.
void ShellDesktopTest::classesFileOfEarlierVersionsGoes()
{
    const QByteArray classes = "# File-type classes of 澄砾抗滑桩, written by the program.\n"
                               ".orv=Orvane.File.10\n"
                               "Orvane.File.10\\DefaultIcon=\"/opt/old/orvane\",1\n";
    const QString current = m_home.path() + "/classes/current";
    QVERIFY(registerOnce(current));
    writeText(current + "/orvane/shell-classes", classes);
    // False means that the registration was current and stayed as it was, yet the old classes file
    // still has to go. Cleaning up therefore cannot depend on writing.
    QVERIFY(!registerOnce(current));
    QVERIFY(!QFileInfo::exists(current + "/orvane"));

    const QString moved = m_home.path() + "/classes/moved";
    QVERIFY(XdgRegistration(moved).write(projectType(), "/opt/old/orvane"));
    writeText(moved + "/orvane/shell-classes", classes);
    // A second file in the folder, which the cleanup must leave alone. It also keeps the folder
    // from being removed, unlike in the first case.
    writeText(moved + "/orvane/other", "kept");
    QVERIFY(registerOnce(moved));
    QVERIFY(!QFileInfo::exists(moved + "/orvane/shell-classes"));
    QCOMPARE(readAll(moved + "/orvane/other"), QString("kept"));
}

void ShellDesktopTest::launcherIsExecutable()
{
    const QString path = m_home.path() + "/澄砾抗滑桩.desktop";
    QVERIFY(DesktopEntry::writeLauncher(path, "澄砾抗滑桩", "/opt/a b/orvane", "orvane"));
    QVERIFY(QFileInfo(path).isExecutable());
    const QString entry = readAll(path);
    QVERIFY(entry.contains("\nName=澄砾抗滑桩\n"));
    QVERIFY(entry.contains("\nExec=\"/opt/a b/orvane\" %f\n"));
    // The folder of the launcher is not created on the way: a path below a missing folder makes
    // writeLauncher return false.
    QVERIFY(!DesktopEntry::writeLauncher(m_home.path() + "/missing/x.desktop", "x", "/x", "x"));
}

QTEST_MAIN(ShellDesktopTest)
#include "tst_shell_desktop.moc"
