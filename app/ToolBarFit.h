#pragma once

#include <QObject>

class QToolBar;

// Keeps every command of a tool bar along the top of the window on it, none
// in its overflow menu: it takes the largest of its looks whose commands fit
// its width, icons of 48, 40 or 32 pixels with the commands' names under them,
// else icons of 32 or 24 pixels alone (the names in their tips). It fits again
// when the bar is resized or a command is shown, hidden, added or removed.
class ToolBarFit : public QObject {
public:
    explicit ToolBarFit(QToolBar *bar);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fit();

    QToolBar *bar;
    bool pending = false;
};
