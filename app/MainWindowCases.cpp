#include "app/MainWindowCases.h"

#include <QAction>
#include <QComboBox>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QSignalBlocker>
#include <QToolBar>

#include "app/MainWindow.h"
#include "dialogs/CaseDialog.h"
#include "document/MdiChild.h"

CaseCommands::CaseCommands(MainWindow *owner, QMdiArea *area, QMenu *dataMenu, QToolBar *toolBar)
    : QObject(owner), window(owner)
{
    casesAction = new QAction(QIcon(QStringLiteral(":/res/action.ico")), tr("工况"), window);
    casesAction->setObjectName(QStringLiteral("actCases"));
    casesAction->setToolTip(tr("输入工况：各工况的下滑推力、抗滑力与荷载分项系数"));
    connect(casesAction, &QAction::triggered, this, &CaseCommands::openCaseDialog);
    dataMenu->addAction(casesAction);
    // On the tool bar after 滑坡推力.
    QAction *before = nullptr;
    const QList<QAction *> tools = toolBar->actions();
    for (int k = 0; k + 1 < tools.size(); ++k) {
        if (tools[k]->objectName() == QLatin1String("actSlope"))
            before = tools[k + 1];
    }
    toolBar->insertAction(before, casesAction);

    caseSelector = new QComboBox(toolBar);
    caseSelector->setObjectName(QStringLiteral("caseSelector"));
    caseSelector->setToolTip(tr("显示的工况"));
    caseSelector->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Among the result views, after 配筋.
    QAction *fit = nullptr;
    for (QAction *tool : toolBar->actions()) {
        if (tool->objectName() == QLatin1String("actFit"))
            fit = tool;
    }
    selectorAction = toolBar->insertWidget(fit, caseSelector);
    selectorAction->setObjectName(QStringLiteral("actCaseSelector"));
    connect(caseSelector, QOverload<int>::of(&QComboBox::activated), this,
            &CaseCommands::caseChosen);
    connect(area, &QMdiArea::subWindowActivated, this, &CaseCommands::refresh);
    refresh();
}

void CaseCommands::refresh()
{
    MdiChild *document = window->activeDocument();
    casesAction->setEnabled(document && (document->view().status & StatusInput));
    const QSignalBlocker quiet(caseSelector);
    caseSelector->clear();
    const bool shows =
        document && (document->view().status & StatusAnalysed) && !document->cases().cases.empty();
    selectorAction->setVisible(shows);
    if (!shows)
        return;
    for (const CaseResult &c : document->cases().cases)
        caseSelector->addItem(c.loadCase.name);
    caseSelector->addItem(tr("包络"));
    const int shown = document->shownCase();
    caseSelector->setCurrentIndex(shown < 0 ? caseSelector->count() - 1 : shown);
}

void CaseCommands::caseChosen(int index)
{
    MdiChild *document = window->activeDocument();
    if (!document)
        return;
    const int cases = int(document->cases().cases.size());
    document->showCase(index < cases ? index : -1);
    window->refreshActions();
    window->buildOverviewTree(document);
}

void CaseCommands::openCaseDialog()
{
    MdiChild *document = window->activeDocument();
    if (!document || !(document->view().status & StatusInput))
        return;
    const Project &data = document->project();
    CaseDialog dialog(data, window);
    if (dialog.exec() != QDialog::Accepted || dialog.cases == data.loadCases)
        return;
    const std::vector<LoadCase> cases = dialog.cases;
    document->edit(tr("修改工况"), [&cases](Project &project) {
        project.loadCases = cases;
        return true;
    });
    window->buildOverviewTree(document);
}
