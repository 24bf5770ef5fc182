#include <QtTest>

#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "view/ViewTransform.h"

// The view transform: zoom limits and origin arithmetic, text sizes, the fit
// and the extent it fits.
class TestConvert : public QObject {
    Q_OBJECT
private slots:
    void zoom_data();
    void zoom();
    void textSizes_data();
    void textSizes();
    void fit_data();
    void fit();
    void worldRoundTrip();
    void extent_data();
    void extent();
};

static void setView(ViewTransform &view, double pixelsPerMetre, double fittedPixelsPerMetre, int x0,
                    int y0)
{
    view.pixelsPerMetre = pixelsPerMetre;
    view.fittedPixelsPerMetre = fittedPixelsPerMetre;
    view.x0 = x0;
    view.y0 = y0;
}

void TestConvert::zoom_data()
{
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<int>("x0");
    QTest::addColumn<int>("y0");
    QTest::addColumn<bool>("in");
    QTest::addColumn<int>("steps");
    QTest::addColumn<QPoint>("pointer");
    QTest::addColumn<double>("expectedBlc");
    QTest::addColumn<int>("expectedX0");
    QTest::addColumn<int>("expectedY0");

    QTest::newRow("in at 400 pins at 500, origin kept")
        << 400.0 << 500 << 100 << true << 1 << QPoint(600, 300) << 500.0 << 500 << 100;
    QTest::newRow("in again at 500 changes nothing")
        << 400.0 << 500 << 100 << true << 2 << QPoint(600, 300) << 500.0 << 500 << 100;
    QTest::newRow("out at 0.12 pins at 0.1, origin kept")
        << 0.12 << 500 << 100 << false << 1 << QPoint(600, 300) << 0.1 << 500 << 100;
    QTest::newRow("in at the origin keeps it")
        << 30.0 << 500 << 100 << true << 1 << QPoint(500, 100) << 40.0 << 500 << 100;
    QTest::newRow("in at column 600 from x0 500")
        << 30.0 << 500 << 100 << true << 1 << QPoint(600, 100) << 40.0 << 466 << 100;
    QTest::newRow("in truncates toward zero below zero")
        << 30.0 << -10 << 40 << true << 1 << QPoint(0, 70) << 40.0 << -13 << 30;
    QTest::newRow("out moves a quarter towards the pointer")
        << 40.0 << 500 << 100 << false << 1 << QPoint(600, 203) << 30.0 << 525 << 125;
    QTest::newRow("in then out returns to the scale")
        << 30.0 << 500 << 100 << true << 0 << QPoint(500, 100) << 30.0 << 500 << 100;
}

// steps 0 in the table means one zoom in followed by one zoom out.
void TestConvert::zoom()
{
    QFETCH(double, pixelsPerMetre);
    QFETCH(int, x0);
    QFETCH(int, y0);
    QFETCH(bool, in);
    QFETCH(int, steps);
    QFETCH(QPoint, pointer);
    ViewTransform view;
    setView(view, pixelsPerMetre, pixelsPerMetre, x0, y0);
    if (steps == 0) {
        view.zoomIn(pointer);
        view.zoomOut(pointer);
    }
    for (int n = 0; n < steps; ++n)
        in ? view.zoomIn(pointer) : view.zoomOut(pointer);
    QTEST(view.pixelsPerMetre, "expectedBlc");
    QTEST(view.x0, "expectedX0");
    QTEST(view.y0, "expectedY0");
}

void TestConvert::textSizes_data()
{
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<double>("fittedPixelsPerMetre");
    QTest::addColumn<int>("label");
    QTest::addColumn<int>("level");
    QTest::addColumn<double>("symbol");

    QTest::newRow("fitted") << 20.0 << 20.0 << 16 << 18 << 20.0;
    QTest::newRow("half the fitted scale") << 10.0 << 20.0 << 8 << 9 << 10.0;
    QTest::newRow("zoomed in keeps full size") << 45.0 << 20.0 << 16 << 18 << 45.0;
    QTest::newRow("truncated, 0.7 of the fit") << 14.0 << 20.0 << 11 << 12 << 14.0;
    QTest::newRow("far out is at least one pixel") << 0.1 << 300.0 << 1 << 1 << 0.1;
    QTest::newRow("symbols stop at 500 after a large fit") << 800.0 << 800.0 << 16 << 18 << 500.0;
    QTest::newRow("symbols stop at 0.1 after a small fit") << 0.05 << 0.05 << 16 << 18 << 0.1;
}

void TestConvert::textSizes()
{
    QFETCH(double, pixelsPerMetre);
    QFETCH(double, fittedPixelsPerMetre);
    ViewTransform view;
    setView(view, pixelsPerMetre, fittedPixelsPerMetre, 0, 0);
    QTEST(view.labelPixelSize(), "label");
    QTEST(view.levelPixelSize(), "level");
    QTEST(view.symbolScale(), "symbol");
}

void TestConvert::fit_data()
{
    QTest::addColumn<double>("pixelsPerMetre");
    QTest::addColumn<QSize>("viewSize");
    QTest::addColumn<QSizeF>("extent");
    QTest::addColumn<bool>("force");
    QTest::addColumn<double>("expectedBlc");
    QTest::addColumn<int>("expectedX0");
    QTest::addColumn<int>("expectedY0");

    QTest::newRow("unset scale fits the smaller side")
        << 0.0 << QSize(1000, 801) << QSizeF(18, 26.4) << false << 801 / 26.4 << 500 << 80;
    QTest::newRow("small widget still fits to 400 pixels")
        << 0.0 << QSize(300, 200) << QSizeF(18, 26.4) << false << 400 / 26.4 << 150 << 20;
    QTest::newRow("wide extent sets the scale")
        << 0.0 << QSize(700, 500) << QSizeF(50, 20) << false << 10.0 << 350 << 50;
    QTest::newRow("set scale is kept unless forced")
        << 7.0 << QSize(700, 500) << QSizeF(50, 20) << false << 7.0 << 11 << 22;
    QTest::newRow("forced fit replaces a set scale")
        << 7.0 << QSize(700, 500) << QSizeF(50, 20) << true << 10.0 << 350 << 50;
    QTest::newRow("scale below 1e-5 counts as unset")
        << 5e-6 << QSize(700, 500) << QSizeF(50, 20) << false << 10.0 << 350 << 50;
    QTest::newRow("unreadable scale counts as unset")
        << qQNaN() << QSize(700, 500) << QSizeF(50, 20) << false << 10.0 << 350 << 50;
    QTest::newRow("zero extent keeps the previous scale")
        << 7.0 << QSize(700, 500) << QSizeF(0, 0) << true << 7.0 << 350 << 50;
}

void TestConvert::fit()
{
    QFETCH(double, pixelsPerMetre);
    QFETCH(QSize, viewSize);
    QFETCH(QSizeF, extent);
    QFETCH(bool, force);
    QFETCH(double, expectedBlc);
    ViewTransform view;
    setView(view, pixelsPerMetre, pixelsPerMetre, 11, 22);
    view.fitView(viewSize, extent, force);
    QVERIFY(std::isfinite(view.pixelsPerMetre));
    QCOMPARE(view.pixelsPerMetre, expectedBlc);
    QCOMPARE(view.fittedPixelsPerMetre, expectedBlc);
    QTEST(view.x0, "expectedX0");
    QTEST(view.y0, "expectedY0");
}

void TestConvert::worldRoundTrip()
{
    ViewTransform view;
    setView(view, 25, 25, 400, 60);
    QCOMPARE(view.toScreen(2, -6), QPointF(450, 210));
    QCOMPARE(view.toScreen(QPointF(-4, 0)), QPointF(300, 60));
    QCOMPARE(view.toWorld(450, 210), QPointF(2, -6));
    // Before the first fit a pointer position has no world point to divide
    // out; it reads as the origin rather than as infinity.
    const ViewTransform unset;
    QCOMPARE(unset.toWorld(120, 80), QPointF(0, 0));
}

void TestConvert::extent_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("frontTop");
    QTest::addColumn<double>("frontBottom");
    QTest::addColumn<double>("backTop");
    QTest::addColumn<double>("backBottom");
    QTest::addColumn<QSizeF>("expected");

    // Spacing 3.5 m and a front pile 15 m long throughout.
    QTest::newRow("single row uses the pile length")
        << 1 << 2.0 << -13.0 << 5.0 << -40.0 << QSizeF(18, 26.4);
    // The back pile supplies both ends, from 1 to -21, so 22 replaces the length: 1.2 * 22 and 1.2
    // * 29.
    QTest::newRow("double row spans the higher top to the lower bottom")
        << 2 << 0.0 << -15.0 << 1.0 << -21.0 << QSizeF(26.4, 34.8);
    // The top comes from the back pile and the bottom from the front one, 2 to -16, which gives
    // 1.2 * 18 and 1.2 * 25.
    QTest::newRow("double row with the back pile higher and shorter")
        << 2 << -1.0 << -16.0 << 2.0 << -8.0 << QSizeF(21.6, 30.0);
}

void TestConvert::extent()
{
    QFETCH(int, form);
    QFETCH(QSizeF, expected);
    Analysis dc;
    dc.project.baseData.PileForm = form;
    dc.project.baseData.Position_space = 3.5;
    dc.project.pileData.Size_length = 15;
    QFETCH(double, frontTop);
    QFETCH(double, frontBottom);
    QFETCH(double, backTop);
    QFETCH(double, backBottom);
    dc.project.pileData.Top_yg = frontTop;
    dc.project.pileData.Bottom_yg = frontBottom;
    dc.project.pileBackData.Top_yg = backTop;
    dc.project.pileBackData.Bottom_yg = backBottom;
    const QSizeF extent = drawingExtent(dc);
    QCOMPARE(extent.width(), expected.width());
    QCOMPARE(extent.height(), expected.height());
}

// No application object is created; arithmetic on plain values needs none.
QTEST_APPLESS_MAIN(TestConvert)
#include "tst_convert.moc"
