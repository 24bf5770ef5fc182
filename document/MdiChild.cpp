#include "document/MdiChild.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QSettings>
#include <QWheelEvent>
#include <cmath>

#include "file/FileSys.h"
#include "view/FitDrawing.h"
#include "view/ProjectPainter.h"

namespace {

const char *const kAppTitle = "澄砾抗滑桩";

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

// The display state shared by the view and the project file.
template <typename From, typename To>
void copyDisplayState(const From &from, To &to)
{
    to.blc = from.blc;
    to.blcfull = from.blcfull;
    to.x0 = from.x0;
    to.y0 = from.y0;
}

// Shows the message of a failed file operation; true when there is none.
bool fileOperationSucceeded(QWidget *parent, const QString &error)
{
    if (error.isEmpty())
        return true;
    QMessageBox::warning(parent, QCoreApplication::translate("MdiChild", kAppTitle), error);
    return false;
}

// The save dialog of a project. While the project filter is chosen, a name
// that does not end in ".orv" gets the extension before the dialog accepts
// it, so the overwrite question is asked for the file really written and the
// project shows up again in the open dialog. Proposed names lose their
// extension (a.b.orv is proposed as a.b), so names with points of their own
// are completed too; the filter for all files keeps the name as typed.
class ProjectSaveDialog : public QFileDialog {
public:
    ProjectSaveDialog(QWidget *parent, const QString &caption, const QString &proposal,
                      const QString &filter)
        : QFileDialog(parent, caption, proposal, filter)
    {
        setAcceptMode(QFileDialog::AcceptSave);
    }

    void accept() override
    {
        const QStringList files = selectedFiles();
        const QString projectFilter = nameFilters().value(0);
        if (selectedNameFilter() == projectFilter && !files.isEmpty()) {
            const QFileInfo chosen(files.constFirst());
            if (!chosen.fileName().isEmpty() && !chosen.isDir()
                && chosen.suffix().compare(QLatin1String("orv"), Qt::CaseInsensitive) != 0)
                selectFile(chosen.filePath() + QLatin1String(".orv"));
        }
        QFileDialog::accept();
    }
};

} // namespace

MdiChild::MdiChild(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MdiChild"));
    resize(701, 623);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The pointer position is shown while it moves, not only during a drag.
    setMouseTracking(true);
    dataCenter.setDefaultProject();
}

void MdiChild::startUntitled()
{
    static int sequenceNumber = 1;
    untitled = true;
    filePath = tr("新文件%1.orv").arg(sequenceNumber++);
    setWindowTitle(filePath + QStringLiteral("[*]"));
    setWindowModified(true);
}

bool MdiChild::loadProject(const QString &path)
{
    WaitCursor wait;
    const QString error = FileSys().readFile(dataCenter, path);
    wait.restore();
    if (!fileOperationSucceeded(this, error))
        return false;
    copyDisplayState(dataCenter, view);
    viewChosen = view.hasScale();
    setProjectFile(path);
    return true;
}

bool MdiChild::save()
{
    return untitled ? saveAs() : saveProject(filePath);
}

bool MdiChild::saveAs()
{
    const QFileInfo info(filePath);
    // An untitled name has no directory of its own: the last directory used
    // is proposed instead.
    const QString directory = info.path() == QLatin1String(".")
                                  ? QSettings().value(QStringLiteral("lastpath")).toString()
                                  : QFileInfo(info.absolutePath()).canonicalFilePath();
    // Without a remembered directory the name alone is proposed, rather than
    // a name in the root directory.
    const QString base = info.completeBaseName();
    const QString proposal = directory.isEmpty()
                                 ? base
                                 : QDir::toNativeSeparators(directory + QLatin1Char('/') + base);
    ProjectSaveDialog dialog(this, tr("另存"), proposal, tr("数据文件(*.orv);;所有文件(*.*)"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString name = dialog.selectedFiles().constFirst();
    if (name.isEmpty())
        return false;
    return saveProject(name);
}

bool MdiChild::saveProject(const QString &path)
{
    copyDisplayState(view, dataCenter);
    WaitCursor wait;
    const QString error = FileSys().writeFile(dataCenter, path);
    wait.restore();
    if (!fileOperationSucceeded(this, error))
        return false;
    setProjectFile(path);
    return true;
}

void MdiChild::setProjectFile(const QString &path)
{
    filePath = QFileInfo(path).canonicalFilePath();
    untitled = false;
    setWindowModified(false);
    setWindowTitle(QFileInfo(filePath).fileName() + QStringLiteral("[*]"));
}

bool MdiChild::askToSave()
{
    if (!isWindowModified())
        return true;
    QMessageBox box(QMessageBox::Warning, tr(kAppTitle),
                    tr("是否保存对'%1'的修改?").arg(QFileInfo(filePath).fileName()),
                    QMessageBox::NoButton, this);
    // One role for all three keeps them in this order on every platform's
    // button layout, and leaves no button to answer the escape key: the
    // user has to choose one.
    QPushButton *saveButton = box.addButton(tr("保存"), QMessageBox::ActionRole);
    QPushButton *discardButton = box.addButton(tr("不保存"), QMessageBox::ActionRole);
    box.addButton(tr("取消"), QMessageBox::ActionRole);
    box.setDefaultButton(saveButton);
    box.exec();
    if (box.clickedButton() == saveButton)
        return save();
    return box.clickedButton() == discardButton;
}

void MdiChild::closeEvent(QCloseEvent *event)
{
    if (askToSave())
        event->accept();
    else
        event->ignore();
}

void MdiChild::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintProject(painter, dataCenter, view, size());
}

void MdiChild::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fitDrawing(view, dataCenter, size(), false);
}

void MdiChild::fitToWindow()
{
    viewChosen = false;
    fitDrawing(view, dataCenter, size(), true);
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
        view.zoomIn(at);
    else
        view.zoomOut(at);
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
        view.x0 += event->pos().x() - panFrom.x();
        view.y0 += event->pos().y() - panFrom.y();
        panFrom = event->pos();
        viewChosen = true;
        update();
    }
    const QPointF world = view.toWorld(event->pos().x(), event->pos().y());
    emit mousePosition(
        tr("x=%1: y=%2").arg(world.x(), 0, 'f', 1).arg(world.y(), 0, 'f', 1));
}

void MdiChild::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    emit mousePosition(QString());
}
