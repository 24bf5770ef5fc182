#include "app/MainWindow.h"
#include "app/MainWindowKeys.h"
#include "dialogs/FileDialogDates.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <QStandardPaths>
#include <QTabBar>
#include <climits>

#include "app/ExportCommands.h"
#include "app/MainWindowCases.h"
#include "app/MainWindowSearch.h"
#include "app/MainWindowSlope.h"
#include "app/MissingFileNotice.h"
#include "app/ToolBarFit.h"
#include "cases/CaseLines.h"
#include "design/DesignText.h"
#include "dialogs/AboutDialog.h"
#include "dialogs/StartPage.h"
#include "document/MdiChild.h"
#include "model/Codes.h"
#include "model/Version.h"
#include "view/FontSubstitutes.h"
#include "shell/DesktopEntry.h"
#include "shell/DesktopIntegration.h"
#include "ui_MainWindow.h"

namespace {

const char *const kWelcome =
    QT_TRANSLATE_NOOP("MainWindow", ">>欢迎使用澄砾抗滑桩软件, 请点击\"新建\"开始使用");
const char *const kRecentFileList = "recentFileList";
// Status bits that survive a diagram toggle: analysed and labels.
constexpr int kKeptByDiagram = StatusAnalysed | StatusLabels;
// Longest path the system takes, in bytes; a longer recent entry is no file.
#ifdef PATH_MAX
constexpr int kMaxPathBytes = PATH_MAX;
#else
constexpr int kMaxPathBytes = 4096;
#endif
// Widest file name of a recent-file action, in average characters.
constexpr int kRecentNameChars = 60;

// Enough of a restored window lies on one screen to be used: its top edge,
// and half its width and half its height, as far as the screen holds them.
bool usablyOnScreen(const QRect &geometry)
{
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect available = screen->availableGeometry();
        const QRect visible = available & geometry;
        if (geometry.isValid() && !visible.isEmpty() && geometry.top() >= available.top()
            && visible.width() >= qMin(geometry.width(), available.width()) / 2
            && visible.height() >= qMin(geometry.height(), available.height()) / 2)
            return true;
    }
    return false;
}

MdiChild *documentOf(QMdiSubWindow *window)
{
    return window ? qobject_cast<MdiChild *>(window->widget()) : nullptr;
}

} // namespace

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent), ui(new Ui::MainWindow)
{
    installCjkFontSubstitutes();
    ui->setupUi(this);
    restoreLayout();

    setCentralWidget(ui->mdiArea);
    if (QTabBar *tabs = ui->mdiArea->findChild<QTabBar *>())
        tabs->setExpanding(false);

    positionLabel = new QLabel(this);
    positionLabel->setMinimumWidth(150);
    statusBar()->addPermanentWidget(positionLabel);
    auto *nameLabel = new QLabel(programName(), this);
    nameLabel->setMinimumWidth(150);
    statusBar()->addPermanentWidget(nameLabel);

    createRecentFileActions();
    missingFiles = new MissingFileNotice(this);
    connect(missingFiles, &MissingFileNotice::countedFiles, this,
            [this](const QString &line) { addOutInfo(QStringLiteral(">>") + line); });
    createUndoActions();
    new ExportCommands(this, ui->menu, ui->actExit, ui->menu_3);
    setupCommandKeys(this);
    setupDesignCommands();
    connect(ui->mdiArea, &QMdiArea::subWindowActivated, this, &MainWindow::windowActivated);
    connect(ui->menu, &QMenu::aboutToShow, this, &MainWindow::updateRecentMenu);

    new SlopeCommands(this, ui->mdiArea, ui->menu_2, ui->toolBar);
    new CaseCommands(this, ui->mdiArea, ui->menu_2, ui->toolBar);
    new SearchCommands(this, ui->menu_2, ui->toolBar);
    new ToolBarFit(ui->toolBar);
    refreshActions();
    ui->treeWidget->setHeaderHidden(true);
    createStartPage();
    showWelcome();
    setupDocumentHandling();

    shell = new DesktopIntegration(
        this, [this](const QString &path) { openFileFromShell(path); },
        [this](const QStringList &files) { return openDroppedFiles(files); });
    shell->registerFileType({QStringLiteral("application/x-orvane"),
                             QStringLiteral("Orvane Document File"), QStringLiteral(".orv")});
    shell->listenForOpenRequests();
}

MainWindow::~MainWindow()
{
    // Documents still open go first, while the dock and the output list they
    // report to still exist.
    disconnect(ui->mdiArea, nullptr, this, nullptr);
    qDeleteAll(ui->mdiArea->subWindowList());
    // The command groups go before the window's widgets: the results dock
    // reports its hiding as the widgets are destroyed, and the commands must
    // not ask a window half destroyed for its document.
    qDeleteAll(findChildren<ExportCommands *>(QString(), Qt::FindDirectChildrenOnly));
    qDeleteAll(findChildren<CaseCommands *>(QString(), Qt::FindDirectChildrenOnly));
    delete ui;
}

// The stored geometry and dock layout, or on a first start a window one third
// of the screen wide and half of it high, centred, with the dock half as wide.
// A stored geometry that would leave the window mostly off the screens (an
// inverted one, or one of a screen no longer there) counts as none.
void MainWindow::restoreLayout()
{
    QSettings settings;
    const QByteArray geometry = settings.value(QStringLiteral("geometry")).toByteArray();
    if (geometry.isEmpty() || !restoreGeometry(geometry) || !usablyOnScreen(this->geometry())) {
        const QScreen *screen = QGuiApplication::primaryScreen();
        const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, 1511, 932);
        // The first start takes most of the screen, frame and all inside
        // the available area, centred in it.
        resize(available.size() * 0.9 - (frameGeometry().size() - size()));
        move(available.x() + (available.width() - width()) / 2,
             available.y() + (available.height() - height()) / 2);
    }
    const QByteArray state = settings.value(QStringLiteral("windowState")).toByteArray();
    if (state.isEmpty() || !restoreState(state))
        resizeDocks({ui->dockWidgetResult}, {int(0.5 * width())}, Qt::Horizontal);
}

void MainWindow::createRecentFileActions()
{
    const QList<QAction *> fileActions = ui->menu->actions();
    const int saveAs = fileActions.indexOf(ui->actSaveAs);
    QAction *before = saveAs + 1 < fileActions.size() ? fileActions[saveAs + 1] : nullptr;
    ui->menu->insertSeparator(before);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        auto *action = new QAction(this);
        action->setVisible(false);
        connect(action, &QAction::triggered, this, &MainWindow::openRecentFile);
        ui->menu->insertAction(before, action);
        recentFileActions << action;
    }
}

void MainWindow::createStartPage()
{
    startPage = new StartPage;
    connect(startPage, &StartPage::newRequested, this, &MainWindow::on_actNew_triggered);
    connect(startPage, &StartPage::openRequested, this, &MainWindow::on_actOpen_triggered);
    connect(startPage, &StartPage::openFileRequested, this, &MainWindow::openProjectFile);
    QSettings settings;
    startPage->setRecentFiles(readRecentFiles(settings));
    ui->mdiArea->addSubWindow(startPage);
    startPage->showMaximized();
}

void MainWindow::showWelcome()
{
    addOutInfo(tr(kWelcome));
}

MdiChild *MainWindow::activeDocument() const
{
    // The current sub-window is the active one while the application is
    // active, and stays known while a dialog or another program has the focus.
    return documentOf(ui->mdiArea->currentSubWindow());
}

void MainWindow::refreshActions()
{
    if (auto *exports = findChild<ExportCommands *>(QString(), Qt::FindDirectChildrenOnly))
        exports->refresh();
    if (auto *cases = findChild<CaseCommands *>(QString(), Qt::FindDirectChildrenOnly))
        cases->refresh();
    refreshDesignCommands();
    if (auto *search = findChild<SearchCommands *>(QString(), Qt::FindDirectChildrenOnly))
        search->refresh();
    MdiChild *document = activeDocument();
    refreshUndoActions(document);
    const bool hasDocument = document != nullptr;
    for (QAction *action :
         {ui->actSave, ui->actSaveAs, ui->actBase, ui->actAction, ui->actAnalyse, ui->actMark,
          ui->actDisplace, ui->actMoment, ui->actShear, ui->actForce, ui->actReact})
        action->setEnabled(hasDocument);
    if (!document) {
        refreshCommandTips(this, document);
        return;
    }

    const int status = document->view().status;
    const bool input = status & StatusInput;
    const bool analysed = status & StatusAnalysed;
    ui->actBase->setEnabled(input);
    ui->actAction->setEnabled(input);
    ui->actAnalyse->setChecked(analysed);
    const struct {
        QAction *action;
        int bit;
    } toggles[] = {{ui->actMark, StatusLabels},   {ui->actDisplace, StatusDisplace},
                   {ui->actMoment, StatusMoment}, {ui->actShear, StatusShear},
                   {ui->actForce, StatusAxial},   {ui->actReact, StatusReact}};
    for (const auto &toggle : toggles) {
        toggle.action->setEnabled(analysed);
        toggle.action->setChecked(status & toggle.bit);
    }
    refreshCommandTips(this, document);
}

void MainWindow::windowActivated()
{
    // A pointer position belongs to the drawing it was read from: another
    // tab, or none, starts without one.
    if (shownWindow != ui->mdiArea->currentSubWindow())
        positionLabel->clear();
    shownWindow = ui->mdiArea->currentSubWindow();
    refreshActions();
    refreshTitle();
    MdiChild *document = activeDocument();
    if (!document) {
        ui->treeWidget->clear();
        ui->treeWidget->setHeaderHidden(true);
        ui->listWidget->clear();
        showWelcome();
        return;
    }
    buildOverviewTree(document);
    showDocumentOutInfos(document);
    connect(document, &MdiChild::mousePosition, this, &MainWindow::showMousePosition,
            Qt::UniqueConnection);
    connect(document, &MdiChild::logAppended, this, &MainWindow::addLogEntry, Qt::UniqueConnection);
    connect(document, &MdiChild::modificationChanged, this, &MainWindow::refreshTitle,
            Qt::UniqueConnection);
    // The case selector and the results table follow the cases analysed again.
    connect(document, &MdiChild::casesReanalysed, this, &MainWindow::refreshActions,
            Qt::UniqueConnection);
    connect(document, &QWidget::windowTitleChanged, this, &MainWindow::refreshTitle,
            Qt::UniqueConnection);
}

void MainWindow::showDocumentOutInfos(MdiChild *document)
{
    ui->listWidget->clear();
    for (const LogEntry &entry : document->log())
        addLogEntry(entry);
}

void MainWindow::addLogEntry(const LogEntry &entry)
{
    addOutInfo(entry.line(), entry.severity, entry.heading);
}

void MainWindow::addOutInfo(QString line, Severity severity, bool heading)
{
    ui->listWidget->addItem(line);
    styleOutputLine(ui->listWidget->item(ui->listWidget->count() - 1), severity, heading);
    ui->listWidget->scrollToBottom();
}

void MainWindow::showMousePosition(QString position)
{
    positionLabel->setText(position);
}

void MainWindow::on_actNew_triggered()
{
    auto *document = new MdiChild;
    QMdiSubWindow *window = ui->mdiArea->addSubWindow(document);
    document->startUntitled();
    document->show();
    showSubWindow(window);
}

// Makes the tab the active one and shows its document in the dock. The area
// reports activations only while the main window is the active window, and
// an open request from the desktop can come while another program is.
void MainWindow::showSubWindow(QMdiSubWindow *window)
{
    ui->mdiArea->setActiveSubWindow(window);
    if (shownWindow != ui->mdiArea->currentSubWindow())
        windowActivated();
}

void MainWindow::on_actOpen_triggered()
{
    const QString lastPath = QSettings().value(QStringLiteral("lastpath")).toString();
    const QString path =
        chooseFileToOpen(this, tr("打开文件"), lastPath, tr("数据文件(*.orv);;所有文件(*)"));
    if (!path.isEmpty())
        openProjectFile(QDir::toNativeSeparators(path));
}

QMdiSubWindow *MainWindow::findDocument(const QString &path) const
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty())
        return nullptr;
    for (QMdiSubWindow *window : ui->mdiArea->subWindowList()) {
        const MdiChild *document = documentOf(window);
        if (document && document->filePath() == canonical)
            return window;
    }
    return nullptr;
}

bool MainWindow::openProjectFile(const QString &path)
{
    if (QMdiSubWindow *open = findDocument(path)) {
        showSubWindow(open);
        return true;
    }
    const bool loaded = loadProjectFile(path);
    if (loaded) {
        rememberLastPath(path);
        statusBar()->showMessage(tr("成功打开文件"), 2000);
    }
    return loaded;
}

bool MainWindow::loadProjectFile(const QString &path)
{
    if (!QFileInfo(path).isFile()) {
        QMessageBox::warning(this, programName(), tr("\"%1\"文件不存在").arg(path),
                             QMessageBox::Ok);
        rememberRecentFile(path, false);
        return false;
    }
    auto *document = new MdiChild;
    if (!document->loadProject(path)) {
        // The document has shown the error; it goes without a save prompt.
        document->setWindowModified(false);
        document->close();
        return false;
    }
    QMdiSubWindow *window = ui->mdiArea->addSubWindow(document);
    document->show();
    showSubWindow(window);
    rememberRecentFile(path, true);
    return true;
}

void MainWindow::openRecentFile()
{
    if (const auto *action = qobject_cast<const QAction *>(sender()))
        openProjectFile(action->data().toString());
}

void MainWindow::openFileFromShell(const QString &filePath)
{
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
    // Requests from outside come in any number: a missing file is told in
    // the output and in the one box that gathers them, never in a box each.
    // Beyond the files the box names, both only count them.
    if (!QFileInfo(filePath).isFile()) {
        if (missingFiles->add(filePath))
            addOutInfo(tr(">>\"%1\"文件不存在").arg(filePath));
        rememberRecentFile(filePath, false);
        return;
    }
    openProjectFile(filePath);
}

bool MainWindow::openDroppedFiles(const QStringList &files)
{
    bool opened = true;
    for (const QString &file : files.mid(0, DesktopIntegration::MaxDroppedFiles))
        opened = openProjectFile(file);
    return opened;
}

void MainWindow::on_actSave_triggered()
{
    MdiChild *document = activeDocument();
    if (document && document->save())
        documentSaved(document);
}

void MainWindow::on_actSaveAs_triggered()
{
    MdiChild *document = activeDocument();
    if (document && document->saveAs())
        documentSaved(document);
}

void MainWindow::documentSaved(MdiChild *document)
{
    rememberLastPath(document->filePath());
    rememberRecentFile(document->filePath(), true);
    statusBar()->showMessage(tr("保存文件"), 2000);
}

void MainWindow::on_actExit_triggered()
{
    QApplication::closeAllWindows();
}

void MainWindow::on_actAnalyse_triggered(bool checked)
{
    MdiChild *document = activeDocument();
    if (!document)
        return;
    const bool analysed = checked && analyse(document);
    // The project's own inputs analysed, then its load cases.
    if (analysed)
        document->designAnalysed();
    else
        document->clearCases();
    document->setViewStatus(analysed ? StatusAnalysed : StatusInput);
    document->setAnalysed(analysed);
    refreshActions();
    // Back in input the whole project is shown again, toe and embedded part
    // included, whatever the results were zoomed to.
    if (!analysed)
        document->fitToWindow();
    document->update();
    buildOverviewTree(document);
}

void MainWindow::showDiagram(int diagramBit, bool checked)
{
    MdiChild *document = activeDocument();
    if (!document)
        return;
    const int status = document->view().status;
    document->setViewStatus((status & kKeptByDiagram) + (checked ? diagramBit : 0));
    refreshActions();
    document->update();
}

void MainWindow::on_actDisplace_triggered(bool checked)
{
    showDiagram(StatusDisplace, checked);
}

void MainWindow::on_actMoment_triggered(bool checked)
{
    showDiagram(StatusMoment, checked);
}

void MainWindow::on_actShear_triggered(bool checked)
{
    showDiagram(StatusShear, checked);
}

void MainWindow::on_actForce_triggered(bool checked)
{
    showDiagram(StatusAxial, checked);
}

void MainWindow::on_actReact_triggered(bool checked)
{
    showDiagram(StatusReact, checked);
}

void MainWindow::on_actMark_triggered()
{
    MdiChild *document = activeDocument();
    if (!document)
        return;
    document->setViewStatus(document->view().status ^ (StatusLabels));
    refreshActions();
    document->update();
}

void MainWindow::on_actDock_triggered()
{
    ui->dockWidgetResult->setVisible(!ui->dockWidgetResult->isVisible());
}

void MainWindow::on_actAbout_triggered()
{
    AboutDialog about(this);
    about.exec();
}

// A launcher on the desktop; the desktops of this platform run launcher files,
// not links to the program. The desktop folder is the user's own (XDG user
// folders), made when it is missing; the user is told where the launcher is.
void MainWindow::on_actDesklnk_triggered()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString launcher = desktop + QStringLiteral("/澄砾抗滑桩.desktop");
    if (QDir().mkpath(desktop)
        && DesktopEntry::writeLauncher(
            launcher, programName(), QDir::fromNativeSeparators(DesktopIntegration::programPath()),
            QStringLiteral("orvane")))
        QMessageBox::information(
            this, programName(),
            tr("已在桌面创建快捷方式：\n%1").arg(QDir::toNativeSeparators(launcher)));
    else
        QMessageBox::warning(
            this, programName(),
            tr("无法在桌面文件夹\"%1\"中创建快捷方式。").arg(QDir::toNativeSeparators(desktop)));
}

void MainWindow::updateRecentMenu()
{
    QSettings settings;
    const QStringList files = readRecentFiles(settings);
    for (int i = 0; i < MaxRecentFiles; ++i) {
        QAction *action = recentFileActions[i];
        if (i >= files.size()) {
            action->setVisible(false);
            continue;
        }
        // A name of any length fits the menu; its ampersands are no mnemonics.
        QString name = ui->menu->fontMetrics().elidedText(
            QFileInfo(files[i]).fileName(), Qt::ElideMiddle,
            kRecentNameChars * ui->menu->fontMetrics().averageCharWidth());
        name.replace(QLatin1Char('&'), QLatin1String("&&"));
        action->setText(tr("&%1 %2").arg(i + 1).arg(name));
        action->setData(files[i]);
        action->setStatusTip(files[i]);
        action->setVisible(true);
    }
}

// The stored count is not trusted: only the entries the list can hold are
// read, and a path longer than the system allows is left out.
QStringList MainWindow::readRecentFiles(QSettings &settings)
{
    QStringList files;
    const int count =
        qMin(settings.beginReadArray(QLatin1String(kRecentFileList)), int(MaxRecentFiles));
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        const QString file = settings.value(QStringLiteral("file")).toString();
        if (!file.isEmpty() && QFile::encodeName(file).size() < kMaxPathBytes)
            files << file;
    }
    settings.endArray();
    return files;
}

void MainWindow::rememberRecentFile(const QString &path, bool add)
{
    QSettings settings;
    const QStringList stored = readRecentFiles(settings);
    const QString file = QDir::toNativeSeparators(path);
    QStringList files = stored;
    files.removeAll(file);
    if (add)
        files.prepend(file);
    if (files == stored)
        return;
    const int count = qMin(files.size(), int(MaxRecentFiles));
    // The whole array is rewritten, so entries past its new end do not linger.
    settings.remove(QLatin1String(kRecentFileList));
    settings.beginWriteArray(QLatin1String(kRecentFileList), count);
    for (int i = 0; i < count; ++i) {
        settings.setArrayIndex(i);
        settings.setValue(QStringLiteral("file"), files[i]);
    }
    settings.endArray();
    refreshStartPage(files.mid(0, count));
}

void MainWindow::refreshStartPage(const QStringList &files)
{
    if (startPage)
        startPage->setRecentFiles(files);
}

void MainWindow::rememberLastPath(const QString &path)
{
    const QString file = QDir::toNativeSeparators(path);
    const int separator = file.lastIndexOf(QDir::separator());
    // A file right below the root keeps the root as its directory.
    const QString directory = separator > 0    ? file.left(separator)
                              : separator == 0 ? QString(QDir::separator())
                                               : QString();
    QSettings().setValue(QStringLiteral("lastpath"), directory);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!askToCloseDocuments()) {
        event->ignore();
        return;
    }
    ui->mdiArea->closeAllSubWindows();
    if (!ui->mdiArea->subWindowList().isEmpty()) {
        event->ignore();
        return;
    }
    QSettings settings;
    settings.setValue(QStringLiteral("windowState"), saveState());
    settings.setValue(QStringLiteral("geometry"), saveGeometry());
    event->accept();
}
