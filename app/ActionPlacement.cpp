/*
 * Inserts before whatever follows `after`, since insertAction takes the following action; a null
 * one appends at the end.
 */
#include "app/ActionPlacement.h"

#include <QAction>
#include <QWidget>

void insertAfter(QWidget *container, QAction *after, QAction *action)
{
    const QList<QAction *> actions = container->actions();
    const int at = actions.indexOf(after);
    container->insertAction(at >= 0 && at + 1 < actions.size() ? actions[at + 1] : nullptr, action);
}
