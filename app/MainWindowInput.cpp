#include "app/MainWindow.h"

// Input editing from the main window: the base information and additional
// forces commands, the overview tree and its double-click editing are filled
// in here.

void MainWindow::buildOverviewTree(MdiChild *)
{
}

void MainWindow::on_actBase_triggered()
{
}

void MainWindow::on_actAction_triggered()
{
}

void MainWindow::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *, int)
{
}
