#pragma once

#include <QString>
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

signals:
    void mousePosition(QString strPosition);
    // The modified mark went on or off.
    void modificationChanged(bool modified);

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
};
