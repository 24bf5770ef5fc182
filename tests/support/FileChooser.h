#pragma once

#include <QFileDialog>
#include <QLineEdit>
#include <QString>

// Puts a path into an open file dialog as a user choosing it would. The dialog
// leaves its name field alone while that field has the focus, and whether it
// has it yet when a test reaches the dialog depends on how soon the window was
// activated: without this, an open dialog now and then kept an empty name and
// never accepted, and a save dialog kept its proposed name.
inline void chooseFile(QFileDialog *dialog, const QString &path)
{
    if (auto *name = dialog->findChild<QLineEdit *>())
        name->clearFocus();
    dialog->selectFile(path);
}
