#include "app/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QFileInfo>
#include <QListWidget>
#include <QListWidgetItem>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QTimer>

#include "dialogs/StartPage.h"
#include "engine/Analysis.h"
#include "engine/Engine.h"
#include "document/MdiChild.h"
#include "model/Version.h"
#include "ui_MainWindow.h"

namespace {

// The line each analysis's output starts on, so that it stands apart from
// the output of the analyses before.
const char *const kAnalysisStart =
    QT_TRANSLATE_NOOP("MainWindow", "==========  开始分析 %1  ==========");

MdiChild *documentIn(QMdiSubWindow *window)
{
    return window ? qobject_cast<MdiChild *>(window->widget()) : nullptr;
}

} // namespace

void MainWindow::setupDocumentHandling()
{
    auto *startPageAction = new QAction(tr("起始页"), this);
    startPageAction->setObjectName(QStringLiteral("actStartPage"));
    startPageAction->setStatusTip(tr("显示起始页"));
    startPageAction->setToolTip(tr("显示起始页"));
    ui->menu_4->insertAction(ui->actDesklnk, startPageAction);
    connect(startPageAction, &QAction::triggered, this, &MainWindow::showStartPage);
    // The tabs are the area's sub-windows, children of its viewport.
    ui->mdiArea->viewport()->installEventFilter(this);
    for (QMdiSubWindow *window : ui->mdiArea->subWindowList())
        window->installEventFilter(this);
    // The output lines wrap at the pane's width, so that a design line of
    // two hundred characters shows its 不满足 reasons.
    QListWidget *output = ui->listWidget;
    output->setWordWrap(true);
    output->setTextElideMode(Qt::ElideNone);
    output->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    output->setResizeMode(QListView::Adjust);
    refreshTitle();
}

// "slope.orv[*] - 澄砾抗滑桩V1.0" for the active document, the program's
// name alone without one.
void MainWindow::refreshTitle()
{
    MdiChild *document = activeDocument();
    if (!document) {
        setWindowTitle(programTitle());
        setWindowModified(false);
        return;
    }
    setWindowTitle(document->windowTitle() + QStringLiteral(" - ") + programTitle());
    setWindowModified(document->isWindowModified());
}

// One analysis of the document: its output starts on a separator line, and
// a failure is also shown in a message box, as the output pane is easily
// overlooked.
bool MainWindow::analyse(MdiChild *document)
{
    // A project shown analysed is not analysed again.
    if (document->view().status == StatusAnalysed)
        return false;
    document->appendLog({Severity::Information,
                         tr(kAnalysisStart).arg(QFileInfo(document->filePath()).fileName()), true});
    Analysis analysis = analyseDerived(document->project());
    const LogEntry *error = analysis.error();
    const QString reason = error ? error->message : QString();
    if (document->takeAnalysis(std::move(analysis)).ok())
        return true;
    QMessageBox::warning(this, programName(), tr("分析未能完成。\n%1").arg(reason));
    return false;
}

// The start of an analysis stands out in bold on a tinted row, errors and
// checks that fail are red.
void MainWindow::styleOutputLine(QListWidgetItem *item, Severity severity, bool heading)
{
    if (heading) {
        QFont font = item->font();
        font.setBold(true);
        item->setFont(font);
        item->setBackground(QColor(36, 161, 254, 50));
    } else if (severity == Severity::Error) {
        item->setForeground(Qt::darkRed);
    }
}

// Every modified document is asked, in tab order, before any tab closes: a
// 取消 on one leaves all of them open.
bool MainWindow::askToCloseDocuments()
{
    QList<MdiChild *> asked;
    for (QMdiSubWindow *window : ui->mdiArea->subWindowList()) {
        MdiChild *document = documentIn(window);
        if (!document || !document->isWindowModified())
            continue;
        showSubWindow(window);
        if (!document->askToSave())
            return false;
        asked << document;
    }
    // Answered: the documents close without asking again.
    for (MdiChild *document : asked)
        document->setWindowModified(false);
    return true;
}

void MainWindow::showStartPage()
{
    // A closed start page may linger until its deletion; a new one is made.
    auto *shown = startPage ? qobject_cast<QMdiSubWindow *>(startPage->parentWidget()) : nullptr;
    if (!shown || !ui->mdiArea->subWindowList().contains(shown))
        createStartPage();
    if (auto *window = qobject_cast<QMdiSubWindow *>(startPage->parentWidget()))
        showSubWindow(window);
}

// The document in the tab after the closing one, else in the tab before it.
QMdiSubWindow *MainWindow::neighbourDocument(QMdiSubWindow *closing) const
{
    const QList<QMdiSubWindow *> tabs = ui->mdiArea->subWindowList();
    const int at = tabs.indexOf(closing);
    if (at < 0)
        return nullptr;
    for (int i = at + 1; i < tabs.size(); ++i)
        if (documentIn(tabs[i]) && tabs[i]->isVisible())
            return tabs[i];
    for (int i = at - 1; i >= 0; --i)
        if (documentIn(tabs[i]) && tabs[i]->isVisible())
            return tabs[i];
    return nullptr;
}

bool MainWindow::eventFilter(QObject *watched, QEvent *event)
{
    // A sub-window is complete by the time it is polished, before it shows.
    if (watched == ui->mdiArea->viewport() && event->type() == QEvent::ChildPolished) {
        if (auto *window =
                qobject_cast<QMdiSubWindow *>(static_cast<QChildEvent *>(event)->child()))
            window->installEventFilter(this);
        return false;
    }
    auto *closing = qobject_cast<QMdiSubWindow *>(watched);
    if (!closing || event->type() != QEvent::Close || closing != shownWindow)
        return QMainWindow::eventFilter(watched, event);
    // The area shows the tab it picks once the close has gone through; the
    // neighbouring document is shown instead, unless the close was refused.
    QPointer<QMdiSubWindow> closed(closing);
    QPointer<QMdiSubWindow> neighbour(neighbourDocument(closing));
    if (neighbour)
        QTimer::singleShot(0, this, [this, closed, neighbour]() {
            if (neighbour && neighbour->isVisible() && (!closed || !closed->isVisible()))
                showSubWindow(neighbour);
        });
    return false;
}
