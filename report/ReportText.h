#pragma once

#include <QCoreApplication>
#include <QString>

#include "model/NumberText.h"

namespace ReportText {

// Texts of the calculation report, translated in its own context; its files
// take it with `using ReportText::tr;`.
inline QString tr(const char *text)
{
    return QCoreApplication::translate("Report", text);
}

} // namespace ReportText

// Fixed notation with the given number of decimals.
inline QString decimals(double value, int count)
{
    return QString::number(value, 'f', count);
}
