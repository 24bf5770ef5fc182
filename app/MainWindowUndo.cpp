#include "app/MainWindow.h"

#include <QAction>
#include <QUndoGroup>

#include "app/ActionPlacement.h"
#include "document/MdiChild.h"
#include "model/Codes.h"
#include "ui_MainWindow.h"

// Undo and redo of the shown document's edits: the 编辑 menu after 文件, the
// two tool bar buttons after 保存, and the group that points both at the
// shown document's stack.

namespace {

// The menu text names the step ("撤销 修改基础信息"); the tool bar shows the
// command alone under the icon and the step in its tip.
QAction *setUpStepAction(QAction *action, const char *name, const QString &iconText,
                         const QString &icon, const QList<QKeySequence> &shortcuts)
{
    action->setObjectName(QLatin1String(name));
    action->setIconText(iconText);
    action->setIcon(QIcon(icon));
    action->setShortcuts(shortcuts);
    return action;
}

} // namespace

void MainWindow::createUndoActions()
{
    undoGroup = new QUndoGroup(this);
    QAction *undo =
        setUpStepAction(undoGroup->createUndoAction(this, tr("撤销")), "actUndo", tr("撤销"),
                        QStringLiteral(":/res/undo.ico"), {QKeySequence(Qt::CTRL + Qt::Key_Z)});
    QAction *redo = setUpStepAction(
        undoGroup->createRedoAction(this, tr("重做")), "actRedo", tr("重做"),
        QStringLiteral(":/res/redo.ico"),
        {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z), QKeySequence(Qt::CTRL + Qt::Key_Y)});

    auto *edit = new QMenu(tr("编辑"), this);
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addAction(undo);
    edit->addAction(redo);
    ui->menubar->insertMenu(ui->menu_2->menuAction(), edit);

    insertAfter(ui->toolBar, ui->actSave, undo);
    insertAfter(ui->toolBar, undo, redo);
}

// A document under analysis takes no input, so its steps are not undone
// either; without a document there is nothing to undo.
void MainWindow::refreshUndoActions(MdiChild *document)
{
    if (!document || !(document->view.status & StatusInput)) {
        undoGroup->setActiveStack(nullptr);
        return;
    }
    undoGroup->addStack(&document->undoStack);
    undoGroup->setActiveStack(&document->undoStack);
    connect(document, &MdiChild::projectRestored, this, &MainWindow::projectRestored,
            Qt::UniqueConnection);
}

void MainWindow::projectRestored()
{
    auto *document = qobject_cast<MdiChild *>(sender());
    if (document && document == activeDocument())
        buildOverviewTree(document);
}
