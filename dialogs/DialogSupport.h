#pragma once

#include <QString>
#include <functional>
#include <QStringList>

#include "model/Codes.h"
#include "model/NumberText.h"
#include "model/RecordTexts.h"

class QModelIndex;

class QAbstractItemView;
class QDialog;
class QLineEdit;
class QWidget;
class QTableWidget;
class QTableWidgetItem;

// Concrete grades and bottom supports in the order of their drop-downs.
constexpr short kGrades[] = {20, 25, 30, 35, 40};
constexpr short kSupports[] = {Hinged, Free, Fixed};

inline QString gradeText(short grade)
{
    return QStringLiteral("C%1").arg(grade);
}

// Section sizes and the pile spacing must stay above zero: the analysis
// divides by them or multiplies every load by them. A typed zero is not
// stored and the cell shows the stored value again.
inline bool isPositive(double value)
{
    return value > kTolerance;
}

// The placeholder of a cell whose value does not apply.
inline const QString kNoValue = QStringLiteral("-");

constexpr const char *kHeaderStyle = "QHeaderView::section{background:rgba(36,161,254,50);}";

// Column headers, header style, alternating rows, no vertical header and
// rows sized to their contents.
void setupDataTable(QTableWidget *table, const QStringList &headers);

// Sets the text of a cell, creating its item when there is none. Either way
// the table reports the change, so the value behind the cell is written back
// as shown. A disabled cell can be neither selected nor edited.
void setCellText(QTableWidget *table, int row, int column, const QString &text,
                 bool enabled = true);
// A label cell: neither selectable nor editable, but drawn normally.
void setLabelCell(QTableWidget *table, int row, int column, const QString &text);

// Puts the keyboard focus on the first value cell instead of its label,
// without selecting it.
void focusFirstValue(QTableWidget *table);

// Spreadsheet keys of a dialog's table or tree. Enter on a value cell that
// is not being edited starts editing it, as a double click does, instead of
// pressing the dialog's default button. Tab and Backtab move between the
// value cells, passing over labels, read-only and row button cells, and
// leave the view after the last (before the first) one.
void useSpreadsheetKeys(QAbstractItemView *view);
// A value cell: beyond the label column, selectable, showing a value and
// holding no buttons.
bool isValueCell(const QAbstractItemView *view, const QModelIndex &index);
// Makes the next (or previous) value cell current; past the last one the
// keyboard focus goes on to the next widget of the dialog.
void moveToValueCell(QAbstractItemView *view, bool forward);
// Tab from the last value cell of the view adds a row (addRow) and goes on
// into it instead of leaving the view, where a table grows row by row.
void growTableOnTab(QAbstractItemView *view, std::function<void()> addRow);
// Shows beside the editor why its text cannot be taken, with the range the
// cell allows.
void showRefusedValue(QLineEdit *edit);
// A force or an anchor must lie on its member: a position (and for a
// distributed force a width) reaching past a member of the given length is
// refused with a message saying why, shown once the event loop is back. True
// when refused.
bool refuseOffMember(QWidget *parent, double distance, double width, double length);

// The stored dialog rectangle under key: centred on the parent with the stored
// size; the stored position is not used. Either way the dialog is held
// inside the available area of its screen.
void restoreDialogGeometry(QDialog *dialog, const char *key);
// Shrinks and moves a window so that it lies inside the available area of
// the screen it is on (the primary one when it is on none).
void fitIntoScreen(QWidget *window);
void storeDialogGeometry(const QDialog *dialog, const char *key);
