#pragma once

class QAction;
class QWidget;

// Puts the action after `after` in a menu or tool bar that holds it, or at
// its end when `after` is the last or not there.
void insertAfter(QWidget *container, QAction *after, QAction *action);
