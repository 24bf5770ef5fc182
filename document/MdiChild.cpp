#include "document/MdiChild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "cases/CaseLines.h"
#include "design/DesignText.h"
#include "document/ProjectStep.h"
#include "document/SaveDialog.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Version.h"
#include "view/FitDrawing.h"
#include "view/ProjectPainter.h"
#include "view/RenderImage.h"

namespace {

// Wheel angles are rounded to whole numbers with halves rounded up.
int roundHalfUp(double value)
{
    return int(std::floor(value + 0.5));
}

// The wait cursor for exactly the lifetime of one blocking file operation.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { restore(); }
    void restore()
    {
        if (active_)
            QApplication::restoreOverrideCursor();
        active_ = false;
    }

private:
    bool active_ = true;
};

// Shows the message of a failed file operation; true when it succeeded.
bool fileOperationSucceeded(QWidget *parent, const Expected<void> &done)
{
    if (done)
        return true;
    QMessageBox::warning(parent, programName(), done.message());
    return false;
}

// Tells that a file is open in another document and cannot be saved over.
void refuseFileInUse(QWidget *parent, const QString &path)
{
    QMessageBox::warning(
        parent, programName(),
        QCoreApplication::translate("MdiChild", "文件\"%1\"已在另一个标签页中打开，不能覆盖。\n"
                                                "请先关闭该标签页，或另选文件名。")
            .arg(QDir::toNativeSeparators(path)));
}

// The file name of a project written under the name, as the other documents
// compare it.
QString canonicalName(const QString &path)
{
    return QFileInfo(path).canonicalFilePath();
}

} // namespace

MdiChild::MdiChild(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("MdiChild"));
    resize(kDefaultViewSize);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer position is shown while it moves, not only during a drag.
    setMouseTracking(true);
    project_ = defaultProject();
    analysis_.model = defaultAnalysisModel();
    log_.push_back({Severity::Information, tr("欢迎使用澄砾抗滑桩软件")});
    connect(&undoStack_, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
}

MdiChild::~MdiChild()
{
    // The stack clears as it goes and reports a change of its index and clean
    // state, which must reach no one: neither this document nor a main window
    // asking for its sub-window, both half destroyed.
    undoStack_.disconnect();
}

void MdiChild::startUntitled()
{
    static int sequenceNumber = 1;
    untitled_ = true;
    filePath_ = tr("新文件%1.orv").arg(sequenceNumber++);
    setWindowTitle(filePath_ + QStringLiteral("[*]"));
    undoStack_.resetClean();
    setWindowModified(true);
}

bool MdiChild::loadProject(const QString &path)
{
    WaitCursor wait;
    ProjectFile file;
    const Expected<void> opened = file.openFile(project_, analysis_.model, view_, path);
    wait.restore();
    appendLog(file.notes());
    if (!fileOperationSucceeded(this, opened))
        return false;
    // The view stored with the file was placed in a window of another size:
    // an opened project shows its whole drawing.
    viewChosen = false;
    refitOnShow = true;
    if (isVisible())
        fitToWindow();
    setProjectFile(path);
    setAnalysed(view_.status & StatusAnalysed);
    // An analysed project shows its summary and its design again, as after
    // the analysis.
    if (view_.status & StatusAnalysed) {
        analysis_.project = project_;
        analysis_.log.clear();
        showResult(analysis_);
        appendLog(analysis_.log);
        designAnalysed();
    }
    return true;
}

bool MdiChild::save()
{
    return untitled_ ? saveAs() : saveProject(filePath_);
}

bool MdiChild::saveAs()
{
    const QFileInfo info(filePath_);
    // An untitled_ name has no directory of its own: the last directory used
    // is proposed instead.
    const QString directory = info.path() == QLatin1String(".")
                                  ? QSettings().value(QStringLiteral("lastpath")).toString()
                                  : QFileInfo(info.absolutePath()).canonicalFilePath();
    // Without a remembered directory the name alone is proposed, rather than
    // a name in the root directory.
    const QString base = info.completeBaseName();
    const QString proposal =
        directory.isEmpty() ? base : QDir::toNativeSeparators(directory + QLatin1Char('/') + base);
    // A file another document holds is refused and the dialog stays open.
    const auto inUse = [this](QWidget *dialog, const QString &path) {
        if (!otherDocumentHolds(path))
            return false;
        refuseFileInUse(dialog, path);
        return true;
    };
    SaveDialog dialog(this, tr("另存"), proposal, {tr("数据文件(*.orv)"), tr("所有文件(*)")},
                      {QStringLiteral("orv"), QString()}, inUse);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (chosen.isEmpty())
        return false;
    // A dialog of the desktop accepts without the completion and the checks
    // above: they are made here instead.
    const QString name = dialog.completed(chosen);
    if (otherDocumentHolds(name)) {
        refuseFileInUse(this, name);
        return false;
    }
    if (name != chosen && QFileInfo::exists(name)
        && QMessageBox::question(this, programName(),
                                 tr("%1已存在。\n要替换它吗?").arg(QFileInfo(name).fileName()))
               != QMessageBox::Yes)
        return false;
    return saveProject(name);
}

bool MdiChild::otherDocumentHolds(const QString &path) const
{
    const QString file = canonicalName(path);
    if (file.isEmpty())
        return false;
    QWidget *ancestor = parentWidget();
    while (ancestor && !qobject_cast<QMdiArea *>(ancestor))
        ancestor = ancestor->parentWidget();
    auto *area = qobject_cast<QMdiArea *>(ancestor);
    if (!area)
        return false;
    for (QMdiSubWindow *window : area->subWindowList()) {
        const auto *other = qobject_cast<const MdiChild *>(window->widget());
        if (other && other != this && !other->isUntitled() && other->filePath() == file)
            return true;
    }
    return false;
}

bool MdiChild::saveProject(const QString &path)
{
    WaitCursor wait;
    const Expected<void> saved = ProjectFile().writeFile(analysed(), view_, path);
    wait.restore();
    if (!fileOperationSucceeded(this, saved))
        return false;
    setProjectFile(path);
    return true;
}

void MdiChild::setProjectFile(const QString &path)
{
    filePath_ = QFileInfo(path).canonicalFilePath();
    untitled_ = false;
    undoStack_.setClean();
    setWindowModified(false);
    setWindowTitle(QFileInfo(filePath_).fileName() + QStringLiteral("[*]"));
}

bool MdiChild::askToSave()
{
    if (!isWindowModified())
        return true;
    QMessageBox box(QMessageBox::Warning, programName(),
                    tr("是否保存对'%1'的修改?").arg(QFileInfo(filePath_).fileName()),
                    QMessageBox::NoButton, this);
    // One role for all three keeps them in this order on every platform's
    // button layout; the escape key means 取消, as closing the box does.
    QPushButton *saveButton = box.addButton(tr("保存"), QMessageBox::ActionRole);
    QPushButton *discardButton = box.addButton(tr("不保存"), QMessageBox::ActionRole);
    box.setEscapeButton(box.addButton(tr("取消"), QMessageBox::ActionRole));
    box.setDefaultButton(saveButton);
    box.exec();
    if (box.clickedButton() == saveButton)
        return save();
    return box.clickedButton() == discardButton;
}

bool MdiChild::edit(const QString &name, const std::function<bool(Project &)> &change)
{
    Project changed = project_;
    if (!change(changed))
        return false;
    const bool analysed = view_.status & StatusAnalysed;
    pushing = true;
    undoStack_.push(new ProjectStep(
        project_, project_, derive(changed), name,
        [this] {
            reanalyseCases();
            update();
            if (!pushing)
                emit projectRestored();
        },
        analysed));
    pushing = false;
    setWindowModified(!undoStack_.isClean());
    update();
    return true;
}

void MdiChild::setViewStatus(int status)
{
    view_.status = status;
}

void MdiChild::setView(const ViewTransform &view)
{
    view_ = view;
}

void MdiChild::undo()
{
    undoStack_.undo();
}

void MdiChild::redo()
{
    undoStack_.redo();
}

void MdiChild::appendLog(const LogEntry &entry)
{
    log_.push_back(entry);
    emit logAppended(entry);
}

void MdiChild::appendLog(const std::vector<LogEntry> &entries)
{
    for (const LogEntry &entry : entries)
        appendLog(entry);
}

AnalysisOutcome MdiChild::takeAnalysis(Analysis &&analysis)
{
    // The anchors' forces are kept with their records; input that failed its
    // check leaves the analysis the document had.
    project_ = analysis.project;
    appendLog(analysis.log);
    const AnalysisOutcome outcome = analysis.outcome;
    if (outcome.checked)
        analysis_ = std::move(analysis);
    return outcome;
}

void MdiChild::designAnalysed()
{
    std::vector<LogEntry> entries;
    const CasesRun run = appendCasesDesign(analysed(), entries);
    appendLog(entries);
    setCases(run.analysis);
}

void MdiChild::setAnalysed(bool analysed)
{
    analysisIndex_ = analysed ? undoStack_.index() : -1;
}

bool MdiChild::canUndoHere() const
{
    if (!(view_.status & StatusAnalysed))
        return undoStack_.canUndo();
    return undoStack_.index() > analysisIndex_;
}

bool MdiChild::canRedoHere() const
{
    if (!(view_.status & StatusAnalysed))
        return undoStack_.canRedo();
    const auto *next = dynamic_cast<const ProjectStep *>(undoStack_.command(undoStack_.index()));
    return next && next->madeAnalysed();
}

void MdiChild::closeEvent(QCloseEvent *event)
{
    if (askToSave())
        event->accept();
    else
        event->ignore();
}

void MdiChild::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ModifiedChange)
        emit modificationChanged(isWindowModified());
}

void MdiChild::paintEvent(QPaintEvent *)
{
    // Another view of the project (the analysis model, a diagram with its
    // legend) is fitted anew, unless the user has placed the view_.
    if (!viewChosen && fittedStatus != view_.status)
        fitDrawing(view_, analysed(), size(), true, shownCurves());
    fittedStatus = view_.status;
    QPainter painter(this);
    paintProject(painter, shownProject(), view_, size(), shownCurves());
}

void MdiChild::setCases(const CasesAnalysis &analysis)
{
    caseAnalysis = analysis.ok() && !analysis.implicit ? analysis : CasesAnalysis();
    showCase(-1);
}

void MdiChild::clearCases()
{
    caseAnalysis = CasesAnalysis();
    showCase(-1);
}

void MdiChild::showCase(int index)
{
    const std::vector<CaseResult> &all = caseAnalysis.cases;
    caseShown = index >= 0 && index < int(all.size()) ? index : -1;
    shownView = all.empty() ? CaseView() : caseView(analysed(), caseAnalysis, caseShown);
    update();
}

void MdiChild::reanalyseCases()
{
    // The only edits made while the analysis is shown are those of the slope
    // section, which the project's own analysis does not read; a case that
    // takes its thrust from the section does.
    if (!(view_.status & StatusAnalysed))
        return;
    const auto fromSection = [](const LoadCase &c) { return c.source == SlopeSectionThrust; };
    if (std::none_of(project_.loadCases.begin(), project_.loadCases.end(), fromSection))
        return;
    const int shown = caseShown;
    appendLog({Severity::Information, tr("滑坡断面已修改，各工况按修改后的断面重新计算:")});
    designAnalysed();
    showCase(shown);
    emit casesReanalysed();
}

AnalysedProject MdiChild::shownProject() const
{
    if (caseAnalysis.cases.empty() || !(view_.status & StatusAnalysed))
        return analysed();
    return shownView.analysed();
}

const DiagramOverlay *MdiChild::shownCurves() const
{
    if (caseAnalysis.cases.empty() || !(view_.status & StatusAnalysed))
        return nullptr;
    return shownView.curves();
}

void MdiChild::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (fittedStatus < 0)
        fittedStatus = view_.status;
    fitDrawing(view_, analysed(), size(), refitOnShow, shownCurves());
    refitOnShow = false;
}

void MdiChild::fitToWindow()
{
    viewChosen = false;
    fitDrawing(view_, analysed(), size(), true, shownCurves());
    update();
}

void MdiChild::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!viewChosen && isVisible())
        fitToWindow();
}

void MdiChild::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton)
        return;
    fitToWindow();
}

void MdiChild::wheelEvent(QWheelEvent *event)
{
    const int degreesX = roundHalfUp(event->angleDelta().x() / 8.0);
    const int degreesY = roundHalfUp(event->angleDelta().y() / 8.0);
    if (degreesX == 0 && degreesY == 0) {
        event->ignore();
        return;
    }
    event->accept();
    const QPoint at = event->position().toPoint();
    if (roundHalfUp(degreesY / 15.0) > 0)
        view_.zoomIn(at);
    else
        view_.zoomOut(at);
    viewChosen = true;
    update();
}

void MdiChild::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton && event->button() != Qt::RightButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    panning = true;
    panFrom = event->pos();
    setCursor(Qt::ClosedHandCursor);
}

void MdiChild::mouseReleaseEvent(QMouseEvent *event)
{
    if (panning && !(event->buttons() & (Qt::MiddleButton | Qt::RightButton))) {
        panning = false;
        unsetCursor();
    }
    QWidget::mouseReleaseEvent(event);
}

void MdiChild::mouseMoveEvent(QMouseEvent *event)
{
    if (panning && event->pos() != panFrom) {
        view_.x0 += event->pos().x() - panFrom.x();
        view_.y0 += event->pos().y() - panFrom.y();
        panFrom = event->pos();
        viewChosen = true;
        update();
    }
    const QPointF world = view_.toWorld(event->pos().x(), event->pos().y());
    emit mousePosition(tr("x=%1: y=%2").arg(world.x(), 0, 'f', 1).arg(world.y(), 0, 'f', 1));
}

void MdiChild::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mousePosition(QString());
}
