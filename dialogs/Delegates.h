#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableWidget;

// Regular-expression patterns that restrict what may be typed into a cell.
// They are used as written; the validator anchors them to the whole text.
namespace Pattern {
inline const QString V0;
inline const QString V1 = QStringLiteral("^[a-zA-Z0-9\u4e00-\u9fff|-]*$");
inline const QString V2 = QStringLiteral("^([0](\\.\\d)?|[1-9]\\d?(\\.\\d)?|100)$");
inline const QString V3 = QStringLiteral("^\\d{1,5}(\\.\\d)?$");
inline const QString V4 = QStringLiteral("^([0](\\.\\d)?|[1](\\.\\d)?|[2])$");
inline const QString V5 = QStringLiteral("^([0](\\.[1-9])?|[1-9](\\.\\d)?|[1]\\d(\\.\\d)?|20)$");
inline const QString V6 = QStringLiteral("^[7-9]\\d|100$");
inline const QString V7 = QStringLiteral("^(0\\.[1-9]|[1-9]\\d?(\\.\\d)?|100)$");
inline const QString V8 = QStringLiteral("^([0-9](\\.\\d)?|[1-4][0-9](\\.\\d)?)|50$");
inline const QString V9 = QStringLiteral("^(-?[0](\\.\\d)?|-?[1-9]\\d?(\\.\\d)?|-?100)$");
inline const QString V10 = QStringLiteral("^([0](\\.[1-9])?|[1-9](\\.\\d)?|10)$");
inline const QString V11 = QStringLiteral("^\\d{1,3}(\\.\\d)?$");
inline const QString V12 = QStringLiteral("^([1-9]|[1-9]\\d?|[1-4]\\d?\\d?|500)$");
inline const QString V13 = QStringLiteral("^(0(\\.\\d)?|[1-8]\\d?(\\.\\d)?)$");
inline const QString V14 = QStringLiteral("^-?\\d{1,3}(\\.\\d)?$");
} // namespace Pattern

// Item data role of the parameter code of a value row (group × 1000 + item).
constexpr int kCodeRole = Qt::UserRole + 1;

// Shared by the delegates: cells painted left aligned and vertically centred
// (bold while selected, unless told otherwise), editors placed exactly on the
// cell rectangle.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(QObject *parent, bool boldWhenSelected = true)
        : QStyledItemDelegate(parent), boldWhenSelected(boldWhenSelected)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

private:
    bool boldWhenSelected;
};

// A drop-down list of fixed choice texts.
class ComboBoxDelegate : public CellDelegate {
    Q_OBJECT
public:
    ComboBoxDelegate(const QStringList &items, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList items;
};

// A text field limited by one regular expression; an empty pattern makes the
// cell read-only.
class DataLimitDelegate : public CellDelegate {
    Q_OBJECT
public:
    DataLimitDelegate(const QString &pattern, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QString pattern;
};

// A frameless integer spin box whose every change reaches the receiver's
// spinChanged(int).
class SpinDelegate : public CellDelegate {
    Q_OBJECT
public:
    SpinDelegate(int minimum, int maximum, QObject *receiver);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    int minimum;
    int maximum;
    QObject *receiver;
};

// The value column of the pile tree: the editor follows the row's parameter
// code (1xxx front or single pile, 2xxx back pile, 3xxx link beam).
class TreePileDelegate : public CellDelegate {
    Q_OBJECT
public:
    explicit TreePileDelegate(QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;
};

// Choice lists shared by the dialogs.
QStringList gradeChoices();
QStringList sectionChoices();
QStringList supportChoices();

// Installs the move-up and delete buttons of a table row; both buttons call
// the receiver's btnClicked().
void addRowOperationCell(QObject *receiver, QTableWidget *table, int row, int column);

// Where an editor or a row button sits: its view and the index under its
// top-left corner. The row is negative when the sender is of another kind or
// lies over no cell.
struct EditorCell {
    QAbstractItemView *view = nullptr;
    QModelIndex index;
    int row() const { return index.isValid() ? index.row() : -1; }
    int column() const { return index.isValid() ? index.column() : -1; }
};
EditorCell comboEditorCell(QObject *sender);
// The tooltip of a row button ("up" or "delete") is returned through action.
EditorCell buttonEditorCell(QObject *sender, QString *action);
