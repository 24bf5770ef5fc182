#pragma once

#include <QObject>
#include <QSize>
#include <QString>
#include <QStringList>

#include "model/Expected.h"

class QAction;
class QMenu;
class MainWindow;
class MdiChild;
class ResultTableDock;

// The ways out of the program for the active analysed document: the
// calculation report (print preview, print, PDF), a picture of the view as
// shown (PNG or SVG) and the results table with its CSV export. The commands
// are enabled for an analysed document only; every file is written through a
// temporary file, with a message box and a status-bar line on failure and a
// status-bar line after writing.
class ExportCommands : public QObject {
    Q_OBJECT
public:
    // Puts the commands into the file menu before `before` and the results
    // table into the result menu.
    ExportCommands(MainWindow *owner, QMenu *fileMenu, QAction *before, QMenu *resultMenu);

    // Enables the commands and fills the results table for the active document.
    void refresh();

    void printPreview();
    void print();
    void writeReport();
    void exportPicture();
    void exportCsv();

    ResultTableDock *resultTable() const { return table; }

    // The chosen file of a save dialog with the document's folder (the last
    // one used for an untitled document) and name proposed, the extension of
    // the chosen filter added; empty when cancelled. The extension chosen is
    // stored in *extension.
    QString askTarget(const MdiChild &document, const QString &caption, const QStringList &filters,
                      const QStringList &extensions, QString *extension = nullptr);
    // Shows the outcome of a write: the status-bar line, and on failure the
    // message box too. True on success.
    bool announce(const Expected<void> &written, const QString &path, const QString &what);

private:
    MdiChild *analysedDocument() const;

    MainWindow *window;
    QAction *actPreview;
    QAction *actPrint;
    QAction *actReport;
    QAction *actPicture;
    QAction *actTable;
    ResultTableDock *table;
};

// Asks for the size of a picture, proposing the given one; an invalid size
// when cancelled.
QSize askPictureSize(QWidget *parent, const QSize &proposal);
