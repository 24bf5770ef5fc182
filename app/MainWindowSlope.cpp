#include "app/MainWindowSlope.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QToolBar>

#include "app/MainWindow.h"
#include "dialogs/SlopeDialog.h"
#include "document/MdiChild.h"
#include "slope/ApplyThrust.h"

SlopeCommands::SlopeCommands(MainWindow *owner, QMdiArea *area, QMenu *dataMenu, QToolBar *toolBar)
    : QObject(owner), window(owner)
{
    slopeAction = new QAction(QIcon(QStringLiteral(":/res/slope.ico")), tr("滑坡推力"), window);
    slopeAction->setObjectName(QStringLiteral("actSlope"));
    slopeAction->setToolTip(tr("由滑坡断面的滑块按传递系数法计算下滑推力"));
    slopeAction->setShortcut(QKeySequence(Qt::Key_F7));
    connect(slopeAction, &QAction::triggered, this, &SlopeCommands::openSlopeDialog);
    dataMenu->addAction(slopeAction);
    // On the tool bar at the end of the input commands, before the
    // separator that follows 附加力.
    QAction *before = nullptr;
    bool inputCommands = false;
    for (QAction *tool : toolBar->actions()) {
        inputCommands = inputCommands || tool->objectName() == QLatin1String("actAction");
        if (inputCommands && tool->isSeparator()) {
            before = tool;
            break;
        }
    }
    toolBar->insertAction(before, slopeAction);
    connect(area, &QMdiArea::subWindowActivated, this, &SlopeCommands::refresh);
    refresh();
}

void SlopeCommands::refresh()
{
    slopeAction->setEnabled(window->activeDocument() != nullptr);
}

void SlopeCommands::openSlopeDialog()
{
    MdiChild *document = window->activeDocument();
    if (!document)
        return;
    const Project &data = document->project();
    SlopeDialog dialog(window);
    dialog.section = data.slopeSection.value_or(SlopeSection());
    dialog.pileSpacing = data.baseData.Position_space;
    dialog.thrustApplicable = !(document->view().status & StatusAnalysed);
    dialog.fillDialog();
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The accepted section, with the thrust put on the project when asked
    // for, is one undo step.
    const bool apply = dialog.applyRequested();
    document->edit(apply ? tr("应用到推力") : tr("修改滑坡推力"),
                   [&dialog, apply](Project &project) {
                       project.slopeSection = dialog.section;
                       if (apply)
                           applyDesignThrust(project, dialog.thrust());
                       return true;
                   });
    window->buildOverviewTree(document);
}
