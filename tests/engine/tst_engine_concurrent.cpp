#include <QDataStream>
#include <QtTest>
#include <thread>

#include "EngineProjects.h"
#include "engine/Analysis.h"

// Analyses of different projects at once on several threads give exactly
// what each gives alone: no analysis reads or writes state another one uses.
class EngineConcurrentTest : public QObject {
    Q_OBJECT
private slots:
    void projectsDiffer();
    void manyAtOnce();
};

namespace {

// Every number of an analysis, bit for bit, and its lines.
QByteArray fingerprint(const Analysis &a)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << a.outcome.code << a.outcome.trials.trials() << a.model.dl << a.lines();
    for (const Node &n : a.model.nodeDatas)
        out << n.Xg << n.Yg << n.Kr << n.Kl << n.FX << n.Dx << n.RorL;
    for (const ResultInfo &r : a.model.resultDatas)
        out << r.Xi << r.Yi << r.Ai << r.Ni << r.Qi << r.Mi << r.Nj << r.Qj << r.Mj << r.SPi
            << r.SPj << r.BPi << r.BPj;
    for (const Anchor &anchor : a.project.anchors)
        out << anchor.Result_forceH;
    return bytes;
}

// Single and double rows of several thrusts and lengths, the heaviest and
// a stiff one, and one the input check refuses.
std::vector<Project> variants()
{
    std::vector<Project> projects;
    for (int form : {SingleRow, DoubleRow}) {
        for (int k = 0; k < 6; ++k) {
            Analysis dc = defaultProject(form, k % 2 ? EsInteraction : KIndependent);
            dc.project.baseData.ActiveForce.PntLoad_F = -300 - 90 * k;
            dc.project.pileData.Size_length = 14 + 0.5 * k;
            dc.project.pileBackData.Size_length = 14 + 0.5 * k;
            dc.project = derive(dc.project);
            projects.push_back(dc.project);
        }
    }
    projects.push_back(heaviestProject().project);
    projects.push_back(stiffProject(7).project);
    Analysis refused = defaultProject(SingleRow);
    refused.project.pileData.Size_length = 1;
    refused.project = derive(refused.project);
    projects.push_back(refused.project);
    return projects;
}

} // namespace

void EngineConcurrentTest::projectsDiffer()
{
    // The comparison below can fail: no two variants analyse alike, and
    // the refused one ends in its error line.
    const std::vector<Project> projects = variants();
    QSet<QByteArray> seen;
    for (const Project &p : projects)
        seen.insert(fingerprint(analyse(p)));
    QCOMPARE(seen.size(), int(projects.size()));
    const Analysis refused = analyse(projects.back());
    QVERIFY(!refused.ok());
    QVERIFY(refused.error());
    QCOMPARE(refused.error()->severity, Severity::Error);
    QVERIFY(analyse(projects.front()).ok());
    QVERIFY(!analyse(projects.front()).error());
}

void EngineConcurrentTest::manyAtOnce()
{
    const std::vector<Project> projects = variants();
    std::vector<QByteArray> alone;
    for (const Project &p : projects)
        alone.push_back(fingerprint(analyse(p)));

    // Each thread analyses every project, starting at a different one, so
    // different projects are analysed at the same time.
    const int threads = 8;
    const int rounds = 3;
    std::vector<std::vector<QByteArray>> got(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        workers.emplace_back([&, t] {
            for (int r = 0; r < rounds; ++r)
                for (std::size_t k = 0; k < projects.size(); ++k) {
                    const std::size_t i = (k + std::size_t(t) * 3) % projects.size();
                    got[std::size_t(t)].push_back(fingerprint(analyse(projects[i])));
                }
        });
    }
    for (std::thread &w : workers)
        w.join();

    for (int t = 0; t < threads; ++t) {
        QCOMPARE(got[std::size_t(t)].size(), rounds * projects.size());
        for (std::size_t n = 0; n < got[std::size_t(t)].size(); ++n) {
            const std::size_t i = (n % projects.size() + std::size_t(t) * 3) % projects.size();
            QVERIFY2(got[std::size_t(t)][n] == alone[i],
                     qPrintable(QStringLiteral("thread %1, project %2").arg(t).arg(i)));
        }
    }
}

QTEST_GUILESS_MAIN(EngineConcurrentTest)
#include "tst_engine_concurrent.moc"
