#include "document/MdiChild.h"
#include "document/SaveDialog.h"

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

#include "document/ProjectStep.h"
#include "file/FileSys.h"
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

} // namespace

MdiChild::MdiChild(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("MdiChild"));
    resize(701, 623);
    setWindowTitle(QStringLiteral("Form"));
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_OpaquePaintEvent);
    dataCenter.setDefaultProject();
    connect(&undoStack, &QUndoStack::cleanChanged, this,
            [this](bool clean) { setWindowModified(!clean); });
}

void MdiChild::startUntitled()
{
    static int sequenceNumber = 1;
    untitled = true;
    filePath = tr("新文件%1.orv").arg(sequenceNumber++);
    setWindowTitle(filePath + QStringLiteral("[*]"));
    undoStack.resetClean();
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
    SaveDialog dialog(this, tr("另存"), proposal, {tr("数据文件(*.orv)"), tr("所有文件(*.*)")},
                      {QStringLiteral("orv"), QString()});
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
    undoStack.setClean();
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

void MdiChild::recordEdit(const Project &before, const QString &text)
{
    undoStack.push(new ProjectStep(dataCenter, before, text, [this] {
        update();
        emit projectRestored();
    }));
    setWindowModified(!undoStack.isClean());
    update();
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
    view.fitView(size(), drawingExtent(dataCenter), false);
}

void MdiChild::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::MiddleButton)
        return;
    view.fitView(size(), drawingExtent(dataCenter), true);
    update();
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
    update();
}

void MdiChild::mouseMoveEvent(QMouseEvent *event)
{
    const QPointF world = view.toWorld(event->pos().x(), event->pos().y());
    emit mousePosition(
        tr("x=%1: y=%2").arg(world.x(), 0, 'f', 1).arg(world.y(), 0, 'f', 1));
}
