#include <QtTest>

#include "ShellFakes.h"
#include "shell/DesktopEntry.h"
#include "shell/XdgShellRegistry.h"

// The file-type registration as the freedesktop desktops read it: the
// program's desktop entry and the shared-mime-info package.
class ShellDesktopTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    static QString readAll(const QString &path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QString();
        return QString::fromUtf8(file.readAll());
    }

    // The store of the desktop, counting its flushes.
    class CountingStore : public XdgShellRegistry {
    public:
        using XdgShellRegistry::XdgShellRegistry;
        void flush() override
        {
            ++*flushes;
            XdgShellRegistry::flush();
        }
        std::shared_ptr<int> flushes = std::make_shared<int>(0);
    };

    // Registers as the main window does, through a fresh store on the folder
    // (a new start of the program); gives how often the store was written.
    static int registerOnce(const QString &dataHome)
    {
        RecordingWindow window;
        auto store = std::make_unique<CountingStore>(dataHome);
        const auto flushes = store->flushes;
        window.shell->setRegistry(std::move(store));
        window.shell->registerFileType("Orvane.File.10", "Orvane Document File", ".orv", 1);
        return *flushes;
    }

private slots:
    void execArgumentsAreQuoted_data();
    void execArgumentsAreQuoted();
    void valuesSurviveEscaping_data();
    void valuesSurviveEscaping();

    void registrationWritesEntryAndMimePackage();
    void secondStartWritesNothing();
    void removedMimePackageIsWrittenAgain();
    void movedProgramIsWrittenAgain();

    void launcherIsExecutable();
};

void ShellDesktopTest::execArgumentsAreQuoted_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("exec");
    QTest::newRow("plain") << "/usr/bin/orvane" << "/usr/bin/orvane";
    QTest::newRow("blank") << "/home/a b/orvane" << "\"/home/a b/orvane\"";
    QTest::newRow("Chinese without blank") << "/home/工程/orvane" << "/home/工程/orvane";
    QTest::newRow("dollar and quote") << "/x/$a\"b" << "\"/x/\\\\$a\\\\\"b\"";
    QTest::newRow("backslash") << "/x/a\\b" << "\"/x/a\\\\\\\\b\"";
    QTest::newRow("percent") << "/x/100%" << "/x/100%%";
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
    QTest::newRow("trailing backslash") << "a\\";
    QTest::newRow("Chinese") << "澄砾抗滑桩";
}

void ShellDesktopTest::valuesSurviveEscaping()
{
    QFETCH(QString, value);
    const QString escaped = DesktopEntry::escapeValue(value);
    QVERIFY(!escaped.contains('\n'));
    QCOMPARE(DesktopEntry::unescapeValue(escaped), value);
}

void ShellDesktopTest::registrationWritesEntryAndMimePackage()
{
    const QString home = m_home.path() + "/first";
    QCOMPARE(registerOnce(home), 1);

    const QString entry = readAll(home + "/applications/orvane.desktop");
    QVERIFY(entry.startsWith("[Desktop Entry]\n"));
    QVERIFY(entry.contains("\nType=Application\n"));
    QVERIFY(entry.contains("\nExec=" + DesktopEntry::execArgument(QCoreApplication::applicationFilePath())
                           + " %f\n"));
    QVERIFY(entry.contains("\nMimeType=application/x-orvane;\n"));
    QVERIFY(entry.contains("\nComment=Orvane Document File\n"));
    // Only the freedesktop keys of a desktop entry, in its one group.
    const QStringList known = {"Type", "Version", "Name", "GenericName", "NoDisplay", "Comment", "Icon",
                               "Hidden", "OnlyShowIn", "NotShowIn", "TryExec", "Exec", "Path", "Terminal",
                               "MimeType", "Categories", "Keywords", "StartupNotify", "StartupWMClass"};
    const QStringList lines = entry.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.count("[Desktop Entry]"), 1);
    for (const QString &line : lines.mid(1))
        QVERIFY2(known.contains(line.section('=', 0, 0)), qPrintable(line));

    const QString mime = readAll(home + "/mime/packages/orvane.xml");
    QVERIFY(mime.contains("<mime-type type=\"application/x-orvane\">"));
    QVERIFY(mime.contains("<glob pattern=\"*.orv\"/>"));
    QVERIFY(mime.contains("<comment>Orvane Document File</comment>"));

    // Read back, the store gives the values that were written.
    XdgShellRegistry store(home);
    QCOMPARE(store.value("Orvane.File.10\\DefaultIcon"),
             '"' + DesktopIntegration::programPath() + "\",1");
    QCOMPARE(store.value("orvane.file.10\\SHELL\\open\\ddeexec"), QString("[open(\"%1\")]"));
    QCOMPARE(store.value(".orv"), QString("Orvane.File.10"));
}

void ShellDesktopTest::secondStartWritesNothing()
{
    const QString home = m_home.path() + "/second";
    QCOMPARE(registerOnce(home), 1);
    QCOMPARE(registerOnce(home), 0);
}

void ShellDesktopTest::removedMimePackageIsWrittenAgain()
{
    const QString home = m_home.path() + "/removed";
    QCOMPARE(registerOnce(home), 1);
    QVERIFY(QFile::remove(home + "/mime/packages/orvane.xml"));
    QCOMPARE(registerOnce(home), 1);
    QVERIFY(QFile::exists(home + "/mime/packages/orvane.xml"));
}

void ShellDesktopTest::movedProgramIsWrittenAgain()
{
    const QString home = m_home.path() + "/moved";
    {
        // As left by a copy of the program that lived elsewhere.
        XdgShellRegistry elsewhere(home);
        elsewhere.setValue(".orv", "Orvane.File.10");
        elsewhere.setValue("Orvane.File.10\\DefaultIcon", "\"/opt/elsewhere/orvane\",1");
        elsewhere.setValue("Orvane.File.10\\Shell\\Open\\Command", "\"/opt/elsewhere/orvane\" %1");
        elsewhere.flush();
    }
    QVERIFY(readAll(home + "/applications/orvane.desktop").contains("Exec=/opt/elsewhere/orvane %f"));
    QCOMPARE(registerOnce(home), 1);
    QCOMPARE(XdgShellRegistry(home).value("Orvane.File.10\\DefaultIcon"),
             '"' + DesktopIntegration::programPath() + "\",1");
    QVERIFY(!readAll(home + "/applications/orvane.desktop").contains("elsewhere"));
}

void ShellDesktopTest::launcherIsExecutable()
{
    const QString path = m_home.path() + "/澄砾抗滑桩.desktop";
    QVERIFY(DesktopEntry::writeLauncher(path, "澄砾抗滑桩", "/opt/a b/orvane", "orvane"));
    QVERIFY(QFileInfo(path).isExecutable());
    const QString entry = readAll(path);
    QVERIFY(entry.contains("\nName=澄砾抗滑桩\n"));
    QVERIFY(entry.contains("\nExec=\"/opt/a b/orvane\" %f\n"));
    QVERIFY(!DesktopEntry::writeLauncher(m_home.path() + "/missing/x.desktop", "x", "/x", "x"));
}

QTEST_MAIN(ShellDesktopTest)
#include "tst_shell_desktop.moc"
