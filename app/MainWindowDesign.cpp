#include "app/MainWindow.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "app/ActionPlacement.h"
#include "app/DesignTree.h"
#include "document/MdiChild.h"
#include "ui_MainWindow.h"

// The design commands of the main window: 设计参数 in the 数据 menu and on
// the tool bar after 附加力, enabled as it is (an input document); 配筋 in
// the 查询 menu and on the tool bar after 反力, a result view like the other
// diagrams.

void MainWindow::setupDesignCommands()
{
    actDesign = new QAction(QIcon(QStringLiteral(":/res/design.ico")), tr("设计参数"), this);
    actDesign->setObjectName(QStringLiteral("actDesign"));
    actDesign->setToolTip(tr("输入配筋设计与嵌固段验算参数"));
    actDesign->setStatusTip(tr("编辑设计参数"));
    actDesign->setShortcut(QKeySequence(Qt::Key_F6));
    connect(actDesign, &QAction::triggered, this, &MainWindow::editDesignParameters);
    insertAfter(ui->menu_2, ui->actAction, actDesign);
    insertAfter(ui->toolBar, ui->actAction, actDesign);

    actRebar = new QAction(QIcon(QStringLiteral(":/res/rebar.ico")), tr("配筋"), this);
    actRebar->setObjectName(QStringLiteral("actRebar"));
    actRebar->setCheckable(true);
    actRebar->setToolTip(tr("显示配筋"));
    actRebar->setStatusTip(tr("显示桩身所需纵筋面积"));
    actRebar->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_6));
    connect(actRebar, &QAction::triggered, this, &MainWindow::showRebar);
    insertAfter(ui->menu_5, ui->actReact, actRebar);
    insertAfter(ui->toolBar, ui->actReact, actRebar);
}

void MainWindow::refreshDesignCommands()
{
    const MdiChild *document = activeDocument();
    const int status = document ? document->view().status : 0;
    actDesign->setEnabled(status & StatusInput);
    actRebar->setEnabled(status & StatusAnalysed);
    actRebar->setChecked(status & StatusRebar);
    actRebar->setToolTip(actRebar->isChecked() ? tr("隐藏配筋") : tr("显示配筋"));
    actRebar->setStatusTip(actRebar->isChecked() ? tr("隐藏桩身所需纵筋面积")
                                                 : tr("显示桩身所需纵筋面积"));
}

void MainWindow::editDesignParameters()
{
    MdiChild *document = activeDocument();
    if (!document || !(document->view().status & StatusInput))
        return;
    // One undo step for the whole dialog.
    if (!document->edit(tr("修改设计参数"),
                        [this](Project &project) { return editDesignData(this, project); }))
        return;
    buildOverviewTree(document);
}

void MainWindow::showRebar(bool checked)
{
    showDiagram(StatusRebar, checked);
}
