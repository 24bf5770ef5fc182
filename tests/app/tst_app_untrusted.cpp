#include <QAbstractButton>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMessageBox>
#include <QScreen>
#include <QtTest>

#include "app/MainWindow.h"
#include "app/MissingFileNotice.h"
#include "dialogs/StartPage.h"
#include "shell/DesktopIntegration.h"

// What reaches the main window from outside and cannot be trusted: the
// settings file, open requests of other programs, a stored geometry.
class UntrustedInputTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void recentListFromHostileSettings_data();
    void recentListFromHostileSettings();
    void longRecentNamesAreShortened();
    void missingFilesFromOutsideShareOneBox();
    void storedGeometryOffTheScreen_data();
    void storedGeometryOffTheScreen();
};

namespace {

// Replaces the settings file with the given text.
void writeSettings(const QByteArray &text)
{
    // The path comes from the settings object itself, so the text lands in the very file the
    // window will read.
    const QString store = QSettings().fileName();
    // The folder may not exist before the first settings are saved, and opening the file would
    // then fail.
    QDir().mkpath(QFileInfo(store).absolutePath());
    QFile file(store);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(text), qint64(text.size()));
}

// Builds the form in which QSettings stores an array: a group, entries numbered from 1, and a
// size. Two files give the keys 1\file and 2\file. The size is a separate argument so that it can
// disagree with the number of entries.
QByteArray recentEntries(const QStringList &files, qint64 size)
{
    QByteArray text = "[recentFileList]\n";
    for (int i = 0; i < files.size(); ++i)
        text += QByteArray::number(i + 1) + "\\file=" + files[i].toUtf8() + "\n";
    return text + "size=" + QByteArray::number(size) + "\n";
}

// Puts 0 to count - 1 in place of %1, so a count of 3 with "/gone/%1.orv" ends at "/gone/2.orv".
QStringList numbered(int count, const QString &pattern)
{
    QStringList files;
    for (int i = 0; i < count; ++i)
        files << pattern.arg(i);
    return files;
}

// Gives null for no visible box and also for several, so a result that is not null proves there is
// exactly one.
QMessageBox *visibleBox(QWidget &window)
{
    QMessageBox *shown = nullptr;
    int visible = 0;
    for (QMessageBox *box : window.findChildren<QMessageBox *>())
        if (box->isVisible()) {
            shown = box;
            ++visible;
        }
    return visible == 1 ? shown : nullptr;
}

int visibleBoxes(QWidget &window)
{
    int visible = 0;
    for (QMessageBox *box : window.findChildren<QMessageBox *>())
        visible += box->isVisible();
    return visible;
}

QStringList outputLines(QWidget &window)
{
    QStringList lines;
    auto *list = window.findChild<QListWidget *>("listWidget");
    for (int i = 0; i < list->count(); ++i)
        lines << list->item(i)->text();
    return lines;
}

StartPage *startPage(QWidget &window)
{
    return qobject_cast<StartPage *>(
        window.findChild<QMdiArea *>("mdiArea")->subWindowList().first()->widget());
}

// The geometry a first start gives the window.
QRect firstStartGeometry()
{
    // Removes the stored geometry, so a test must call this before it stores its own.
    QSettings().remove("geometry");
    MainWindow fresh;
    return fresh.geometry();
}

} // namespace

void UntrustedInputTest::initTestCase()
{
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
}

void UntrustedInputTest::init()
{
    QSettings().clear();
    // QSettings writes its changes later. Syncing puts the cleared state on disk now, before a
    // test replaces the file by hand.
    QSettings().sync();
}

void UntrustedInputTest::recentListFromHostileSettings_data()
{
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("expected");
    // These two paths lie on both sides of the limit: 4095 characters are kept and 4096 are
    // dropped.
    const QString longest = "/" + QString(4094, 'p');
    const QString tooLong = "/" + QString(4095, 'p');
    const QString mebibyte = "/" + QString(1024 * 1024, 'm');
    QTest::newRow("size of 2^31 - 1") << recentEntries({"/p/a.orv", "/p/b.orv"}, 2147483647)
                                      << QStringList{"/p/a.orv", "/p/b.orv"};
    // Of the 100,000 sound entries only the first eight are expected, numbers 0 to 7.
    QTest::newRow("100,000 entries")
        << recentEntries(numbered(100000, "/p/f%1.orv"), 100000) << numbered(8, "/p/f%1.orv");
    QTest::newRow("eight paths of 1 MiB")
        << recentEntries(numbered(8, mebibyte + "%1"), 8) << QStringList();
    // The first and third entries are dropped, and the other two keep their order.
    QTest::newRow("absurd entries among sound ones")
        << recentEntries({mebibyte, "/p/a.orv", tooLong, longest}, 4)
        << QStringList{"/p/a.orv", longest};
    // With a negative size the list is empty even though an entry is present.
    QTest::newRow("negative size") << recentEntries({"/p/a.orv"}, -5) << QStringList();
}

void UntrustedInputTest::recentListFromHostileSettings()
{
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, expected);
    writeSettings(settings);
    {
        QSettings store;
        QCOMPARE(MainWindow::readRecentFiles(store), expected);
    }
    // The window starts and lists them, the start page without the absurd ones.
    MainWindow window;
    auto *menu = window.findChild<QMenu *>("menu");
    // The signal is emitted by name, so the menu prepares its entries as it would on opening but
    // does not pop up.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList shown;
    // Recent files are told from the fixed commands by their empty object name. Their full path is
    // in the action's data, because the text may be shortened.
    for (QAction *a : menu->actions())
        if (a->objectName().isEmpty() && !a->isSeparator() && a->isVisible())
            shown << a->data().toString();
    QCOMPARE(shown, expected);
    QTRY_VERIFY(!startPage(window)->browser()->address().isEmpty());
    // The longest path kept has 4095 characters, so the page stays under this bound only if it
    // shortens it.
    QVERIFY(startPage(window)->browser()->toPlainText().size() < 4000);
}

void UntrustedInputTest::longRecentNamesAreShortened()
{
    // Long, yet within what the system allows.
    const QString name = QString(1000, QChar(0x6869)) + "&.orv";
    const QString folder = "/" + QString(800, 'd');
    MainWindow window;
    window.rememberRecentFile(folder + "/" + name, true);
    auto *menu = window.findChild<QMenu *>("menu");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QAction *first = nullptr;
    for (QAction *a : menu->actions())
        if (!first && a->objectName().isEmpty() && !a->isSeparator())
            first = a;
    QCOMPARE(first->data().toString(), folder + "/" + name);
    QVERIFY(first->text().startsWith("&1 "));
    // A single ampersand in a menu text marks the shortcut key, so the one in the name has to be
    // doubled.
    QVERIFY(first->text().endsWith("&&.orv"));
    QVERIFY(first->text().contains(QChar(0x2026)));
    // The bound follows the menu font: 62 average characters plus 100 pixels. A name of over a
    // thousand wide characters would be far beyond it.
    QVERIFY(menu->fontMetrics().horizontalAdvance(first->text())
            <= 62 * menu->fontMetrics().averageCharWidth() + 100);

    QTRY_VERIFY(startPage(window)->browser()->toPlainText().contains(QChar(0x2026)));
    const QString page = startPage(window)->browser()->toPlainText();
    QVERIFY(page.contains(".orv"));
    // The file name alone has 1005 characters, so the page cannot contain it in full.
    QVERIFY2(page.size() < 1000, qPrintable(QString::number(page.size())));
}

void UntrustedInputTest::missingFilesFromOutsideShareOneBox()
{
    MainWindow window;
    window.show();
    // The first entry is never asked for and must survive. The second is asked for below and must
    // leave the list.
    window.rememberRecentFile("/p/kept.orv", true);
    window.rememberRecentFile("/gone/1.orv", true);
    const QStringList first = numbered(3, "/gone/%1.orv");
    for (const QString &path : first)
        window.desktopIntegration()->executeCommand("[open(\"" + path + "\")]");
    // The requests returned: the box does not hold the event loop.
    QMessageBox *box = visibleBox(window);
    QVERIFY(box);
    QTRY_COMPARE(box->text(),
                 "\"/gone/0.orv\"文件不存在\n\"/gone/1.orv\"文件不存在\n\"/gone/2.orv\"文件不存在");
    // The first output line is there before any request, so it is skipped.
    QCOMPARE(outputLines(window).mid(1),
             (QStringList{">>\"/gone/0.orv\"文件不存在", ">>\"/gone/1.orv\"文件不存在",
                          ">>\"/gone/2.orv\"文件不存在"}));

    // Thousands more fill no more boxes; the box and the output name ten and
    // count the rest.
    for (const QString &path : numbered(3000, "/gone/more-%1.orv"))
        window.openFileFromShell(path);
    QCOMPARE(visibleBoxes(window), 1);
    QCOMPARE(visibleBox(window), box);
    // In all 3003 files are missing. Ten are named and the other 2993 are counted.
    QTRY_VERIFY(box->text().endsWith("另有2993个文件不存在"));
    // Ten named files and the counting line make eleven lines, which have ten breaks between them.
    QCOMPARE(box->text().count('\n'), MissingFileNotice::MaxListed);
    QCOMPARE(outputLines(window).size(), 1 + MissingFileNotice::MaxListed);
    // The first three requests took three of the ten places, so the last one named is number 6 of
    // the later files.
    QCOMPARE(outputLines(window).last(), QString(">>\"/gone/more-6.orv\"文件不存在"));

    // Once it is closed, the output counts the files it did not name, and
    // the next missing file has a box of its own.
    box->button(QMessageBox::Ok)->click();
    QTRY_COMPARE(visibleBoxes(window), 0);
    QCOMPARE(outputLines(window).last(), QString(">>另有2993个文件不存在"));
    window.openFileFromShell("/gone/later.orv");
    QVERIFY(visibleBox(window));
    QCOMPARE(visibleBox(window)->text(), QString("\"/gone/later.orv\"文件不存在"));
    // A missing file leaves the recent list.
    QSettings settings;
    QCOMPARE(MainWindow::readRecentFiles(settings), QStringList{"/p/kept.orv"});
}

void UntrustedInputTest::storedGeometryOffTheScreen_data()
{
    QTest::addColumn<QRect>("stored");
    QTest::addColumn<bool>("kept");
    // The rows are placed relative to the usable part of the real screen, so they mean the same at
    // any resolution.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTest::newRow("on the screen")
        << QRect(available.topLeft() + QPoint(20, 30), QSize(400, 300)) << true;
    // Only the top left 61 by 61 pixels of the window would be on the screen.
    QTest::newRow("mostly beyond the bottom right corner")
        << QRect(available.bottomRight() - QPoint(60, 60), QSize(400, 300)) << false;
    // Of its 400 columns 50 would remain visible.
    QTest::newRow("mostly left of the screen")
        << QRect(available.left() - 350, available.top() + 20, 400, 300) << false;
    // The second corner lies above and left of the first, which gives a width of -399 and a height
    // of -299.
    QTest::newRow("inverted") << QRect(QPoint(available.left() + 500, available.top() + 400),
                                       QPoint(available.left() + 100, available.top() + 100))
                              << false;
}

void UntrustedInputTest::storedGeometryOffTheScreen()
{
    QFETCH(QRect, stored);
    QFETCH(bool, kept);
    // This comes first because it removes the stored geometry that is written further down.
    const QRect first = firstStartGeometry();
    // The layout the toolkit stores: frame and normal geometry, screen,
    // window state flags, screen width and geometry.
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // A fixed stream version keeps the encoding of the rectangles the same under any library
    // version.
    out.setVersion(QDataStream::Qt_4_0);
    // The order and the width of the fields are the format. A rectangle takes four 32-bit numbers,
    // so the whole record has 66 bytes.
    out << quint32(0x1D9D0CB) << quint16(3) << quint16(0) << stored << stored << qint32(0)
        << quint8(0) << quint8(0) << qint32(QGuiApplication::primaryScreen()->geometry().width())
        << stored;
    QSettings().setValue("geometry", bytes);
    MainWindow window;
    if (kept)
        QCOMPARE(window.geometry(), stored);
    else
        QCOMPARE(window.geometry(), first);
}

QTEST_MAIN(UntrustedInputTest)
#include "tst_app_untrusted.moc"
