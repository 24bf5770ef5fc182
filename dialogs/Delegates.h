#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>

class QAbstractItemView;
class QTableWidget;

// Regular-expression patterns that restrict what may be typed into a cell.
// They are used as written; the validator anchors them to the whole text.
// Every number pattern admits each value of its range written with at most
// the decimals shown, a trailing ".0" included.
namespace Pattern {
inline const QString V0;
// Names: any printable text, blanks and punctuation included; control and
// format characters are refused.
inline const QString V1 = QStringLiteral("^\\P{C}*$");
// 0 to 100, one decimal.
inline const QString V2 = QStringLiteral("^((\\d|[1-9]\\d)(\\.\\d)?|100(\\.0)?)$");
// 0 to 99999.9, one decimal, leading zeros allowed.
inline const QString V3 = QStringLiteral("^\\d{1,5}(\\.\\d)?$");
// 0 to 2, one decimal.
inline const QString V4 = QStringLiteral("^([01](\\.\\d)?|2(\\.0)?)$");
// 0.1 to 20, one decimal: spacings stay above zero.
inline const QString V5 = QStringLiteral("^(0\\.[1-9]|(1?[1-9]|10)(\\.\\d)?|20(\\.0)?)$");
// Whole numbers 70 to 100.
inline const QString V6 = QStringLiteral("^([7-9]\\d|100)$");
// 0.1 to 100, one decimal.
inline const QString V7 = QStringLiteral("^(0\\.[1-9]|[1-9]\\d?(\\.\\d)?|100(\\.0)?)$");
// 0 to 50, one decimal.
inline const QString V8 = QStringLiteral("^([1-4]?\\d(\\.\\d)?|50(\\.0)?)$");
// -100 to 100, one decimal.
inline const QString V9 = QStringLiteral("^-?((\\d|[1-9]\\d)(\\.\\d)?|100(\\.0)?)$");
// 0.1 to 10, one decimal: section sizes stay above zero.
inline const QString V10 = QStringLiteral("^(0\\.[1-9]|[1-9](\\.\\d)?|10(\\.0)?)$");
// 0 to 999.9, one decimal.
inline const QString V11 = QStringLiteral("^\\d{1,3}(\\.\\d)?$");
// Whole numbers 1 to 500.
inline const QString V12 = QStringLiteral("^([1-9]\\d?|[1-4]\\d\\d|500)$");
// 0 to 89.9, one decimal.
inline const QString V13 = QStringLiteral("^[1-8]?\\d(\\.\\d)?$");
// -999.9 to 999.9, one decimal.
inline const QString V14 = QStringLiteral("^-?\\d{1,3}(\\.\\d)?$");
} // namespace Pattern

// What a pattern admits, in the words shown beside a refused value
// ("允许 0.1 到 100，最多一位小数"); empty for a pattern without a hint.
QString allowedText(const QString &pattern);

// Item data role of the parameter code of a value row (group × 1000 + item).
constexpr int kCodeRole = Qt::UserRole + 1;

// Shared by the delegates: cells painted left aligned and vertically centred
// (bold while selected, unless told otherwise), editors placed exactly on the
// cell rectangle.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(QObject *parent, bool boldSelection = true)
        : QStyledItemDelegate(parent), boldWhenSelected(boldSelection)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    // A text the editor's pattern refuses is kept and its allowed range shown
    // beside the editor; Tab and Backtab commit and move on to the next value
    // cell instead of the next cell of any kind.
    bool eventFilter(QObject *object, QEvent *event) override;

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
