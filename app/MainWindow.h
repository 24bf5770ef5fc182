#pragma once

#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVector>

#include "model/LogEntry.h"

class QAction;
class QLabel;
class QListWidgetItem;
class QMdiSubWindow;
class QTreeWidgetItem;
class DesktopIntegration;
class MdiChild;
class MissingFileNotice;
class StartPage;

namespace Ui {
class MainWindow;
}

// The program's one top-level window: documents as tabs of the document area,
// the commands, the dock with the overview tree and the output list, the
// status bar, and the user's settings (layout, last directory, recent files).
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget *parent = nullptr);
    ~MainWindow() override;

    // The document of the active tab; none for the start page or no tab.
    MdiChild *activeDocument() const;
    // Enables and checks the commands for the active document.
    void refreshActions();
    // Rebuilds the overview tree for a document.
    void buildOverviewTree(MdiChild *document);

    // Opens one file named by an open request from outside, or activates the
    // document that already shows it.
    void openFileFromShell(const QString &filePath);
    // Opens dropped files one after the other; the result of the last one.
    bool openDroppedFiles(const QStringList &files);
    // The file-type registration, the open requests from outside and drops.
    DesktopIntegration *desktopIntegration() const { return shell; }

    QMdiSubWindow *findDocument(const QString &path) const;
    bool openProjectFile(const QString &path);
    bool loadProjectFile(const QString &path);

    static QStringList readRecentFiles(QSettings &settings);
    void rememberRecentFile(const QString &path, bool add);
    void rememberLastPath(const QString &path);
    void showDocumentOutInfos(MdiChild *document);

    // The most recent-file entries the list and the menu hold.
    static constexpr int MaxRecentFiles = 8;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Watches the tabs closing, to show the neighbouring document after.
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void windowActivated();
    void updateRecentMenu();
    void on_actNew_triggered();
    void on_actOpen_triggered();
    void on_actSave_triggered();
    void on_actSaveAs_triggered();
    void on_actExit_triggered();
    void on_actAnalyse_triggered(bool checked);
    void on_actDock_triggered();
    void on_actAbout_triggered();
    void on_actDesklnk_triggered();
    void showMousePosition(QString position);
    void addOutInfo(QString line, Severity severity = Severity::Information, bool heading = false);
    // A document's output entry in the pane, coloured by its weight.
    void addLogEntry(const LogEntry &entry);
    void on_actBase_triggered();
    void on_actAction_triggered();
    void on_actDisplace_triggered(bool checked);
    void on_actMoment_triggered(bool checked);
    void on_actShear_triggered(bool checked);
    void on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column);
    void on_actMark_triggered();
    void on_actForce_triggered(bool checked);
    void on_actReact_triggered(bool checked);
    void openRecentFile();
    void projectRestored();

private:
    void restoreLayout();
    void createRecentFileActions();
    void createStartPage();
    void showWelcome();
    void showDiagram(int diagramBit, bool checked);
    void documentSaved(MdiChild *document);
    void refreshStartPage(const QStringList &files);
    void showSubWindow(QMdiSubWindow *window);
    void createUndoActions();
    void refreshUndoActions(MdiChild *document);
    void refreshShownUndoActions();

    // The document side (MainWindowDocuments.cpp): the window title of the
    // active document, one analysis with its output, asking every document
    // before quitting, the tab shown after a close, the start page again.
    void setupDocumentHandling();
    static void styleOutputLine(QListWidgetItem *item, Severity severity, bool heading);
    void refreshTitle();
    bool analyse(MdiChild *document);
    bool askToCloseDocuments();
    void showStartPage();
    QMdiSubWindow *neighbourDocument(QMdiSubWindow *closing) const;

    // The design commands: the design parameters beside the additional
    // forces, the 配筋 view beside the reaction diagram (MainWindowDesign.cpp).
    void setupDesignCommands();
    void refreshDesignCommands();
    void editDesignParameters();
    void showRebar(bool checked);
    QAction *actDesign = nullptr;
    QAction *actRebar = nullptr;

    Ui::MainWindow *ui;
    QLabel *positionLabel = nullptr;
    QVector<QAction *> recentFileActions;
    QPointer<StartPage> startPage;
    MissingFileNotice *missingFiles = nullptr;
    DesktopIntegration *shell = nullptr;
    // The tab whose document the dock and the commands show.
    QPointer<QMdiSubWindow> shownWindow;
    // The undo stacks of the open documents; the active one is the shown
    // document's while it takes input.
    QAction *undoAction = nullptr;
    QAction *redoAction = nullptr;
};
