#pragma once

#include <QImage>
#include <QSize>
#include <QString>

struct AnalysedProject;
struct DiagramOverlay;

// The drawing size of a newly opened document window, and of a picture
// rendered without a size given (pixels).
constexpr QSize kDefaultViewSize(701, 623);

// The views a document can show: the input drawing, the analysis model, the
// five result diagrams and the steel the piles need.
enum class ViewKind { Input, Model, Displace, Moment, Shear, Axial, React, Rebar };

// "input", "model", "displace", "moment", "shear", "axial", "react", "rebar".
bool parseViewKind(const QString &name, ViewKind *kind);

// The display status word that shows a view: input mode, or analysed with
// one diagram bit (none for the model view) and the labels bit.
int viewStatus(ViewKind kind, bool labels);

// Paints the project as a newly shown document of the given size would show
// that view (fitted to the size, under the status word of viewStatus), with
// or without labels, and with the curves drawn beside its results (the
// envelope of load cases) when given. The result views need an analysed
// project.
QImage renderProject(const AnalysedProject &analysed, ViewKind kind, bool labels, QSize size,
                     const DiagramOverlay *overlay = nullptr);
