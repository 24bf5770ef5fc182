#include <QtTest>
#include <cmath>

#include "EngineProjects.h"
#include "engine/Engine.h"
#include "engine/Trials.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "model/ViewState.h"

// Whole analyses of small projects: the default projects, the closed-form
// beam on an elastic foundation, and the projects the model checks refuse.
class EngineAnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void analysedDocumentAnalysesNothing();
    void elementLength_data();
    void elementLength();
    void defaultProjects_data();
    void defaultProjects();
    void excavationBelowTheSlideSurface_data();
    void excavationBelowTheSlideSurface();
    void singleRowStatics_data();
    void singleRowStatics();
    void backPileTopJointGetsItsDisplacement();
    void beamOnElasticFoundation();
    void anchorForce_data();
    void anchorForce();
    void anchoredNodeShowsSoilPressureOnly();
    void hiddenAnchorTakesNoPart();
    void springWithoutAreaGivesNoPressure();
    void refusedModels_data();
    void refusedModels();
    void freeBottomsWithoutVerticalLoad();
    void stiffFrameSolvedWithoutWarning();
    void anchorStiffnessNotANumber();
};

namespace {

QStringList analyse(Analysis &dc, bool *ok)
{
    const int first = dc.lines().size();
    *ok = calculate(dc);
    return dc.lines().mid(first);
}

const ResultInfo *elementEndingAt(const AnalysedProject &dc, int node, short kind)
{
    for (const ResultInfo &r : dc.model.resultDatas)
        if (r.j == node && r.ob == kind)
            return &r;
    return nullptr;
}

// The first (front pile's) or the last (back pile's) node of the link beam.
int linkEnd(const AnalysedProject &dc, bool first)
{
    int node = -1;
    for (const BeamInfo &e : dc.model.beamDatas) {
        if (e.ob != LinkBeam)
            continue;
        if (first)
            return e.i;
        node = e.j;
    }
    return node;
}

// Sum of all horizontal forces on the frame: the springs that act, the
// supports (penalty stiffness times the tiny movement), the nodal forces and
// the given distributed load.
double horizontalBalance(const AnalysedProject &dc, double distributedLoad)
{
    double sum = distributedLoad;
    for (const Node &n : dc.model.nodeDatas) {
        if (n.RorL == LeftSpring)
            sum -= n.Kl * n.Dx;
        else if (n.RorL == RightSpring)
            sum -= n.Kr * n.Dx;
        if (dc.model.constraints.count(n.id * 10 + 1))
            sum -= 1e22 * n.Dx;
        sum += n.FX;
    }
    return sum;
}

bool allFinite(const AnalysedProject &dc)
{
    for (const ResultInfo &r : dc.model.resultDatas)
        for (double v :
             {r.Xi, r.Xj, r.Ni, r.Qi, r.Mi, r.Nj, r.Qj, r.Mj, r.SPi, r.SPj, r.BPi, r.BPj})
            if (!std::isfinite(v))
                return false;
    for (const Anchor &a : dc.project.anchors)
        if (!std::isfinite(a.Result_forceH))
            return false;
    return true;
}

} // namespace

void EngineAnalysisTest::analysedDocumentAnalysesNothing()
{
    Analysis dc = defaultProject(SingleRow);
    ViewState shown;
    shown.status = StatusAnalysed;
    const QStringList before = dc.lines();
    QVERIFY(!calculate(dc, shown));
    QCOMPARE(dc.lines(), before);
    QVERIFY(dc.model.nodeDatas.empty());
}

void EngineAnalysisTest::elementLength_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("front");
    QTest::addColumn<double>("back");
    QTest::addColumn<double>("dl");
    QTest::newRow("single 16 m") << int(SingleRow) << 16.0 << 16.0 << 0.25;
    QTest::newRow("single 20 m") << int(SingleRow) << 20.0 << 30.0 << 0.25;
    QTest::newRow("single exactly 25 m") << int(SingleRow) << 25.0 << 0.0 << 0.5;
    QTest::newRow("double 2 x 16 m") << int(DoubleRow) << 16.0 << 16.0 << 0.5;
    QTest::newRow("double exactly 25 m") << int(DoubleRow) << 12.5 << 12.5 << 0.5;
    QTest::newRow("single 50 m") << int(SingleRow) << 50.0 << 0.0 << 0.75;
}

void EngineAnalysisTest::elementLength()
{
    QFETCH(int, form);
    QFETCH(double, front);
    QFETCH(double, back);
    QFETCH(double, dl);
    Analysis dc = defaultProject(form);
    dc.project.pileData.Size_length = front;
    dc.project.pileBackData.Size_length = back;
    dc.project.soilDatas.back().Position_thickness = 60;
    dc.project = derive(dc.project);
    QCOMPARE(::elementLength(dc.project), dl);
    // The analysis writes it into the project and builds its elements with it.
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    QCOMPARE(dc.model.dl, dl);
    int regular = 0;
    int all = 0;
    for (const BeamInfo &e : dc.model.beamDatas) {
        if (e.ob != FrontPile)
            continue;
        ++all;
        if (std::abs(e.L - dl) < 1e-9)
            ++regular;
    }
    QVERIFY(regular > all / 2);
}

void EngineAnalysisTest::defaultProjects_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("interact");
    QTest::addColumn<QStringList>("summary");
    // Checked by hand: for the single row the statics of singleRowStatics;
    // for both the horizontal balance below; the double row carries the thrust
    // on its back pile, so the back pile's soil reaction starts at the
    // between-piles pressure (−0.0 is a tiny negative value rounded).
    QTest::newRow("single row") << int(SingleRow) << int(EsInteraction)
                                << QStringList{">>抗滑桩位移（-60.6~ 0.3mm）",
                                               ">>抗滑桩弯矩（-645.0~ 3483.9kN*m）",
                                               ">>抗滑桩剪力（-1159.5~ 761.5kN）",
                                               ">>土反力（-74.0~ 404.7kPa）"};
    QTest::newRow("double row, Es interaction")
        << int(DoubleRow) << int(EsInteraction)
        << QStringList{">>前桩位移（-39.6~ 0.1mm）",    ">>前桩弯矩（-2510.0~ 2360.1kN*m）",
                       ">>前桩剪力（-832.1~ 512.9kN）", ">>前桩土反力（-58.7~ 329.8kPa）",
                       ">>后桩位移（-39.8~ 0.0mm）",    ">>后桩弯矩（-1821.6~ 287.9kN*m）",
                       ">>后桩剪力（-507.4~ 671.9kN）", ">>后桩土反力（-0.0~ 58.7kPa）"};
    QTest::newRow("double row, independent K")
        << int(DoubleRow) << int(KIndependent)
        << QStringList{">>前桩位移（-22.5~ 0.1mm）",     ">>前桩弯矩（-1857.4~ 1404.5kN*m）",
                       ">>前桩剪力（-375.6~ 300.7kN）",  ">>前桩土反力（-32.2~ 150.3kPa）",
                       ">>后桩位移（-22.6~ 0.2mm）",     ">>后桩弯矩（-1765.5~ 2030.5kN*m）",
                       ">>后桩剪力（-1110.7~ 569.3kN）", ">>后桩土反力（-56.6~ 419.0kPa）"};
}

void EngineAnalysisTest::excavationBelowTheSlideSurface_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("cut");
    QTest::addColumn<QString>("note");
    const QString deeper =
        QStringLiteral(">>提示：开挖深度10m大于滑面深度8m：滑面至开挖面之间桩前无岩土，"
                       "桩前土弹簧与嵌固段侧向承载力自开挖面(-10.00m)起算");
    QTest::newRow("excavation above the slide surface") << int(SingleRow) << 4.0 << QString();
    QTest::newRow("excavation at the slide surface") << int(SingleRow) << 8.0 << QString();
    QTest::newRow("single row, excavation 2 m deeper") << int(SingleRow) << 10.0 << deeper;
    QTest::newRow("double row, excavation 2 m deeper") << int(DoubleRow) << 10.0 << deeper;
}

void EngineAnalysisTest::excavationBelowTheSlideSurface()
{
    // The check lets it pass and the analysis says what it makes of it: no
    // spring in front of the pile between the slide surface and the excavation.
    QFETCH(int, form);
    QFETCH(double, cut);
    QFETCH(QString, note);
    Analysis dc = defaultProject(form);
    dc.project.baseData.CutDepth_h = cut;
    dc.project = derive(dc.project);
    bool ok = false;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(ok);
    QCOMPARE(lines.first(), QStringLiteral(">>数据合理性检查正确"));
    QCOMPARE(lines.filter(QStringLiteral(">>提示：")),
             note.isEmpty() ? QStringList() : QStringList{note});
    for (const Node &n : dc.model.nodeDatas) {
        if (n.Yg > -cut + 1e-9 && n.Yg < -8 + 1e-9
            && std::abs(n.Xg - dc.project.pileData.Top_xg) < 1e-9)
            QVERIFY2(n.Kl == 0, qPrintable(QString::number(n.Yg)));
    }
}

void EngineAnalysisTest::defaultProjects()
{
    QFETCH(int, form);
    QFETCH(int, interact);
    QFETCH(QStringList, summary);
    Analysis dc = defaultProject(form, short(interact));
    bool ok = false;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(ok);
    QCOMPARE(lines.first(), QStringLiteral(">>数据合理性检查正确"));
    QVERIFY(lines.contains(QStringLiteral(">>计算结束")));
    const QString rule = QStringLiteral(">>---------------");
    const QStringList expected =
        QStringList{rule, QStringLiteral(">>计算结果如下:")} + summary + QStringList{rule};
    QCOMPARE(lines.mid(lines.size() - expected.size()), expected);
    // The thrust: 480 kN/m over 3.5 m of slope, all on the 8 m above the
    // slide surface, pushing in −x; the frame must be in balance with it.
    QVERIFY2(std::abs(horizontalBalance(dc, -480 * 3.5)) < 1e-6 * 1680,
             qPrintable(QString::number(horizontalBalance(dc, -480 * 3.5))));
    // Pressure between the piles only with Es interaction.
    bool between = false;
    for (const ResultInfo &r : dc.model.resultDatas)
        between = between || r.BPi != 0 || r.BPj != 0;
    QCOMPARE(between, form == DoubleRow && interact == EsInteraction);
}

void EngineAnalysisTest::singleRowStatics_data()
{
    QTest::addColumn<int>("cables");
    QTest::addColumn<double>("preforce");
    QTest::newRow("one anchor") << 0 << 0.0;
    QTest::newRow("two equal anchors at the head") << 6 << 0.0;
    QTest::newRow("a stiffer, prestressed second anchor at the head") << 12 << 150.0;
}

void EngineAnalysisTest::singleRowStatics()
{
    // The default single row: one pile, the thrust of 210 kN/m (per pile)
    // from the ground to the slide surface at −8 m, the anchor spring at the
    // head and no soil above the slide surface. Above it the pile is a
    // statically determinate cantilever loaded by the thrust and the anchor.
    // A second anchor at the head (of `cables` strands) pulls beside the
    // first: each with its prestress plus its own stiffness times the head's
    // movement, so the statics hold only when both stiffnesses held the head.
    QFETCH(int, cables);
    QFETCH(double, preforce);
    Analysis dc = defaultProject(SingleRow);
    if (cables > 0) {
        Anchor second = dc.project.anchors.front();
        second.Cable_num = cables;
        second.Proprety_preforce = preforce;
        dc.project.anchors.push_back(second);
        dc.project = derive(dc.project);
        QVERIFY(dc.project.anchors[1].Proprety_k
                > dc.project.anchors[0].Proprety_k * (cables > 6 ? 1.5 : 0.99));
    }
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    const Node &head = dc.model.nodeDatas.back();
    double anchor = 0;
    for (const Anchor &a : dc.project.anchors) {
        const double own =
            a.Proprety_preforce * std::cos(a.Size_angle * M_PI / 180) - head.Dx * a.Proprety_k;
        QVERIFY(own > 0);
        QCOMPARE(a.Result_forceH, own);
        anchor += own;
    }
    const double q = 480 * 3.5 / 8;
    bool atSlide = false;
    for (const ResultInfo &r : dc.model.resultDatas) {
        // Just above the slide surface: shear and moment of the cantilever.
        if (std::abs(dc.model.nodeDatas[r.i].Yg + 8) > 1e-9)
            continue;
        atSlide = true;
        QVERIFY(std::abs(r.Qi - -(q * 8 - anchor)) < 1e-6 * q * 8);
        QVERIFY(std::abs(-r.Mi - (q * 64 / 2 - anchor * 8)) < 1e-6 * q * 32);
    }
    QVERIFY(atSlide);
    // The head shear is the anchors' pull.
    const ResultInfo &last = dc.model.resultDatas.back();
    QVERIFY2(std::abs(-last.Qj - anchor) < 1e-6 * anchor,
             qPrintable(QString("%1 against %2").arg(-last.Qj).arg(anchor)));
    QVERIFY(std::abs(last.Mj) < 1e-6);
    // The soil reaction just below the slide surface, by the m-method: m·z
    // with z the depth below the excavation (−4 m) on the front spring.
    for (const ResultInfo &r : dc.model.resultDatas) {
        const Node &i = dc.model.nodeDatas[r.i];
        if (std::abs(i.Yg + 8.125) < 1e-9)
            QVERIFY(std::abs(r.SPi - 7500 * 4.125 * -r.Xi) < 1e-6 * std::abs(r.SPi));
    }
}

void EngineAnalysisTest::backPileTopJointGetsItsDisplacement()
{
    Analysis dc = defaultProject(DoubleRow);
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    // The back pile's top joint is the last link node: it starts no element.
    const int joint = linkEnd(dc, false);
    QVERIFY(joint >= 0);
    for (const BeamInfo &e : dc.model.beamDatas)
        QVERIFY(e.i != joint);
    const ResultInfo *link = elementEndingAt(dc, joint, LinkBeam);
    const ResultInfo *back = elementEndingAt(dc, joint, BackPile);
    QVERIFY(link && back);
    QVERIFY(std::abs(link->Xj) > 1e-3);
    QCOMPARE(dc.model.nodeDatas[joint].Dx, link->Xj);
    QCOMPARE(back->Xj, link->Xj);
    QCOMPARE(dc.model.nodeDatas[joint].Xg, dc.project.pileBackData.Top_xg);
}

void EngineAnalysisTest::beamOnElasticFoundation()
{
    // A 20 m pile (dl 0.25) in one K-method layer of k = 120 MN/m³ from the
    // ground, the slide surface and the excavation at the ground, so both
    // sides have the same spring and the model is linear; a horizontal force
    // of 100 kN/m × 3.5 m at the head towards −x. With βL ≈ 7.4 the pile is
    // long, and Hetényi's semi-infinite beam with a free loaded head gives
    // y0 = 2Pβ/ks, θ0 = 2Pβ²/ks and Mmax = P/β·e^(−π/4)·sin(π/4) at
    // depth π/(4β), with ks = k·b0 and β = (ks/4EI)^(1/4). The lumped springs
    // of 0.25 m elements (β·dl ≈ 0.09) stay within 1 % of that.
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.SlideDepth_h = 0;
    dc.project.baseData.CutDepth_h = 0;
    dc.project.baseData.ActiveForce.PntLoad_F = 0;
    dc.project.pileData.Size_length = 20;
    dc.project.soilDatas.resize(1);
    dc.project.soilDatas[0].Position_thickness = 25;
    dc.project.soilDatas[0].Resistance_type = KMethod;
    dc.project.soilDatas[0].Resistance_k = 1.2e5;
    dc.project.anchors.clear();
    AddForce head;
    head.Proprety_type = Point;
    head.PntLoad_F = -100;
    head.Proprety_dirction = Horizontal;
    head.Proprety_object = FrontPile;
    head.Position_distance = 0;
    dc.project.addForces = {head};
    dc.project = derive(dc.project);

    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    const double P = 350;
    const double ks = 1.2e5 * dc.project.pileData.Shape_b0;
    const double EI = dc.project.pileData.Proprety_E * dc.project.pileData.Proprety_I;
    const double beta = std::pow(ks / (4 * EI), 0.25);
    QVERIFY(beta * 20 > 7);

    const ResultInfo &top = dc.model.resultDatas.back();
    const double y0 = 2 * P * beta / ks;
    const double theta0 = 2 * P * beta * beta / ks;
    const double Mmax = P / beta * std::exp(-M_PI / 4) * std::sin(M_PI / 4);
    QVERIFY2(std::abs(-top.Xj / y0 - 1) < 0.01, qPrintable(QString::number(-top.Xj / y0)));
    QVERIFY2(std::abs(top.Aj / theta0 - 1) < 0.01, qPrintable(QString::number(top.Aj / theta0)));
    QVERIFY2(std::abs(dc.model.maxAndMin.Max1.M / Mmax - 1) < 0.01,
             qPrintable(QString::number(dc.model.maxAndMin.Max1.M / Mmax)));
    double largest = 0;
    double depth = 0;
    for (const ResultInfo &r : dc.model.resultDatas) {
        if (r.Mj > largest) {
            largest = r.Mj;
            depth = -dc.model.nodeDatas[r.j].Yg;
        }
    }
    QVERIFY(std::abs(depth - M_PI / (4 * beta)) <= 0.25);
}

void EngineAnalysisTest::anchorForce_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<short>("object");
    QTest::addColumn<double>("y");
    QTest::addColumn<double>("dx");
    QTest::addColumn<QString>("force");
    // 300 kN at 25° is 271.9 kN horizontally; 2 mm away from the ground add
    // 6250 kN/m × 0.002 m.
    QTest::newRow("node moved left")
        << int(SingleRow) << short(FrontPile) << -2.0 << -0.002 << "284.4";
    QTest::newRow("node moved right")
        << int(SingleRow) << short(FrontPile) << -2.0 << 0.002 << "271.9";
    QTest::newRow("head matches no node")
        << int(SingleRow) << short(FrontPile) << -2.1 << -0.002 << "-1.0";
    QTest::newRow("link beam of a single row")
        << int(SingleRow) << short(LinkBeam) << -2.0 << -0.002 << "-1.0";
    QTest::newRow("link beam of a double row")
        << int(DoubleRow) << short(LinkBeam) << -2.0 << -0.002 << "284.4";
}

void EngineAnalysisTest::anchorForce()
{
    QFETCH(int, form);
    QFETCH(short, object);
    QFETCH(double, y);
    QFETCH(double, dx);
    QFETCH(QString, force);
    Analysis dc;
    dc.project.baseData.PileForm = form;
    Node n;
    n.id = 0;
    n.Yg = -2.0;
    n.Dx = dx;
    dc.model.nodeDatas = {n};
    Anchor a;
    a.Proprety_preforce = 300;
    a.Size_angle = 25;
    a.Proprety_k = 6250;
    a.Proprety_object = object;
    a.Position_y1g = y;
    a.Result_forceH = -1;
    dc.project.anchors = {a};
    calcAnchorForces(dc);
    QCOMPARE(QString::number(dc.project.anchors.front().Result_forceH, 'f', 1), force);
}

void EngineAnalysisTest::anchoredNodeShowsSoilPressureOnly()
{
    // The default anchor moved 10 m down the pile, below the slide surface:
    // its stiffness joins the node's left spring but is no soil pressure.
    Analysis dc = defaultProject(SingleRow);
    dc.project.anchors.front().Position_distance = 10;
    dc.project = derive(dc.project);
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    const Anchor &anchor = dc.project.anchors.front();
    bool found = false;
    for (const ResultInfo &r : dc.model.resultDatas) {
        const Node &n = dc.model.nodeDatas[r.i];
        if (std::abs(n.Yg - anchor.Position_y1g) > 1e-9)
            continue;
        found = true;
        QCOMPARE(n.RorL, int(LeftSpring));
        const double soil = n.Kl - anchor.Proprety_k;
        QVERIFY(soil > 0 && anchor.Proprety_k > 0.1 * soil);
        QCOMPARE(r.SPi, -soil * r.Xi / ((n.upH + n.downH) * n.b0));
        // The anchor's pull shows as its own force.
        QVERIFY(std::abs(anchor.Result_forceH - anchor.Proprety_k * -n.Dx) < 1e-9);
    }
    QVERIFY(found);
}

void EngineAnalysisTest::hiddenAnchorTakesNoPart()
{
    // A double row whose anchor sits on the link beam at the front pile's
    // head, switched to a single row: the stale head still coincides with
    // the pile top, but the anchor is hidden and must change nothing.
    Analysis dc = defaultProject(DoubleRow);
    dc.project.anchors.front().Proprety_object = LinkBeam;
    dc.project.anchors.front().Proprety_preforce = 300;
    dc.project.anchors.front().Position_distance = 0;
    dc.project = derive(dc.project);
    dc.project.baseData.PileForm = SingleRow;
    derivePiles(dc.project);
    deriveBaseForces(dc.project);
    dc.project.anchors.front().Result_forceH = 0;
    Analysis bare = dc;
    bare.project.anchors.clear();

    bool ok = false;
    const QStringList withHidden = analyse(dc, &ok);
    QVERIFY(ok);
    QVERIFY(std::abs(dc.project.anchors.front().Position_x1g - dc.model.nodeDatas.back().Xg)
            < 1e-9);
    QVERIFY(std::abs(dc.project.anchors.front().Position_y1g - dc.model.nodeDatas.back().Yg)
            < 1e-9);
    QCOMPARE(dc.project.anchors.front().Result_forceH, 0.0);
    QCOMPARE(withHidden, analyse(bare, &ok));
}

void EngineAnalysisTest::springWithoutAreaGivesNoPressure()
{
    // A double row whose link beam lies below the slide surface: the front
    // pile's head is a link joint without calculation width, and an anchor
    // on it gives that joint a spring standing for no area.
    Analysis dc = defaultProject(DoubleRow);
    dc.project.pileData.Top_elevation = -9;
    dc.project.pileBackData.Top_elevation = -9;
    dc.project.baseData.CutDepth_h = 9;
    dc.project.soilDatas.back().Position_thickness = 20;
    dc.project.anchors.front().Proprety_preforce = 200;
    dc.project = derive(dc.project);
    bool ok = false;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(ok);
    QVERIFY(linkEnd(dc, true) >= 0);
    const Node &joint = dc.model.nodeDatas[linkEnd(dc, true)];
    QCOMPARE(joint.b0, 0.0);
    QVERIFY(joint.Yg < dc.project.baseData.SlideDepth_yg);
    QVERIFY(joint.Kl > 0);
    QVERIFY(allFinite(dc));
    const ResultInfo *below = elementEndingAt(dc, joint.id, FrontPile);
    QVERIFY(below);
    QCOMPARE(below->SPj, 0.0);
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QLatin1String("nan")) && !line.contains(QLatin1String("inf")),
                 qPrintable(line));
}

void EngineAnalysisTest::refusedModels_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("line");
    QTest::newRow("more nodes than a model may have") << 0 << ">>错误：计算模型节点过多";
    QTest::newRow("free bottoms under a vertical load")
        << 1 << ">>错误：桩底均为自由且有竖向荷载，结构竖向可动";
}

void EngineAnalysisTest::refusedModels()
{
    QFETCH(int, kind);
    QFETCH(QString, line);
    Analysis dc = defaultProject(DoubleRow);
    if (kind == 0) {
        // Layers of 1.5 cm down two 16 m piles: a node at every layer bottom
        // on each pile, more than 1000 in all. (A link beam longer than the
        // dialogs allow is refused by the input check before any model.)
        SoilData thin = dc.project.soilDatas.front();
        thin.Position_thickness = 0.015;
        dc.project.soilDatas.assign(1100, thin);
    } else {
        dc.project.pileData.Proprety_support = Free;
        dc.project.pileBackData.Proprety_support = Free;
        AddForce weight;
        weight.Proprety_type = Point;
        weight.PntLoad_F = -50;
        weight.Proprety_dirction = Vertical;
        weight.Proprety_object = FrontPile;
        dc.project.addForces = {weight};
    }
    dc.project = derive(dc.project);
    bool ok = true;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(!ok);
    QCOMPARE(lines, (QStringList{">>数据合理性检查正确", line}));
    QVERIFY(dc.model.resultDatas.empty());
}

void EngineAnalysisTest::freeBottomsWithoutVerticalLoad()
{
    // Without a vertical load the free-floating frame still analyses: only
    // the horizontal springs carry the thrust.
    Analysis dc = defaultProject(SingleRow);
    dc.project.pileData.Proprety_support = Free;
    dc.project = derive(dc.project);
    bool ok = false;
    analyse(dc, &ok);
    QVERIFY(ok);
    QVERIFY(dc.model.constraints.empty());
    QVERIFY(allFinite(dc));
    QVERIFY(std::abs(horizontalBalance(dc, -480 * 3.5)) < 1e-6 * 1680);
}

void EngineAnalysisTest::stiffFrameSolvedWithoutWarning()
{
    // Two 12.4 m piles (dl 0.25) of 3 m deep rectangular section 19.9 m
    // apart: the conjugate gradient once stopped at its iteration limit in
    // every trial here. The direct solve gives no warning, and the frame is
    // in balance with the thrust to the rounding of the penalty supports.
    Analysis dc = stiffProject(19.9);
    bool ok = false;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(ok);
    QCOMPARE(lines.mid(0, 4),
             (QStringList{">>数据合理性检查正确", ">>第1次试算", ">>第2次试算", ">>计算结束"}));
    QVERIFY(!lines.contains(QStringLiteral(">>警告：迭代过程没有收敛")));
    QVERIFY(allFinite(dc));
    QVERIFY2(std::abs(horizontalBalance(dc, -480 * 3.5)) < 1e-6 * 1680,
             qPrintable(QString::number(horizontalBalance(dc, -480 * 3.5))));
}

void EngineAnalysisTest::anchorStiffnessNotANumber()
{
    // The anchor formulas give no number without a grout body; such an
    // anchor holds by its prestress only, and no result may be no number.
    Analysis dc = defaultProject(SingleRow);
    dc.project.anchors.front().Proprety_preforce = 300;
    dc.project.anchors.front().Proprety_k = std::nan("");
    bool ok = false;
    const QStringList lines = analyse(dc, &ok);
    QVERIFY(ok);
    QVERIFY(allFinite(dc));
    QCOMPARE(QString::number(dc.project.anchors.front().Result_forceH, 'f', 1),
             QStringLiteral("271.9"));
    for (const QString &line : lines)
        QVERIFY2(!line.contains(QLatin1String("nan")), qPrintable(line));
}

QTEST_GUILESS_MAIN(EngineAnalysisTest)
#include "tst_engine_analysis.moc"
