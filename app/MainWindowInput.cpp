#include "app/MainWindow.h"

#include <QScrollBar>
#include <QTreeWidgetItem>
#include <QTreeWidgetItemIterator>

#include "app/OverviewTree.h"
#include "dialogs/ActionDialog.h"
#include "dialogs/BaseDialog.h"
#include "dialogs/Delegates.h"
#include "document/MdiChild.h"
#include "ui_MainWindow.h"

// Input editing from the main window: the base information and additional
// forces commands, the overview tree and its double-click editing.

void MainWindow::buildOverviewTree(MdiChild *document)
{
    if (!document) {
        ui->treeWidget->clear();
        return;
    }
    // The analysed view's rows follow what it shows: a load case, or the
    // envelope's bounds over the cases.
    const DiagramOverlay *curves = document->shownCurves();
    const bool envelope = curves && !curves->lower.empty();
    fillOverviewTree(ui->treeWidget, document->shownProject(),
                     document->view().status & StatusAnalysed,
                     envelope ? &document->cases() : nullptr);
}

void MainWindow::on_actBase_triggered()
{
    MdiChild *document = activeDocument();
    if (!document)
        return;
    BaseDialog dialog(this);
    dialog.edit(document->project());
    if (dialog.exec() != QDialog::Accepted)
        return;
    document->edit(tr("修改基础信息"), [&dialog](Project &project) {
        dialog.applyTo(project);
        return true;
    });
    buildOverviewTree(document);
}

void MainWindow::on_actAction_triggered()
{
    MdiChild *document = activeDocument();
    if (!document)
        return;
    ActionDialog dialog(this);
    dialog.edit(document->project());
    if (dialog.exec() != QDialog::Accepted)
        return;
    document->edit(tr("修改附加力"), [&dialog](Project &project) {
        dialog.applyTo(project);
        return true;
    });
    buildOverviewTree(document);
}

void MainWindow::on_treeWidget_itemDoubleClicked(QTreeWidgetItem *item, int column)
{
    MdiChild *document = activeDocument();
    if (!document || !item || (document->view().status & StatusAnalysed))
        return;
    const int code = item->data(column, kCodeRole).toInt();
    if (code == 0)
        return;
    const QString step = tr("修改%1").arg(item->text(0));
    if (!document->edit(
            step, [this, code](Project &project) { return editOverviewRow(this, project, code); }))
        return;
    // The rebuilt tree stays where the user was and keeps the edited row
    // current, so rows far down the list can be edited one after another.
    QTreeWidget *tree = ui->treeWidget;
    const int vertical = tree->verticalScrollBar()->value();
    const int horizontal = tree->horizontalScrollBar()->value();
    buildOverviewTree(document);
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->data(1, kCodeRole).toInt() == code) {
            tree->setCurrentItem(*it, column, QItemSelectionModel::NoUpdate);
            break;
        }
    }
    tree->verticalScrollBar()->setValue(vertical);
    tree->horizontalScrollBar()->setValue(horizontal);
}
