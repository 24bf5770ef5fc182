#include <QTemporaryDir>
#include <QtTest>

#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"
#include "tests/support/ArchiveFixture.h"

// A project opened and saved without an edit is the same file: every value
// reads back as the number it was, and what the program showed before the
// save is what the reopened project shows.

namespace {

ShownProject analysed(bool doubleRow)
{
    ShownProject dc = defaultShown();
    if (doubleRow)
        dc.project.baseData.PileForm = DoubleRow;
    // Numbers that six digits do not hold.
    dc.project.baseData.ActiveForce.PntLoad_F = -716.4321;
    dc.project.pileData.Size_diameter = 1.234567;
    dc.project = derive(dc.project);
    dc.project.designData.Factor_gammaF = 1.2345678901;
    dc.project.designData.Cover_as = 70.123456789;
    SlopeSection slope;
    slope.blocks = {{1234.5678, 31.123456, 10.987654, 12.3456789, 20.0000001, 0.1}};
    slope.factor = 1.2345678;
    dc.project.slopeSection = slope;
    if (runAnalysis(dc).ok())
        dc.status = StatusAnalysed;
    return dc;
}

} // namespace

class FileUnchangedTest : public QObject {
    Q_OBJECT

private slots:
    void openedAndSavedIsTheSame_data();
    void openedAndSavedIsTheSame();
};

void FileUnchangedTest::openedAndSavedIsTheSame_data()
{
    QTest::addColumn<bool>("doubleRow");
    QTest::newRow("single row") << false;
    QTest::newRow("double row") << true;
}

void FileUnchangedTest::openedAndSavedIsTheSame()
{
    QFETCH(bool, doubleRow);
    QTemporaryDir folder;
    const QString first = folder.filePath(QStringLiteral("first.orv"));
    const QString second = folder.filePath(QStringLiteral("second.orv"));
    const ShownProject original = analysed(doubleRow);
    QCOMPARE(original.status, int(StatusAnalysed));
    QVERIFY(original.model.frontSupport >= 0);
    QCOMPARE(ProjectFile().writeFile(original, original, first).message(), QString());

    ShownProject read = defaultShown();
    QCOMPARE(ProjectFile().readFile(read.project, read.model, read, first).message(), QString());
    // The values as they were, to the last bit.
    QCOMPARE(read.model.frontSupport, original.model.frontSupport);
    QCOMPARE(read.model.backSupport, original.model.backSupport);
    QCOMPARE(read.project.baseData.ActiveForce.PntLoad_F,
             original.project.baseData.ActiveForce.PntLoad_F);
    QCOMPARE(read.project.pileData.Proprety_I, original.project.pileData.Proprety_I);
    QCOMPARE(read.project.designData.Factor_gammaF, original.project.designData.Factor_gammaF);
    QCOMPARE(read.project.designData.Cover_as, original.project.designData.Cover_as);
    QVERIFY(read.project.slopeSection == original.project.slopeSection);
    QCOMPARE(read.model.resultDatas.size(), original.model.resultDatas.size());
    for (std::size_t e = 0; e < read.model.resultDatas.size(); ++e) {
        QCOMPARE(read.model.resultDatas[e].Qi, original.model.resultDatas[e].Qi);
        QCOMPARE(read.model.resultDatas[e].Mj, original.model.resultDatas[e].Mj);
        QCOMPARE(read.model.resultDatas[e].Xi, original.model.resultDatas[e].Xi);
    }
    QCOMPARE(read.model.maxAndMin.Max1.Q, original.model.maxAndMin.Max1.Q);

    // Saved again without an edit: the same entries, byte for byte.
    QCOMPARE(ProjectFile().writeFile(read, read, second).message(), QString());
    const Archive before = readArchive(first);
    const Archive after = readArchive(second);
    QCOMPARE(after.names, before.names);
    QCOMPARE(after.contents, before.contents);
}

QTEST_GUILESS_MAIN(FileUnchangedTest)
#include "tst_file_unchanged.moc"
