#pragma once

#include <QString>

// The per-user store of the shell's file-type classes, seen as keys below the
// classes root, each with one default value. Key names ignore letter case, as
// the shell's own store does ("Shell" and "shell" name the same key).
class ShellRegistry {
public:
    virtual ~ShellRegistry() = default;

    // The default value of the key; a null text when the key has none.
    virtual QString value(const QString &key) const = 0;
    virtual void setValue(const QString &key, const QString &value) = 0;
    // Makes the written values take effect for the desktop.
    virtual void flush() = 0;
};
