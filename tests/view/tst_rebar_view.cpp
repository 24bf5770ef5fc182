#include <QtTest>
#include <cmath>

#include "DrawingFixture.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "view/RenderImage.h"
#include "view/ViewStyle.h"

using namespace fixture;

// The 配筋 view painted offscreen: the dashed line of the bars provided
// stands at each zone's steel over the zone's elevations and steps where the
// bars are cut off, and nothing of the required steel reaches beyond it.
class TestRebarView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void providedSteelStepsAndEnclosesTheNeed_data();
    void providedSteelStepsAndEnclosesTheNeed();
};

namespace {

// The diagram's blue, full (the required steel) or thin (hatch lines and the
// dashed line of the bars provided, as light as (212, 236, 255) where it
// falls between two pixels) on white; not the grey and red of the layers
// and the slide surface, nor the black of texts.
bool diagramBlue(QRgb c)
{
    return qBlue(c) > 200 && qBlue(c) - qRed(c) > 25 && qGreen(c) > 120;
}

// Rows of a column range with a diagram pixel, as a share of the rows.
double coveredRows(const QImage &image, int x, int top, int bottom)
{
    int covered = 0;
    for (int y = top; y <= bottom; ++y) {
        bool hit = false;
        for (int dx = -1; dx <= 1; ++dx)
            hit = hit || diagramBlue(image.pixel(x + dx, y));
        covered += hit ? 1 : 0;
    }
    return double(covered) / std::max(1, bottom - top + 1);
}

} // namespace

void TestRebarView::initTestCase()
{
    useDrawingFont();
}

void TestRebarView::providedSteelStepsAndEnclosesTheNeed_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<double>("size");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("rectangle 1.0 × 1.5, 1600×1000") << false << 1.0 << QSize(1600, 1000);
    QTest::newRow("rectangle 1.0 × 1.5, 701×623") << false << 1.0 << QSize(701, 623);
    QTest::newRow("rectangle 1.5 × 2.0, 1366×768") << false << 1.5 << QSize(1366, 768);
    QTest::newRow("circle 1.2, 1600×1000") << true << 1.2 << QSize(1600, 1000);
}

void TestRebarView::providedSteelStepsAndEnclosesTheNeed()
{
    QFETCH(bool, circle);
    QFETCH(double, size);
    QFETCH(QSize, pixels);
    Analysis dc = drawingProject();
    dc.project.pileData.Shape_shp = circle ? Circle : RectangleSection;
    dc.project.pileData.Size_diameter = size;
    dc.project.pileData.Size_width = size;
    dc.project.pileData.Size_height = size + 0.5;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && !m.zones.empty() && !m.along.empty());
    // A rectangle of the default thrust has its positive face's bars cut.
    if (!circle) {
        int positiveZones = 0;
        for (const BarZone &z : m.zones)
            positiveZones += z.otherFace ? 0 : 1;
        QVERIFY(positiveZones >= 2);
    }

    const QImage image = renderProject(dc, ViewKind::Rebar, false, pixels);
    ViewTransform view;
    view.status = viewStatus(ViewKind::Rebar, false);
    fitDrawing(view, dc, pixels, false);
    const double k = 1 / rebarValuePerMetre(designProject(dc.project, dc.model)); // m per mm²
    const double axis = m.along.front().xi;
    const auto screen = [&](double As, double y) {
        return view.toScreen(QPointF(axis + k * As, y));
    };
    const int axisX = int(screen(0, 0).x());

    // Each face's line: at the zone's steel, the other face's drawn on the
    // other side (a circle's ring on both).
    struct Line {
        double from;
        double to;
        double As; // signed: the side it is drawn on
    };
    std::vector<std::vector<Line>> faces(2);
    for (const BarZone &z : m.zones) {
        if (circle) {
            faces[0].push_back({z.from, z.to, z.As});
            faces[1].push_back({z.from, z.to, -z.As});
        } else {
            faces[z.otherFace ? 1 : 0].push_back({z.from, z.to, z.otherFace ? -z.As : z.As});
        }
    }
    for (const std::vector<Line> &face : faces) {
        for (std::size_t n = 0; n < face.size(); ++n) {
            const Line &l = face[n];
            const int x = int(screen(l.As, 0).x());
            const int top = int(screen(0, l.from).y()) + 4;
            const int bottom = int(screen(0, l.to).y()) - 4;
            QVERIFY(bottom > top);
            // The dashed line over the zone.
            QVERIFY2(coveredRows(image, x, top, bottom) > 0.45,
                     qPrintable(QString("zone %1~%2 m at x %3").arg(l.from).arg(l.to).arg(x)));
            // Not at another zone's steel further out: the line steps.
            for (const Line &o : face) {
                const int ox = int(screen(o.As, 0).x());
                if (std::abs(ox - axisX) > std::abs(x - axisX) + 4)
                    QVERIFY2(coveredRows(image, ox, top, bottom) < 0.1,
                             qPrintable(
                                 QString("zone %1~%2 m shows %3").arg(l.from).arg(l.to).arg(o.As)));
            }
            // The step to the next zone, across at the cut.
            if (n + 1 < face.size()) {
                const int y = int(screen(0, l.to).y());
                const int x2 = int(screen(face[n + 1].As, 0).x());
                int covered = 0;
                const int a = std::min(x, x2) + 2;
                const int b = std::max(x, x2) - 2;
                for (int c = a; c <= b; ++c)
                    covered += diagramBlue(image.pixel(c, y - 1)) || diagramBlue(image.pixel(c, y))
                                       || diagramBlue(image.pixel(c, y + 1))
                                   ? 1
                                   : 0;
                QVERIFY2(b > a && covered > 0.45 * (b - a + 1),
                         qPrintable(QString("step at %1 m").arg(l.to)));
            }
        }
    }

    // Row by row over the pile, nothing of the diagram beyond the line of
    // either side; the required steel is there within it.
    const double head = m.zones.front().from;
    double toe = head;
    for (const BarZone &z : m.zones)
        toe = std::min(toe, z.to);
    const int top = int(screen(0, head).y()) + 3;
    const int bottom = int(screen(0, toe).y()) - 3;
    int inside = 0;
    for (int y = top; y <= bottom; ++y) {
        const double elevation = view.toWorld(axisX, y).y();
        const double band = 2.5 / view.pixelsPerMetre; // rows round a step take both zones
        for (int side = 0; side < 2; ++side) {
            double reach = 0;
            for (const Line &l : faces[std::size_t(side)])
                if (elevation <= l.from + band && elevation >= l.to - band)
                    reach = std::max(reach, std::abs(screen(l.As, 0).x() - axisX));
            const int sign = side == 0 ? 1 : -1;
            for (int d = int(reach) + 3; d < pixels.width(); ++d) {
                const int x = axisX + sign * d;
                if (x < 0 || x >= pixels.width())
                    break;
                QVERIFY2(!diagramBlue(image.pixel(x, y)),
                         qPrintable(QString("%1 m: diagram at %2 px beyond %3 px")
                                        .arg(elevation)
                                        .arg(d)
                                        .arg(reach)));
            }
            for (int d = 6; d < int(reach) - 1; ++d)
                inside += image.pixel(axisX + sign * d, y) == viewstyle::accentBlue().rgb() ? 1 : 0;
        }
    }
    QVERIFY2(inside > (bottom - top) / 4, "the required steel is drawn");
}

QTEST_MAIN(TestRebarView)
#include "tst_rebar_view.moc"
