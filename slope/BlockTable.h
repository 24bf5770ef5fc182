#pragma once

#include <QChar>
#include <QString>
#include <vector>

#include "model/Expected.h"
#include "model/SlopeSection.h"

// Blocks from text a spreadsheet gives: one block a line, the columns W, β,
// l, c, φ and optionally U separated by commas (a CSV file) or tabs (cells
// copied to the clipboard). A first line of five or six fields none
// of which is a number is a header
// and skipped; empty lines are skipped. A field may be quoted. Every value is
// checked as the table checks it; the first refused one is named by its line
// and column in the failure, and then no block is returned.
Expected<std::vector<SlopeBlock>> parseBlockTable(const QString &text, QChar separator);

// A file of blocks read as above: UTF-8 (with or without a byte-order mark)
// or UTF-16 with one, its columns separated by commas, tabs or semicolons
// (the first of them that splits its first line of data into five or six),
// at most 16 MiB whatever it is (a pipe or a device included). A file that
// cannot be read is refused with the reason, one of another encoding or
// separator with what was seen.
Expected<std::vector<SlopeBlock>> readBlockCsv(const QString &path);
