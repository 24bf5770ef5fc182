#pragma once

// Maps the program's font families ("Microsoft YaHei UI", "Microsoft YaHei")
// to an installed family with Chinese characters, so every text shows where
// those families are absent. Safe to call more than once.
void installCjkFontSubstitutes();

#include <QString>

// A CSS font-family list for a family the drawing names: the family itself,
// the Chinese families the substitution above looks for, and the generic
// sans-serif, so that a viewer without the family still shows the Chinese
// text (SVG pictures).
QString cssFontFamilies(const QString &family);
