#include <QtTest>
#include <limits>

#include "engine/Engine.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

// A project whose numbers are none (possible only from a hand-made file)
// ends the analysis with an error line; no line and no result holds a value
// that is not a number.
class EngineNonFiniteTest : public QObject {
    Q_OBJECT
private slots:
    void backPileTopNotANumber_data();
    void backPileTopNotANumber();
};

void EngineNonFiniteTest::backPileTopNotANumber_data()
{
    QTest::addColumn<int>("interact");
    QTest::newRow("independent K") << int(KIndependent);
    QTest::newRow("Es interaction") << int(EsInteraction);
}

// The back pile's top x is analysed as the file holds it, so with no number
// there the nodes of the back pile get no abscissa.
void EngineNonFiniteTest::backPileTopNotANumber()
{
    QFETCH(int, interact);
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.baseData.PileForm = DoubleRow;
    dc.project.baseData.Setting_interact = short(interact);
    dc.project = derive(dc.project);
    dc.project.pileBackData.Top_xg = std::numeric_limits<double>::quiet_NaN();

    const int first = dc.lines().size();
    QVERIFY(!calculate(dc));
    const QStringList lines = dc.lines().mid(first);
    QVERIFY(!lines.isEmpty());
    QCOMPARE(lines.last(), QStringLiteral(">>错误：过程求解失败"));
    for (const QString &line : lines) {
        QVERIFY2(!line.contains(QLatin1String("nan"), Qt::CaseInsensitive)
                     && !line.contains(QLatin1String("inf"), Qt::CaseInsensitive),
                 qPrintable(line));
    }
}

QTEST_GUILESS_MAIN(EngineNonFiniteTest)
#include "tst_engine_nonfinite.moc"
