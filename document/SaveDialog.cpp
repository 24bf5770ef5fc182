#include "document/SaveDialog.h"

#include <QFileInfo>

SaveDialog::SaveDialog(QWidget *parent, const QString &caption, const QString &proposal,
                       const QStringList &filters, const QStringList &extensions)
    : QFileDialog(parent, caption, proposal, filters.join(QStringLiteral(";;"))),
      m_extensions(extensions)
{
    setAcceptMode(QFileDialog::AcceptSave);
}

QString SaveDialog::chosenExtension() const
{
    return m_extensions.value(nameFilters().indexOf(selectedNameFilter()));
}

void SaveDialog::accept()
{
    const QStringList files = selectedFiles();
    const QString extension = chosenExtension();
    if (!extension.isEmpty() && !files.isEmpty()) {
        const QFileInfo chosen(files.constFirst());
        if (!chosen.fileName().isEmpty() && !chosen.isDir()
            && chosen.suffix().compare(extension, Qt::CaseInsensitive) != 0)
            selectFile(chosen.filePath() + QLatin1Char('.') + extension);
    }
    QFileDialog::accept();
}
