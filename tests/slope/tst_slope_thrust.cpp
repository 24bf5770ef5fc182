#include <QtTest>
#include <cmath>

#include "slope/TransferCoefficient.h"

// The transfer-coefficient method against published examples and closed
// forms: the design thrust block by block, the stability factor by the
// implicit form, the two rules for a negative thrust, and refused input.

namespace {

constexpr double kPi = 3.14159265358979323846;

double rad(double degrees)
{
    return degrees * kPi / 180;
}

// The published two-block slope (K = 1.0, c equal on both bases).
SlopeSection twoBlocks(double c)
{
    SlopeSection s;
    s.factor = 1.0;
    s.blocks = {{696, 30, 11, c, 14, 0}, {950, 10, 13.6, c, 11, 0}};
    return s;
}

// Three blocks on one plane at 30° (ψ = 1): a strong top block leaves a
// negative thrust that the cut rule drops, and the middle block passes a
// positive one on at either root.
SlopeSection onePlane()
{
    SlopeSection s;
    s.blocks = {{100, 30, 10, 50, 10, 0}, {1000, 30, 10, 3, 12, 0}, {1200, 30, 10, 8, 16, 0}};
    return s;
}

// Strength and driving part of a block of onePlane(), by hand.
double strength(const SlopeBlock &b)
{
    return b.c * b.length + (b.W * std::cos(rad(b.beta)) - b.U) * std::tan(rad(b.phi));
}
double driving(const SlopeBlock &b)
{
    return b.W * std::sin(rad(b.beta));
}

} // namespace

Q_DECLARE_METATYPE(SlopeSection)

class SlopeThrustTest : public QObject {
    Q_OBJECT
private slots:
    void publishedTwoBlockLimitState();
    void publishedFiveBlockTransferCoefficients();
    void stabilityFactorClosedForms_data();
    void stabilityFactorClosedForms();
    void cutAndCarriedNegativeThrustGiveDifferentFs();
    void designThrustAtThePileRow();
    void stableSlopeHasNothingToHold();
    void seismicBlockByHand();
    void seismicForceLowersTheStabilityFactor();
    void noStabilityFactorInRange_data();
    void noStabilityFactorInRange();
    void refusedInput_data();
    void refusedInput();
};

void SlopeThrustTest::publishedTwoBlockLimitState()
{
    // The limit state F2 = 0 is reached at c ≈ 6.7 kPa: the thrust left at
    // the last block changes sign between 6.65 and 6.75.
    const Expected<SlopeThrust> below = calculateThrust(twoBlocks(6.65));
    const Expected<SlopeThrust> above = calculateThrust(twoBlocks(6.75));
    QVERIFY(below.ok() && above.ok());
    QVERIFY2(below->pileThrust > 0, qPrintable(QString::number(below->pileThrust)));
    QVERIFY2(above->pileThrust < 0, qPrintable(QString::number(above->pileThrust)));
    QVERIFY(qAbs(below->blocks[1].psi - 0.874) < 1e-3);
    QVERIFY(!below->blocks[0].cut);

    // At the limit state of the design thrust with K = 1 the strength is
    // just used up, so the implicit form gives Fs = 1.
    const Expected<SlopeThrust> limit = calculateThrust(twoBlocks(6.7128));
    QVERIFY(limit->Fs.has_value());
    QVERIFY2(qAbs(*limit->Fs - 1.0) < 1e-3, qPrintable(QString::number(*limit->Fs)));
}

void SlopeThrustTest::publishedFiveBlockTransferCoefficients()
{
    SlopeSection s;
    s.factor = 1.2;
    for (double beta : {60.5, 18.5, 22.0, 17.0, 8.5})
        s.blocks.push_back({500, beta, 10, 5, 17, 0});
    const Expected<SlopeThrust> t = calculateThrust(s);
    QVERIFY(t.ok());
    const double published[] = {0.5386, 1.0168, 0.9695, 0.9438};
    for (int i = 1; i < 5; ++i)
        QVERIFY2(
            qAbs(t->blocks[i].psi - published[i - 1]) < 5e-5,
            qPrintable(QStringLiteral("ψ%1 = %2").arg(i + 1).arg(t->blocks[i].psi, 0, 'f', 5)));
}

void SlopeThrustTest::stabilityFactorClosedForms_data()
{
    QTest::addColumn<SlopeSection>("section");
    QTest::addColumn<double>("Fs");

    // One block: Fs = (c·l + (W·cosβ − U)·tanφ) / (W·sinβ).
    SlopeSection single;
    single.blocks = {{1200, 25, 20, 12, 18, 150}};
    QTest::newRow("one block with pore water")
        << single << strength(single.blocks[0]) / driving(single.blocks[0]);

    // Blocks on one plane carrying every thrust on whole (ψ = 1):
    // Fs = ΣR / ΣT.
    SlopeSection plane;
    plane.negative = CarryNegative;
    plane.blocks = {{800, 20, 12, 10, 16, 0}, {900, 20, 14, 8, 14, 0}};
    QTest::newRow("two blocks on one plane")
        << plane
        << (strength(plane.blocks[0]) + strength(plane.blocks[1]))
               / (driving(plane.blocks[0]) + driving(plane.blocks[1]));
}

void SlopeThrustTest::stabilityFactorClosedForms()
{
    QFETCH(SlopeSection, section);
    QFETCH(double, Fs);
    const Expected<SlopeThrust> t = calculateThrust(section);
    QVERIFY(t.ok());
    QVERIFY(t->Fs.has_value());
    QVERIFY2(qAbs(*t->Fs - Fs) < 1e-8 * Fs,
             qPrintable(QStringLiteral("%1 vs %2").arg(*t->Fs).arg(Fs)));
}

void SlopeThrustTest::cutAndCarriedNegativeThrustGiveDifferentFs()
{
    SlopeSection s = onePlane();
    const std::vector<SlopeBlock> &b = s.blocks;
    // Cut: the strong top block passes nothing on, the slope is the lower two.
    const double cut = (strength(b[1]) + strength(b[2])) / (driving(b[1]) + driving(b[2]));
    // Carried: its surplus strength holds the lower blocks too.
    const double carried = (strength(b[0]) + strength(b[1]) + strength(b[2]))
                           / (driving(b[0]) + driving(b[1]) + driving(b[2]));

    const Expected<SlopeThrust> cutResult = calculateThrust(s);
    s.negative = CarryNegative;
    const Expected<SlopeThrust> carriedResult = calculateThrust(s);
    QVERIFY(cutResult->Fs && carriedResult->Fs);
    QVERIFY2(qAbs(*cutResult->Fs - cut) < 1e-8, qPrintable(QString::number(*cutResult->Fs)));
    QVERIFY2(qAbs(*carriedResult->Fs - carried) < 1e-8,
             qPrintable(QString::number(*carriedResult->Fs)));
    QVERIFY(*carriedResult->Fs > *cutResult->Fs + 0.3);
    QCOMPARE(cutResult->negative, short(CutNegative));
    QCOMPARE(carriedResult->negative, short(CarryNegative));

    // The design thrust: the top block's negative thrust is cut (flagged)
    // or carried into the next one.
    QVERIFY(cutResult->blocks[0].thrust < 0);
    QVERIFY(cutResult->blocks[0].cut);
    QVERIFY(!carriedResult->blocks[0].cut);
    const double top = cutResult->blocks[0].thrust;
    QVERIFY(qAbs(carriedResult->blocks[1].thrust - (cutResult->blocks[1].thrust + top)) < 1e-9);
}

void SlopeThrustTest::designThrustAtThePileRow()
{
    // Each block by hand with K = 1.25: Fi = F(i−1)·ψi + K·T − R.
    SlopeSection s;
    s.blocks = {{696, 30, 11, 5, 14, 0}, {950, 10, 13.6, 5, 11, 20}, {600, 5, 9, 5, 12, 0}};
    double above = 0;
    std::vector<double> expected;
    for (std::size_t i = 0; i < s.blocks.size(); ++i) {
        const SlopeBlock &b = s.blocks[i];
        double psi = 1;
        if (i > 0) {
            const double turn = rad(s.blocks[i - 1].beta - b.beta);
            psi = std::cos(turn) - std::sin(turn) * std::tan(rad(b.phi));
        }
        above = above * psi + 1.25 * driving(b) - strength(b);
        expected.push_back(above);
        above = std::max(above, 0.0);
    }
    QVERIFY(expected[1] > 0 && expected[2] > 0);

    s.pileBlock = 1;
    const Expected<SlopeThrust> middle = calculateThrust(s);
    QVERIFY(middle.ok());
    QCOMPARE(middle->pileIndex, 1);
    QVERIFY(qAbs(middle->designThrust - expected[1]) < 1e-9);
    QVERIFY(!middle->stable);

    s.pileBlock = -1;
    const Expected<SlopeThrust> last = calculateThrust(s);
    QCOMPARE(last->pileIndex, 2);
    QVERIFY(qAbs(last->designThrust - expected[2]) < 1e-9);
    QCOMPARE(last->blocks[2].sliding, 1.25 * driving(s.blocks[2]));
}

void SlopeThrustTest::stableSlopeHasNothingToHold()
{
    // Above the limit cohesion the thrust at the last block is negative.
    const Expected<SlopeThrust> t = calculateThrust(twoBlocks(10));
    QVERIFY(t.ok());
    QVERIFY(t->pileThrust < 0);
    QVERIFY(t->stable);
    QCOMPARE(t->designThrust, 0.0);
    QVERIFY(!t->blocks[1].cut);
    QVERIFY(t->Fs && *t->Fs > 1);
}

void SlopeThrustTest::seismicBlockByHand()
{
    // One block of W = 1000 kN/m on a base of 30° with αw = 0.05: driving
    // part 500.00 + 43.30 = 543.30, normal part 866.03 − 25.00 = 841.03
    // (tanφ = 1 puts the normal part into the strength).
    SlopeSection s;
    s.factor = 1.0;
    s.alphaW = 0.05;
    s.blocks = {{1000, 30, 10, 0, 45, 0}};
    const Expected<SlopeThrust> t = calculateThrust(s);
    QVERIFY(t.ok());
    QCOMPARE(QString::number(t->blocks[0].sliding, 'f', 2), QStringLiteral("543.30"));
    QCOMPARE(QString::number(t->blocks[0].resisting, 'f', 2), QStringLiteral("841.03"));

    // The pore-water force comes off the normal part, and K multiplies the
    // driving part with its seismic share.
    s.factor = 1.15;
    s.blocks[0].U = 100;
    const Expected<SlopeThrust> wet = calculateThrust(s);
    QVERIFY(qAbs(wet->blocks[0].sliding - 1.15 * 543.30127) < 1e-4);
    QVERIFY(qAbs(wet->blocks[0].resisting - 741.02540) < 1e-4);
    QVERIFY(qAbs(wet->pileThrust - (wet->blocks[0].sliding - wet->blocks[0].resisting)) < 1e-9);
}

void SlopeThrustTest::seismicForceLowersTheStabilityFactor()
{
    // One block: Fs = (c·l + (W·cosβ − αw·W·sinβ − U)·tanφ) / (W·sinβ + αw·W·cosβ).
    SlopeSection s;
    s.alphaW = 0.1;
    s.blocks = {{1200, 25, 20, 12, 18, 150}};
    const SlopeBlock &b = s.blocks[0];
    const double normal = b.W * std::cos(rad(b.beta)) - 0.1 * b.W * std::sin(rad(b.beta)) - b.U;
    const double Fs = (b.c * b.length + normal * std::tan(rad(b.phi)))
                      / (b.W * std::sin(rad(b.beta)) + 0.1 * b.W * std::cos(rad(b.beta)));
    const Expected<SlopeThrust> t = calculateThrust(s);
    QVERIFY(t->Fs.has_value());
    QVERIFY2(qAbs(*t->Fs - Fs) < 1e-8 * Fs, qPrintable(QString::number(*t->Fs)));
    QVERIFY(Fs < strength(b) / driving(b));
}

void SlopeThrustTest::noStabilityFactorInRange_data()
{
    QTest::addColumn<SlopeSection>("section");
    SlopeSection uphill;
    uphill.blocks = {{500, -10, 10, 5, 20, 0}, {500, -5, 10, 5, 20, 0}};
    QTest::newRow("bases rising towards the piles: nothing drives") << uphill;
    SlopeSection noStrength;
    noStrength.blocks = {{500, 30, 10, 0, 0, 0}, {500, 20, 10, 0, 0, 0}};
    QTest::newRow("no strength on the bases: no factor holds it") << noStrength;
}

void SlopeThrustTest::noStabilityFactorInRange()
{
    QFETCH(SlopeSection, section);
    const Expected<SlopeThrust> t = calculateThrust(section);
    QVERIFY(t.ok());
    QVERIFY(!t->Fs.has_value());
}

void SlopeThrustTest::refusedInput_data()
{
    QTest::addColumn<SlopeSection>("section");
    QTest::addColumn<QString>("error");

    const SlopeSection good = twoBlocks(5);
    auto with = [&](int row, int column, double value) {
        SlopeSection s = good;
        SlopeBlock &b = s.blocks[std::size_t(row)];
        double *fields[] = {&b.W, &b.beta, &b.length, &b.c, &b.phi, &b.U};
        *fields[column] = value;
        return s;
    };
    QTest::newRow("angle above 90")
        << with(1, ColumnBeta, 90.5) << "第2行第2列(β)：底面倾角须在-90°~90°之间";
    QTest::newRow("angle below -90")
        << with(0, ColumnBeta, -91) << "第1行第2列(β)：底面倾角须在-90°~90°之间";
    QTest::newRow("negative friction angle")
        << with(0, ColumnPhi, -1) << "第1行第5列(φ)：内摩擦角须在0°~90°之间(不含90°)";
    QTest::newRow("friction angle 90")
        << with(1, ColumnPhi, 90) << "第2行第5列(φ)：内摩擦角须在0°~90°之间(不含90°)";
    QTest::newRow("negative weight") << with(1, ColumnW, -1) << "第2行第1列(W)：重量不能为负";
    QTest::newRow("negative length")
        << with(0, ColumnLength, -0.1) << "第1行第3列(l)：底面长度不能为负";
    QTest::newRow("weight no number")
        << with(0, ColumnW, std::nan("")) << "第1行第1列(W)：不是有限的数";
    QTest::newRow("infinite pore water")
        << with(1, ColumnU, INFINITY) << "第2行第6列(U)：不是有限的数";
    QTest::newRow("empty table") << SlopeSection() << "滑块表为空";
    SlopeSection pile = good;
    pile.pileBlock = 2;
    QTest::newRow("pile beyond the last block") << pile << "桩位所在块号3不在1~2之间";
    SlopeSection factor = good;
    factor.factor = 0;
    QTest::newRow("no safety factor") << factor << "推力安全系数K须大于0";
    SlopeSection seismic = good;
    seismic.alphaW = -0.05;
    QTest::newRow("negative seismic coefficient")
        << seismic << "综合水平地震系数αw须在0~1之间(不含1)";
    // The block table's largest values, whatever a slope.xml holds.
    QTest::newRow("weight of 1e308")
        << with(0, ColumnW, 1e308) << "第1行第1列(W)：1e+308大于允许的999999.99";
    QTest::newRow("weight the table takes") << with(0, ColumnW, 999999.99) << "";
    QTest::newRow("cohesion of 1e5")
        << with(1, ColumnC, 1e5) << "第2行第4列(c)：100000大于允许的9999.99";
    QTest::newRow("pore water of many digits")
        << with(1, ColumnU, 1000000.25) << "第2行第6列(U)：1000000.25大于允许的999999.99";
    factor.factor = 1e308;
    QTest::newRow("safety factor of 1e308") << factor << "推力安全系数K为1e+308，超出允许范围1~2";
    factor.factor = 2;
    QTest::newRow("safety factor the dialog takes") << factor << "";
}

void SlopeThrustTest::refusedInput()
{
    QFETCH(SlopeSection, section);
    QFETCH(QString, error);
    const Expected<SlopeThrust> t = calculateThrust(section);
    QCOMPARE(t.message(), error);
    if (error.isEmpty()) {
        QVERIFY(!t->blocks.empty());
        return;
    }
    // A refusal carries no blocks and no stability factor at all.
    QVERIFY(!t.ok());
}

QTEST_APPLESS_MAIN(SlopeThrustTest)
#include "tst_slope_thrust.moc"
