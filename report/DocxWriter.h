#pragma once

#include <QString>

#include "model/Expected.h"
#include "report/ReportModel.h"

// The calculation report as a word-processor document (Office Open XML,
// .docx): the same content as the PDF, its tables as tables (header rows
// repeated on every page), its figures as pictures drawn as the pages draw
// them, each section on a new page under a header with the project and the
// section, page numbers "第 n 页 共 m 页" in the footer, and the report's
// font. Written through a temporary file; success or the failure to show.
Expected<void> writeReportDocx(const Report &report, const QString &path);

// True when a report file's name asks for the word-processor document
// (.docx), else the PDF is written.
bool isDocxName(const QString &path);
