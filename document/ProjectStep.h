#pragma once

#include <QUndoCommand>
#include <functional>

#include "model/Project.h"

// One undoable change of a document's project, as Qt's undo framework
// intends: redo() puts the changed project in place (the stack runs it as
// the step is pushed, so the change itself is made there) and undo() puts
// the project as it was back, inputs and derived values exactly as they
// were. `changed` runs after every redo and undo.
class ProjectStep : public QUndoCommand {
public:
    ProjectStep(Project &data, Project before, Project after, const QString &text,
                std::function<void()> changed, bool madeAnalysed);

    void undo() override;
    void redo() override;

    // Made while the document showed its analysis: a change the analysis
    // does not read (the slope section), undoable there.
    bool madeAnalysed() const { return madeAnalysed_; }

private:
    void put(const Project &project);

    Project &data_;
    Project before_;
    Project after_;
    std::function<void()> changed_;
    bool madeAnalysed_;
};
