#include <QtTest>

#include "engine/Engine.h"
#include "tests/fuzz/ErrorProjects.h"

// The projects the fuzz targets start from: each reaches the code it stands
// for, and every code the analysis reports has one.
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
    const bool succeeded = calculate(dc);
    const QStringList lines = dc.lines().mid(first);
    QVERIFY2(lines.contains(errorLine(project)), qPrintable(lines.join('\n')));
    QVERIFY(!succeeded);
}

void ErrorSeedsTest::everyCodeHasOne()
{
    // A code is one the analysis knows when its line is not the line of an
    // unknown code. Two have no project: the trial limit is met only by a
    // model that never settles, which no project is known to give, and the
    // direct solver never gives the iterative solver's warning.
    const QString unknown = QStringLiteral(">>未知错误");
    QSet<int> seeded;
    for (const ErrorProject &project : errorProjects())
        seeded << project.code;
    for (int code = 1; code < 100; ++code) {
        Analysis dc;
        showError(dc, code);
        if (dc.lines().constLast() != unknown && code != CodeTrialsFailed
            && code != CodeSolverNotConverged)
            QVERIFY2(seeded.contains(code), qPrintable(QString::number(code)));
    }
}

QTEST_GUILESS_MAIN(ErrorSeedsTest)
#include "tst_error_seeds.moc"
