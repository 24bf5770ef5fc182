#include "dialogs/DialogSupport.h"

#include <QDialog>
#include <QHeaderView>
#include <QMessageBox>
#include <QRect>
#include <QSettings>
#include <QTableWidget>
#include <QTimer>

#include "model/MemberExtent.h"

namespace {

QSettings appSettings()
{
    return QSettings(QStringLiteral("Quorrin"), QStringLiteral("Orvane"));
}

constexpr Qt::ItemFlags kEditableFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

} // namespace

QString supportText(short support)
{
    if (support == Hinged)
        return QObject::tr("铰接");
    if (support == Free)
        return QObject::tr("自由");
    return QObject::tr("固定");
}

void setupDataTable(QTableWidget *table, const QStringList &headers)
{
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStyleSheet(QString::fromLatin1(kHeaderStyle));
}

void setCellText(QTableWidget *table, int row, int column, const QString &text, bool enabled)
{
    Qt::ItemFlags flags = enabled ? kEditableFlags : Qt::NoItemFlags;
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem(text);
        item->setFlags(flags);
        table->setItem(row, column, item);
        return;
    }
    // Flags first, so a handler that reads the cell sees its final state.
    if (item->flags() != flags)
        item->setFlags(flags);
    item->setText(text);
}

void setLabelCell(QTableWidget *table, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    table->setItem(row, column, item);
}

void focusFirstValue(QTableWidget *table)
{
    if (table->rowCount() > 0 && table->columnCount() > 1)
        table->setCurrentCell(0, 1, QItemSelectionModel::NoUpdate);
}

bool refuseOffMember(QWidget *parent, double distance, double width, double length)
{
    if (liesOnMember(distance, width, length))
        return false;
    const QString where = width > 0
                              ? QObject::tr("位置L=%1m加宽度W=%2m").arg(g6(distance), g6(width))
                              : QObject::tr("位置L=%1m").arg(g6(distance));
    const QString message = QObject::tr("%1超出作用对象(长%2m)，此值未被采用。").arg(where, g6(length));
    // The message waits until the editor that gave the value has been
    // committed and closed: a dialog opened inside the commit would outlive it.
    QTimer::singleShot(0, parent, [parent, message]() {
        QMessageBox::warning(parent, QObject::tr("澄砾抗滑桩"), message);
    });
    return true;
}

void restoreDialogGeometry(QDialog *dialog, const char *key)
{
    QRect stored = appSettings().value(QString::fromLatin1(key)).toRect();
    QWidget *parent = dialog->parentWidget();
    if (stored.isEmpty() || !parent)
        return;
    QPoint centre = parent->geometry().center();
    dialog->setGeometry(centre.x() - stored.width() / 2, centre.y() - stored.height() / 2,
                        stored.width(), stored.height());
}

void storeDialogGeometry(const QDialog *dialog, const char *key)
{
    appSettings().setValue(QString::fromLatin1(key), dialog->geometry());
}
