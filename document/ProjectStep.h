#pragma once

#include <QUndoCommand>
#include <functional>

#include "model/DataCenter.h"

// One undoable change of a document's project: the step holds the project as
// it is on the other side of the change and swaps it with the document's on
// every undo and redo, so both directions restore the inputs and their
// derived values exactly as they were.
//
// The step is pushed after the change was made: `before` is the project as it
// was, the DataCenter already holds the changed one, and the push itself
// changes nothing. `restored` runs after every undo and redo.
class ProjectStep : public QUndoCommand {
public:
    ProjectStep(DataCenter &data, const Project &before, const QString &text,
                std::function<void()> restored);

    void undo() override;
    void redo() override;

private:
    void swapProject();

    DataCenter &data_;
    Project other_;
    std::function<void()> restored_;
    bool pushed_ = false;
};
