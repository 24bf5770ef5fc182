#include <QtTest>

#include "ShellFakes.h"
#include "shell/DesktopEntry.h"
#include "shell/XdgRegistration.h"

// The registration an installed package ships in the system data folder: the
// same files the program writes into the user's folder, and with them in
// place a program they name writes nothing there.
class ShellSystemTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_folders;

    static QString readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // The package's registration file for a program, as the install fills it in.
    static QString shipped(const QString &name, const QString &program)
    {
        return readAll(QStringLiteral(ORVANE_XDG_DIR "/") + name).replace("@PROGRAM@", program);
    }

    // The package's files below a data folder, naming the program.
    static void install(const QString &dataDir, const QString &program)
    {
        const QList<QPair<QString, QString>> files = {
            {"orvane.desktop.in", "/applications/orvane.desktop"},
            {"orvane.xml", "/mime/packages/orvane.xml"}};
        for (const auto &file : files) {
            QDir().mkpath(QFileInfo(dataDir + file.second).absolutePath());
            QFile out(dataDir + file.second);
            QVERIFY(out.open(QIODevice::WriteOnly));
            out.write(shipped(file.first, program).toUtf8());
        }
    }

    // Registers as the main window does, the user's data folder and the
    // system's given.
    static void registerAt(const QString &dataHome, const QStringList &systemDirs)
    {
        RecordingWindow window;
        window.shell->setRegistration(XdgRegistration(dataHome, systemDirs));
        window.shell->registerFileType({"application/x-orvane", "Orvane Document File", ".orv"});
    }

private slots:
    void shippedFilesAreWhatTheProgramWrites_data();
    void shippedFilesAreWhatTheProgramWrites();
    void systemRegistration_data();
    void systemRegistration();
};

void ShellSystemTest::shippedFilesAreWhatTheProgramWrites_data()
{
    QTest::addColumn<QString>("shippedName");
    QTest::addColumn<QString>("written");
    QTest::newRow("desktop entry") << "orvane.desktop.in"
                                   << "/applications/orvane.desktop";
    QTest::newRow("MIME package") << "orvane.xml"
                                  << "/mime/packages/orvane.xml";
}

void ShellSystemTest::shippedFilesAreWhatTheProgramWrites()
{
    QFETCH(QString, shippedName);
    QFETCH(QString, written);
    const QString home = m_folders.path() + "/written";
    if (!QFile::exists(home + written))
        registerAt(home, {});
    const QString program = QDir::fromNativeSeparators(DesktopIntegration::programPath());
    QCOMPARE(readAll(home + written), shipped(shippedName, program));
}

// With the package's files in a system folder: whether the user's data
// folder gets a registration of its own.
void ShellSystemTest::systemRegistration_data()
{
    QTest::addColumn<QString>("systemProgram");
    QTest::addColumn<QString>("missingFile");
    QTest::addColumn<bool>("writesUserFiles");

    const QString self = QDir::fromNativeSeparators(DesktopIntegration::programPath());
    QTest::newRow("names this program") << self << "" << false;
    QTest::newRow("names another program") << "/opt/elsewhere/orvane"
                                           << "" << true;
    QTest::newRow("without the MIME package") << self << "/mime/packages/orvane.xml" << true;
}

void ShellSystemTest::systemRegistration()
{
    QFETCH(QString, systemProgram);
    QFETCH(QString, missingFile);
    QFETCH(bool, writesUserFiles);

    const QString root = m_folders.path() + '/' + QTest::currentDataTag();
    const QString system = root + "/usr/share";
    const QString home = root + "/home/.local/share";
    install(system, systemProgram);
    if (!missingFile.isEmpty())
        QVERIFY(QFile::remove(system + missingFile));
    // An empty system folder before the package's is passed over.
    registerAt(home, {root + "/usr/local/share", system});

    QCOMPARE(QFileInfo::exists(home), writesUserFiles);
    if (writesUserFiles)
        QCOMPARE(DesktopEntry::readValue(home + "/applications/orvane.desktop", "Exec"),
                 DesktopEntry::openExec(DesktopIntegration::programPath()));
}

QTEST_MAIN(ShellSystemTest)
#include "tst_shell_system.moc"
