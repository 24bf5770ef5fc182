#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "dialogs/DialogSupport.h"
#include "dialogs/RangePattern.h"

// The rows of the input tables described once each, in the manner of the
// project file's field layouts: what a row is called, how its value cell is
// edited, and how it reads and writes the record behind it. The dialogs
// build their cells from these descriptions and send every edit through
// them, so a row's place in its table is given by its place in its layout.

// How a value cell is edited: a text limited by a pattern, a pick from fixed
// choices, or a count in a spin box. With none of them the cell is read-only.
struct RowEditor {
    QString pattern;
    QStringList choices;
    int countFrom = 0;
    int countTo = 0;
    // What the pattern admits, in words; empty: the pattern's own hint
    // (allowedText).
    QString hint;

    bool isCount() const { return countTo > 0; }
    bool isChoice() const { return !choices.isEmpty(); }
};

inline RowEditor typed(const QString &pattern)
{
    return {pattern, {}, 0, 0, {}};
}
// A number in the input's range (model/InputRanges.h), the pattern and the
// hint both made from it.
inline RowEditor typed(const InputRange &range)
{
    return {rangePattern(range), {}, 0, 0, allowedText(range)};
}
inline RowEditor choice(const QStringList &choices)
{
    return {{}, choices, 0, 0, {}};
}
inline RowEditor count(int from, int to)
{
    return {{}, {}, from, to, {}};
}

// One row of a table (or one column of a table of records) bound to the
// record type R.
template <class R>
struct RowField {
    using Show = std::function<std::optional<QString>(const R &)>;
    using Store = std::function<bool(R &, const QString &)>;
    using Choose = std::function<bool(R &, int)>;

    RowField(QString rowLabel, RowEditor rowEditor, Show shows, Store stores = nullptr,
             Choose chooses = nullptr, QString rowTip = QString())
        : label(std::move(rowLabel)), editor(std::move(rowEditor)), show(std::move(shows)),
          store(std::move(stores)), choose(std::move(chooses)), tip(std::move(rowTip))
    { }

    QString label;
    RowEditor editor;
    // The shown text; none where the value does not apply to the record, and
    // the cell then shows "-" and can be neither selected nor edited.
    Show show;
    // Takes the text of the cell, typed or shown; false when the value is
    // refused, and the cell then shows the stored value again. Without it
    // the text is not stored.
    Store store;
    // Takes the index of a picked choice, or the value of the count spin
    // box, as it changes; false when the pick is refused. Rows that begin or
    // cease to apply are then shown afresh.
    Choose choose;
    // What the value means, where the label cannot say it all.
    QString tip = QString();
};

template <class R>
using RowLayout = std::vector<RowField<R>>;

// Getters and setters for the usual kinds of value.
template <class R>
std::function<std::optional<QString>(const R &)> shown(QString (*format)(double), double R::*field)
{
    return [format, field](const R &r) { return std::optional<QString>(format(r.*field)); };
}

// A number written as typed. The "-" of a row that does not apply is never a
// value.
template <class R, class Set>
std::function<bool(R &, const QString &)> storeNumber(Set set)
{
    return [set](R &r, const QString &text) {
        if (text == kNoValue)
            return true;
        set(r, text.toDouble());
        return true;
    };
}

template <class R>
std::function<bool(R &, const QString &)> storeNumber(double R::*field)
{
    return storeNumber<R>([field](R &r, double value) { r.*field = value; });
}

// A section size or spacing, which must stay above zero.
template <class R>
std::function<bool(R &, const QString &)> storeSize(double R::*field)
{
    return [field](R &r, const QString &text) {
        if (text == kNoValue)
            return true;
        const double value = text.toDouble();
        if (!isPositive(value))
            return false;
        r.*field = value;
        return true;
    };
}

// A row bound to the record it edits.
struct BoundRow {
    QString label;
    RowEditor editor;
    QString tip;
    std::function<std::optional<QString>()> show;
    std::function<bool(const QString &)> store;
    std::function<bool(int)> choose;
};

template <class R>
BoundRow bindRow(const RowField<R> &field, R &record)
{
    BoundRow row{field.label, field.editor, field.tip, {}, {}, {}};
    row.show = [show = field.show, &record]() { return show(record); };
    if (field.store)
        row.store = [store = field.store, &record](const QString &text) {
            return store(record, text);
        };
    if (field.choose)
        row.choose = [choose = field.choose, &record](int index) { return choose(record, index); };
    return row;
}

template <class R>
std::vector<BoundRow> bindRows(const RowLayout<R> &layout, R &record)
{
    std::vector<BoundRow> rows;
    rows.reserve(layout.size());
    for (const RowField<R> &field : layout)
        rows.push_back(bindRow(field, record));
    return rows;
}
