#pragma once

#include <QSize>
#include <QString>

struct AnalysedProject;
struct DiagramOverlay;

// Pictures of a document's view as it shows it (the view and the labels of
// the document's display status word), the drawing fitted to the picture's
// size: PNG of that many pixels, or SVG of that size as vector graphics. Both
// are written through a temporary file; the message to show, empty on
// success. The curves beside the results (the envelope of load cases) are
// drawn when given.
QString writeViewPng(const AnalysedProject &dc, int status, const QSize &size, const QString &path,
                     const DiagramOverlay *overlay = nullptr);
QString writeViewSvg(const AnalysedProject &dc, int status, const QSize &size, const QString &path,
                     const DiagramOverlay *overlay = nullptr);
