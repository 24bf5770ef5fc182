#include "app/ToolBarFit.h"

#include <QEvent>
#include <QTimer>
#include <QToolBar>

namespace {

const struct {
    int icons;
    Qt::ToolButtonStyle style;
} kLooks[] = {{48, Qt::ToolButtonTextUnderIcon},
              {40, Qt::ToolButtonTextUnderIcon},
              {32, Qt::ToolButtonTextUnderIcon},
              {32, Qt::ToolButtonIconOnly},
              {24, Qt::ToolButtonIconOnly}};

} // namespace

ToolBarFit::ToolBarFit(QToolBar *toolBar) : QObject(toolBar), bar(toolBar)
{
    bar->installEventFilter(this);
}

bool ToolBarFit::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Resize:
    case QEvent::ActionAdded:
    case QEvent::ActionChanged:
    case QEvent::ActionRemoved:
        // Once the event is done, and once for a burst of them.
        if (!pending) {
            pending = true;
            QTimer::singleShot(0, this, &ToolBarFit::fit);
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

void ToolBarFit::fit()
{
    pending = false;
    if (bar->orientation() != Qt::Horizontal || !bar->isVisible())
        return;
    const int width = bar->width();
    for (const auto &look : kLooks) {
        if (bar->iconSize() != QSize(look.icons, look.icons))
            bar->setIconSize(QSize(look.icons, look.icons));
        if (bar->toolButtonStyle() != look.style)
            bar->setToolButtonStyle(look.style);
        if (bar->sizeHint().width() <= width)
            break;
    }
}
