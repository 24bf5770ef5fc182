#pragma once

#include <QString>
#include <QUndoStack>
#include <QWidget>

#include "model/DataCenter.h"
#include "view/Convert.h"

// One open project: its model, its view transform and the file it belongs to.
// The widget paints the project and follows the zoom of the wheel.
class MdiChild : public QWidget {
    Q_OBJECT
public:
    explicit MdiChild(QWidget *parent = nullptr);

    DataCenter dataCenter;
    Convert view;
    QString filePath;
    bool untitled = true;
    // The document's changes of its project, one step per accepted edit. The
    // modified mark follows the stack's clean state: saving or loading marks
    // it clean; an untitled document is never clean until it is saved.
    QUndoStack undoStack;

    void startUntitled();
    bool loadProject(const QString &path);
    bool save();
    bool saveAs();
    bool saveProject(const QString &path);
    void setProjectFile(const QString &path);
    // The save prompt; true when the document may close.
    bool askToSave();
    // True when another document of the same document area is bound to the
    // file: it cannot be saved over.
    bool otherDocumentHolds(const QString &path) const;
    // Makes the change just made to the project one undo step named `text`
    // ("修改基础信息"): `before` is the project as it was before the change,
    // the document already holds the changed one. Marks the document
    // modified and repaints it.
    void recordEdit(const Project &before, const QString &text);

signals:
    void mousePosition(QString strPosition);
    // The modified mark went on or off.
    void modificationChanged(bool modified);
    // An undo or redo has replaced the project.
    void projectRestored();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
