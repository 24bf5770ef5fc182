#pragma once

// Drives the input dialogs as a user does: double clicks on cells, typing
// into the editors the delegates create, picking drop-down entries, pressing
// buttons, and answering modal dialogs opened by a click.

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFont>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

#include "tests/support/WhenShown.h"
#include "view/FontSubstitutes.h"

namespace driver {

inline void useChineseFont()
{
    installCjkFontSubstitutes();
    QApplication::setFont(QFont(QStringLiteral("Microsoft YaHei UI"), 9));
}

inline QSettings settings()
{
    return QSettings(QStringLiteral("Quorrin"), QStringLiteral("Orvane"));
}

inline void showAndWait(QWidget *widget)
{
    widget->show();
    QVERIFY(QTest::qWaitForWindowExposed(widget));
}

// Double-clicks a cell; returns the editor the view opened, if any.
inline QWidget *doubleClick(QAbstractItemView *view, const QModelIndex &index)
{
    view->scrollTo(index);
    const QPoint centre = view->visualRect(index).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, centre);
    return view->indexWidget(index);
}

inline QModelIndex cell(QTableWidget *table, int row, int column)
{
    return table->model()->index(row, column);
}

inline QModelIndex treeCell(QTreeWidget *tree, QTreeWidgetItem *item, int column)
{
    QTreeWidgetItem *parent = item->parent();
    const int row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
    const QModelIndex parentIndex =
        parent ? tree->model()->index(tree->indexOfTopLevelItem(parent), 0) : QModelIndex();
    return tree->model()->index(row, column, parentIndex);
}

// Latin keys are pressed; other characters arrive as an input method commits
// them (the keyboard simulation knows Latin keys only).
inline void typeText(QWidget *widget, const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() < 128) {
            QTest::keyClicks(widget, QString(c));
            continue;
        }
        QInputMethodEvent event;
        event.setCommitString(QString(c));
        QApplication::sendEvent(widget, &event);
    }
}

// Types a text into the line edit of a cell and presses Enter. Returns false
// when the view opened no text field.
inline bool typeInto(QAbstractItemView *view, const QModelIndex &index, const QString &text)
{
    auto *edit = qobject_cast<QLineEdit *>(doubleClick(view, index));
    if (!edit)
        return false;
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    typeText(edit, text);
    QPointer<QLineEdit> alive(edit);
    QTest::keyClick(edit, Qt::Key_Return);
    if (alive) // a text the pattern refuses keeps the editor open: leave it
        view->setFocus();
    QCoreApplication::processEvents();
    return true;
}

// Opens the drop-down of a cell and picks an entry; returns the entries it
// offered, empty when no drop-down opened.
inline QStringList pick(QAbstractItemView *view, const QModelIndex &index, const QString &entry)
{
    auto *combo = qobject_cast<QComboBox *>(doubleClick(view, index));
    if (!combo)
        return {};
    QStringList entries;
    for (int i = 0; i < combo->count(); ++i)
        entries << combo->itemText(i);
    QPointer<QComboBox> alive(combo);
    combo->setCurrentIndex(combo->findText(entry));
    if (alive)
        QTest::keyClick(combo, Qt::Key_Return);
    QCoreApplication::processEvents();
    return entries;
}

inline void clickButton(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
}

// The row operation button of a table row by its name ("up" or "delete").
inline QPushButton *rowButton(QTableWidget *table, int row, int column, const QString &name)
{
    QWidget *cellWidget = table->cellWidget(row, column);
    return cellWidget ? cellWidget->findChild<QPushButton *>(name) : nullptr;
}

inline void pressOk(QDialog *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    clickButton(box->button(QDialogButtonBox::Ok));
}

inline void pressCancel(QDialog *dialog)
{
    auto *box = dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"));
    clickButton(box->button(QDialogButtonBox::Cancel));
}

// Runs action on the next modal dialog that opens above the current one.
// The returned watcher may be deleted to stop waiting.
inline QPointer<QTimer> whenModalOpens(std::function<void(QDialog *)> action)
{
    return whenShown<QDialog>(action, QApplication::activeModalWidget());
}

} // namespace driver
