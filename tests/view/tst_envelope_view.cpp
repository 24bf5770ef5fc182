#include <QtTest>

#include "DrawingFixture.h"
#include "cases/CaseAnalysis.h"
#include "view/CaseView.h"
#include "view/DiagramLabels.h"
#include "view/DiagramScale.h"

using namespace fixture;

// The envelope of load cases in the result view: the soil reaction shows its
// lower bound as a diagram beside the upper one, as the forces do.
class TestEnvelopeView : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void soilReactionShowsBothBounds_data();
    void soilReactionShowsBothBounds();
    void legendNamesWhatIsShown();
};

namespace {

// The drawing project of the form with two cases of very different thrust:
// 天然 of 250 kN/m and 暴雨 of 900 kN/m.
Analysis withTwoCases(int form)
{
    Analysis base = drawingProject(form);
    LoadCase low;
    low.name = QStringLiteral("天然");
    low.thrust = 250;
    LoadCase high = low;
    high.name = QStringLiteral("暴雨");
    high.thrust = 900;
    base.project.loadCases = {low, high};
    return base;
}

} // namespace

void TestEnvelopeView::initTestCase()
{
    useDrawingFont();
}

void TestEnvelopeView::soilReactionShowsBothBounds_data()
{
    QTest::addColumn<int>("form");
    QTest::newRow("single row") << int(SingleRow);
    QTest::newRow("double row") << int(DoubleRow);
}

// Two cases of very different thrust: every element of a pile below the
// slide surface whose bounds lie apart has the outline of its lower bound
// drawn in the diagram's pen at the element's mid-height, where no hatch
// line runs.
void TestEnvelopeView::soilReactionShowsBothBounds()
{
    QFETCH(int, form);
    const Analysis base = withTwoCases(form);
    const CasesAnalysis cases = analyseCases(base.project);
    QVERIFY(cases.ok());

    const CaseView envelope = caseView(base, cases, -1);
    QVERIFY(envelope.envelope);
    const AnalysedProject shown = envelope.analysed();
    const DiagramOverlay &overlay = envelope.overlay;
    QCOMPARE(shown.model.resultDatas.size(), cases.envelope.upper.size());
    QCOMPARE(overlay.lower[3].SPj, cases.envelope.lower[3].SPj);
    QCOMPARE(overlay.cases.size(), std::size_t(2));
    // The anchor drawn with the pull of the heavier case, which the lighter does not reach.
    QCOMPARE(shown.project.anchors.size(), std::size_t(1));
    QCOMPARE(shown.project.anchors[0].Result_forceH,
             cases.cases[1].project.anchors[0].Result_forceH);
    QVERIFY(cases.cases[0].project.anchors[0].Result_forceH
            < shown.project.anchors[0].Result_forceH);

    ViewTransform view;
    view.status = StatusAnalysed | StatusReact;
    const QSize size(1200, 900);
    fitNew(view, shown, size);
    QImage image(size, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        paintProject(painter, shown, view, size, &overlay);
    }
    const std::vector<MemberScale> scales = diagramScales(shown, StatusReact, &overlay);
    const double slide = shown.project.baseData.SlideDepth_yg;
    int apart = 0;
    for (std::size_t k = 0; k < overlay.lower.size(); ++k) {
        const ResultInfo &lower = overlay.lower[k];
        const ResultInfo &upper = shown.model.resultDatas[k];
        if (lower.ob != FrontPile && lower.ob != BackPile)
            continue;
        const Node &ni = shown.model.nodeDatas[std::size_t(lower.i)];
        const Node &nj = shown.model.nodeDatas[std::size_t(lower.j)];
        if (nj.Yg > slide + kTolerance)
            continue;
        const double m = 1 / memberValuePerMetre(scales, lower.ob);
        const QPointF mid((ni.Xg - m * lower.SPi + nj.Xg - m * lower.SPj) / 2, (ni.Yg + nj.Yg) / 2);
        const QPointF upperMid((ni.Xg - m * upper.SPi + nj.Xg - m * upper.SPj) / 2, mid.y());
        const QPointF at = view.toScreen(mid);
        if (std::abs(at.x() - view.toScreen(upperMid).x()) < 6
            || std::abs(view.toScreen(0, ni.Yg).y() - view.toScreen(0, nj.Yg).y()) < 8)
            continue;
        ++apart;
        const QRect around(at.toPoint() - QPoint(2, 2), QSize(5, 5));
        QVERIFY2(count(image, around, isAccent) > 0,
                 qPrintable(QStringLiteral("element %1 at %2 m").arg(k).arg(mid.y())));
    }
    QVERIFY2(apart >= 5, qPrintable(QString::number(apart)));
}

// A diagram of one load case names the case in its legend, the envelope
// says how its curves are drawn, and the fit keeps the top of the view free
// for that line too: nothing is drawn under the legend.
void TestEnvelopeView::legendNamesWhatIsShown()
{
    const Analysis base = withTwoCases(DoubleRow);
    const CasesAnalysis cases = analyseCases(base.project);
    QVERIFY(cases.ok());
    const int status = StatusAnalysed | StatusMoment;
    const QString envelopeLine = QStringLiteral("包络: 实线为各工况的上、下包络, 虚线为各工况");
    const struct {
        int index;
        QString last;
    } shown[] = {
        {1, QStringLiteral("工况: 暴雨")}, {0, QStringLiteral("工况: 天然")}, {-1, envelopeLine}};
    for (const auto &s : shown) {
        const CaseView v = caseView(base, cases, s.index);
        const QStringList own = shownLegend(v.analysed(), status);
        const QStringList legend = shownLegend(v.analysed(), status, v.curves());
        if (s.index < 0) {
            QCOMPARE(legend.size(), own.size() + 1);
            QCOMPARE(legend.last(), s.last);
            // The scale line states the scales the envelope is drawn at, of
            // its lower bound and its cases too.
            for (const MemberScale &m : diagramScales(v.analysed(), StatusMoment, v.curves()))
                QVERIFY2(legend[2].contains(memberName(v.analysed(), m.member) + QLatin1Char(' ')
                                            + scaleNumber(m.valuePerMetre)),
                         qPrintable(legend[2]));
        } else {
            // Named on the first line: the drawing keeps the place of the
            // project's own.
            QCOMPARE(legend.size(), own.size());
            QCOMPARE(legend[0], own[0] + QStringLiteral("    ") + s.last);
        }

        // All that is drawn, the lower bound and its labels included.
        ViewTransform view;
        view.status = status | StatusLabels;
        const QSize size(700, 520);
        fitDrawing(view, v.analysed(), size, true, v.curves());
        const QRect band(0, 0, size.width(), legend.size() * kLegendLineHeight + 4);
        const QRect drawn = drawnRect(v.analysed(), view, v.curves());
        QVERIFY2(!drawn.intersects(band) && QRect(QPoint(), size).contains(drawn),
                 qPrintable(s.last));
    }
    // The project's own analysis names no case.
    QCOMPARE(shownLegend(base, status, nullptr), shownLegend(base, status));

    // The model view says whose model it draws; the envelope's draws the
    // first case's thrust with that case's springs, not the project's own.
    const CaseView envelope = caseView(base, cases, -1);
    QCOMPARE(shownLegend(envelope.analysed(), StatusAnalysed, envelope.curves()),
             QStringList{QStringLiteral("计算模型    包络: 弹簧与荷载为工况\"天然\"")});
    QCOMPARE(envelope.project.baseData.ActiveForce.PntLoad_F,
             cases.cases[0].project.baseData.ActiveForce.PntLoad_F);
    QVERIFY(envelope.project.baseData.ActiveForce.PntLoad_F
            != base.project.baseData.ActiveForce.PntLoad_F);
    const CaseView storm = caseView(base, cases, 1);
    QCOMPARE(shownLegend(storm.analysed(), StatusAnalysed, storm.curves()),
             QStringList{QStringLiteral("计算模型    工况: 暴雨")});
    QVERIFY(shownLegend(base, StatusAnalysed).isEmpty());
}

QTEST_MAIN(TestEnvelopeView)
#include "tst_envelope_view.moc"
