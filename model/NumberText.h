#pragma once

#include <QString>

// Number texts shown to the user: the general format with 6 significant
// digits (input values), or fixed notation with one decimal.
inline QString g6(double value)
{
    return QString::number(value, 'g', 6);
}
inline QString f1(double value)
{
    return QString::number(value, 'f', 1);
}
