#pragma once

// Maps the program's font families ("Microsoft YaHei UI", "Microsoft YaHei")
// to an installed family with Chinese characters, so every text shows where
// those families are absent. Safe to call more than once.
void installCjkFontSubstitutes();
