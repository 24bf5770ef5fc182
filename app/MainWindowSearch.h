#pragma once

#include <QObject>

class MainWindow;
class QAction;
class QMenu;
class QToolBar;

// The 自动选桩 command of the main window: in the data menu and on the tool
// bar after 设计参数, enabled for a document in input mode. It opens the
// search dialog on the active document's project and puts the candidate
// chosen there into it as one undo step, "自动选桩", with the search's
// settings kept for the report.
class SearchCommands : public QObject {
    Q_OBJECT
public:
    SearchCommands(MainWindow *owner, QMenu *dataMenu, QToolBar *toolBar);
    QAction *action() const { return searchAction; }

public slots:
    void refresh();

private slots:
    void openSearchDialog();

private:
    MainWindow *window;
    QAction *searchAction;
};
