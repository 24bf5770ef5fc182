#pragma once

#include <QObject>

class MainWindow;
class QAction;
class QComboBox;
class QMdiArea;
class QMenu;
class QToolBar;

// The load case commands of the main window: 工况 in the data menu and on
// the tool bar, enabled for a document in input, opens the 工况 dialog on
// the active document's cases and stores the accepted ones as one undo step
// "修改工况"; and the case selector on the tool bar (each case, or 包络),
// enabled for an analysed document with cases, which the view, the diagrams
// and the results table follow.
class CaseCommands : public QObject {
    Q_OBJECT
public:
    CaseCommands(MainWindow *owner, QMdiArea *area, QMenu *dataMenu, QToolBar *toolBar);
    QAction *action() const { return casesAction; }
    QComboBox *selector() const { return caseSelector; }

public slots:
    // The commands and the selector as the active document stands.
    void refresh();

private slots:
    void openCaseDialog();
    void caseChosen(int index);

private:
    MainWindow *window;
    QAction *casesAction;
    QComboBox *caseSelector;
    QAction *selectorAction;
};
