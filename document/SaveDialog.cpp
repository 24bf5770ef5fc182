#include "document/SaveDialog.h"

#include <QFileInfo>

#include "dialogs/FileDialogDates.h"
#include <QLineEdit>

SaveDialog::SaveDialog(QWidget *parent, const QString &caption, const QString &proposal,
                       const QStringList &filters, const QStringList &extensions, Refusal refuses)
    : QFileDialog(parent, caption, proposal, filters.join(QStringLiteral(";;"))),
      m_extensions(extensions), m_refuses(std::move(refuses))
{
    setAcceptMode(QFileDialog::AcceptSave);
    showChineseDates(this);
}

QString SaveDialog::chosenExtension() const
{
    return m_extensions.value(nameFilters().indexOf(selectedNameFilter()));
}

QString SaveDialog::completed(const QString &file) const
{
    const QString extension = chosenExtension();
    const QFileInfo chosen(file);
    if (extension.isEmpty() || chosen.fileName().isEmpty() || chosen.isDir())
        return file;
    // A name typed with the extension of one of the offered types keeps it:
    // that type is the one written.
    for (const QString &offered : m_extensions)
        if (!offered.isEmpty() && chosen.suffix().compare(offered, Qt::CaseInsensitive) == 0)
            return file;
    return chosen.filePath() + QLatin1Char('.') + extension;
}

void SaveDialog::accept()
{
    if (!findChild<QLineEdit *>()) {
        QFileDialog::accept();
        return;
    }
    const QString chosen = selectedFiles().value(0);
    const QString file = completed(chosen);
    if (m_refuses && !file.isEmpty() && m_refuses(this, file))
        return;
    if (file != chosen) {
        // The dialog keeps the name field as typed while it has the focus,
        // which it has when the name was typed and Enter pressed.
        if (QWidget *focus = focusWidget())
            focus->clearFocus();
        selectFile(file);
    }
    QFileDialog::accept();
}

QString SaveDialog::chosenFile() const
{
    // A dialog of the desktop accepts without the completion above.
    return completed(selectedFiles().value(0));
}
