#pragma once

#include <QString>
#include <QtGlobal>

// Window messages of the dynamic data exchange conversation with the shell.
namespace Dde {
constexpr uint Initiate = 0x3E0;
constexpr uint Terminate = 0x3E1;
constexpr uint Acknowledge = 0x3E4;
constexpr uint Execute = 0x3E8;
constexpr quint16 PositiveAck = 0x8000;

constexpr quint16 lowWord(qintptr value) { return quint16(quintptr(value) & 0xFFFF); }
constexpr quint16 highWord(qintptr value) { return quint16((quintptr(value) >> 16) & 0xFFFF); }
constexpr qintptr makeLong(quint16 low, quint16 high) { return qintptr(quintptr(low) | (quintptr(high) << 16)); }
}

// What the shell conversation needs of the platform: the global atom table,
// the window's own handle, messages to other windows and the memory handle of
// an execute command.
class ShellMessagePort {
public:
    virtual ~ShellMessagePort() = default;

    // The atom of a name; 0 when it cannot be created.
    virtual quint16 addAtom(const QString &name) = 0;
    virtual void deleteAtom(quint16 atom) = 0;
    virtual quintptr windowHandle() const = 0;
    virtual void sendMessage(quintptr window, uint message, quintptr wParam, qintptr lParam) = 0;
    virtual void postMessage(quintptr window, uint message, quintptr wParam, qintptr lParam) = 0;
    // The command text of an execute message, read from the memory handle in
    // its lParam up to the terminating NUL.
    virtual QString executeCommand(qintptr lParam) = 0;
    // The lParam of the acknowledgement that reuses the execute message's
    // command handle with the given status word.
    virtual qintptr acknowledgement(qintptr lParam, quint16 status) = 0;
};

// The port of a platform without window messages between programs: atoms
// live in a table of this process, and no message leaves it. Open requests
// from outside arrive through the local open server instead.
class ProcessMessagePort : public ShellMessagePort {
public:
    explicit ProcessMessagePort(quintptr handle = 0) : m_handle(handle) {}

    quint16 addAtom(const QString &name) override;
    void deleteAtom(quint16 atom) override;
    quintptr windowHandle() const override { return m_handle; }
    void sendMessage(quintptr, uint, quintptr, qintptr) override {}
    void postMessage(quintptr, uint, quintptr, qintptr) override {}
    QString executeCommand(qintptr) override { return QString(); }
    qintptr acknowledgement(qintptr lParam, quint16 status) override;

private:
    quintptr m_handle;
};
