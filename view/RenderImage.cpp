#include "view/RenderImage.h"

#include "model/DataCenter.h"

// Placeholder until the painting lands: recognises the names, paints nothing.
bool parseViewKind(const QString &name, ViewKind *kind)
{
    static const char *names[] = {"input", "model", "displace", "moment", "shear", "axial", "react"};
    for (int n = 0; n < 7; ++n) {
        if (name == QLatin1String(names[n])) {
            *kind = static_cast<ViewKind>(n);
            return true;
        }
    }
    return false;
}

QImage renderProject(DataCenter &, ViewKind, bool, QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}
