#include "shell/ShellMessagePort.h"

#include <QHash>

namespace {

// The process's atom table: one atom per name, counted, from 0xC000 upwards
// like the string atoms of the global table.
struct AtomTable {
    QHash<QString, quint16> atoms;
    QHash<quint16, int> counts;
    quint16 next = 0xC000;
};

AtomTable &atomTable()
{
    static AtomTable table;
    return table;
}

} // namespace

quint16 ProcessMessagePort::addAtom(const QString &name)
{
    AtomTable &table = atomTable();
    if (name.isEmpty())
        return 0;
    quint16 atom = table.atoms.value(name, 0);
    if (atom == 0) {
        if (table.next == 0)
            return 0; // the table is full
        atom = table.next++;
        table.atoms.insert(name, atom);
    }
    ++table.counts[atom];
    return atom;
}

void ProcessMessagePort::deleteAtom(quint16 atom)
{
    AtomTable &table = atomTable();
    auto count = table.counts.find(atom);
    if (count == table.counts.end())
        return;
    if (--count.value() > 0)
        return;
    table.counts.erase(count);
    table.atoms.remove(table.atoms.key(atom));
}

qintptr ProcessMessagePort::acknowledgement(qintptr lParam, quint16 status)
{
    return Dde::makeLong(status, Dde::highWord(lParam));
}
