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
// Every number pattern admits each value of its range written with at most
// the decimals shown, a trailing ".0" included.
namespace Pattern {
inline const QString V0;
// Names: any printable text, blanks and punctuation included; control and
// format characters are refused.
inline const QString V1 = QStringLiteral("^\\P{C}*$");
// The number patterns are made from the inputs' ranges (model/InputRanges.h);
// each one here is shared by the inputs of the same range.
// 0 to 100, one decimal: depths and positions along a member.
inline const QString V2 = rangePattern(InputRanges::Depth);
// 0 to 99999.9, one decimal, leading zeros allowed: forces, c and moduli.
inline const QString V3 = rangePattern(InputRanges::Thrust);
// 0 to 2, one decimal: the trapezoid's q1/q2.
inline const QString V4 = rangePattern(InputRanges::DistributionRatio);
// 0.1 to 20, one decimal: spacings stay above zero.
inline const QString V5 = rangePattern(InputRanges::Spacing);
// Whole numbers 70 to 100: the stiffness reduction (%).
inline const QString V6 = rangePattern(InputRanges::StiffnessReduction);
// 0.1 to 100, one decimal: pile lengths and the like.
inline const QString V7 = rangePattern(InputRanges::PileLength);
// 0 to 50, one decimal: a layer's friction angle.
inline const QString V8 = rangePattern(InputRanges::SoilFriction);
// -100 to 100, one decimal: pile tops.
inline const QString V9 = rangePattern(InputRanges::TopElevation);
// 0.1 to 10, one decimal: section sizes stay above zero.
inline const QString V10 = rangePattern(InputRanges::SectionSize);
// 0 to 999.9, one decimal: the prestress.
inline const QString V11 = rangePattern(InputRanges::Prestress);
// Whole numbers 1 to 500: the grout body's diameter (mm).
inline const QString V12 = rangePattern(InputRanges::GroutDiameter);
// 0 to 89.9, one decimal: an anchor's angle.
inline const QString V13 = rangePattern(InputRanges::AnchorAngle);
// -999.9 to 999.9, one decimal: additional forces.
inline const QString V14 = rangePattern(InputRanges::ForceValue);
// 10 to 2000, one decimal: an anchor's bond strength frbk (kPa).
inline const QString V15 = rangePattern(InputRanges::BondStrength);
// 1 to 3, two decimals: the anchors' safety factors Kb and K.
inline const QString V16 = rangePattern(InputRanges::AnchorSafety);
// Whole numbers 400 to 1500: the strands' design strength fpy (MPa).
inline const QString V17 = rangePattern(InputRanges::StrandStrength);
} // namespace Pattern

// What a pattern admits, in the words shown beside a refused value
// ("允许 0.1 到 100，最多一位小数"); empty for a pattern without a hint.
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
