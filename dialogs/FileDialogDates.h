#pragma once

#include <QString>

class QFileDialog;
class QWidget;

// The 修改日期 column of a file dialog in Chinese, as the program's texts and
// Qt's own are, whatever the system's time locale: Qt writes it in the
// system's (an English or C system shows "2 Jan 2027"). The dialog's own
// widgets are kept; a native dialog of the desktop is left as it is.
void showChineseDates(QFileDialog *dialog);

// A file to open, chosen in such a dialog; empty when cancelled.
QString chooseFileToOpen(QWidget *parent, const QString &caption, const QString &directory,
                         const QString &filter);
