#pragma once

#include <QSize>
#include <QString>

#include "model/Expected.h"

struct AnalysedProject;
struct DiagramOverlay;

// Pictures of a document's view as it shows it (the view and the labels of
// the document's display status word), the drawing fitted to the picture's
// size: PNG of that many pixels, or SVG of that size as vector graphics. Both
// are written through a temporary file; success or the failure to show. The
// curves beside the results (the envelope of load cases) are
// drawn when given.
Expected<void> writeViewPng(const AnalysedProject &analysed, int status, const QSize &size,
                            const QString &path, const DiagramOverlay *overlay = nullptr);
Expected<void> writeViewSvg(const AnalysedProject &analysed, int status, const QSize &size,
                            const QString &path, const DiagramOverlay *overlay = nullptr);
