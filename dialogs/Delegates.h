#pragma once

#include <QModelIndex>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>

#include "dialogs/RangePattern.h"
#include "dialogs/RowCodes.h"

class QTableWidget;
struct RowEditor;

// Told the cell of an editor and the index its drop-down now stands at, or
// the value its spin box now shows, as it changes: also as the editor opens
// on the cell's value.
using CellHandler = std::function<void(const QModelIndex &cell, int value)>;

// Regular-expression patterns that restrict what may be typed into a cell.
// They are used as written; the validator anchors them to the whole text.
namespace Pattern {
inline const QString V0;
// Names: any printable text, blanks and punctuation included; control and
// format characters are refused.
inline const QString V1 = QStringLiteral("^\\P{C}*$");
// A number cell takes the pattern made from its input's range in
// model/InputRanges.h (`typed(InputRanges::Depth)` of dialogs/RowLayout.h, or
// a DataLimitDelegate made from the range).
} // namespace Pattern

// What a pattern admits, in the words shown beside a refused value (the
// names' rule); empty for a pattern without a hint. A number cell's hint is
// its range's (allowedText(const InputRange &)).
QString allowedText(const QString &pattern);

// Shared by the delegates: cells painted left aligned and vertically centred
// (bold while selected, unless told otherwise), editors placed exactly on the
// cell rectangle.
class CellDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit CellDelegate(QObject *parent, bool boldSelection = true)
        : QStyledItemDelegate(parent), boldWhenSelected(boldSelection)
    { }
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

// A drop-down list of fixed choice texts; each change of its entry is told
// to the handler.
class ComboBoxDelegate : public CellDelegate {
    Q_OBJECT
public:
    ComboBoxDelegate(const QStringList &items, QObject *parent, CellHandler onChoice = {});

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QStringList items;
    CellHandler onChoice;
};

// A text field limited by one regular expression; an empty pattern makes the
// cell read-only.
class DataLimitDelegate : public CellDelegate {
    Q_OBJECT
public:
    // `hint` is what the pattern admits in words; empty: allowedText(pattern).
    DataLimitDelegate(const QString &pattern, QObject *parent, const QString &hint = QString());
    // A number in the input's range, the pattern and the hint made from it.
    DataLimitDelegate(const InputRange &range, QObject *parent);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    QString pattern;
    QString hint;
};

// A frameless integer spin box whose every change is told to the handler.
class SpinDelegate : public CellDelegate {
    Q_OBJECT
public:
    SpinDelegate(int minimum, int maximum, QObject *parent, CellHandler onValue = {});

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    int minimum;
    int maximum;
    CellHandler onValue;
};

// The delegate of a described row's value cell: a text field, a drop-down or
// a spin box as the row's editor says.
CellDelegate *rowDelegate(const RowEditor &editor, QObject *parent, const CellHandler &onChoice);

// The value column of the pile tree: the editor is the one of the row its
// row code names in the pile or link beam rows (group PileGroup,
// BackPileGroup or LinkBeamGroup); other rows have none.
class TreePileDelegate : public CellDelegate {
    Q_OBJECT
public:
    explicit TreePileDelegate(QObject *parent, CellHandler onChoice = {});

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model,
                      const QModelIndex &index) const override;

private:
    CellHandler onChoice;
};

// Choice lists shared by the dialogs.
QStringList gradeChoices();
QStringList sectionChoices();
QStringList supportChoices();

// What the buttons of a table row do.
enum class RowOperation { MoveUp, Delete };

// Installs the move-up and delete buttons of a table row; a click tells the
// operation and the row to the handler.
void addRowOperationCell(QTableWidget *table, int row, int column,
                         std::function<void(RowOperation, int row)> operate);
