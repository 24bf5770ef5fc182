#pragma once

#include <QString>
#include <QUndoStack>
#include <QWidget>
#include <functional>

#include "cases/CaseAnalysis.h"
#include "engine/Analysis.h"
#include "model/LogEntry.h"
#include "view/CaseView.h"
#include "view/ProjectPainter.h"
#include "view/ViewTransform.h"

// One open project: its model, its view state and the file it belongs to.
// The widget paints the project, follows the zoom of the wheel and the
// panning of a middle or right button drag, and fits the drawing to its size
// again whenever it is resized while the user has neither zoomed nor panned.
class MdiChild : public QWidget {
    Q_OBJECT
public:
    explicit MdiChild(QWidget *parent = nullptr);
    ~MdiChild() override;

    // The project as the dialogs and the overview tree edit it (changed only
    // through `edit`, undo and redo, opening a file and taking an analysis in).
    const Project &project() const { return project_; }
    // The current analysis: the last one taken in whose input passed its
    // check (or the results a file was opened with); its model is what the
    // analysed views draw. `analysisIndex` tags the undo index it was made at.
    const Analysis &analysis() const { return analysis_; }
    // The project beside the analysis model shown, as the drawings, the
    // report and the exports read them.
    AnalysedProject analysed() const { return {project_, analysis_.model}; }

    // The document's output, in order: what opening the file, each analysis
    // and its design said, each entry with its weight. `logAppended` tells
    // the output pane of every entry added.
    const std::vector<LogEntry> &log() const { return log_; }
    void appendLog(const LogEntry &entry);
    void appendLog(const std::vector<LogEntry> &entries);

    // One analysis of the project as it stands, taken in: the analysed project
    // (its anchors' forces), and when its input passed its check the
    // analysis with its model; its entries appended to the output. Returns
    // the outcome.
    AnalysisOutcome takeAnalysis(Analysis &&analysis);
    // After a successful analysis: the project's design, or its load cases
    // analysed and designed by their envelope, with their lines in the output.
    void designAnalysed();

    // What the document shows (the status word) and the view transform: the
    // one place of the view state, which the project file reads and writes
    // in place and an undo step leaves alone. The document's own wheel,
    // drag and fit change it; `setViewStatus` chooses what is shown and
    // `setView` puts a whole view in place as opening a file does, leaving
    // as it was whether the user has placed the view.
    const ViewTransform &view() const { return view_; }
    void setViewStatus(int status);
    void setView(const ViewTransform &view);
    // The file the document is bound to, or its untitled name.
    const QString &filePath() const { return filePath_; }
    bool isUntitled() const { return untitled_; }
    // The document's changes of its project, one step per accepted edit. The
    // modified mark follows the stack's clean state: saving or loading marks
    // it clean; an untitled document is never clean until it is saved.
    // Changed only by `edit`, `undo` and `redo`.
    const QUndoStack &undoStack() const { return undoStack_; }
    void undo();
    void redo();

    void startUntitled();
    bool loadProject(const QString &path);
    bool save();
    bool saveAs();
    bool saveProject(const QString &path);
    void setProjectFile(const QString &path);
    // The save prompt; true when the document may close.
    bool askToSave();
    // Fits the whole drawing into the widget; later resizes fit it again
    // until the user zooms or pans.
    void fitToWindow();
    // True when another document of the same document area is bound to the
    // file: it cannot be saved over.
    bool otherDocumentHolds(const QString &path) const;
    // One accepted edit of the project, the one way every input command
    // changes it: `change` works on a copy of the project (false: the user
    // cancelled and nothing happens); the copy's derived values are worked
    // out and one undo step named `name` ("修改基础信息") is pushed, whose
    // redo() puts the changed project in place. Marks the document modified
    // and repaints it; true when a step was pushed.
    bool edit(const QString &name, const std::function<bool(Project &)> &change);

    // The undo index the shown analysis was made at, -1 while the document
    // shows its input. Steps made since (the slope section, which the
    // analysis does not read) are undone and redone there; steps from
    // before wait for the input view.
    int analysisIndex() const { return analysisIndex_; }
    void setAnalysed(bool analysed);
    bool canUndoHere() const;
    bool canRedoHere() const;

    // The load cases of the analysed project, and which of them the view,
    // the diagrams and the results table show: a case by its index, or -1
    // for their envelope (the default). A project without cases, or one not
    // analysed, shows its own analysis.
    void setCases(const CasesAnalysis &analysis);
    void clearCases();
    void showCase(int index);
    int shownCase() const { return caseShown; }
    const CasesAnalysis &cases() const { return caseAnalysis; }
    // The project as shown: its own analysis, a case's, or for the envelope
    // its upper bound (the lower one and each case drawn beside it).
    AnalysedProject shownProject() const;
    // What is drawn beside the shown results: the envelope's curves, or a
    // case's name; none for the project's own analysis.
    const DiagramOverlay *shownCurves() const;

signals:
    // The pointer's world position as shown in the status bar; empty when
    // the pointer has left the drawing.
    void mousePosition(QString strPosition);
    // The modified mark went on or off.
    void modificationChanged(bool modified);
    // An undo or redo has replaced the project.
    void projectRestored();
    // An entry was added to the output.
    void logAppended(const LogEntry &entry);
    // An edit made while the analysis is shown changed the thrust of a load
    // case: the cases were analysed again and the view shows their results.
    void casesReanalysed();

protected:
    void changeEvent(QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // After an edit, undo or redo in the analysed view: the load cases whose
    // thrust comes from the slope section are analysed again, so that the
    // results shown are always those of the inputs shown.
    void reanalyseCases();

    Project project_;
    Analysis analysis_;
    std::vector<LogEntry> log_;
    ViewTransform view_;
    QString filePath_;
    bool untitled_ = true;
    QUndoStack undoStack_;
    int analysisIndex_ = -1;
    // Set while a step is pushed: its first redo is the edit itself, not a
    // restored project.
    bool pushing = false;
    // Set by a zoom or a pan, or by a view stored in the file: the view is
    // the user's and a resize keeps it.
    bool viewChosen = false;
    // Set by opening a file: the first show fits the drawing whatever view
    // the file stored.
    bool refitOnShow = false;
    // The status word of the view last painted.
    int fittedStatus = -1;
    // The last pointer position of a pan, while a pan button is held.
    QPoint panFrom;
    bool panning = false;
    CasesAnalysis caseAnalysis;
    int caseShown = -1;
    CaseView shownView;
};
