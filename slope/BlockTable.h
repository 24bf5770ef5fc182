#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "model/SlopeSection.h"

// Blocks from text a spreadsheet gives: one block a line, the columns W, β,
// l, c, φ and optionally U separated by commas (a CSV file) or tabs (cells
// copied to the clipboard). A first line of five or six fields none
// of which is a number is a header
// and skipped; empty lines are skipped. A field may be quoted. Every value is
// checked as the table checks it; the first refused one is named by its line
// and column in the error, and then no block is returned.
bool parseBlockTable(const QString &text, QChar separator, std::vector<SlopeBlock> *blocks,
                     QString *error);

// A file of blocks read as above: UTF-8 (with or without a byte-order mark)
// or UTF-16 with one, its columns separated by commas, tabs or semicolons
// (the first of them that splits its first line of data into five or six),
// at most 16 MiB whatever it is (a pipe or a device included). A file that
// cannot be read is refused with the reason, one of another encoding or
// separator with what was seen.
bool readBlockCsv(const QString &path, std::vector<SlopeBlock> *blocks, QString *error);
