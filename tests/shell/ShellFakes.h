#pragma once

#include <QMainWindow>
#include <QStringList>
#include <QVector>

#include "shell/DesktopIntegration.h"

// A window that records what it is asked to open and what is dropped on it.
class RecordingWindow : public QMainWindow {
public:
    RecordingWindow()
        : shell(new DesktopIntegration(
            this, [this](const QString &filePath) { opened << filePath; },
            [this](const QStringList &files) {
                dropped << files;
                return dropResult;
            }))
    { }

    DesktopIntegration *shell;
    QStringList opened;
    QVector<QStringList> dropped;
    bool dropResult = true;
};
