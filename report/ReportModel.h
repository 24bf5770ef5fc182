#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <memory>
#include <vector>

#include "engine/Analysis.h"
#include "design/DesignResult.h"
#include "search/SearchSeries.h"
#include "view/DiagramScale.h"

struct DiagramOverlay;

// The calculation report as content, before it is laid out on pages: its
// sections, each a list of blocks (headings, paragraphs, tables, figures).
// Laying out and painting read only this, so preview, print and PDF show the
// same pages.

struct ReportTable {
    QStringList header;
    QVector<QStringList> rows;
    // Relative column widths; empty: by the widest text of each column.
    QVector<double> widths;
};

// A point of a figure in world metres with its label: the extreme values
// of a diagram.
struct FigureMark {
    double x = 0;
    double y = 0;
    QString text;
    short member = 0;  // the pile whose value it marks (LoadObject)
    bool right = true; // its value lies right of the pile: the text goes right
};

// A chart of a search drawn as a figure: the number minimised against the
// pile length per section, the candidate adopted ringed.
struct ReportChart {
    std::vector<SectionSeries> series;
    LengthSpan lengths; // the lengths searched, what the length axis covers
    QString unit;
    QString highlightSection;
    double highlightLength = 0;
};

// A drawing of the project as a document shows it under a display status
// word, with the lines printed below it (caption, scale, extreme values);
// or a chart in its place, which has no scale.
struct ReportFigure {
    int status = 0;
    QString caption;
    QStringList notes;
    // Value of the diagram per metre of drawing length and its unit, for the
    // scale note; 0 for a drawing without a diagram. A result diagram has a
    // scale for each member instead (memberScales), and the note states each.
    double valuePerMetre = 0;
    std::vector<MemberScale> memberScales;
    QString unit;
    QVector<FigureMark> marks;
    // A figure of its own project (the envelope of the load cases, with its
    // lower bound and each case drawn beside it); none: the report's.
    std::shared_ptr<const Analysis> project;
    std::shared_ptr<const DiagramOverlay> overlay;
    // A pile's zones beside its moment and shear envelopes instead of a
    // drawing of the project, with the slide surface's elevation (m).
    std::shared_ptr<const MemberDesign> zones;
    double slide = 0;
    std::shared_ptr<const ReportChart> chart;
};

struct ReportBlock {
    enum Kind { Title, Heading, Paragraph, Table, Figure, Signatures, PageBreak };
    Kind kind = Paragraph;
    QString text;
    ReportTable table;
    ReportFigure figure;
};

// Blocks of each kind.
inline ReportBlock headingBlock(const QString &text)
{
    ReportBlock b;
    b.kind = ReportBlock::Heading;
    b.text = text;
    return b;
}

inline ReportBlock paragraphBlock(const QString &text)
{
    ReportBlock b;
    b.kind = ReportBlock::Paragraph;
    b.text = text;
    return b;
}

inline ReportBlock tableBlock(const QStringList &header, const QVector<QStringList> &rows,
                              const QVector<double> &widths = {})
{
    ReportBlock b;
    b.kind = ReportBlock::Table;
    b.table.header = header;
    b.table.rows = rows;
    b.table.widths = widths;
    return b;
}

struct ReportSection {
    QString title;
    QVector<ReportBlock> blocks;
};

// A copy of an analysed project (its records and analysis model) that a
// report's figures keep to draw from.
inline std::shared_ptr<const Analysis> drawnCopy(const AnalysedProject &analysed)
{
    auto copy = std::make_shared<Analysis>();
    copy->project = analysed.project;
    copy->model = analysed.model;
    return copy;
}

struct Report {
    QString projectName;
    QVector<ReportSection> sections;
    // The analysed project the figures draw.
    std::shared_ptr<const Analysis> project;
};

// What the cover needs beside the project: the file's name and the date.
struct ReportInfo {
    QString fileName;
    QDate date = QDate::currentDate();
};

// The whole report of an analysed project.
Report buildReport(const AnalysedProject &analysed, const ReportInfo &info);
