#pragma once

#include <QString>
#include <QStringList>

#include "model/Codes.h"

class QDialog;
class QWidget;
class QTableWidget;
class QTableWidgetItem;

// Number texts of the dialogs: general format with 6 significant digits, or
// fixed format with one decimal.
inline QString g6(double value) { return QString::number(value, 'g', 6); }
inline QString f1(double value) { return QString::number(value, 'f', 1); }

// Concrete grades and bottom supports in the order of their drop-downs.
constexpr short kGrades[] = {20, 25, 30, 35, 40};
constexpr short kSupports[] = {Hinged, Free, Fixed};

inline QString gradeText(short grade) { return QStringLiteral("C%1").arg(grade); }
// "铰接" for a hinged, "自由" for a free, otherwise "固定".
QString supportText(short support);

// Section sizes and the pile spacing must stay above zero: the analysis
// divides by them or multiplies every load by them. A typed zero is not
// stored and the cell shows the stored value again.
inline bool isPositive(double value) { return value > kTolerance; }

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

// A force or an anchor must lie on its member: a position (and for a
// distributed force a width) reaching past a member of the given length is
// refused with a message saying why, shown once the event loop is back. True
// when refused.
bool refuseOffMember(QWidget *parent, double distance, double width, double length);

// The stored dialog rectangle under key: centred on the parent with the stored
// size; the stored position is not used.
void restoreDialogGeometry(QDialog *dialog, const char *key);
void storeDialogGeometry(const QDialog *dialog, const char *key);
