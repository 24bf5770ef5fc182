#include "dialogs/DialogSupport.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QSettings>
#include <QTableWidget>
#include <QToolTip>
#include <QTreeView>
#include <QTimer>

#include "model/MemberExtent.h"
#include "model/Version.h"

namespace {

// A QSettings can be neither copied nor moved; returning it works because C++17 builds it directly
// in the caller. The two names decide where the values are kept, so changing them loses the stored
// rectangles.
QSettings appSettings()
{
    return QSettings(QStringLiteral("Quorrin"), QStringLiteral("Orvane"));
}

constexpr Qt::ItemFlags kEditableFlags =
    Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled;

// Every cell of the view in reading order: row by row, each row's columns
// from left to right, the children of an expanded tree row after it.
void collectCells(const QAbstractItemView *view, const QModelIndex &parent,
                  QVector<QModelIndex> &cells)
{
    const QAbstractItemModel *model = view->model();
    const auto *tree = qobject_cast<const QTreeView *>(view);
    for (int row = 0; row < model->rowCount(parent); ++row) {
        for (int column = 0; column < model->columnCount(parent); ++column)
            cells << model->index(row, column, parent);
        // Children hang on the first column of their row. The cast gives null for a table, which
        // is therefore never descended into, and a collapsed branch is left out so that Tab does
        // not land on hidden cells.
        const QModelIndex first = model->index(row, 0, parent);
        if (tree && tree->isExpanded(first))
            collectCells(view, first, cells);
    }
}

// Passes the keyboard focus on from the view to the next (previous) widget of
// its window that takes focus by Tab, skipping the view's own children.
void leaveView(QAbstractItemView *view, bool forward)
{
    QWidget *w = view;
    // The focus chain is a ring, so coming back to the view means that no other widget qualifies
    // and the focus stays where it is.
    for (;;) {
        w = forward ? w->nextInFocusChain() : w->previousInFocusChain();
        if (!w || w == view)
            return;
        if (view->isAncestorOf(w) || w->window() != view->window())
            continue;
        // A test on one bit: Qt::StrongFocus contains Qt::TabFocus and passes, Qt::ClickFocus does
        // not.
        if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
            w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return;
        }
    }
}

// The keys of useSpreadsheetKeys, on the view itself (an open editor has its
// own keys through the delegate).
class SpreadsheetKeys : public QObject {
public:
    // The view is the parent and deletes the filter with itself. The object name is how
    // useSpreadsheetKeys recognises a view that already has one.
    explicit SpreadsheetKeys(QAbstractItemView *table) : QObject(table), view(table)
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "spreadsheetKeys";

    bool eventFilter(QObject *object, QEvent *event) override
    {
        if (object != view || event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        const QModelIndex current = view->currentIndex();
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // Ctrl+Enter, and Enter without a current cell, are passed on unhandled and can still
            // reach the dialog.
            if (!current.isValid() || key->modifiers() & Qt::ControlModifier)
                return false;
            if (isValueCell(view, current)) {
                // Where a double click opens a dialog or makes the cell
                // editable, Enter does the same.
                emit view->doubleClicked(current);
                // The view's own edit key opens the editor, where the cell
                // has one.
                QKeyEvent edit(QEvent::KeyPress, Qt::Key_F2, Qt::NoModifier);
                // The event passes through this same filter, where F2 falls to the default case
                // and goes on to the view. sendEvent returns after delivery, so an event on the
                // stack is enough.
                QCoreApplication::sendEvent(view, &edit);
            }
            // Enter is consumed on a label or disabled cell as well; otherwise it would travel up
            // and press the dialog's default button.
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            moveToValueCell(view,
                            key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier));
            return true;
        default: return false;
        }
    }

private:
    QAbstractItemView *view;
};

} // namespace

void setupDataTable(QTableWidget *table, const QStringList &headers)
{
    // The columns must exist first, since setHorizontalHeaderLabels fills existing columns and
    // adds none.
    table->setColumnCount(headers.size());
    table->setHorizontalHeaderLabels(headers);
    table->setAlternatingRowColors(true);
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    table->horizontalHeader()->setStyleSheet(QString::fromLatin1(kHeaderStyle));
    useSpreadsheetKeys(table);
}

void useSpreadsheetKeys(QAbstractItemView *view)
{
    // Keeps a second call from installing a second filter, which would handle keys twice. The
    // search goes by name on QObject because SpreadsheetKeys has no Q_OBJECT macro of its own.
    if (view->findChild<QObject *>(QLatin1String(SpreadsheetKeys::kName),
                                   Qt::FindDirectChildrenOnly))
        return;
    view->installEventFilter(new SpreadsheetKeys(view));
}

bool isValueCell(const QAbstractItemView *view, const QModelIndex &index)
{
    if (!index.isValid() || index.column() == 0 || view->indexWidget(index))
        return false;
    const Qt::ItemFlags flags = index.flags();
    const QString text = index.data(Qt::DisplayRole).toString();
    // The editable flag is not asked for, so a selectable cell whose double click opens a dialog
    // also counts as a value cell.
    return (flags & Qt::ItemIsSelectable) && (flags & Qt::ItemIsEnabled) && !text.isEmpty()
           && text != kNoValue;
}

namespace {

// What a view does when Tab leaves its last value cell (growTableOnTab).
class RowOnTab : public QObject {
public:
    RowOnTab(QAbstractItemView *view, std::function<void()> add)
        : QObject(view), addRow(std::move(add))
    {
        setObjectName(QLatin1String(kName));
    }
    static constexpr const char *kName = "rowOnTab";
    std::function<void()> addRow;
};

// Makes the first value cell after position `at` of the view's cells
// current; false when there is none.
bool moveFrom(QAbstractItemView *view, int at, bool forward)
{
    QVector<QModelIndex> cells;
    collectCells(view, QModelIndex(), cells);
    const int step = forward ? 1 : -1;
    int i = at >= 0 ? at + step : (forward ? 0 : cells.size() - 1);
    for (; i >= 0 && i < cells.size(); i += step) {
        if (isValueCell(view, cells[i])) {
            view->setCurrentIndex(cells[i]);
            view->scrollTo(cells[i]);
            return true;
        }
    }
    return false;
}

} // namespace

void moveToValueCell(QAbstractItemView *view, bool forward)
{
    QVector<QModelIndex> cells;
    collectCells(view, QModelIndex(), cells);
    const int at = cells.indexOf(view->currentIndex());
    if (moveFrom(view, at, forward))
        return;
    const auto *grow =
        view->findChild<RowOnTab *>(QLatin1String(RowOnTab::kName), Qt::FindDirectChildrenOnly);
    if (forward && at >= 0 && grow) {
        grow->addRow();
        if (moveFrom(view, at, forward))
            return;
    }
    leaveView(view, forward);
}

void growTableOnTab(QAbstractItemView *view, std::function<void()> addRow)
{
    new RowOnTab(view, std::move(addRow));
}

void showRefusedValue(QLineEdit *edit)
{
    const QString allowed = edit->toolTip();
    // The editor's tooltip serves as the description of the allowed range; without one the message
    // just says that the value is invalid.
    const QString text =
        allowed.isEmpty() ? QObject::tr("数值无效") : QObject::tr("数值无效：%1").arg(allowed);
    QToolTip::showText(edit->mapToGlobal(QPoint(0, edit->height())), text, edit);
}

void setCellText(QTableWidget *table, int row, int column, const QString &text, bool enabled)
{
    Qt::ItemFlags flags = enabled ? kEditableFlags : Qt::NoItemFlags;
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        // The flags are set before the item joins the table, so the table reports one finished
        // cell. setItem hands the ownership to the table.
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
    // setItem deletes an item already in this place, so pointers to the old label must not be
    // kept.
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
    const QString message =
        QObject::tr("%1超出作用对象(长%2m)，此值未被采用。").arg(where, g6(length));
    // The message waits until the editor that gave the value has been
    // committed and closed: a dialog opened inside the commit would outlive it.
    QTimer::singleShot(
        0, parent, [parent, message]() { QMessageBox::warning(parent, programName(), message); });
    return true;
}

void restoreDialogGeometry(QDialog *dialog, const char *key)
{
    QRect stored = appSettings().value(QString::fromLatin1(key)).toRect();
    QWidget *parent = dialog->parentWidget();
    if (!stored.isEmpty() && parent) {
        // A parent centred at (960, 540) and a stored size of 600 by 400 give a top left corner of
        // (660, 340). A missing entry reads as an empty rectangle, and the dialog keeps its own
        // size.
        QPoint centre = parent->geometry().center();
        dialog->setGeometry(centre.x() - stored.width() / 2, centre.y() - stored.height() / 2,
                            stored.width(), stored.height());
    }
    fitIntoScreen(dialog);
}

void fitIntoScreen(QWidget *window)
{
    QScreen *screen = QGuiApplication::screenAt(window->geometry().center());
    if (!screen && window->parentWidget())
        screen = QGuiApplication::screenAt(window->parentWidget()->geometry().center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    // Before the window is first shown its frame is not known: leave room
    // for a title bar and borders of the usual size.
    const QSize frame = window->isVisible() && window->frameGeometry() != window->geometry()
                            ? window->frameGeometry().size() - window->size()
                            : QSize(10, 40);
    const QRect area = screen->availableGeometry();
    const QSize room = area.size() - frame;
    // An available area of 1366 by 728 less a frame of 10 by 40 leaves 1356 by 688, so a window of
    // 1400 by 600 becomes 1356 by 600. The minimum size is applied last and wins even over the
    // screen.
    const QSize size = window->size().boundedTo(room).expandedTo(window->minimumSize());
    if (size != window->size())
        window->resize(size);
    // A window that was not placed explicitly is left for the window system to position.
    // setGeometry sets this attribute, so a restored dialog goes on to the clamping below.
    if (!window->testAttribute(Qt::WA_Moved))
        return;
    const QSize outer = size + frame;
    // pos() includes the frame, hence the comparison with the outer size. With an area from 0 to
    // 1366 and an outer width of 610, x is held to at most 756. The inner qMax pins an oversized
    // window to the left or top edge and keeps the bounds of qBound in order.
    QPoint at = window->pos();
    at.setX(
        qBound(area.left(), at.x(), qMax(area.left(), area.x() + area.width() - outer.width())));
    at.setY(
        qBound(area.top(), at.y(), qMax(area.top(), area.y() + area.height() - outer.height())));
    window->move(at);
}

void storeDialogGeometry(const QDialog *dialog, const char *key)
{
    appSettings().setValue(QString::fromLatin1(key), dialog->geometry());
}
