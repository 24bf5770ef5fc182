#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/ArchiveFixture.h"
#include "engine/Engine.h"
#include "file/ProjectFile.h"
#include "tests/support/ShownProject.h"

// A project opened from its file takes its derived values from its input:
// a stored derived attribute that disagrees changes no result and is named
// once in the output.
class FileDerivedTest : public QObject {
    Q_OBJECT
private slots:
    void storedDerivedValueIsRecomputed_data();
    void storedDerivedValueIsRecomputed();
    void gradeFiftyKeepsItsModulus();

private:
    QTemporaryDir dir;
};

namespace {

const QString kNote = QStringLiteral(">>提示：文件中的派生值与输入不符，已按输入重新计算：");

// The default project's file with data.xml's text `from` replaced by `to`.
QString alteredFile(const QString &folder, int form, const QString &from, const QString &to)
{
    ShownProject dc = defaultShown();
    dc.project.baseData.PileForm = form;
    dc.project = derive(dc.project);
    const QString original = folder + QStringLiteral("/original.orv");
    if (!ProjectFile().writeFile(dc, dc, original).ok())
        return QString();
    Archive archive = readArchive(original);
    QString data = QString::fromUtf8(archive.contents[0]);
    if (!from.isEmpty() && !data.contains(from))
        return QString();
    data.replace(from, to);
    const QString altered = folder + QStringLiteral("/altered.orv");
    QFile file(altered);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(zipBytes({{QStringLiteral("data.xml"), data.toUtf8()}}));
    return altered;
}

// The output lines of opening and analysing a file.
QStringList openAndAnalyse(const QString &path, ShownProject &dc)
{
    ProjectFile file;
    if (!file.openFile(dc.project, dc.model, dc, path).ok())
        return {QStringLiteral("not opened")};
    const int first = dc.lines().size();
    calculate(dc);
    return outputLines(file.notes()) + dc.lines().mid(first);
}

} // namespace

void FileDerivedTest::storedDerivedValueIsRecomputed_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("named");

    QTest::newRow("unaltered") << int(SingleRow) << QString() << QString() << QString();
    QTest::newRow("pile I ten times") << int(SingleRow) << "I=\"0.10178760197630929\""
                                      << "I=\"1.0178760197630929\""
                                      << "抗滑桩 Proprety I 存储值1.01788，按输入为0.101788";
    QTest::newRow("pile b0") << int(SingleRow) << "b0=\"1.9800000000000002\""
                             << "b0=\"3\""
                             << "抗滑桩 Shape b0 存储值3，按输入为1.98";
    QTest::newRow("anchor stiffness") << int(DoubleRow) << "k=\""
                                      << "k=\"9"
                                      << "Anchors 1 Proprety k 存储值9";
}

void FileDerivedTest::storedDerivedValueIsRecomputed()
{
    QFETCH(int, form);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, named);

    const QString unaltered = alteredFile(dir.path(), form, QString(), QString());
    ShownProject reference;
    const QStringList expected = openAndAnalyse(unaltered, reference);
    QVERIFY(!expected.filter(QStringLiteral("计算结果如下")).isEmpty());
    QVERIFY(expected.filter(kNote).isEmpty());

    const QString path = alteredFile(dir.path(), form, from, to);
    QVERIFY(!path.isEmpty());
    ShownProject dc;
    QStringList lines = openAndAnalyse(path, dc);
    const QStringList notes = lines.filter(kNote);
    if (named.isEmpty()) {
        QVERIFY(notes.isEmpty());
    } else {
        QCOMPARE(notes.size(), 1);
        QVERIFY2(notes.first().contains(named), qPrintable(notes.first()));
        lines.removeAll(notes.first());
    }
    // The same analysis as the unaltered file, line for line and number for
    // number.
    QCOMPARE(lines, expected);
    QCOMPARE(dc.model.resultDatas.size(), reference.model.resultDatas.size());
    for (std::size_t k = 0; k < dc.model.resultDatas.size(); ++k)
        QCOMPARE(dc.model.resultDatas[k].Mj, reference.model.resultDatas[k].Mj);
}

void FileDerivedTest::gradeFiftyKeepsItsModulus()
{
    // A C50 pile, its modulus reduced: four accepted edits leave E where
    // one leaves it, and a file opened again holds the same.
    ShownProject dc = defaultShown();
    dc.project.pileData.Proprety_grade = 50;
    dc.project.baseData.Setting_reduceE = 0.8f;
    dc.project = derive(dc.project);
    const double once = dc.project.pileData.Proprety_E;
    QCOMPARE(once, 3.45e7 * double(0.8f));
    for (int edit = 0; edit < 4; ++edit)
        dc.project = derive(dc.project);
    QCOMPARE(dc.project.pileData.Proprety_E, once);

    const QString path = dir.filePath(QStringLiteral("c50.orv"));
    QCOMPARE(ProjectFile().writeFile(dc, dc, path).message(), QString());
    ShownProject opened;
    ProjectFile file;
    QCOMPARE(file.openFile(opened.project, opened.model, opened, path).message(), QString());
    QCOMPARE(opened.project.pileData.Proprety_E, once);
    QVERIFY(outputLines(file.notes()).filter(kNote).isEmpty());
}

QTEST_GUILESS_MAIN(FileDerivedTest)
#include "tst_file_derived.moc"
