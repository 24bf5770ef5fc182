#pragma once

#include <QHash>
#include <QMap>
#include <QStringList>
#include <QVector>
#include <memory>

#include "shell/DocumentWindow.h"
#include "shell/ShellMessagePort.h"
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

// A message port that records every message and serves execute commands from
// a table of memory handles.
class FakeMessagePort : public ShellMessagePort {
public:
    struct Message {
        bool posted;
        quintptr window;
        uint message;
        quintptr wParam;
        qintptr lParam;
    };

    quint16 addAtom(const QString &name) override
    {
        ++atomsAdded;
        if (failAtoms)
            return 0;
        if (!atoms.contains(name))
            atoms.insert(name, quint16(0xC000 + atoms.size()));
        return atoms.value(name);
    }
    void deleteAtom(quint16 atom) override { *deleted << atom; }
    quintptr windowHandle() const override { return 0x1234; }
    void sendMessage(quintptr window, uint message, quintptr wParam, qintptr lParam) override
    {
        messages.append({false, window, message, wParam, lParam});
    }
    void postMessage(quintptr window, uint message, quintptr wParam, qintptr lParam) override
    {
        messages.append({true, window, message, wParam, lParam});
    }
    QString executeCommand(qintptr lParam) override { return commands.value(Dde::highWord(lParam)); }
    qintptr acknowledgement(qintptr lParam, quint16 status) override
    {
        return Dde::makeLong(status, Dde::highWord(lParam));
    }

    // Puts a command into a memory handle and gives the lParam of its execute message.
    qintptr executeParam(const QString &command)
    {
        const quint16 handle = quint16(commands.size() + 1);
        commands.insert(handle, command);
        return Dde::makeLong(0, handle);
    }

    QHash<QString, quint16> atoms;
    // Shared, so it can be read after the window has destroyed the port.
    std::shared_ptr<QVector<quint16>> deleted = std::make_shared<QVector<quint16>>();
    QHash<quint16, QString> commands;
    QVector<Message> messages;
    int atomsAdded = 0;
    bool failAtoms = false;
};

// A window that records what it is asked to open, and how many messages had
// gone out by then.
class RecordingWindow : public DocumentWindow {
public:
    explicit RecordingWindow(FakeMessagePort *port = nullptr, MemoryShellRegistry *registry = nullptr)
    {
        if (port)
            setShellMessagePort(std::unique_ptr<ShellMessagePort>(port));
        if (registry)
            setShellRegistry(std::unique_ptr<ShellRegistry>(registry));
        m_port = port;
    }

    void openFileFromShell(const QString &filePath) override
    {
        opened << filePath;
        messagesBeforeOpen << (m_port ? m_port->messages.size() : 0);
    }
    bool openDroppedFiles(const QStringList &files) override
    {
        dropped << files;
        return dropResult;
    }

    QStringList opened;
    QVector<int> messagesBeforeOpen;
    QVector<QStringList> dropped;
    bool dropResult = true;

private:
    FakeMessagePort *m_port;
};
