#include "view/RenderImage.h"

#include <QFont>
#include <QPainter>
#include <iterator>

#include "model/AnalysedProject.h"
#include "view/ViewTransform.h"
#include "view/FitDrawing.h"
#include "view/FontSubstitutes.h"
#include "view/ProjectPainter.h"

namespace {

// Indexed by the ViewKind value: a name's position is cast straight to its kind, so both orders
// must match.
const char *const kViewNames[] = {"input", "model", "displace", "moment",
                                  "shear", "axial", "react",    "rebar"};

// The diagram bits follow the order of the views.
static_assert((StatusDisplace << (int(ViewKind::Rebar) - int(ViewKind::Displace))) == StatusRebar,
              "the diagram bits follow the order of the views");

} // namespace

int viewStatus(ViewKind kind, bool labels)
{
    if (kind == ViewKind::Input)
        return StatusInput;
    int status = StatusAnalysed | (labels ? StatusLabels : 0);
    // Moment comes one place after Displace, so its bit is StatusDisplace shifted left by one.
    if (kind != ViewKind::Model)
        status |= StatusDisplace << (int(kind) - int(ViewKind::Displace));
    return status;
}

bool parseViewKind(const QString &name, ViewKind *kind)
{
    for (int n = 0; n < int(std::size(kViewNames)); ++n) {
        if (name == QLatin1String(kViewNames[n])) {
            *kind = static_cast<ViewKind>(n);
            return true;
        }
    }
    // An unknown name leaves *kind untouched.
    return false;
}

QImage renderProject(const AnalysedProject &analysed, ViewKind kind, bool labels, QSize size,
                     const DiagramOverlay *overlay)
{
    installCjkFontSubstitutes();
    ViewTransform view;
    view.status = viewStatus(kind, labels);
    fitDrawing(view, analysed, size, false, overlay);
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    paintProject(painter, analysed, view, size, overlay);
    return image;
}
