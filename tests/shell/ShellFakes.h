#pragma once

#include <QMainWindow>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <memory>

#include "shell/DesktopIntegration.h"
#include "shell/ShellRegistry.h"

// A classes store in memory that ignores the letter case of keys and counts
// what is written to it.
class MemoryShellRegistry : public ShellRegistry {
public:
    QString value(const QString &key) const override { return values.value(key.toLower()); }
    void setValue(const QString &key, const QString &value) override
    {
        values.insert(key.toLower(), value);
        writes << key;
    }
    void flush() override { ++flushes; }

    QMap<QString, QString> values;
    QStringList writes;
    int flushes = 0;
};

// A window that records what it is asked to open and what is dropped on it.
class RecordingWindow : public QMainWindow {
public:
    explicit RecordingWindow(MemoryShellRegistry *registry = nullptr)
        : shell(new DesktopIntegration(
              this, [this](const QString &filePath) { opened << filePath; },
              [this](const QStringList &files) {
                  dropped << files;
                  return dropResult;
              }))
    {
        if (registry)
            shell->setRegistry(std::unique_ptr<ShellRegistry>(registry));
    }

    DesktopIntegration *shell;
    QStringList opened;
    QVector<QStringList> dropped;
    bool dropResult = true;
};
