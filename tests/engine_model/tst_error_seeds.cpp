#include <QSignalSpy>
#include <QtTest>

#include "engine/Analysis.h"
#include "engine/Engine.h"
#include "tests/fuzz/ErrorProjects.h"

// The projects the fuzz targets start from: each reaches the code it stands
// for and ends with its line, and every code the analysis reports has one.
class ErrorSeedsTest : public QObject {
    Q_OBJECT
private slots:
    void eachReachesItsCode_data();
    void eachReachesItsCode();
    void everyCodeHasOne();
};

void ErrorSeedsTest::eachReachesItsCode_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < errorProjects().size(); ++i)
        QTest::newRow(errorProjects()[i].name) << int(i);
}

void ErrorSeedsTest::eachReachesItsCode()
{
    QFETCH(int, index);
    const ErrorProject &project = errorProjects()[size_t(index)];
    Analysis dc = errorProject(project);
    const int first = dc.lines().size();
    const AnalysisOutcome outcome = runAnalysis(dc);
    const QStringList lines = dc.lines().mid(first);
    QVERIFY(!outcome.ok());
    QCOMPARE(outcome.code, project.code);
    QCOMPARE(lines.last(), QString::fromUtf8(project.line));
    QCOMPARE(outcome.failure.severity, Severity::Error);
    // The analysis as a value ends with the same line.
    const Analysis analysis = analyseDerived(errorProject(project).project);
    QVERIFY(analysis.error());
    QCOMPARE(analysis.error()->line(), lines.last());
}

void ErrorSeedsTest::everyCodeHasOne()
{
    // Every code an analysis can end with but two has a project. The trial
    // limit is met only by a model that never settles, which no project is
    // known to give (the trial tests reach it with a hand-made chain), and a
    // model that cannot be made has no line of its own.
    const QSet<int> codes{CodeSoilTooShallow,    CodeBottomAboveSlide,    CodeBottomAboveCut,
                          CodeRowsNoOverlap,     CodePileTooShort,        CodeRowsTooClose,
                          CodeBottomAboveGround, CodeCutAboveTop,         CodeValueOutOfRange,
                          CodePositionOffMember, CodeSolverFailed,        CodeTooManyNodes,
                          CodeVerticalMechanism, CodeHorizontalMechanism, CodeMechanism};
    QSet<int> seeded;
    for (const ErrorProject &project : errorProjects())
        seeded << project.code;
    QCOMPARE(seeded, codes);
}

QTEST_GUILESS_MAIN(ErrorSeedsTest)
#include "tst_error_seeds.moc"
