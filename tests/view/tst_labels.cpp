#include <QtTest>

#include "engine/Engine.h"
#include "DrawingFixture.h"
#include "view/DiagramLabels.h"
#include "view/DiagramScale.h"
#include "view/FitDrawing.h"
#include "view/ViewStyle.h"

using namespace fixture;

// What a reader of the result views gets: labels that do not overlap, the
// extremes with their elevation, a legend with unit and sign, a fit that
// holds everything drawn, and the two rows' diagrams apart.
class TestLabels : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void labelsDoNotOverlap_data();
    void labelsDoNotOverlap();
    void jumpAtAnExtremeShowsBothSides();
    void magnitudesHaveOnlyALargest();
    void linkBeamOfOneValueHasOneLabel();
    void labelsOfTwoPilesKeepApart();
    void plainValuesClearOfTheCurve();
    void labelsClearOfOtherAxes_data();
    void labelsClearOfOtherAxes();
    void drawnLabelsClearOfPileAxes_data();
    void drawnLabelsClearOfPileAxes();
    void legendAndExtremesAreDrawn_data();
    void legendAndExtremesAreDrawn();
    void fitHoldsEverythingDrawn_data();
    void fitHoldsEverythingDrawn();
    void levelEndsClearOfLoads_data();
    void levelEndsClearOfLoads();
    void loadValuesClearOfLevelLines();
    void doubleRowDiagramsStayApart_data();
    void doubleRowDiagramsStayApart();
    void eachMemberFillsItsOwnSpace_data();
    void eachMemberFillsItsOwnSpace();
};

void TestLabels::initTestCase()
{
    useDrawingFont();
}

namespace {

// A pile's values at nodes spaced the given pixels apart, rising to a peak
// of 90 at node 7 and falling to -40 at the last.
std::vector<DiagramLabel> pileValues(int count, double spacing)
{
    std::vector<DiagramLabel> labels;
    for (int n = 0; n < count; ++n) {
        DiagramLabel label;
        label.value = n <= 7 ? 10.0 * n + 20 : 90 - 13.0 * (n - 7);
        label.at = QPointF(300 + label.value, 40 + n * spacing);
        label.elevation = -0.5 * n;
        label.member = FrontPile;
        label.right = label.value >= 0;
        labels.push_back(label);
    }
    return labels;
}

// Whether the line runs through the box (an end inside, or across an edge).
bool crosses(const QRectF &box, const QLineF &line)
{
    if (box.contains(line.p1()) || box.contains(line.p2()))
        return true;
    const QLineF edges[] = {{box.topLeft(), box.topRight()},
                            {box.topRight(), box.bottomRight()},
                            {box.bottomRight(), box.bottomLeft()},
                            {box.bottomLeft(), box.topLeft()}};
    for (const QLineF &edge : edges) {
        if (line.intersects(edge, nullptr) == QLineF::BoundedIntersection)
            return true;
    }
    return false;
}

QStringList texts(const std::vector<PlacedLabel> &placed)
{
    QStringList list;
    for (const PlacedLabel &p : placed)
        list << p.text;
    return list;
}

} // namespace

void TestLabels::labelsDoNotOverlap_data()
{
    QTest::addColumn<double>("spacing");
    QTest::addColumn<int>("atLeast");
    QTest::newRow("nodes 3 pixels apart") << 3.0 << 2;
    QTest::newRow("nodes 10 pixels apart") << 10.0 << 4;
    QTest::newRow("nodes 40 pixels apart: all") << 40.0 << 18;
}

// However close the nodes, no two written labels overlap; the largest and
// the smallest value are always written, with the elevation they are at.
void TestLabels::labelsDoNotOverlap()
{
    QFETCH(double, spacing);
    QFETCH(int, atLeast);
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    const std::vector<PlacedLabel> placed =
        placeDiagramLabels(pileValues(18, spacing), QFontMetrics(font), QFontMetrics(bold));
    QVERIFY(int(placed.size()) >= atLeast);
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            QVERIFY2(!placed[a].box.intersects(placed[b].box),
                     qPrintable(placed[a].text + " / " + placed[b].text));
    const QStringList written = texts(placed);
    QVERIFY2(written.contains("最大 90.0 (-3.5m)"), qPrintable(written.join(", ")));
    QVERIFY2(written.contains("最小 -40.0 (-8.5m)"), qPrintable(written.join(", ")));
}

// Where the largest value lies at a jump (a point force at the node), the
// value on the other side of the node is written beside it, however close
// the nodes, and clear of every other label.
void TestLabels::jumpAtAnExtremeShowsBothSides()
{
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    std::vector<DiagramLabel> labels = pileValues(18, 3.0);
    DiagramLabel other = labels[7];
    other.value = 61.5;
    other.at.rx() -= 28.5;
    other.below = false;
    labels.push_back(other);
    const std::vector<PlacedLabel> placed =
        placeDiagramLabels(labels, QFontMetrics(font), QFontMetrics(bold));
    const QStringList written = texts(placed);
    QVERIFY2(written.contains("最大 90.0 (-3.5m)"), qPrintable(written.join(", ")));
    QVERIFY2(written.contains("61.5"), qPrintable(written.join(", ")));
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            QVERIFY2(!placed[a].box.intersects(placed[b].box),
                     qPrintable(placed[a].text + " / " + placed[b].text));
}

// Required steel areas are magnitudes: the largest of a face is its extreme,
// and no "smallest" is written.
void TestLabels::magnitudesHaveOnlyALargest()
{
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    std::vector<DiagramLabel> labels = pileValues(18, 40.0);
    for (DiagramLabel &l : labels) {
        l.value = std::abs(l.value);
        l.magnitude = true;
    }
    const QStringList written =
        texts(placeDiagramLabels(labels, QFontMetrics(font), QFontMetrics(bold)));
    QVERIFY2(written.contains("最大 90.0 (-3.5m)"), qPrintable(written.join(", ")));
    QVERIFY2(written.filter("最小").isEmpty(), qPrintable(written.join(", ")));
    QVERIFY2(written.filter("-").filter(QRegularExpression("^-")).isEmpty(),
             qPrintable(written.join(", ")));
}

// The shear of a link beam without loads is one value along it: one label
// says so, not a largest and a smallest drawn over each other.
void TestLabels::linkBeamOfOneValueHasOneLabel()
{
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    std::vector<DiagramLabel> labels;
    for (int n = 0; n < 5; ++n) {
        DiagramLabel l;
        // The solution's rounding between the elements.
        l.value = 786.2 + 1e-10 * n;
        l.at = QPointF(100 + 40 * n, 60);
        l.x = n;
        l.member = LinkBeam;
        l.below = false;
        labels.push_back(l);
    }
    std::vector<DiagramLabel> withPile = pileValues(18, 40.0);
    withPile.insert(withPile.end(), labels.begin(), labels.end());
    const QStringList written =
        texts(placeDiagramLabels(withPile, QFontMetrics(font), QFontMetrics(bold)));
    QCOMPARE(written.filter("786.2"), QStringList{"全长 786.2"});
    QVERIFY2(written.contains("最大 90.0 (-3.5m)"), qPrintable(written.join(", ")));
}

// In the gap of a double row the front pile's labels (to the right of its
// values) meet the back pile's (to their left): none overlaps another, and
// two members' labels side by side keep a space between them.
void TestLabels::labelsOfTwoPilesKeepApart()
{
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    std::vector<DiagramLabel> labels = pileValues(18, 10.0);
    for (DiagramLabel l : pileValues(18, 10.0)) {
        l.member = BackPile;
        l.value = -l.value - 5;
        l.right = false;
        l.at.rx() += 150;
        labels.push_back(l);
    }
    const std::vector<PlacedLabel> placed =
        placeDiagramLabels(labels, QFontMetrics(font), QFontMetrics(bold));
    const QStringList written = texts(placed);
    for (const char *extreme :
         {"最大 90.0 (-3.5m)", "最小 -95.0 (-3.5m)", "最小 -40.0 (-8.5m)", "最大 35.0 (-8.5m)"})
        QVERIFY2(written.contains(extreme), qPrintable(written.join(", ")));
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b) {
            const int gap = placed[a].member == placed[b].member ? 0 : 8;
            QVERIFY2(!placed[a].box.adjusted(-gap, 0, gap, 0).intersects(placed[b].box),
                     qPrintable(placed[a].text + " / " + placed[b].text));
        }
}

// A value is not written across the diagram's outline: where the curve runs
// on outward below a point, its value moves outward just past it; the
// extremes are written all the same.
void TestLabels::plainValuesClearOfTheCurve()
{
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    const std::vector<DiagramLabel> labels = pileValues(18, 30.0);
    std::vector<QLineF> outline;
    for (std::size_t k = 0; k + 1 < labels.size(); ++k)
        outline.emplace_back(labels[k].at, labels[k + 1].at);
    const std::vector<PlacedLabel> placed =
        placeDiagramLabels(labels, QFontMetrics(font), QFontMetrics(bold), {}, outline);
    const QStringList written = texts(placed);
    QVERIFY2(written.contains("最大 90.0 (-3.5m)"), qPrintable(written.join(", ")));
    QVERIFY2(written.contains("最小 -40.0 (-8.5m)"), qPrintable(written.join(", ")));
    int plain = 0;
    for (const PlacedLabel &p : placed) {
        if (p.extreme)
            continue;
        ++plain;
        for (const QLineF &line : outline)
            QVERIFY2(!crosses(QRectF(p.box), line), qPrintable(p.text));
    }
    // The rising values too, beside the curve.
    QVERIFY2(plain >= 10 && written.contains("60.0"), qPrintable(written.join(", ")));
}

void TestLabels::labelsClearOfOtherAxes_data()
{
    QTest::addColumn<short>("member");
    QTest::addColumn<int>("frontX");
    QTest::addColumn<int>("backX");
    QTest::addColumn<int>("spacing");
    // A front pile's values at 300 px rise to 390 px and fall to 260, each
    // label written on the outside of its point; the back pile's axis stands
    // where those to the right would be.
    QTest::newRow("back axis across the labels, nodes close")
        << short(FrontPile) << 300 << 470 << 3;
    QTest::newRow("back axis across the labels, nodes apart")
        << short(FrontPile) << 300 << 470 << 40;
    QTest::newRow("gap narrower than the peak's label") << short(FrontPile) << 300 << 420 << 10;
    QTest::newRow("soil between the piles") << short(SoilBetween) << 200 << 520 << 10;
}

// No label's box crosses a pile's axis; the extremes are still written
// and no two labels overlap.
void TestLabels::labelsClearOfOtherAxes()
{
    QFETCH(short, member);
    QFETCH(int, frontX);
    QFETCH(int, backX);
    QFETCH(int, spacing);
    const QFont font = viewstyle::drawingFont(16);
    QFont bold = font;
    bold.setBold(true);
    std::vector<DiagramLabel> labels = pileValues(18, spacing);
    for (DiagramLabel &l : labels)
        l.member = member;
    const int bottom = 40 + 17 * spacing;
    const std::vector<MemberAxis> axes = {{BackPile, QRect(backX - 1, 20, 3, bottom)},
                                          {FrontPile, QRect(frontX - 1, 20, 3, bottom)}};
    const std::vector<PlacedLabel> placed =
        placeDiagramLabels(labels, QFontMetrics(font), QFontMetrics(bold), axes);
    const QStringList written = texts(placed);
    QVERIFY2(written.contains("最大 90.0 (-3.5m)"), qPrintable(written.join(", ")));
    QVERIFY2(written.contains("最小 -40.0 (-8.5m)"), qPrintable(written.join(", ")));
    for (const PlacedLabel &p : placed) {
        for (const MemberAxis &a : axes)
            QVERIFY2(!p.box.intersects(a.box),
                     qPrintable(p.text + QStringLiteral(" crosses the axis at x=")
                                + QString::number(a.box.left())));
    }
    for (std::size_t a = 0; a < placed.size(); ++a)
        for (std::size_t b = a + 1; b < placed.size(); ++b)
            QVERIFY2(!placed[a].box.intersects(placed[b].box),
                     qPrintable(placed[a].text + " / " + placed[b].text));
}

void TestLabels::drawnLabelsClearOfPileAxes_data()
{
    QTest::addColumn<int>("diagram");
    QTest::addColumn<double>("row");
    QTest::addColumn<QSize>("size");
    for (double row : {3.0, 6.0}) {
        for (QSize size : {QSize(1000, 900), QSize(560, 500)}) {
            const QByteArray at = " rows " + QByteArray::number(row) + " m apart, "
                                  + QByteArray::number(size.width()) + " px";
            QTest::newRow("displacement" + at) << int(StatusDisplace) << row << size;
            QTest::newRow("moment" + at) << int(StatusMoment) << row << size;
            QTest::newRow("shear" + at) << int(StatusShear) << row << size;
            QTest::newRow("axial force" + at) << int(StatusAxial) << row << size;
            QTest::newRow("soil reaction" + at) << int(StatusReact) << row << size;
            QTest::newRow("rebar" + at) << int(StatusRebar) << row << size;
        }
    }
}

// In a double row no text the labels add is written over either pile's
// axis: the pixels along each axis are the same with labels and without.
void TestLabels::drawnLabelsClearOfPileAxes()
{
    QFETCH(int, diagram);
    QFETCH(double, row);
    QFETCH(QSize, size);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.baseData.Position_row = row;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    ViewTransform view;
    view.status = StatusAnalysed | StatusLabels | diagram;
    fitNew(view, dc, size);
    const QImage labelled = render(dc, view, size);
    view.status &= ~StatusLabels;
    const QImage bare = render(dc, view, size);
    if (qEnvironmentVariableIsSet("ORVANE_LABELS_PICTURES"))
        labelled.save(QStringLiteral(ORVANE_TEST_OUTPUT "/axes-%1-%2-%3.png")
                          .arg(diagram)
                          .arg(row)
                          .arg(size.width()));
    for (const PileData *pile : {&dc.project.pileData, &dc.project.pileBackData}) {
        // Below the link beam, where only the pile's axis runs.
        const QRect axis = worldRect(view, QPointF(pile->Top_xg, pile->Top_yg - 0.6),
                                     QPointF(pile->Bottom_xg, pile->Bottom_yg), 1);
        int crossed = 0;
        for (int y = axis.top(); y <= axis.bottom(); ++y)
            for (int x = axis.left(); x <= axis.right(); ++x)
                crossed += labelled.pixel(x, y) != bare.pixel(x, y) ? 1 : 0;
        QVERIFY2(crossed == 0, qPrintable(QStringLiteral("%1 label pixels on the axis at x=%2")
                                              .arg(crossed)
                                              .arg(axis.center().x())));
    }
}

void TestLabels::legendAndExtremesAreDrawn_data()
{
    QTest::addColumn<int>("diagram");
    QTest::addColumn<QString>("unit");
    QTest::newRow("displacement") << int(StatusDisplace) << "位移 (mm)";
    QTest::newRow("moment") << int(StatusMoment) << "弯矩 (kN·m, 每根桩)";
    QTest::newRow("shear") << int(StatusShear) << "剪力 (kN, 每根桩)";
    QTest::newRow("axial force") << int(StatusAxial) << "轴力 (kN, 每根桩)";
    QTest::newRow("soil reaction") << int(StatusReact) << "土反力 (kPa), 锚固力 (kN)";
}

// Each diagram names its quantity and unit and its sign convention in a
// legend at the top left, which the drawing, fitted below it, leaves free.
void TestLabels::legendAndExtremesAreDrawn()
{
    QFETCH(int, diagram);
    QFETCH(QString, unit);
    Analysis dc = drawingProject(DoubleRow);
    QVERIFY(calculate(dc));
    ViewTransform view;
    view.status = StatusAnalysed | StatusLabels | diagram;
    const QStringList legend = diagramLegend(view.status);
    // The axial force says that the anchors act horizontally and the piles
    // are designed without it.
    QCOMPARE(legend.size(), diagram == StatusAxial ? 3 : 2);
    QCOMPARE(legend[0], unit);
    QVERIFY(!legend[1].isEmpty());
    if (diagram == StatusAxial)
        QVERIFY2(legend[2].contains("N = 0"), qPrintable(legend[2]));
    const QSize size(900, 700);
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const QRect band(8, 2, 200, legend.size() * kLegendLineHeight + 2);
    const auto black = [](QRgb c) { return qRed(c) < 60 && qGreen(c) < 60 && qBlue(c) < 60; };
    QVERIFY(count(image, band, black) > 50);
    QVERIFY(!drawnRect(dc, view).intersects(band));
    view.status = StatusAnalysed | StatusLabels;
    QVERIFY(diagramLegend(view.status).isEmpty());
}

void TestLabels::fitHoldsEverythingDrawn_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("status");
    QTest::addColumn<QSize>("size");
    const int labelled = StatusAnalysed | StatusLabels;
    QTest::newRow("double row input, small window")
        << int(DoubleRow) << int(StatusInput) << QSize(420, 300);
    QTest::newRow("double row shear, small window")
        << int(DoubleRow) << labelled + StatusShear << QSize(420, 300);
    QTest::newRow("double row shear, wide window")
        << int(DoubleRow) << labelled + StatusShear << QSize(1400, 500);
    QTest::newRow("double row moment")
        << int(DoubleRow) << labelled + StatusMoment << QSize(800, 800);
    QTest::newRow("single row input with its anchor")
        << int(SingleRow) << int(StatusInput) << QSize(500, 700);
    QTest::newRow("single row reaction")
        << int(SingleRow) << labelled + StatusReact << QSize(640, 480);
}

// Nothing drawn touches the edges of the view, whatever the window: the link
// beam's shear at the top and the anchor's bonded end at the right included.
void TestLabels::fitHoldsEverythingDrawn()
{
    QFETCH(int, form);
    QFETCH(int, status);
    QFETCH(QSize, size);
    Analysis dc = drawingProject(form);
    if (status != StatusInput)
        QVERIFY(calculate(dc));
    ViewTransform view;
    view.status = status;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const auto inked = [](QRgb c) { return c != qRgb(255, 255, 255); };
    // Just inside the frame (left, bottom and right at one pixel) and the
    // open top edge.
    QCOMPARE(count(image, QRect(3, 0, size.width() - 8, 3), inked), 0);
    QCOMPARE(count(image, QRect(3, 0, 3, size.height() - 4), inked), 0);
    QCOMPARE(count(image, QRect(size.width() - 6, 0, 4, size.height() - 4), inked), 0);
    QCOMPARE(count(image, QRect(110, size.height() - 7, size.width() - 120, 4), inked), 0);
    // The anchor's bonded end lies inside the picture.
    if (status == StatusInput && !dc.project.anchors.empty()) {
        const Anchor &a = dc.project.anchors.front();
        const QPointF end =
            view.toScreen(a.Position_x3g - dc.project.pileData.Size_diameter / 2, a.Position_y3g);
        QVERIFY(QRectF(0, 0, size.width(), size.height()).contains(end));
    }
}

void TestLabels::levelEndsClearOfLoads_data()
{
    QTest::addColumn<double>("thrust");
    QTest::newRow("default thrust") << 480.0;
    QTest::newRow("large thrust, long arrows") << 90000.0;
}

// The level lines behind the pile end, with their elevations and the layer
// names, beyond the thrust arrows and their values ("-8m" and "-60.0" no
// longer run together, no layer name under the arrows).
void TestLabels::levelEndsClearOfLoads()
{
    QFETCH(double, thrust);
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    dc.project.baseData.ActiveForce.PntLoad_F = -thrust;
    dc.project = derive(dc.project);
    const QSize size(1000, 750);
    ViewTransform view;
    view.status = StatusInput;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const QRect loads = paintedRect([&](QPainter &painter) {
        ProjectPainter(painter, dc, view).drawLoads(dc.project.pileData.Size_diameter / 2, 0);
    });
    QVERIFY(!loads.isEmpty());
    // The ground line's last grey pixel: where its elevation text starts.
    const int row = int(view.toScreen(0, 0).y());
    const auto grey = [](QRgb c) {
        return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) > 90 && qRed(c) < 200;
    };
    int end = 0;
    for (int x = int(view.toScreen(dc.project.pileData.Size_diameter, 0).x()); x < size.width();
         ++x)
        if (grey(image.pixel(x, row)) || grey(image.pixel(x, row - 1)))
            end = x;
    QVERIFY2(end > loads.right() + 10, qPrintable(QString("%1 %2").arg(end).arg(loads.right())));
    // Nothing grey (a name, an elevation) inside the loads' rectangle, off
    // the pile's outline, but the level lines themselves.
    int greyText = 0;
    for (int y = loads.top(); y <= loads.bottom(); ++y) {
        int run = 0;
        for (int x = loads.left() + 4; x <= loads.right(); ++x)
            run += grey(image.pixel(x, y)) ? 1 : 0;
        if (run > 0 && run < loads.width() / 3)
            greyText += run;
    }
    QCOMPARE(greyText, 0);
}

// The thrust's end values stand inside the load, off the ground and slide
// lines that run through its ends: nothing of the loads is painted on those
// rows beyond the line that joins the arrows' tails.
void TestLabels::loadValuesClearOfLevelLines()
{
    Analysis dc = drawingProject();
    dc.project.anchors.clear();
    dc.project = derive(dc.project);
    const QSize size(1000, 750);
    ViewTransform view;
    view.status = StatusInput | StatusLabels;
    fitNew(view, dc, size);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        ProjectPainter(painter, dc, view).drawLoads(dc.project.pileData.Size_diameter / 2, 0);
    }
    const auto ink = [&](int x, int y) { return qGray(image.pixel(x, y)) < 230; };
    // The tails' line: the rightmost ink half way down the load.
    const int middle = int(view.toScreen(0, dc.project.baseData.SlideDepth_yg / 2).y());
    int tail = 0;
    for (int x = 0; x < size.width(); ++x)
        if (ink(x, middle))
            tail = x;
    QVERIFY(tail > 0);
    int text = 0;
    for (const double level : {0.0, dc.project.baseData.SlideDepth_yg}) {
        const int row = int(view.toScreen(0, level).y());
        for (int y = row - 1; y <= row + 1; ++y)
            for (int x = tail + 3; x < size.width(); ++x)
                text += ink(x, y);
    }
    QCOMPARE(text, 0);
    // The values are drawn all the same.
    int written = 0;
    for (int y = 0; y < size.height(); ++y)
        for (int x = tail + 3; x < size.width(); ++x)
            written += ink(x, y);
    QVERIFY2(written > 40, qPrintable(QString::number(written)));
}

void TestLabels::doubleRowDiagramsStayApart_data()
{
    QTest::addColumn<int>("diagram");
    QTest::newRow("displacement") << int(StatusDisplace);
    QTest::newRow("moment") << int(StatusMoment);
    QTest::newRow("shear") << int(StatusShear);
    QTest::newRow("axial force") << int(StatusAxial);
    QTest::newRow("soil reaction") << int(StatusReact);
}

// Between the rows the front pile's diagram and the back pile's leave a
// strip free along the whole height below the link beam: neither reaches
// past its share of the gap.
void TestLabels::doubleRowDiagramsStayApart()
{
    QFETCH(int, diagram);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.baseData.Setting_interact = KIndependent;
    QVERIFY(calculate(dc));
    const QSize size(1000, 900);
    ViewTransform view;
    view.status = StatusAnalysed | diagram;
    fitNew(view, dc, size);
    const QImage image = render(dc, view, size);
    const double row = dc.project.baseData.Position_row;
    const double top = std::max(dc.project.pileData.Top_yg, dc.project.pileBackData.Top_yg) - 3.2;
    const double bottom =
        std::min(dc.project.pileData.Bottom_yg, dc.project.pileBackData.Bottom_yg);
    const QRect strip = worldRect(view, QPointF(0.42 * row, top), QPointF(0.58 * row, bottom));
    QVERIFY(strip.width() >= 3);
    if (qEnvironmentVariableIsSet("ORVANE_LABELS_PICTURES"))
        image.save(QStringLiteral(ORVANE_TEST_OUTPUT "/apart-%1.png").arg(diagram));
    QCOMPARE(count(image, strip, isAccent), 0);
}

void TestLabels::eachMemberFillsItsOwnSpace_data()
{
    QTest::addColumn<int>("diagram");
    QTest::addColumn<double>("row");
    for (double row : {4.0, 10.0}) {
        const QByteArray at = " at " + QByteArray::number(row) + " m";
        QTest::newRow("displacement" + at) << int(StatusDisplace) << row;
        QTest::newRow("moment" + at) << int(StatusMoment) << row;
        QTest::newRow("shear" + at) << int(StatusShear) << row;
        QTest::newRow("axial force" + at) << int(StatusAxial) << row;
        QTest::newRow("soil reaction" + at) << int(StatusReact) << row;
    }
}

// Each pile's curve, drawn at the scale its caption states, stays within its
// own free space (no point nearer the other pile than its share of the gap,
// none further out than 2 m or 3 m on the open side) and fills it: its
// largest value reaches the limit of its side. The link beam's likewise above
// and below it. The displacement, one deformed shape, has one scale that the
// tighter pile fills.
void TestLabels::eachMemberFillsItsOwnSpace()
{
    QFETCH(int, diagram);
    QFETCH(double, row);
    Analysis dc = drawingProject(DoubleRow);
    dc.project.baseData.Setting_interact = KIndependent;
    dc.project.baseData.Position_row = row;
    dc.project = derive(dc.project);
    QVERIFY(calculate(dc));
    const std::vector<MemberScale> scales = diagramScales(dc, diagram);
    const bool forces = diagram != StatusDisplace && diagram != StatusReact;
    QCOMPARE(int(scales.size()), forces || diagram == StatusDisplace ? 3 : 2);
    const double length = forces ? 3 : 2;
    const double gap = std::min(length, 0.4 * row);
    double fullest = 0;
    for (short member : {FrontPile, BackPile, LinkBeam}) {
        const double perMetre = memberValuePerMetre(scales, member);
        if (member == LinkBeam && diagram == StatusReact) {
            QCOMPARE(perMetre, 0.0);
            continue;
        }
        QVERIFY(perMetre > 0);
        // Drawn distances (m) toward the other pile and away from it; the
        // link beam's on either side.
        double toward = 0;
        double away = 0;
        for (const ResultInfo &r : dc.model.resultDatas) {
            if (r.ob != member)
                continue;
            double gi = -r.SPi;
            double gj = -r.SPj;
            if (diagram != StatusReact)
                plottedEndValues(r, diagram, &gi, &gj);
            for (double g : {gi, gj}) {
                const double drawn = g / perMetre;
                const double towardOther = member == FrontPile ? drawn : -drawn;
                toward = std::max(toward, member == LinkBeam ? std::abs(drawn) : towardOther);
                away = std::max(away, member == LinkBeam ? 0.0 : -towardOther);
            }
        }
        QVERIFY2(toward <= gap + 1e-9, qPrintable(QString::number(toward)));
        QVERIFY2(away <= length + 1e-9, qPrintable(QString::number(away)));
        const double filled = std::max(toward / gap, away / length);
        if (diagram != StatusDisplace)
            QVERIFY2(std::abs(filled - 1) < 1e-9, qPrintable(QString::number(filled)));
        if (member != LinkBeam)
            fullest = std::max(fullest, filled);
    }
    QVERIFY(std::abs(fullest - 1) < 1e-9);
    // The legend on the screen states each member's scale.
    const QString legend = shownLegend(dc, StatusAnalysed | diagram).join(QLatin1Char('\n'));
    for (const MemberScale &s : scales) {
        const QString stated =
            diagram == StatusDisplace
                ? scaleNumber(s.valuePerMetre) + QStringLiteral(" mm")
                : memberName(dc, s.member) + QLatin1Char(' ') + scaleNumber(s.valuePerMetre);
        QVERIFY2(legend.contains(stated), qPrintable(stated + QLatin1Char('|') + legend));
    }
}

QTEST_MAIN(TestLabels)
#include "tst_labels.moc"
