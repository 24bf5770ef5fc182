#pragma once

#include <QFileDialog>
#include <QStringList>
#include <functional>

// The save dialog of a file of a known kind. While a filter with an
// extension is chosen, a name that ends in none of the offered filters'
// extensions gets the chosen one before the dialog accepts it (a name typed
// with another offered extension keeps it, and its caller writes that type), so the overwrite question is asked for the
// file really written and the file shows up again under that filter.
// Proposed names lose their extension (a.b.orv is proposed as a.b), so names
// with points of their own are completed too; a filter without extension
// (all files) keeps the name as typed. A file the refusal turns down keeps
// the dialog open. A dialog of the desktop has already closed when it
// accepts: its caller completes and checks the name after it (chosenFile).
class SaveDialog : public QFileDialog {
public:
    // True when the completed file may not be written; it tells why above
    // the dialog.
    using Refusal = std::function<bool(QWidget *dialog, const QString &file)>;

    // One extension (without the point) per filter, empty for none.
    SaveDialog(QWidget *parent, const QString &caption, const QString &proposal,
               const QStringList &filters, const QStringList &extensions,
               Refusal refuses = Refusal());

    void accept() override;

    // The extension of the chosen filter, empty for none; the accepted file
    // with it; a name completed with it.
    QString chosenExtension() const;
    QString chosenFile() const;
    QString completed(const QString &file) const;

private:
    QStringList m_extensions;
    Refusal m_refuses;
};
