#pragma once

#include <QObject>

class MainWindow;
class QAction;
class QMdiArea;
class QMenu;
class QToolBar;

// The 滑坡推力 command of the main window: in the data menu and on the tool
// bar, enabled while a document is active. It opens the slope dialog on the
// active document's slope section, stores the accepted section and, when the
// dialog was closed by 应用到推力, puts the design thrust on the project:
// two undo steps of the document, "修改滑坡推力" and "应用到推力".
class SlopeCommands : public QObject {
    Q_OBJECT
public:
    SlopeCommands(MainWindow *owner, QMdiArea *area, QMenu *dataMenu, QToolBar *toolBar);
    QAction *action() const { return slopeAction; }

private slots:
    void refresh();
    void openSlopeDialog();

private:
    MainWindow *window;
    QAction *slopeAction;
};
