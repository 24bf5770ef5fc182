#pragma once

#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>

// Answers the next modal dialog of type T once it shows, passing over the one
// given (a dialog already open below it): a test starts this before the
// command that opens the dialog, since the dialog's own event loop runs until
// it is answered. The returned watcher may be deleted to stop waiting.
template <typename T>
QPointer<QTimer> whenShown(const std::function<void(T *)> &answer,
                           const QWidget *passedOver = nullptr)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [timer, answer, passedOver] {
        T *dialog = qobject_cast<T *>(QApplication::activeModalWidget());
        if (!dialog || dialog == passedOver || !dialog->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(dialog);
    });
    timer->start();
    return timer;
}
