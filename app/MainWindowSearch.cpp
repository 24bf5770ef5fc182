#include "app/MainWindowSearch.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

#include "app/ActionPlacement.h"
#include "app/MainWindow.h"
#include "dialogs/SearchDialog.h"
#include "document/MdiChild.h"

SearchCommands::SearchCommands(MainWindow *owner, QMenu *dataMenu, QToolBar *toolBar)
    : QObject(owner), window(owner)
{
    searchAction = new QAction(QIcon(QStringLiteral(":/res/design.ico")), tr("自动选桩"), window);
    searchAction->setObjectName(QStringLiteral("actSearch"));
    searchAction->setToolTip(tr("在桩长、截面、间距与纵筋的范围内找出满足全部验算且造价最低的桩"));
    searchAction->setStatusTip(tr("自动选桩"));
    connect(searchAction, &QAction::triggered, this, &SearchCommands::openSearchDialog);
    QAction *design = window->findChild<QAction *>(QStringLiteral("actDesign"));
    if (design) {
        insertAfter(dataMenu, design, searchAction);
        insertAfter(toolBar, design, searchAction);
    } else {
        dataMenu->addAction(searchAction);
        toolBar->addAction(searchAction);
    }
    refresh();
}

void SearchCommands::refresh()
{
    const MdiChild *document = window->activeDocument();
    searchAction->setEnabled(document && (document->view().status & StatusInput));
}

void SearchCommands::openSearchDialog()
{
    MdiChild *document = window->activeDocument();
    if (!document || !(document->view().status & StatusInput))
        return;
    const Project &data = document->project();
    SearchDialog dialog(data, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const CandidateResult *chosen = dialog.chosenResult();
    if (!chosen)
        return;
    const SearchSettings settings = dialog.searched();
    // The pile and the anchors as the search sized them, one undo step.
    document->edit(tr("自动选桩"), [&](Project &project) {
        applySearch(project, *chosen, settings);
        return true;
    });
    window->buildOverviewTree(document);
}
