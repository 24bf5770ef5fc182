#include <QDialogButtonBox>
#include <QDockWidget>
#include <QFileDialog>
#include <QSortFilterProxyModel>
#include <QFileSystemModel>
#include <QPushButton>
#include <QTranslator>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QtTest>

#include "AppFixture.h"
#include "app/MainWindow.h"
#include "app/QtTranslations.h"
#include "dialogs/StartPage.h"
#include "tests/support/DialogDriver.h"
#include "design/Design.h"
#include "design/DesignText.h"
#include "document/MdiChild.h"
#include "shell/DesktopIntegration.h"
#include "view/FitDrawing.h"
#include "model/Codes.h"
#include "tests/support/FileChooser.h"
#include "tests/support/WhenShown.h"

// The main window: commands and their enabling, settings, recent files,
// documents as tabs and the close handling.
class MainWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_files;

    static QAction *action(QWidget &window, const char *name)
    {
        return window.findChild<QAction *>(name);
    }
    static QStringList outputLines(QWidget &window)
    {
        QStringList lines;
        auto *list = window.findChild<QListWidget *>("listWidget");
        for (int i = 0; i < list->count(); ++i)
            lines << list->item(i)->text();
        return lines;
    }
    static QStringList recentFiles()
    {
        QSettings settings;
        return MainWindow::readRecentFiles(settings);
    }
    static QMdiArea *area(QWidget &window) { return window.findChild<QMdiArea *>("mdiArea"); }
    static int documentCount(QWidget &window)
    {
        int count = 0;
        for (QMdiSubWindow *sub : area(window)->subWindowList())
            count += qobject_cast<MdiChild *>(sub->widget()) != nullptr;
        return count;
    }
    QString project(const QString &name)
    {
        const QString path = m_files.path() + "/" + name;
        if (!QFile::exists(path) && !writeDefaultProject(path).isEmpty())
            return QString();
        return path;
    }
    // A new document made the active one, with the display status word given.
    static MdiChild *newDocument(MainWindow &window, int status)
    {
        action(window, "actNew")->trigger();
        MdiChild *document = window.activeDocument();
        if (document) {
            document->setViewStatus(status);
            window.refreshActions();
        }
        return document;
    }
    static QString welcome() { return ">>欢迎使用澄砾抗滑桩软件, 请点击\"新建\"开始使用"; }

private slots:
    void initTestCase();
    void init();

    void startPageOnlyDisablesDocumentCommands();
    void commandTable_data();
    void commandTable();
    void menusAndToolBarInOrder();
    void toolBarFitsTheWindow_data();
    void toolBarFitsTheWindow();
    void dockHoldsTreeAboveOutput();
    void firstStartIsCentred();
    void dockIsHalfTheWindowWithoutStoredLayout();
    void closeStoresLayoutOnlyWhenEverythingClosed();
    void unreadableSettingsFallBackToDefaults_data();
    void unreadableSettingsFallBackToDefaults();

    void recentFileRules_data();
    void recentFileRules();
    void recentMenuShowsTheList();
    void missingRecentFileIsRemoved();
    void lastPathKeepsTheDirectory_data();
    void lastPathKeepsTheDirectory();

    void openingAFileRemembersIt();
    void openingAnOpenFileActivatesItsTab();
    void savingRemembersTheFile();
    void unreadableFileIsNotRemembered();
    void droppedFilesOpenAtMost32();
    void shellOpenCommandOpensTheFile();

    void diagramToggles_data();
    void diagramToggles();
    void toggleTipsSayWhatAClickDoes();
    void keysAreUnique();
    void fitCommandFitsTheShownDocument();
    void outputLinesWrap();
    void viewRefitsWhenItsAreaChanges_data();
    void viewRefitsWhenItsAreaChanges();
    void analysisSwitchesTheMode();
    void analysisOnShowsNothingYet();
    void analysisIsFollowedByTheDesign();
    void designParametersFromTheMenu();
    void startPageKeepsTheToggleStates();
    void outputFollowsTheActiveDocument();
    void pointerPositionBelongsToTheShownTab();
    void newDocumentPromptsAtClose();
    void untouchedOpenedFileClosesWithoutPrompt();
    void destroyedWithDocumentsOpen();

    void desktopShortcutIsALauncher();
    void startPageListsRecentFilesAndCloses();

    void titleNamesTheActiveDocument();
    void eachAnalysisStartsOnASeparator();
    void failedAnalysisSaysWhy();
    void quitAsksEveryDocumentBeforeClosingAny();
    void closedTabShowsTheNeighbouringDocument();
    void saveAsOntoAFileOpenInAnotherTabIsRefused();
    void qtTextsAreChinese();
};

void MainWindowTest::initTestCase()
{
    // A QSettings built without arguments finds its store by these two names, so they must be set
    // before init() first opens one.
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
    QVERIFY(m_files.isValid());
}

void MainWindowTest::init()
{
    QSettings settings;
    settings.clear();
    // Writes the emptied store out at once instead of leaving it to a later event loop pass.
    settings.sync();
}

void MainWindowTest::startPageOnlyDisablesDocumentCommands()
{
    MainWindow window;
    QCOMPARE(window.windowTitle(), QString("澄砾抗滑桩V1.0"));
    QVERIFY(!window.activeDocument());
    for (const char *name :
         {"actSave", "actSaveAs", "actBase", "actAction", "actAnalyse", "actMark", "actDisplace",
          "actMoment", "actShear", "actForce", "actReact", "actDesign", "actRebar"})
        QVERIFY2(!action(window, name)->isEnabled(), name);
    for (const char *name : {"actNew", "actOpen", "actExit", "actDock", "actAbout", "actDesklnk"})
        QVERIFY2(action(window, name)->isEnabled(), name);
    QCOMPARE(outputLines(window), QStringList{welcome()});
    QCOMPARE(window.findChild<QTreeWidget *>("treeWidget")->topLevelItemCount(), 0);
    QVERIFY(window.findChild<QTreeWidget *>("treeWidget")->isHeaderHidden());
    QVERIFY(qobject_cast<StartPage *>(area(window)->currentSubWindow()->widget()));

    // The commands that need a document do nothing without one.
    action(window, "actMark")->trigger();
    QCOMPARE(area(window)->subWindowList().size(), 1);
    QCOMPARE(outputLines(window), QStringList{welcome()});
}

void MainWindowTest::commandTable_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("resource");
    QTest::addColumn<bool>("checkable");
    auto row = [](const char *name, const char *text, const char *tip, const char *status,
                  const char *key, const char *theme, const char *resource, bool checkable) {
        QTest::newRow(name) << name << text << tip << status << key << theme << resource
                            << checkable;
    };
    row("actNew", "新建", "新建文件", "新建文件", "Ctrl+N", "document-new", "newdoc.ico", false);
    row("actOpen", "打开", "打开文件", "打开文件", "Ctrl+O", "document-open", "opendoc.ico", false);
    row("actSave", "保存", "保存文件", "保存文件", "Ctrl+S", "document-save", "savedoc.ico", false);
    row("actAnalyse", "分析", "开始分析", "开始分析数据", "F5", "go-next", "ans.ico", true);
    row("actSaveAs", "另存为", "另存文件", "另存文件", "Ctrl+Shift+S", "document-save-as", "",
        false);
    row("actExit", "退出", "退出应用程序", "退出应用程序", "Ctrl+Q", "application-exit", "", false);
    row("actDock", "侧边栏", "显示或隐藏侧边栏", "显示或隐藏侧边栏", "F9", "view-refresh", "",
        false);
    row("actAbout", "关于", "关于", "", "", "", "about.ico", false);
    row("actDesklnk", "快捷方式", "添加桌面快捷方式", "添加桌面快捷方式", "", "", "", false);
    row("actBase", "基础信息", "输入基础信息", "编辑基本信息", "F3", "", "base.ico", false);
    row("actAction", "附加力", "输入桩身附加作用力", "编辑附加外力", "F4", "", "action.ico", false);
    row("actDisplace", "位移", "显示位移", "显示位移图形", "Ctrl+1", "", "displace.ico", true);
    row("actMoment", "弯矩", "显示弯矩", "显示弯矩图形", "Ctrl+2", "", "monent.ico", true);
    row("actShear", "剪力", "显示剪力", "显示剪力图形", "Ctrl+3", "", "shear.ico", true);
    row("actReact", "反力", "显示反力", "显示反力图形", "Ctrl+5", "", "react.ico", true);
    row("actForce", "轴力", "显示轴力", "显示轴力图形", "Ctrl+4", "", "force.ico", true);
    row("actMark", "标注", "显示所有标注", "显示所有标注", "Ctrl+L", "", "mark.ico", true);
    row("actFit", "适应窗口", "适应窗口", "缩放并移动图形，使其完整显示在窗口内", "Ctrl+0", "",
        "fit.ico", false);
    row("actDesign", "设计参数", "输入配筋设计与嵌固段验算参数", "编辑设计参数", "F6", "",
        "design.ico", false);
    row("actRebar", "配筋", "显示配筋", "显示桩身所需纵筋面积", "Ctrl+6", "", "rebar.ico", true);
}

void MainWindowTest::commandTable()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(QString, shortcut);
    QFETCH(QString, theme);
    QFETCH(QString, resource);
    QFETCH(bool, checkable);
    MainWindow window;
    QAction *command = action(window, qPrintable(name));
    QVERIFY(command);
    QCOMPARE(command->text(), text);
    QCOMPARE(command->toolTip(), toolTip);
    QCOMPARE(command->statusTip(), statusTip);
    // An empty text makes an empty key sequence, so rows without a key also check that the action
    // has none.
    QCOMPARE(command->shortcut(), QKeySequence(shortcut));
    QCOMPARE(command->isCheckable(), checkable);

    // The theme's icon where the platform has it, otherwise the resource.
    const QImage shown = command->icon().pixmap(48).toImage();
    // Which icon is right depends on the machine. A theme's own picture is unknown here, so only
    // its presence is checked; without one the icon must match the program's resource pixel by
    // pixel.
    if (!theme.isEmpty() && QIcon::hasThemeIcon(theme)) {
        QVERIFY(!shown.isNull());
    } else if (!resource.isEmpty()) {
        const QImage expected = QIcon(":/res/" + resource).pixmap(48).toImage();
        // Without this check, a missing resource could compare equal to a missing icon.
        QVERIFY(!expected.isNull());
        // Images of different pixel formats do not compare equal, so both are converted to one
        // format first.
        QCOMPARE(shown.convertToFormat(QImage::Format_ARGB32),
                 expected.convertToFormat(QImage::Format_ARGB32));
    } else {
        QVERIFY(command->icon().isNull());
    }
}

void MainWindowTest::menusAndToolBarInOrder()
{
    MainWindow window;
    QStringList menus;
    for (QAction *menu : window.menuBar()->actions())
        menus << menu->menu()->objectName() + ":" + menu->text();
    QCOMPARE(menus, (QStringList{"menu:文件(&F)", "menuEdit:编辑(&E)", "menu_2:数据(&D)",
                                 "menu_3:结果(&R)", "menu_5:查询(&V)", "menu_4:设置(&S)",
                                 "menuHelp:帮助(&H)"}));

    auto names = [](const QList<QAction *> &actions) {
        QStringList list;
        for (QAction *a : actions)
            list << (a->isSeparator()            ? QString("|")
                     : a->objectName().isEmpty() ? QString("recent")
                                                 : a->objectName());
        return list;
    };
    QStringList file = {"actNew", "actOpen", "actSave", "actSaveAs", "|"};
    for (int i = 0; i < 8; ++i)
        file << "recent";
    file << "|"
         << "actPrintPreview"
         << "actPrint"
         << "actReport"
         << "actExportPicture"
         << "|"
         << "actExit";
    QCOMPARE(names(window.findChild<QMenu *>("menu")->actions()), file);
    QCOMPARE(names(window.findChild<QMenu *>("menuEdit")->actions()),
             (QStringList{"actUndo", "actRedo"}));
    QCOMPARE(
        names(window.findChild<QMenu *>("menu_2")->actions()),
        (QStringList{"actBase", "actAction", "actDesign", "actSearch", "actSlope", "actCases"}));
    QCOMPARE(names(window.findChild<QMenu *>("menu_3")->actions()),
             (QStringList{"actAnalyse", "actResultTable"}));
    QCOMPARE(names(window.findChild<QMenu *>("menu_5")->actions()),
             (QStringList{"actMark", "actDisplace", "actMoment", "actShear", "actForce", "actReact",
                          "actRebar", "|", "actFit"}));
    QCOMPARE(names(window.findChild<QMenu *>("menu_4")->actions()),
             (QStringList{"actDock", "actStartPage", "actDesklnk"}));
    QCOMPARE(names(window.findChild<QMenu *>("menuHelp")->actions()), QStringList{"actAbout"});
    auto *tools = window.findChild<QToolBar *>("toolBar");
    QCOMPARE(names(tools->actions()),
             (QStringList{
                 "actNew",   "actOpen",    "actSave",   "actUndo",   "actRedo",         "|",
                 "actBase",  "actAction",  "actDesign", "actSearch", "actSlope",        "actCases",
                 "|",        "actAnalyse", "|",         "actMark",   "actDisplace",     "actMoment",
                 "actShear", "actForce",   "actReact",  "actRebar",  "actCaseSelector", "actFit",
                 "|",        "actAbout",   "|"}));
    QCOMPARE(tools->iconSize(), QSize(48, 48));
    QCOMPARE(tools->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(tools->windowTitle(), QString("toolBar"));
    QCOMPARE(window.toolBarArea(tools), Qt::TopToolBarArea);
    QCOMPARE(window.dockWidgetArea(window.findChild<QDockWidget *>("dockWidgetResult")),
             Qt::LeftDockWidgetArea);
    QCOMPARE(area(window)->viewMode(), QMdiArea::TabbedView);
    QVERIFY(area(window)->tabsClosable());
    QVERIFY(!area(window)->findChild<QTabBar *>()->expanding());

    // Every command with an icon resource shows it.
    for (const char *name : {"actNew", "actOpen", "actSave", "actAnalyse", "actAbout", "actBase",
                             "actAction", "actDisplace", "actMoment", "actShear", "actReact",
                             "actForce", "actMark", "actDesign", "actRebar", "actSlope"})
        QVERIFY2(!action(window, name)->icon().pixmap(48).isNull(), name);
    QCOMPARE(action(window, "actOpen")->shortcut(), QKeySequence("Ctrl+O"));
    QCOMPARE(action(window, "actSlope")->shortcut(), QKeySequence("F7"));
    QVERIFY(action(window, "actMoment")->isCheckable());

    const QList<QLabel *> labels = window.statusBar()->findChildren<QLabel *>();
    QStringList texts;
    for (QLabel *label : labels)
        if (label->minimumWidth() == 150)
            texts << label->text();
    QCOMPARE(texts, (QStringList{"", "澄砾抗滑桩"}));
}

void MainWindowTest::toolBarFitsTheWindow_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("full"); // wide enough for the 48 px icons with their names
    QTest::newRow("wide screen") << 2200 << true;
    QTest::newRow("1600 px screen, most of it") << 1440 << false;
    QTest::newRow("1366 px screen, whole width") << 1366 << false;
    QTest::newRow("1366 px screen, most of it") << 1230 << false;
    QTest::newRow("1024 px screen") << 1000 << false;
}

// Every command of the tool bar, the case selector of an analysed project
// with load cases included, is on the bar at the window's width, none in its
// overflow menu; a wide window keeps the large icons with their names.
void MainWindowTest::toolBarFitsTheWindow()
{
    QFETCH(int, width);
    QFETCH(bool, full);
    MainWindow window;
    window.resize(width, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    action(window, "actNew")->trigger();
    LoadCase storm;
    storm.name = QStringLiteral("暴雨");
    storm.thrust = 700;
    window.activeDocument()->edit(QStringLiteral("修改工况"), [&](Project &p) {
        p.loadCases = {storm};
        return true;
    });
    action(window, "actAnalyse")->trigger();
    QVERIFY(action(window, "actCaseSelector")->isVisible());
    auto *tools = window.findChild<QToolBar *>("toolBar");
    const auto allOnTheBar = [&] {
        for (QAction *a : tools->actions()) {
            QWidget *shown =
                a->isSeparator() || !a->isVisible() ? nullptr : tools->widgetForAction(a);
            if (shown && !(shown->isVisible() && tools->rect().contains(shown->geometry())))
                return false;
        }
        return true;
    };
    QTRY_VERIFY(allOnTheBar());
    if (full) {
        QCOMPARE(tools->iconSize(), QSize(48, 48));
        QCOMPARE(tools->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    }
    // Back in input the selector goes, and a narrow bar may take larger icons again.
    action(window, "actAnalyse")->trigger();
    QTRY_VERIFY(allOnTheBar());
}

void MainWindowTest::dockHoldsTreeAboveOutput()
{
    MainWindow window;
    auto *dock = window.findChild<QDockWidget *>("dockWidgetResult");
    QCOMPARE(dock->windowTitle(), QString("信息一览表"));
    auto *grid = qobject_cast<QGridLayout *>(dock->widget()->layout());
    // Another kind of layout would make the cast null, and the test stops here before using it.
    QVERIFY(grid);
    QCOMPARE(grid->contentsMargins(), QMargins(2, 2, 2, 2));
    QCOMPARE(grid->columnCount(), 1);
    // The single column holds the tree in row 0, the caption in row 1 and the output list in row
    // 2.
    QCOMPARE(grid->itemAtPosition(0, 0)->widget()->objectName(), QString("treeWidget"));
    QCOMPARE(grid->itemAtPosition(1, 0)->widget()->objectName(), QString("label"));
    QCOMPARE(grid->itemAtPosition(2, 0)->widget()->objectName(), QString("listWidget"));
    // A stretch of 10 lets the tree take spare height ahead of a row that has none.
    QCOMPARE(grid->rowStretch(0), 10);
    QCOMPARE(window.findChild<QLabel *>("label")->text(), QString("信息输出窗口"));
    auto *tree = window.findChild<QTreeWidget *>("treeWidget");
    QCOMPARE(tree->indentation(), 19);
    QCOMPARE(tree->font().pointSize(), 9);
    QVERIFY(window.findChild<QListWidget *>("listWidget")->alternatingRowColors());
    QCOMPARE(window.centralWidget(), area(window));
}

void MainWindowTest::firstStartIsCentred()
{
    // Most of the available area, frame and all, not a third of it.
    MainWindow window;
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY2(available.contains(window.frameGeometry()),
             qPrintable(QString("%1x%2").arg(window.width()).arg(window.height())));
    QVERIFY(window.width() >= available.width() * 0.85);
    QVERIFY(window.height() >= available.height() * 0.8);
    QVERIFY(qAbs(window.frameGeometry().center().x() - available.center().x()) <= 2);
}

void MainWindowTest::dockIsHalfTheWindowWithoutStoredLayout()
{
    // A stored window size but no stored dock layout.
    {
        MainWindow sized;
        sized.resize(700, 500);
        // Written by hand so that the store holds a geometry but no windowState.
        QSettings().setValue("geometry", sized.saveGeometry());
    }
    MainWindow window;
    QCOMPARE(window.size(), QSize(700, 500));
    window.show();
    // The dock gets its real width only when the window is laid out on screen, so the test shows
    // it first.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto *dock = window.findChild<QDockWidget *>("dockWidgetResult");
    // Half of 700 is 350, and two pixels either way are allowed. The check is repeated because the
    // layout may settle after the window is exposed.
    QTRY_VERIFY2(qAbs(dock->width() - 350) <= 2, qPrintable(QString::number(dock->width())));
}

void MainWindowTest::closeStoresLayoutOnlyWhenEverythingClosed()
{
    // A tab whose close is refused, as by a document whose save prompt was cancelled.
    class Stubborn : public QWidget {
    public:
        bool refuse = true;
        // Leaving the close event unaccepted keeps the tab open, and with it the main window.
        void closeEvent(QCloseEvent *event) override { event->setAccepted(!refuse); }
    };
    {
        MainWindow window;
        window.show();
        auto *stubborn = new Stubborn;
        area(window)->addSubWindow(stubborn)->show();
        // One refusing tab stops the whole close, so neither of the two layout keys may have been
        // written.
        QVERIFY(!window.close());
        QVERIFY(window.isVisible());
        QVERIFY(!QSettings().contains("geometry"));
        QVERIFY(!QSettings().contains("windowState"));
        // The start page closed before the refusal stays closed.
        QCOMPARE(area(window)->subWindowList().size(), 1);

        stubborn->refuse = false;
        // A size that differs from the usual first-start size, so the next window can only have it
        // from the store.
        window.resize(520, 410);
        window.move(31, 27);
        QVERIFY(window.close());
        QVERIFY(QSettings().contains("geometry"));
        QVERIFY(QSettings().contains("windowState"));
    }
    MainWindow again;
    // The stored size is applied in the constructor: this window is never shown.
    QCOMPARE(again.size(), QSize(520, 410));
}

void MainWindowTest::unreadableSettingsFallBackToDefaults_data()
{
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("directory");
    // The length is given because the text begins with a zero byte, where a plain C string would
    // end.
    QTest::newRow("garbage") << QByteArray("\x00\xff[[[=\n\x01geometry", 16) << false;
    // A folder at the store's path can be neither read nor written as a settings file.
    QTest::newRow("a folder in its place") << QByteArray() << true;
    // This file is well formed, but its layout values are no saved layouts and its list size is
    // not a number.
    QTest::newRow("geometry that is no layout")
        << QByteArray("[General]\ngeometry=@ByteArray(nonsense)\nwindowState=@ByteArray(x)\n"
                      "recentFileList\\size=abc\n")
        << false;
}

void MainWindowTest::unreadableSettingsFallBackToDefaults()
{
    QFETCH(QByteArray, contents);
    QFETCH(bool, directory);
    const QString store = QSettings().fileName();
    QFile::remove(store);
    QDir().rmdir(store);
    QDir().mkpath(QFileInfo(store).absolutePath());
    if (directory) {
        QVERIFY(QDir().mkpath(store));
    } else {
        QFile file(store);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
    }
    {
        MainWindow window;
        const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
        // The size of a first start.
        QCOMPARE(window.size(), available.size() * 0.9);
        QCOMPARE(MainWindowTest::recentFiles(), QStringList());
        window.rememberRecentFile("/tmp/a.orv", true);
        window.rememberLastPath("/tmp/a.orv");
        QVERIFY(window.close());
    }
    QDir().rmdir(store);
    QFile::remove(store);
}

void MainWindowTest::recentFileRules_data()
{
    // A step is a path with a sign before it: "+" remembers it and "-" forgets it. The expected
    // list has the newest first.
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("expected");
    QStringList nine;
    // Nine steps, f1 to f9, against a limit of eight: f9 ends up in front and f1 falls off the
    // end.
    for (int i = 1; i <= 9; ++i)
        nine << QString("+/p/f%1.orv").arg(i);
    QTest::newRow("a ninth file drops the oldest")
        << nine << QStringList{"/p/f9.orv", "/p/f8.orv", "/p/f7.orv", "/p/f6.orv",
                               "/p/f5.orv", "/p/f4.orv", "/p/f3.orv", "/p/f2.orv"};
    QTest::newRow("again moves to the front without a copy")
        << QStringList{"+/p/a.orv", "+/p/b.orv", "+/p/c.orv", "+/p/a.orv"}
        << QStringList{"/p/a.orv", "/p/c.orv", "/p/b.orv"};
    QTest::newRow("removed") << QStringList{"+/p/a.orv", "+/p/b.orv", "-/p/a.orv"}
                             << QStringList{"/p/b.orv"};
    QTest::newRow("last one removed") << QStringList{"+/p/a.orv", "-/p/a.orv"} << QStringList();
    QTest::newRow("removing an absent path")
        << QStringList{"+/p/a.orv", "-/p/z.orv"} << QStringList{"/p/a.orv"};
    // Neither case nor a doubled slash is evened out, so three spellings make three entries.
    QTest::newRow("paths compare as exact text")
        << QStringList{"+/p/a.orv", "+/p/A.orv", "+/p//a.orv"}
        << QStringList{"/p//a.orv", "/p/A.orv", "/p/a.orv"};
}

void MainWindowTest::recentFileRules()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, expected);
    MainWindow window;
    // The sign becomes the second argument, true to add and false to remove; mid(1) strips it from
    // the path.
    for (const QString &step : steps)
        window.rememberRecentFile(step.mid(1), step.startsWith('+'));
    QCOMPARE(recentFiles(), expected);
}

void MainWindowTest::recentMenuShowsTheList()
{
    MainWindow window;
    for (const char *name : {"a.orv", "b.orv", "c.orv"})
        window.rememberRecentFile(QStringLiteral("/p/") + name, true);
    auto *menu = window.findChild<QMenu *>("menu");
    // Emitting the signal by hand stands in for opening the menu, which is when the entries are
    // brought up to date.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QStringList shown;
    // Nameless actions that are not separators are the recent entries; those without a file are
    // hidden and left out.
    for (QAction *a : menu->actions())
        if (a->objectName().isEmpty() && !a->isSeparator() && a->isVisible())
            shown << a->text() + "|" + a->data().toString() + "|" + a->statusTip();
    // Added as a, b, c, so c is number 1. The text has the mnemonic number and the bare file name,
    // while the data and the status tip hold the full path.
    QCOMPARE(shown, (QStringList{"&1 c.orv|/p/c.orv|/p/c.orv", "&2 b.orv|/p/b.orv|/p/b.orv",
                                 "&3 a.orv|/p/a.orv|/p/a.orv"}));
}

void MainWindowTest::missingRecentFileIsRemoved()
{
    MainWindow window;
    const QString missing = m_files.path() + "/gone.orv";
    window.rememberRecentFile("/p/kept.orv", true);
    // Remembered last, so the missing file is the first entry of the menu.
    window.rememberRecentFile(missing, true);
    auto *menu = window.findChild<QMenu *>("menu");
    QMetaObject::invokeMethod(menu, "aboutToShow");
    QAction *first = nullptr;
    // Keeps the first nameless entry, which belongs to the newest path; the comparison below
    // confirms it.
    for (QAction *a : menu->actions())
        if (!first && a->objectName().isEmpty() && !a->isSeparator())
            first = a;
    QCOMPARE(first->data().toString(), missing);

    // Must be alive before the trigger, because the message box blocks inside it. Without a button
    // text it presses the first button.
    BoxAnswerer answer;
    first->trigger();
    QCOMPARE(answer.texts, QStringList{"\"" + missing + "\"文件不存在"});
    QCOMPARE(recentFiles(), QStringList{"/p/kept.orv"});
    QCOMPARE(documentCount(window), 0);
    // A failed open leaves the remembered folder alone, here still unset.
    QVERIFY(!QSettings().contains("lastpath"));
    // The menu is refreshed once more, since its entries follow the list only on this signal; one
    // path is left to show.
    QMetaObject::invokeMethod(menu, "aboutToShow");
    int visible = 0;
    for (QAction *a : menu->actions())
        visible += a->objectName().isEmpty() && !a->isSeparator() && a->isVisible();
    QCOMPARE(visible, 1);
}

void MainWindowTest::lastPathKeepsTheDirectory_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("lastpath");
    QTest::newRow("file in a folder") << "/home/u/工程 1/a.orv"
                                      << "/home/u/工程 1";
    // A file directly below the root has the slash itself as its folder, not an empty text.
    QTest::newRow("file below the root") << "/a.orv"
                                         << "/";
    // Only the last path component is dropped, so dots in the file name play no part.
    QTest::newRow("dots in the name") << "/p/a.b.orv"
                                      << "/p";
}

void MainWindowTest::lastPathKeepsTheDirectory()
{
    QFETCH(QString, path);
    QFETCH(QString, lastpath);
    MainWindow window;
    window.rememberLastPath(path);
    QCOMPARE(QSettings().value("lastpath").toString(), lastpath);
}

void MainWindowTest::openingAFileRemembersIt()
{
    const QString path = project("open/a.orv");
    QVERIFY(!path.isEmpty());
    MainWindow window;
    QVERIFY(window.openProjectFile(path));
    MdiChild *document = window.activeDocument();
    QVERIFY(document);
    QCOMPARE(document->filePath(), QFileInfo(path).canonicalFilePath());
    QCOMPARE(recentFiles(), QStringList{QDir::toNativeSeparators(path)});
    QCOMPARE(QSettings().value("lastpath").toString(),
             QDir::toNativeSeparators(m_files.path() + "/open"));
    QCOMPARE(window.statusBar()->currentMessage(), QString("成功打开文件"));

    // A document in input mode: input commands on, result commands off.
    QVERIFY(action(window, "actBase")->isEnabled());
    QVERIFY(action(window, "actAnalyse")->isEnabled());
    QVERIFY(!action(window, "actAnalyse")->isChecked());
    QVERIFY(!action(window, "actMoment")->isEnabled());
    QVERIFY(action(window, "actSave")->isEnabled());
}

void MainWindowTest::openingAnOpenFileActivatesItsTab()
{
    const QString a = project("one/a.orv");
    const QString b = project("two/b.orv");
    MainWindow window;
    QVERIFY(window.openProjectFile(a));
    MdiChild *first = window.activeDocument();
    QVERIFY(window.openProjectFile(b));
    QVERIFY(window.activeDocument() != first);
    // Emptied so that the blank message at the end proves the second open reported nothing.
    window.statusBar()->clearMessage();
    const QStringList recent = recentFiles();
    const QString lastPath = QSettings().value("lastpath").toString();

    // Another spelling of the first file: two/.. leads back up and into one. It finds the open tab
    // only if the paths are resolved before they are compared.
    QVERIFY(window.openProjectFile(m_files.path() + "/two/../one/a.orv"));
    QCOMPARE(window.activeDocument(), first);
    QCOMPARE(documentCount(window), 2);
    // Going to an open tab does not count as opening: b stays ahead of a in the list, and the
    // folder remains that of b.
    QCOMPARE(recentFiles(), recent);
    QCOMPARE(QSettings().value("lastpath").toString(), lastPath);
    QCOMPARE(window.statusBar()->currentMessage(), QString());
}

void MainWindowTest::savingRemembersTheFile()
{
    const QString path = project("saved/a.orv");
    MainWindow window;
    QVERIFY(window.openProjectFile(path));
    // Opening has already remembered the file, so the store is emptied to leave only what the save
    // writes.
    QSettings().clear();
    window.statusBar()->clearMessage();

    action(window, "actSave")->trigger();
    // Saving records the document's own canonical path, unlike opening, which records the path it
    // was given.
    QCOMPARE(recentFiles(),
             QStringList{QDir::toNativeSeparators(QFileInfo(path).canonicalFilePath())});
    QCOMPARE(QSettings().value("lastpath").toString(),
             QDir::toNativeSeparators(QFileInfo(path).canonicalPath()));
    QCOMPARE(window.statusBar()->currentMessage(), QString("保存文件"));
}

void MainWindowTest::unreadableFileIsNotRemembered()
{
    const QString path = m_files.path() + "/broken.orv";
    {
        // The inner block closes the file, so its content is on disk before the window reads it.
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a project archive");
    }
    MainWindow window;
    BoxAnswerer answer;
    QVERIFY(!window.openProjectFile(path));
    // One box tells of the failure, and nothing else remains: no tab, no recent entry and no
    // remembered folder.
    QCOMPARE(answer.texts.size(), 1);
    QCOMPARE(documentCount(window), 0);
    QCOMPARE(recentFiles(), QStringList());
    QVERIFY(!QSettings().contains("lastpath"));
}

void MainWindowTest::droppedFilesOpenAtMost32()
{
    QStringList files;
    for (int i = 0; i < 40; ++i)
        files << project(QString("drop/p%1.orv").arg(i));
    MainWindow window;
    QVERIFY(window.openDroppedFiles(files));
    QCOMPARE(documentCount(window), 32);
    QCOMPARE(window.activeDocument()->filePath(), QFileInfo(files[31]).canonicalFilePath());

    // The result is the last file's.
    BoxAnswerer answer;
    QVERIFY(!window.openDroppedFiles({files[0], m_files.path() + "/drop/none.orv"}));
    QVERIFY(window.openDroppedFiles({m_files.path() + "/drop/none.orv", files[1]}));
    QCOMPARE(answer.texts.size(), 2);
}

void MainWindowTest::shellOpenCommandOpensTheFile()
{
    const QString path = project("shell/边坡 工程.orv");
    MainWindow window;
    window.desktopIntegration()->executeCommand("[open(\"" + path + "\")]");
    QVERIFY(window.activeDocument());
    QCOMPARE(window.activeDocument()->filePath(), QFileInfo(path).canonicalFilePath());
}

void MainWindowTest::diagramToggles_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("toggle");
    QTest::addColumn<int>("expected");
    // The diagram bits exclude each other: choosing one replaces the one shown, and choosing the
    // shown one clears it. StatusLabels is independent and survives either way.
    QTest::newRow("moment replaces displacement")
        << (StatusAnalysed | StatusDisplace) << "actMoment" << (StatusAnalysed | StatusMoment);
    QTest::newRow("shown diagram off leaves none")
        << (StatusAnalysed | StatusShear) << "actShear" << int(StatusAnalysed);
    QTest::newRow("labels survive a diagram")
        << (StatusAnalysed | StatusLabels | StatusDisplace) << "actReact"
        << (StatusAnalysed | StatusLabels | StatusReact);
    QTest::newRow("axial force") << int(StatusAnalysed) << "actForce"
                                 << (StatusAnalysed | StatusAxial);
    QTest::newRow("labels on keep the diagram") << (StatusAnalysed | StatusMoment) << "actMark"
                                                << (StatusAnalysed | StatusLabels | StatusMoment);
    QTest::newRow("labels off") << (StatusAnalysed | StatusLabels) << "actMark"
                                << int(StatusAnalysed);
    QTest::newRow("rebar replaces the moment")
        << (StatusAnalysed | StatusLabels | StatusMoment) << "actRebar"
        << (StatusAnalysed | StatusLabels | StatusRebar);
    QTest::newRow("shear replaces the rebar")
        << (StatusAnalysed | StatusRebar) << "actShear" << (StatusAnalysed | StatusShear);
    QTest::newRow("rebar off leaves none")
        << (StatusAnalysed | StatusRebar) << "actRebar" << int(StatusAnalysed);
}

void MainWindowTest::diagramToggles()
{
    QFETCH(int, status);
    QFETCH(QString, toggle);
    QFETCH(int, expected);
    MainWindow window;
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QVERIFY(document);
    document->setViewStatus(status);
    window.refreshActions();

    action(window, qPrintable(toggle))->trigger();
    QCOMPARE(document->view().status, expected);
    const struct {
        const char *name;
        int bit;
    } toggles[] = {{"actMark", StatusLabels},   {"actDisplace", StatusDisplace},
                   {"actMoment", StatusMoment}, {"actShear", StatusShear},
                   {"actForce", StatusAxial},   {"actReact", StatusReact},
                   {"actRebar", StatusRebar}};
    for (const auto &t : toggles) {
        QCOMPARE(action(window, t.name)->isChecked(), bool(expected & t.bit));
        QVERIFY(action(window, t.name)->isEnabled());
    }
    QVERIFY(!action(window, "actBase")->isEnabled());
    QVERIFY(action(window, "actAnalyse")->isChecked());
}

// A toggle's tips name what a click does now: 显示 (开始) while off, 隐藏
// (结束) while on.
void MainWindowTest::toggleTipsSayWhatAClickDoes()
{
    MainWindow window;
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    document->setViewStatus(StatusAnalysed | StatusLabels | StatusShear);
    window.refreshActions();
    const struct {
        const char *name;
        const char *tip;
        const char *status;
    } on[] = {{"actAnalyse", "结束分析", "结束分析，回到数据输入"},
              {"actMark", "隐藏所有标注", "隐藏所有标注"},
              {"actShear", "隐藏剪力", "隐藏剪力图形"},
              {"actMoment", "显示弯矩", "显示弯矩图形"}};
    for (const auto &t : on) {
        QCOMPARE(action(window, t.name)->toolTip(), QString(t.tip));
        QCOMPARE(action(window, t.name)->statusTip(), QString(t.status));
    }
    action(window, "actMark")->trigger();
    QCOMPARE(action(window, "actMark")->statusTip(), QString("显示所有标注"));
    action(window, "actAnalyse")->trigger();
    QCOMPARE(action(window, "actAnalyse")->statusTip(), QString("开始分析数据"));
    QCOMPARE(action(window, "actShear")->toolTip(), QString("显示剪力"));
}

// No two commands share a key, and no two menus a mnemonic letter.
void MainWindowTest::keysAreUnique()
{
    MainWindow window;
    QStringList keys;
    // shortcuts() also lists alternative keys, and the search reaches every action below the
    // window, not just those in menus.
    for (QAction *a : window.findChildren<QAction *>()) {
        for (const QKeySequence &key : a->shortcuts()) {
            QVERIFY2(!keys.contains(key.toString()), qPrintable(key.toString()));
            keys << key.toString();
        }
    }
    // Known keys must turn up among those collected; otherwise the uniqueness check could pass on
    // an empty list.
    for (const char *key : {"F5", "Ctrl+Shift+S", "Ctrl+0", "Ctrl+1"})
        QVERIFY2(keys.contains(key), key);
    // Which of these keys undo and redo use differs by platform, so a key may go unused, but no
    // other command may have it.
    for (const char *undoKey : {"Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z"}) {
        const QAction *owner = nullptr;
        for (QAction *a : window.findChildren<QAction *>())
            if (a->shortcuts().contains(QKeySequence(undoKey)))
                owner = a;
        QVERIFY(!owner || owner->objectName() == "actUndo" || owner->objectName() == "actRedo");
    }
    QStringList letters;
    for (QAction *menu : window.menuBar()->actions()) {
        // The letter after "&" is the mnemonic: 文件(&F) gives F. Upper case makes f and F count as
        // the same letter.
        const int amp = menu->text().indexOf('&');
        QVERIFY2(amp >= 0, qPrintable(menu->text()));
        const QString letter = menu->text().mid(amp + 1, 1).toUpper();
        QVERIFY2(!letters.contains(letter), qPrintable(letter));
        letters << letter;
    }
}

// 适应窗口 fits the shown document's whole drawing into its tab after a zoom,
// and is off without a document.
void MainWindowTest::fitCommandFitsTheShownDocument()
{
    MainWindow window;
    QVERIFY(!action(window, "actFit")->isEnabled());
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QVERIFY(action(window, "actFit")->isEnabled());
    QCoreApplication::processEvents();
    for (int n = 0; n < 4; ++n) {
        ViewTransform zoomed = document->view();
        zoomed.zoomIn(QPoint(10, 10));
        document->setView(zoomed);
    }
    QVERIFY(!document->rect().contains(drawnRect(document->analysed(), document->view())));
    action(window, "actFit")->trigger();
    QVERIFY(document->rect().contains(drawnRect(document->analysed(), document->view())));
}

// A design line of about two hundred characters is shown whole, wrapped at
// the pane's width, a failing one in red.
void MainWindowTest::outputLinesWrap()
{
    MainWindow window;
    window.resize(1366, 768);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    action(window, "actNew")->trigger();
    action(window, "actAnalyse")->trigger();
    auto *list = window.findChild<QListWidget *>("listWidget");
    window.resizeDocks({window.findChild<QDockWidget *>("dockWidgetResult")}, {420},
                       Qt::Horizontal);
    QTest::qWait(200);
    const QList<QListWidgetItem *> checks =
        list->findItems(QStringLiteral("抗滑桩验算"), Qt::MatchContains);
    QCOMPARE(checks.size(), 1);
    QListWidgetItem *line = checks.first();
    QVERIFY(line->text().size() > 150);
    QVERIFY(line->text().contains(QStringLiteral("不满足(")));
    const QRect shown = list->visualItemRect(line);
    const int textWidth = list->fontMetrics().horizontalAdvance(line->text());
    QVERIFY2(textWidth > list->viewport()->width(), qPrintable(QString::number(textWidth)));
    QVERIFY2(shown.right() <= list->viewport()->width(),
             qPrintable(QString("%1 %2 %3")
                            .arg(shown.right())
                            .arg(shown.height())
                            .arg(list->viewport()->width())));
    // As many lines as the text needs at that width.
    const int rows = textWidth / list->viewport()->width() + 1;
    QVERIFY2(shown.height() >= rows * list->fontMetrics().lineSpacing(),
             qPrintable(QString("%1 rows in %2 px").arg(rows).arg(shown.height())));
    QCOMPARE(line->foreground().color(), QColor(Qt::darkRed));
    QCOMPARE(list->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

void MainWindowTest::viewRefitsWhenItsAreaChanges_data()
{
    // What the user had zoomed to gives way to the whole drawing when the
    // document's room or drawing changes under it.
    QTest::addColumn<QString>("change");
    QTest::newRow("a file opened with a zoomed view stored") << "open";
    QTest::newRow("the results dock shown") << "show dock";
    QTest::newRow("the results dock hidden") << "hide dock";
    QTest::newRow("分析 switched off") << "input";
}

void MainWindowTest::viewRefitsWhenItsAreaChanges()
{
    QFETCH(QString, change);
    QTemporaryDir dir;
    const QString path = dir.filePath("zoomed.orv");
    MainWindow window;
    window.resize(1000, 700);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QAction *dock = action(window, "actResultTable");
    action(window, "actAnalyse")->trigger();
    QVERIFY(document->view().status & StatusAnalysed);
    if (change == "hide dock") {
        dock->trigger();
        QTest::qWait(20);
    }
    const auto zoom = [&] {
        for (int n = 0; n < 4; ++n) {
            QWheelEvent wheel(QPointF(10, 10), QPointF(document->mapToGlobal(QPoint(10, 10))),
                              QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                              Qt::NoScrollPhase, false);
            QApplication::sendEvent(document, &wheel);
        }
        QVERIFY(!document->rect().contains(drawnRect(document->analysed(), document->view())));
    };
    zoom();
    if (change == "open") {
        QVERIFY(document->saveProject(path));
        document->parentWidget()->close();
        QVERIFY(window.openProjectFile(path));
        document = window.activeDocument();
        QVERIFY(document && (document->view().status & StatusAnalysed));
    } else if (change == "input") {
        action(window, "actAnalyse")->trigger();
        QCOMPARE(document->view().status, int(StatusInput));
    } else {
        dock->trigger();
    }
    QTest::qWait(20);
    QVERIFY(document->rect().contains(drawnRect(document->analysed(), document->view())));
    // Filled but for the margin on one side: fitted, not merely shrunk.
    const QRect drawn = drawnRect(document->analysed(), document->view());
    QVERIFY(drawn.width() > document->width() - 40 || drawn.height() > document->height() - 40);
}

void MainWindowTest::analysisSwitchesTheMode()
{
    MainWindow window;
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();

    // Switched off: back to input mode with every toggle cleared.
    document->setViewStatus(StatusAnalysed | StatusLabels | StatusMoment);
    window.refreshActions();
    action(window, "actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusInput));
    QVERIFY(!action(window, "actAnalyse")->isChecked());
    QVERIFY(!action(window, "actMoment")->isChecked());
    QVERIFY(!action(window, "actMoment")->isEnabled());
    QVERIFY(action(window, "actBase")->isEnabled());

    // A project that fails the analysis stays off, in input mode, and says why.
    document->edit(QStringLiteral("删除岩土层"), [](Project &project) {
        project.soilDatas.clear();
        return true;
    });
    const int lines = outputLines(window).size();
    BoxAnswerer failure;
    action(window, "actAnalyse")->trigger();
    QCOMPARE(failure.texts, QStringList{"分析未能完成。\n错误：土层深度不够"});
    QCOMPARE(document->view().status, int(StatusInput));
    QVERIFY(!action(window, "actAnalyse")->isChecked());
    QVERIFY(outputLines(window).size() > lines);
    // The analysis does not mark the document modified beyond what it was.
    QVERIFY(document->isWindowModified());
}

void MainWindowTest::analysisOnShowsNothingYet()
{
    MainWindow window;
    // Whatever bits were set before, a successful analysis leaves only "analysed".
    MdiChild *document = newDocument(window, StatusInput | StatusLabels | StatusMoment);
    QVERIFY(document);
    action(window, "actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    QVERIFY(action(window, "actAnalyse")->isChecked());
    QVERIFY(!action(window, "actBase")->isEnabled());
    QVERIFY(!action(window, "actAction")->isEnabled());
    QVERIFY(!action(window, "actDesign")->isEnabled());
    for (const char *name :
         {"actMark", "actDisplace", "actMoment", "actShear", "actForce", "actReact", "actRebar"}) {
        QVERIFY2(action(window, name)->isEnabled(), name);
        QVERIFY2(!action(window, name)->isChecked(), name);
    }
}

void MainWindowTest::analysisIsFollowedByTheDesign()
{
    MainWindow window;
    MdiChild *document = newDocument(window, StatusInput);
    QVERIFY(document);
    action(window, "actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusAnalysed));
    // The summary, then the design of the analysed project.
    const QStringList lines = outputLines(window);
    const QStringList design = ::outputLines(
        designEntries(designProject(document->project(), document->analysis().model)));
    QCOMPARE(lines.mid(lines.size() - design.size()), design);
    QCOMPARE(lines[lines.size() - design.size() - 1], QString(">>---------------"));
    QCOMPARE(lines[lines.size() - design.size() - 4],
             QString(">>抗滑桩弯矩（-645.0~ 3483.9kN*m）"));
    auto *tree = window.findChild<QTreeWidget *>("treeWidget");
    QStringList groups;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        groups << tree->topLevelItem(i)->text(0);
    QCOMPARE(groups.mid(groups.size() - 3), (QStringList{"设计参数", "计算结果", "设计结果"}));
    // The design is of the analysis: switched off, the group goes.
    action(window, "actAnalyse")->trigger();
    QCOMPARE(tree->findItems("设计结果", Qt::MatchExactly).size(), 0);
}

void MainWindowTest::designParametersFromTheMenu()
{
    MainWindow window;
    MdiChild *document = newDocument(window, StatusInput);
    QVERIFY(document);
    document->setWindowModified(false);
    QVERIFY(action(window, "actDesign")->isEnabled());
    bool typed = false;
    driver::whenModalOpens([&](QDialog *dialog) {
        QCOMPARE(dialog->windowTitle(), QString("设计参数"));
        auto *table = dialog->findChild<QTableWidget *>("tableDesign");
        typed = driver::typeInto(table, driver::cell(table, 0, 1), "1.1");
        driver::pressOk(dialog);
    });
    action(window, "actDesign")->trigger();
    QVERIFY(typed);
    QCOMPARE(document->project().designData.Factor_gamma0, 1.1);
    QVERIFY(document->isWindowModified());
    auto *tree = window.findChild<QTreeWidget *>("treeWidget");
    QTreeWidgetItem *group = tree->findItems("设计参数", Qt::MatchExactly).value(0);
    QVERIFY(group);
    QCOMPARE(group->child(0)->text(1), QString("1.1"));
    // The accepted dialog is one undo step.
    action(window, "actUndo")->trigger();
    QCOMPARE(document->project().designData.Factor_gamma0, 1.0);
    action(window, "actRedo")->trigger();
    QCOMPARE(document->project().designData.Factor_gamma0, 1.1);
}

void MainWindowTest::startPageKeepsTheToggleStates()
{
    MainWindow window;
    QVERIFY(newDocument(window, StatusAnalysed | StatusLabels | StatusShear));

    // Without a document the commands go off but keep their on or off state.
    area(window)->setActiveSubWindow(area(window)->subWindowList().first());
    QVERIFY(!window.activeDocument());
    const QStringList on = {"actAnalyse", "actMark", "actShear"};
    for (const char *name : {"actAnalyse", "actMark", "actDisplace", "actMoment", "actShear",
                             "actForce", "actReact", "actRebar"}) {
        QVERIFY2(!action(window, name)->isEnabled(), name);
        // Check marks still show the last document's state: three are on, the other five are off,
        // and all are disabled.
        QCOMPARE(action(window, name)->isChecked(), on.contains(name));
    }
}

void MainWindowTest::outputFollowsTheActiveDocument()
{
    MainWindow window;
    action(window, "actNew")->trigger();
    MdiChild *document = window.activeDocument();
    QMdiSubWindow *documentTab = area(window)->currentSubWindow();
    QCOMPARE(outputLines(window), ::outputLines(document->log()));
    document->appendLog({Severity::Information, QStringLiteral("一行")});
    QCOMPARE(outputLines(window).last(), QString(">>一行"));

    QMdiSubWindow *startTab = area(window)->subWindowList().first();
    area(window)->setActiveSubWindow(startTab);
    QCOMPARE(outputLines(window), QStringList{welcome()});
    QVERIFY(!action(window, "actSave")->isEnabled());

    // Activating a document again never doubles its lines.
    area(window)->setActiveSubWindow(documentTab);
    area(window)->setActiveSubWindow(startTab);
    area(window)->setActiveSubWindow(documentTab);
    document->appendLog({Severity::Information, QStringLiteral("再一行")});
    QCOMPARE(outputLines(window).count(">>再一行"), 1);
    QCOMPARE(outputLines(window), ::outputLines(document->log()));

    // The pointer position of the document goes to the status bar.
    emit document->mousePosition("x=1.5 y=-2");
    QStringList labels;
    for (QLabel *label : window.statusBar()->findChildren<QLabel *>())
        labels << label->text();
    QVERIFY(labels.contains("x=1.5 y=-2"));
}

// The status bar shows the pointer position of the tab in view only: a
// position read in one document is not left standing over another tab.
void MainWindowTest::pointerPositionBelongsToTheShownTab()
{
    MainWindow window;
    action(window, "actNew")->trigger();
    MdiChild *first = window.activeDocument();
    QMdiSubWindow *firstTab = area(window)->currentSubWindow();
    action(window, "actNew")->trigger();
    QMdiSubWindow *secondTab = area(window)->currentSubWindow();
    QMdiSubWindow *startTab = area(window)->subWindowList().first();
    // True when any label in the status bar holds the position; which label it is does not matter.
    const auto shown = [&window] {
        QStringList texts;
        for (QLabel *label : window.statusBar()->findChildren<QLabel *>())
            texts << label->text();
        return texts.contains("x=1.5: y=-2.0");
    };
    area(window)->setActiveSubWindow(firstTab);
    emit first->mousePosition("x=1.5: y=-2.0");
    QVERIFY(shown());
    // Activating the tab that is already active must not wipe the position.
    area(window)->setActiveSubWindow(firstTab);
    QVERIFY(shown());
    area(window)->setActiveSubWindow(secondTab);
    QVERIFY(!shown());
    area(window)->setActiveSubWindow(firstTab);
    // Leaving for the second tab cleared the text, so it is sent again to check the way to the
    // start page as well.
    emit first->mousePosition("x=1.5: y=-2.0");
    area(window)->setActiveSubWindow(startTab);
    QVERIFY(!shown());
    for (QMdiSubWindow *tab : {firstTab, secondTab})
        qobject_cast<MdiChild *>(tab->widget())->setWindowModified(false);
}

void MainWindowTest::newDocumentPromptsAtClose()
{
    MainWindow window;
    window.show();
    action(window, "actNew")->trigger();
    const QString name = QFileInfo(window.activeDocument()->filePath()).fileName();
    {
        BoxAnswerer cancel("取消");
        QVERIFY(!window.close());
        QCOMPARE(cancel.texts, QStringList{"是否保存对'" + name + "'的修改?"});
    }
    QCOMPARE(documentCount(window), 1);
    QVERIFY(!QSettings().contains("geometry"));
    {
        BoxAnswerer discard("不保存");
        QVERIFY(window.close());
        QCOMPARE(discard.texts.size(), 1);
    }
    QVERIFY(QSettings().contains("geometry"));
}

void MainWindowTest::destroyedWithDocumentsOpen()
{
    // A window torn down without closing (end of the program, a test) takes
    // its documents with it without prompting and without touching the dock.
    BoxAnswerer noPrompt;
    // Made on the heap so that it can be destroyed without close() while the answerer is still
    // watching for a box.
    auto *window = new MainWindow;
    window->show();
    action(*window, "actNew")->trigger();
    action(*window, "actNew")->trigger();
    QCOMPARE(documentCount(*window), 2);
    delete window;
    QVERIFY(noPrompt.texts.isEmpty());
}

void MainWindowTest::untouchedOpenedFileClosesWithoutPrompt()
{
    const QString path = project("untouched/a.orv");
    MainWindow window;
    window.show();
    QVERIFY(window.openProjectFile(path));
    // Display toggles do not count as changes.
    window.activeDocument()->setViewStatus(StatusAnalysed);
    window.refreshActions();
    action(window, "actMark")->trigger();
    BoxAnswerer answer;
    QVERIFY(window.close());
    QVERIFY(answer.texts.isEmpty());
    QVERIFY(QSettings().contains("geometry"));
}

void MainWindowTest::desktopShortcutIsALauncher()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    QVERIFY(QDir().mkpath(desktop));
    const QString launcher = desktop + "/澄砾抗滑桩.desktop";
    // Removes an earlier launcher, so the one found below was made by this run of the command.
    QFile::remove(launcher);
    MainWindow window;
    {
        BoxAnswerer told;
        action(window, "actDesklnk")->trigger();
        QCOMPARE(told.texts, QStringList{"已在桌面创建快捷方式：\n" + launcher});
    }
    // The file has to carry the executable permission, not merely exist.
    QVERIFY(QFileInfo(launcher).isExecutable());
    QFile file(launcher);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.contains("Type=Application\n"));
    QVERIFY(text.contains(QCoreApplication::applicationFilePath()));

    // The desktop folder the user's XDG folders name, made when missing.
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    QVERIFY(QDir().mkpath(config));
    QFile dirs(config + "/user-dirs.dirs");
    QVERIFY(dirs.open(QIODevice::WriteOnly));
    // Names a desktop folder other than the default one, and the launcher has to follow it.
    dirs.write("XDG_DESKTOP_DIR=\"$HOME/桌面\"\n");
    dirs.close();
    const QString own = QDir::homePath() + "/桌面";
    // The folder is taken away first, so the command must make it before it can write there.
    QDir(own).removeRecursively();
    {
        BoxAnswerer told;
        action(window, "actDesklnk")->trigger();
        QCOMPARE(told.texts, QStringList{"已在桌面创建快捷方式：\n" + own + "/澄砾抗滑桩.desktop"});
    }
    QVERIFY(QFileInfo(own + "/澄砾抗滑桩.desktop").isExecutable());
    // With the entry gone, later tests get the default desktop folder again.
    QVERIFY(dirs.remove());
}

void MainWindowTest::startPageListsRecentFilesAndCloses()
{
    const QString path = project("start/近期.orv");
    MainWindow window;
    window.rememberRecentFile(path, true);
    auto *start = qobject_cast<StartPage *>(area(window)->subWindowList().first()->widget());
    QVERIFY(start);
    QTRY_VERIFY(start->browser()->toPlainText().contains("近期.orv"));

    // The link of a recent file opens it.
    emit start->browser()->anchorClicked(QUrl::fromLocalFile(path));
    QCOMPARE(documentCount(window), 1);

    // Closed, the start page is gone until the menu shows it again; the
    // document stays.
    QMdiSubWindow *startTab = area(window)->subWindowList().first();
    QVERIFY(startTab->close());
    QTRY_COMPARE(area(window)->subWindowList().size(), 1);
    QCOMPARE(documentCount(window), 1);
    window.rememberRecentFile("/p/other.orv", true);

    action(window, "actStartPage")->trigger();
    action(window, "actStartPage")->trigger();
    QCOMPARE(area(window)->subWindowList().size(), 2);
    auto *again = qobject_cast<StartPage *>(area(window)->currentSubWindow()->widget());
    QVERIFY(again);
    QVERIFY(!window.activeDocument());
    QTRY_VERIFY(again->browser()->toPlainText().contains("other.orv"));
    QVERIFY(again->browser()->toPlainText().contains("近期.orv"));
}

void MainWindowTest::titleNamesTheActiveDocument()
{
    const QString path = project("title/slope.orv");
    MainWindow window;
    window.show();
    QCOMPARE(window.windowTitle(), QString("澄砾抗滑桩V1.0"));
    action(window, "actNew")->trigger();
    const QString untitled = QFileInfo(window.activeDocument()->filePath()).fileName();
    QCOMPARE(window.windowTitle(), untitled + "[*] - 澄砾抗滑桩V1.0");
    QVERIFY(window.isWindowModified());

    QVERIFY(window.openProjectFile(path));
    MdiChild *opened = window.activeDocument();
    QCOMPARE(window.windowTitle(), QString("slope.orv[*] - 澄砾抗滑桩V1.0"));
    QVERIFY(!window.isWindowModified());
    opened->setWindowModified(true);
    QVERIFY(window.isWindowModified());
    QVERIFY(opened->saveProject(opened->filePath()));
    QVERIFY(!window.isWindowModified());

    area(window)->setActiveSubWindow(area(window)->subWindowList().first());
    QCOMPARE(window.windowTitle(), QString("澄砾抗滑桩V1.0"));
    QVERIFY(!window.isWindowModified());
}

void MainWindowTest::eachAnalysisStartsOnASeparator()
{
    MainWindow window;
    MdiChild *document = newDocument(window, StatusInput);
    const QString separator =
        ">>==========  开始分析 " + QFileInfo(document->filePath()).fileName() + "  ==========";
    for (int run = 1; run <= 2; ++run) {
        const int before = outputLines(window).size();
        action(window, "actAnalyse")->trigger();
        QCOMPARE(document->view().status, int(StatusAnalysed));
        QCOMPARE(outputLines(window).value(before), separator);
        QCOMPARE(outputLines(window).count(separator), run);
        // Only the separator stands out in bold: the pane styles the entry,
        // not a text it recognises.
        auto *list = window.findChild<QListWidget *>("listWidget");
        for (int i = 0; i < list->count(); ++i)
            QCOMPARE(list->item(i)->font().bold(), list->item(i)->text() == separator);
        action(window, "actAnalyse")->trigger();
    }
}

// A failed analysis: its error line is red in the output by its weight, and
// the message box gives the error itself, without the output's mark.
void MainWindowTest::failedAnalysisSaysWhy()
{
    MainWindow window;
    MdiChild *document = newDocument(window, StatusInput);
    document->edit(QStringLiteral("修改桩长"), [](Project &p) {
        p.pileData.Size_length = 1.5;
        return true;
    });
    BoxAnswerer answerer;
    action(window, "actAnalyse")->trigger();
    QCOMPARE(document->view().status, int(StatusInput));
    QCOMPARE(answerer.texts, QStringList{"分析未能完成。\n错误：桩底高于滑面"});
    auto *list = window.findChild<QListWidget *>("listWidget");
    QListWidgetItem *last = list->item(list->count() - 1);
    QCOMPARE(last->text(), QStringLiteral(">>错误：桩底高于滑面"));
    QCOMPARE(last->foreground().color(), QColor(Qt::darkRed));
    // An information line keeps the pane's colour.
    QVERIFY(list->item(list->count() - 2)->foreground().style() == Qt::NoBrush);
    document->setWindowModified(false);
}

// Quitting asks each modified document in turn; 取消 on the second leaves
// every tab open, the first one's answer given and forgotten.
void MainWindowTest::quitAsksEveryDocumentBeforeClosingAny()
{
    MainWindow window;
    window.show();
    MdiChild *first = newDocument(window, StatusInput);
    MdiChild *second = newDocument(window, StatusInput);
    const QString firstName = QFileInfo(first->filePath()).fileName();
    const QString secondName = QFileInfo(second->filePath()).fileName();
    {
        BoxAnswerer answers(QStringList{"不保存", "取消"});
        QVERIFY(!window.close());
        QCOMPARE(answers.texts, (QStringList{"是否保存对'" + firstName + "'的修改?",
                                             "是否保存对'" + secondName + "'的修改?"}));
    }
    QCOMPARE(area(window)->subWindowList().size(), 3);
    QVERIFY(first->isWindowModified());
    QVERIFY(!QSettings().contains("geometry"));
    {
        BoxAnswerer answers("不保存");
        QVERIFY(window.close());
        QCOMPARE(answers.texts.size(), 2);
    }
    QVERIFY(QSettings().contains("geometry"));
}

void MainWindowTest::closedTabShowsTheNeighbouringDocument()
{
    MainWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QList<QMdiSubWindow *> tabs;
    for (const char *name : {"near/a.orv", "near/b.orv", "near/c.orv"}) {
        QVERIFY(window.openProjectFile(project(name)));
        tabs << area(window)->currentSubWindow();
    }
    // b closes: the tab after it; c, the last, closes: the tab before it.
    area(window)->setActiveSubWindow(tabs[1]);
    QVERIFY(tabs[1]->close());
    QTRY_COMPARE(area(window)->currentSubWindow(), tabs[2]);
    QVERIFY(tabs[2]->close());
    QTRY_COMPARE(area(window)->currentSubWindow(), tabs[0]);
    QCOMPARE(QFileInfo(window.activeDocument()->filePath()).fileName(), QString("a.orv"));
    // The last document gone, the start page is what is left.
    QVERIFY(tabs[0]->close());
    QTRY_COMPARE(area(window)->subWindowList().size(), 1);
    QTRY_VERIFY(qobject_cast<StartPage *>(area(window)->currentSubWindow()->widget()));
}

void MainWindowTest::saveAsOntoAFileOpenInAnotherTabIsRefused()
{
    const QString path = project("held/held.orv");
    const QByteArray before = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }();
    MainWindow window;
    window.show();
    QVERIFY(window.openProjectFile(path));
    MdiChild *other = newDocument(window, StatusInput);
    QStringList refusals;
    QTimer driver;
    // The file dialog gets the held file; the refusal comes up over it and is
    // answered; the dialog, still open, is then cancelled.
    connect(&driver, &QTimer::timeout, [&] {
        QWidget *modal = QApplication::activeModalWidget();
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            refusals << box->text();
            box->accept();
        } else if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
            if (!refusals.isEmpty()) {
                dialog->reject();
                return;
            }
            chooseFile(dialog, path);
            QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
        }
    });
    driver.start(20);
    action(window, "actSaveAs")->trigger();
    driver.stop();
    QCOMPARE(refusals.size(), 1);
    QVERIFY(refusals.first().contains("已在另一个标签页中打开"));
    QVERIFY(other->isUntitled());
    QCOMPARE(documentCount(window), 2);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    // The tab holding the file may save it again, under its own name.
    area(window)->setActiveSubWindow(area(window)->subWindowList().at(1));
    QVERIFY(!window.activeDocument()->otherDocumentHolds(path));
    QVERIFY(other->otherDocumentHolds(path));
}

// Qt's own buttons speak Chinese like the program.
void MainWindowTest::qtTextsAreChinese()
{
    QTranslator *translator = installQtChineseTranslations(*qApp);
    QVERIFY2(translator, "Qt's Chinese translations (qttranslations5-l10n) are not installed");
    QDialogButtonBox buttons(QDialogButtonBox::Ok | QDialogButtonBox::Cancel
                             | QDialogButtonBox::Yes);
    QCOMPARE(buttons.button(QDialogButtonBox::Ok)->text(), QString("确定"));
    QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QString("取消"));
    QCOMPARE(buttons.button(QDialogButtonBox::Yes)->text(), QString("是(&Y)"));
    QFileDialog dialog;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QVERIFY(dialog.findChild<QLabel *>("fileNameLabel")->text().contains("文件名"));
    QCoreApplication::removeTranslator(translator);
    delete translator;

    // The open dialog's dates too, whatever the system's time locale.
    QTemporaryDir folder;
    QFile file(folder.filePath("a.orv"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    QSettings().setValue("lastpath", folder.path());
    MainWindow window;
    QString shown;
    whenShown<QFileDialog>([&](QFileDialog *open) {
        QAbstractItemModel *files = open->proxyModel();
        QVERIFY(files);
        auto *source = qobject_cast<QFileSystemModel *>(open->proxyModel()->sourceModel());
        QVERIFY(source);
        const QModelIndex at = source->index(folder.filePath("a.orv"), 3);
        QTRY_VERIFY(at.isValid());
        shown = files->data(open->proxyModel()->mapFromSource(at)).toString();
        open->reject();
    });
    action(window, "actOpen")->trigger();
    const QDateTime modified = QFileInfo(folder.filePath("a.orv")).lastModified();
    QCOMPARE(shown,
             QLocale(QLocale::Chinese, QLocale::China).toString(modified, QLocale::ShortFormat));
    QVERIFY2(shown.contains(QString::number(modified.date().year())), qPrintable(shown));
}

// Makes the application object and runs the slots in the order declared, with initTestCase first
// and init before each test and data row.
QTEST_MAIN(MainWindowTest)
#include "tst_app_mainwindow.moc"
