#include "document/ProjectStep.h"

#include <utility>

ProjectStep::ProjectStep(DataCenter &data, const Project &before, const QString &text,
                         std::function<void()> restored)
    : QUndoCommand(text), data_(data), other_(before), restored_(std::move(restored))
{ }

void ProjectStep::undo()
{
    swapProject();
}

void ProjectStep::redo()
{
    // The stack redoes a step as it is pushed; the change is already made.
    if (!pushed_) {
        pushed_ = true;
        return;
    }
    swapProject();
}

void ProjectStep::swapProject()
{
    std::swap(static_cast<Project &>(data_), other_);
    if (restored_)
        restored_();
}
