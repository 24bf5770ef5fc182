#include "app/MainWindow.h"

#include <QAction>
#include <QMenu>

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
    undoAction =
        setUpStepAction(new QAction(tr("撤销"), this), "actUndo", tr("撤销"),
                        QStringLiteral(":/res/undo.ico"), {QKeySequence(Qt::CTRL + Qt::Key_Z)});
    redoAction = setUpStepAction(
        new QAction(tr("重做"), this), "actRedo", tr("重做"), QStringLiteral(":/res/redo.ico"),
        {QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_Z), QKeySequence(Qt::CTRL + Qt::Key_Y)});
    connect(undoAction, &QAction::triggered, this, [this] {
        MdiChild *document = activeDocument();
        if (document && document->canUndoHere())
            document->undo();
    });
    connect(redoAction, &QAction::triggered, this, [this] {
        MdiChild *document = activeDocument();
        if (document && document->canRedoHere())
            document->redo();
    });

    auto *edit = new QMenu(tr("编辑"), this);
    edit->setObjectName(QStringLiteral("menuEdit"));
    edit->addAction(undoAction);
    edit->addAction(redoAction);
    ui->menubar->insertMenu(ui->menu_2->menuAction(), edit);

    insertAfter(ui->toolBar, ui->actSave, undoAction);
    insertAfter(ui->toolBar, undoAction, redoAction);
}

// The shown document's steps that can be undone where it stands: in the
// input view every step, in the analysed view the steps made there (see
// MdiChild::canUndoHere); without a document there is nothing to undo.
void MainWindow::refreshUndoActions(MdiChild *document)
{
    const auto named = [](const QString &command, const QString &step) {
        return step.isEmpty() ? command : command + QLatin1Char(' ') + step;
    };
    const bool undoable = document && document->canUndoHere();
    const bool redoable = document && document->canRedoHere();
    undoAction->setEnabled(undoable);
    redoAction->setEnabled(redoable);
    undoAction->setText(named(tr("撤销"), undoable ? document->undoStack().undoText() : QString()));
    redoAction->setText(named(tr("重做"), redoable ? document->undoStack().redoText() : QString()));
    if (!document)
        return;
    connect(&document->undoStack(), &QUndoStack::indexChanged, this,
            &MainWindow::refreshShownUndoActions, Qt::UniqueConnection);
    connect(document, &MdiChild::projectRestored, this, &MainWindow::projectRestored,
            Qt::UniqueConnection);
}

void MainWindow::refreshShownUndoActions()
{
    refreshUndoActions(activeDocument());
}

void MainWindow::projectRestored()
{
    auto *document = qobject_cast<MdiChild *>(sender());
    if (document && document == activeDocument())
        buildOverviewTree(document);
}
