#include <QDialogButtonBox>
#include <QPushButton>
#include <QGridLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>

#include "dialogs/AboutDialog.h"
#include "model/Version.h"
#include "dialogs/StartPage.h"

// The start page, the about box and the images they and the commands show.
class StartPageTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_pages;

private slots:
    void initTestCase();
    // Qt Test calls this before every test function and again before each data row, so no row sees
    // settings left by another.
    void init();

    void navigatesAfterConstruction();
    void startPageSettingIsFollowed_data();
    void startPageSettingIsFollowed();
    void linksAskTheWindow_data();
    void linksAskTheWindow();
    void recentFilesAreEscaped();
    void pageIsNoDropTarget();

    void aboutBoxShowsNameAndVersion();
    void aboutBoxLayout_data();
    void aboutBoxLayout();
    void resourcesLoad_data();
    void resourcesLoad();
};

void StartPageTest::initTestCase()
{
    // A default-constructed QSettings finds its store by these two names, so they are set before
    // init() first uses one.
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
}

void StartPageTest::init()
{
    QSettings().clear();
}

void StartPageTest::navigatesAfterConstruction()
{
    StartPage page;
    QCOMPARE(page.windowTitle(), QString("起始页"));
    QCOMPARE(page.size(), QSize(910, 741));
    QVERIFY(page.testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(page.browser()->objectName(), QString("axWidget"));
    // Nothing is loaded inside the constructor.
    QVERIFY(page.browser()->address().isEmpty());
    QTRY_COMPARE(page.browser()->address(), StartPage::defaultStartPage());
    const QString text = page.browser()->toPlainText();
    QVERIFY(text.contains("澄砾抗滑桩"));
    QVERIFY(text.contains("新建"));
    QVERIFY(text.contains("打开"));
}

void StartPageTest::startPageSettingIsFollowed_data()
{
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("shows");
    // The page is written once while the rows are built. It is still there when they run, because
    // m_pages lives as long as the test object.
    QFile file(m_pages.path() + "/page.html");
    file.open(QIODevice::WriteOnly);
    file.write("<html><body>自己的起始页<!--recent-files--></body></html>");
    file.close();
    QTest::newRow("local file") << QUrl::fromLocalFile(file.fileName()).toString()
                                << "自己的起始页";
    // A page that cannot be loaded is expected to show its own address in its text, so the user
    // sees what was tried. The missing file below is checked by its name in the same way.
    QTest::newRow("unreachable web page") << "https://quorrin.example/start"
                                          << "https://quorrin.example/start";
    QTest::newRow("missing file") << QUrl::fromLocalFile(m_pages.path() + "/none.html").toString()
                                  << "none.html";
}

void StartPageTest::startPageSettingIsFollowed()
{
    QFETCH(QString, address);
    QFETCH(QString, shows);
    QSettings().setValue("startpage", address);
    StartPage page;
    QTRY_COMPARE(page.browser()->address(), address);
    QVERIFY2(page.browser()->toPlainText().contains(shows),
             qPrintable(page.browser()->toPlainText()));
}

void StartPageTest::linksAskTheWindow_data()
{
    QTest::addColumn<QUrl>("link");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("file");
    QTest::newRow("new") << QUrl("orvane:new") << "new" << QString();
    QTest::newRow("open") << QUrl("orvane:open") << "open" << QString();
    QTest::newRow("recent file") << QUrl::fromLocalFile("/home/u/边坡 1.orv") << "file"
                                 << "/home/u/边坡 1.orv";
}

void StartPageTest::linksAskTheWindow()
{
    QFETCH(QUrl, link);
    QFETCH(QString, signal);
    QFETCH(QString, file);
    StartPage page;
    QSignalSpy news(&page, &StartPage::newRequested);
    QSignalSpy opens(&page, &StartPage::openRequested);
    QSignalSpy files(&page, &StartPage::openFileRequested);
    emit page.browser()->anchorClicked(link);
    QCOMPARE(news.count(), signal == "new" ? 1 : 0);
    QCOMPARE(opens.count(), signal == "open" ? 1 : 0);
    QCOMPARE(files.count(), signal == "file" ? 1 : 0);
    if (!file.isEmpty())
        QCOMPARE(files.first().first().toString(), file);
}

void StartPageTest::recentFilesAreEscaped()
{
    StartPage page;
    QTRY_VERIFY(!page.browser()->address().isEmpty());
    QVERIFY(page.browser()->toPlainText().contains("还没有打开过文件"));
    page.setRecentFiles({"/p/<b>粗&.orv", "/p/a.orv"});
    const QString text = page.browser()->toPlainText();
    QVERIFY(text.contains("<b>粗&.orv"));
    QVERIFY(text.contains("a.orv"));
    QVERIFY(!text.contains("还没有打开过文件"));
}

void StartPageTest::pageIsNoDropTarget()
{
    StartPage page;
    QVERIFY(!page.browser()->acceptDrops());
    QVERIFY(!page.browser()->viewport()->acceptDrops());
}

void StartPageTest::aboutBoxShowsNameAndVersion()
{
    AboutDialog about;
    QCOMPARE(about.windowTitle(), QString("关于"));
    QCOMPARE(about.size(), QSize(491, 280));
    QVERIFY(!(about.windowFlags() & Qt::WindowContextHelpButtonHint));
    QCOMPARE(about.findChild<QLabel *>("labSoftName")->text(), QString("澄砾抗滑桩软件"));
    QCOMPARE(about.findChild<QLabel *>("labSoftName")->font().pointSize(), 16);
    // The version of the build, the one the window title shows, and no web
    // address while there is no real one.
    QCOMPARE(about.findChild<QLabel *>("labVer")->text(), "版本V" + programVersion());
    QCOMPARE(programTitle(), "澄砾抗滑桩V" + programVersion());
    for (const QLabel *label : about.findChildren<QLabel *>())
        QVERIFY2(!label->text().contains("http") && !label->text().contains("官网"),
                 qPrintable(label->text()));
    auto *image = about.findChild<QLabel *>("label");
    QVERIFY(!image->pixmap(Qt::ReturnByValue).isNull());
    QVERIFY(image->hasScaledContents());
    QVERIFY(!about.findChild<QLabel *>("label_3")->text().isEmpty());
    // 关闭 closes it, as Escape does.
    QPushButton *close =
        about.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Close);
    QVERIFY(close);
    QCOMPARE(close->text(), QString("关闭"));
    about.show();
    QVERIFY(QTest::qWaitForWindowExposed(&about));
    close->click();
    QVERIFY(!about.isVisible());
    QCOMPARE(about.result(), int(QDialog::Rejected));
}

void StartPageTest::aboutBoxLayout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("cell");    // column, row, column span, row span
    QTest::addColumn<int>("pointSize"); // 0: the default font
    QTest::addColumn<int>("alignment"); // 0: the default alignment
    const int centred = Qt::AlignCenter;
    // The image stands in column 0 and spans rows 0 to 2, beside the name and the version. The
    // closing line takes row 3 across both columns.
    QTest::newRow("image") << "label" << QRect(0, 0, 1, 3) << 0 << 0;
    QTest::newRow("name") << "labSoftName" << QRect(1, 0, 1, 1) << 16 << centred;
    QTest::newRow("version") << "labVer" << QRect(1, 1, 1, 1) << 10
                             << int(Qt::AlignRight | Qt::AlignVCenter);
    // No web site row while the program has no real address.
    QTest::newRow("closing line") << "label_3" << QRect(0, 3, 2, 1) << 10 << centred;
}

void StartPageTest::aboutBoxLayout()
{
    QFETCH(QString, name);
    QFETCH(QRect, cell);
    QFETCH(int, pointSize);
    QFETCH(int, alignment);
    AboutDialog about;
    auto *grid = qobject_cast<QGridLayout *>(about.layout());
    // A layout of another type gives null here, and the test ends before it is used.
    QVERIFY(grid);
    QCOMPARE(QVector<int>({grid->rowStretch(0), grid->rowStretch(1), grid->rowStretch(2),
                           grid->rowStretch(3)}),
             QVector<int>({2, 1, 2, 2}));
    auto *label = about.findChild<QLabel *>(name);
    QVERIFY(label);
    int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(label), &row, &column, &rowSpan, &columnSpan);
    // The grid reports the row first, while the rectangle holds the column as x and the row as y,
    // so the two are swapped here.
    QCOMPARE(QRect(column, row, columnSpan, rowSpan), cell);
    if (pointSize)
        QCOMPARE(label->font().pointSize(), pointSize);
    // The masks drop flags that are not about position, so only the horizontal and vertical
    // alignment are compared.
    if (alignment)
        QCOMPARE(int(label->alignment() & (Qt::AlignHorizontal_Mask | Qt::AlignVertical_Mask)),
                 alignment);
    // This is the family that was asked for, not the one the system found, so the check holds on
    // machines without that font.
    if (name == "labSoftName")
        QCOMPARE(label->font().family(), QString("Microsoft YaHei"));
    if (name == "label")
        QCOMPARE(label->maximumSize(), QSize(122, 134));
}

void StartPageTest::resourcesLoad_data()
{
    QTest::addColumn<QString>("resource");
    for (const char *name : {"newdoc.ico", "opendoc.ico", "savedoc.ico", "ans.ico", "about.ico",
                             "base.ico", "action.ico", "displace.ico", "monent.ico", "shear.ico",
                             "react.ico", "force.ico", "mark.ico", "up.ico", "delete.ico",
                             "orvane.ico", "orvdoc.ico", "orvane.png", "orvdoc.png"})
        QTest::newRow(name) << QString(":/res/") + name;
}

void StartPageTest::resourcesLoad()
{
    QFETCH(QString, resource);
    const QImage image(resource);
    // The image is null when the resource is absent as well as when its format cannot be read.
    QVERIFY(!image.isNull());
    QCOMPARE(image.size(), QSize(48, 48));
    // Not an empty picture: drawn pixels in the middle of the icon.
    int drawn = 0;
    // The loops cover the middle 32 by 32 pixels, 1024 in all, and more than 100 of them must not
    // be fully transparent. The size check above keeps the coordinates inside the image.
    for (int y = 8; y < 40; ++y)
        for (int x = 8; x < 40; ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(drawn > 100);
}

// Widgets need a full application object, which this macro creates before the tests run.
QTEST_MAIN(StartPageTest)
#include "tst_app_startpage.moc"
