#include <QtTest>
#include <cmath>

#include "DrawingFixture.h"
#include "design/Design.h"
#include "engine/Engine.h"
#include "view/ZoneChart.h"

using namespace fixture;

// The report's picture of a pile's zones painted offscreen: each zone's Mu
// and each stirrup zone's Vu stand as a red line over the zone, and no part
// of the envelope's outline reaches beyond it.
class TestZoneChart : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void capacityEnclosesTheEnvelopes_data();
    void capacityEnclosesTheEnvelopes();
};

namespace {

// The envelope's outline (47, 95, 158) and its light fill; not the red of
// the capacity and the slide surface, the grey of the boundaries, nor black.
bool envelope(QRgb c)
{
    return qBlue(c) - qRed(c) > 15 && qBlue(c) > 120;
}

bool capacity(QRgb c)
{
    return qRed(c) > 150 && qGreen(c) < 90 && qBlue(c) < 90;
}

} // namespace

void TestZoneChart::initTestCase()
{
    useDrawingFont();
}

void TestZoneChart::capacityEnclosesTheEnvelopes_data()
{
    QTest::addColumn<bool>("circle");
    QTest::addColumn<QSize>("pixels");
    QTest::newRow("rectangle 1.0 × 1.5") << false << QSize(770, 432);
    QTest::newRow("circle 1.2") << true << QSize(770, 432);
    QTest::newRow("rectangle, docx size") << false << QSize(1336, 750);
}

void TestZoneChart::capacityEnclosesTheEnvelopes()
{
    QFETCH(bool, circle);
    QFETCH(QSize, pixels);
    Analysis dc = drawingProject();
    dc.project.pileData.Shape_shp = circle ? Circle : RectangleSection;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    const MemberDesign m = designProject(dc.project, dc.model).piles.at(0);
    QVERIFY(m.done && !m.zones.empty() && m.stirrupZones.size() >= 2);

    QImage image(pixels, QImage::Format_RGB32);
    QPainter painter(&image);
    paintZoneChart(painter, pixels, m, dc.project.baseData.SlideDepth_yg);
    painter.end();
    const ZoneChartLayout l = zoneChartLayout(pixels, m);

    // One stepped line: over each zone at its capacity, the envelope within.
    struct Step {
        double from;
        double to;
        int x;
        int sign; // the side the envelope is drawn on
        QRectF panel;
    };
    std::vector<Step> steps;
    for (const BarZone &z : m.zones) {
        const int sign = z.otherFace ? -1 : 1;
        steps.push_back({z.from, z.to, int(std::lround(l.momentX(sign * z.Mu))), sign, l.moment});
    }
    for (const StirrupZone &z : m.stirrupZones)
        steps.push_back({z.from, z.to, int(std::lround(l.shearX(z.Vu))), 1, l.shear});
    for (const Step &s : steps) {
        const int top = int(l.yOf(s.from)) + 4;
        const int bottom = int(l.yOf(s.to)) - 4;
        QVERIFY(bottom > top);
        int red = 0;
        for (int y = top; y <= bottom; ++y) {
            bool hit = false;
            for (int dx = -1; dx <= 1; ++dx)
                hit = hit || capacity(image.pixel(s.x + dx, y));
            red += hit ? 1 : 0;
            for (int x = s.x + s.sign * 3; s.panel.left() + 1 < x && x < s.panel.right() - 1;
                 x += s.sign)
                QVERIFY2(!envelope(image.pixel(x, y)),
                         qPrintable(QString("row %1 (%2~%3 m): envelope at %4 beyond %5")
                                        .arg(y)
                                        .arg(s.from)
                                        .arg(s.to)
                                        .arg(x)
                                        .arg(s.x)));
        }
        QVERIFY2(red == bottom - top + 1, qPrintable(QString("line at %1").arg(s.x)));
    }
    // The envelope is drawn: inside each panel, beside its axis.
    int filled = 0;
    for (int y = int(l.yOf(l.top)) + 2; y < int(l.yOf(l.toe)) - 2; ++y)
        filled += envelope(image.pixel(int(l.shearAxis) + 3, y)) ? 1 : 0;
    QVERIFY(filled > (l.yOf(l.toe) - l.yOf(l.top)) / 2);
}

QTEST_MAIN(TestZoneChart)
#include "tst_zone_chart.moc"
