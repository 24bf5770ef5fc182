#pragma once

#include <QStringList>

struct AnalysedProject;
struct Analysis;
struct MaxAndMin;

// Pressure of a spring of stiffness K on a node that moved by x, spread over
// the spring's area (its length times the calculation width): the force on
// the pile along +x per unit area, 0 when the spring stands for no area.
double springPressure(double K, double x, double length, double b0);

// The summary lines of the results: the ranges of displacement, moment, shear
// and soil reaction of each pile from the max/min table, between two rules.
QStringList summaryLines(const AnalysedProject &analysed);
QStringList summaryLines(const AnalysedProject &analysed, const MaxAndMin &extremes);
// The same without the output's mark.
QStringList summaryMessages(const AnalysedProject &analysed, const MaxAndMin &extremes);
