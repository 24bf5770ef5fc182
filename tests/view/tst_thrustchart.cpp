#include <QImage>
#include <QPainter>
#include <QtTest>

#include "slope/TransferCoefficient.h"
#include "view/ThrustChart.h"

// The bar chart of the thrust per block, as pixels: which way each bar
// points, its colour for a passed, a cut and a carried thrust, the outline of
// the pile row's block, and an empty frame for a refused calculation.
class ThrustChartTest : public QObject {
    Q_OBJECT
private slots:
    void barsPerBlock_data();
    void barsPerBlock();
    void refusedCalculationPaintsNoBars();
};

namespace {

const QSize kSize(400, 200);

// A block's bar spans the middle 60 % of its slot of the plot, 8 px in from
// either side.
int barCentre(int block, int blocks)
{
    const double slot = (kSize.width() - 16) / double(blocks);
    return int(8 + slot * (block + 0.5));
}

QImage paint(const SlopeThrust &thrust)
{
    QImage image(kSize, QImage::Format_RGB32);
    QPainter painter(&image);
    paintThrustChart(painter, kSize, thrust);
    return image;
}

// Is there a pixel of the colour in the column above (up) or below the
// zero line?
bool colourIn(const QImage &image, int x, bool up, const QColor &colour)
{
    for (int y = 23; y < kSize.height() - 23; ++y) {
        if (image.pixelColor(x, y) != colour)
            continue;
        return up ? y < kSize.height() / 2 : y > kSize.height() / 3;
    }
    return false;
}

} // namespace

void ThrustChartTest::barsPerBlock_data()
{
    QTest::addColumn<short>("negative");
    QTest::addColumn<QColor>("middle");
    QTest::newRow("cut") << short(CutNegative) << thrustchart::cutNegative;
    QTest::newRow("carried") << short(CarryNegative) << thrustchart::carriedNegative;
}

void ThrustChartTest::barsPerBlock()
{
    QFETCH(short, negative);
    QFETCH(QColor, middle);
    // A steep top block, a strong middle one left with a negative thrust,
    // a steep lower one; the pile row below the last.
    SlopeSection s;
    s.blocks = {{1000, 45, 10, 5, 15, 0}, {1000, 5, 10, 120, 30, 0}, {3000, 45, 10, 5, 10, 0}};
    s.negative = negative;
    const Expected<SlopeThrust> t = calculateThrust(s);
    QVERIFY(t.ok());
    QVERIFY(t->blocks[0].thrust > 0 && t->blocks[1].thrust < 0 && t->blocks[2].thrust > 0);

    const QImage image = paint(*t);
    QVERIFY(colourIn(image, barCentre(0, 3), true, thrustchart::passed));
    QVERIFY(colourIn(image, barCentre(1, 3), false, middle));
    QVERIFY(!colourIn(image, barCentre(1, 3), false, thrustchart::passed));
    QVERIFY(colourIn(image, barCentre(2, 3), true, thrustchart::passed));
    // The pile row's block is outlined, the others are not.
    QVERIFY(colourIn(image, barCentre(2, 3), true, thrustchart::pileOutline));
    QVERIFY(!colourIn(image, barCentre(0, 3), true, thrustchart::pileOutline));
}

void ThrustChartTest::refusedCalculationPaintsNoBars()
{
    const QImage image = paint(calculateThrust(SlopeSection()).valueOr(SlopeThrust()));
    for (int x = 10; x < kSize.width() - 10; x += 5)
        for (int y = 24; y < kSize.height() - 24; y += 5)
            QCOMPARE(image.pixelColor(x, y), QColor(Qt::white));
}

QTEST_MAIN(ThrustChartTest)
#include "tst_thrustchart.moc"
