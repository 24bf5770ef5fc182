#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type T once it shows: a test starts this
// before the command that opens the dialog, since the dialog's own event loop
// runs until it is answered. The returned watcher may be deleted to stop
// waiting.
template <typename T>
QPointer<QTimer> whenShown(const std::function<void(T *)> &answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
    return timer;
}
