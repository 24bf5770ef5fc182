#include "document/ProjectStep.h"

#include <utility>

ProjectStep::ProjectStep(Project &data, Project before, Project after, const QString &text,
                         std::function<void()> changed, bool madeAnalysed)
    : QUndoCommand(text), data_(data), before_(std::move(before)), after_(std::move(after)),
      changed_(std::move(changed)), madeAnalysed_(madeAnalysed)
{ }

void ProjectStep::undo()
{
    put(before_);
}

void ProjectStep::redo()
{
    put(after_);
}

void ProjectStep::put(const Project &project)
{
    data_ = project;
    if (changed_)
        changed_();
}
