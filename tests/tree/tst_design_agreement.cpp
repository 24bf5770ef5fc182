#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include "tests/support/DialogDriver.h"
#include "engine/Engine.h"
#include "app/OverviewTree.h"
#include "cases/CaseLines.h"
#include "design/DesignText.h"
#include "file/ProjectFile.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"
#include "model/Derive.h"
#include "model/ViewState.h"

using namespace driver;

// One analysed project seen three ways: the design lines after the summary,
// the rows of the tree group 设计结果 and the design of orvane-calc --json
// show the same figures and the same verdicts.
class DesignAgreementTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void linesTreeAndJsonAgree_data();
    void linesTreeAndJsonAgree();
};

namespace {

// Formats a JSON number as the texts print it, so 12.34 with one decimal gives "12.3". A missing
// key counts as 0 and gives "0.0", so a renamed key shows up as a wrong figure and not as an error
// of its own.
QString fixed(const QJsonValue &v, int decimals)
{
    return QString::number(v.toDouble(), 'f', decimals);
}

// The values of a tree group by their labels.
QMap<QString, QString> groupRows(QTreeWidget &tree, const QString &label)
{
    // An unknown group leaves the map empty, which the caller checks. If a label occurs twice in
    // the group, the later value replaces the earlier.
    QMap<QString, QString> rows;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = tree.topLevelItem(i);
        if (group->text(0) != label)
            continue;
        for (int k = 0; k < group->childCount(); ++k)
            rows.insert(group->child(k)->text(0), group->child(k)->text(1));
    }
    return rows;
}

// Returns the line that begins with the given text, or an empty string when none or more than one
// does, so an ambiguous start fails the caller's check. Escaping keeps special characters in the
// text literal.
QString lineStarting(const QStringList &lines, const QString &start)
{
    const QStringList found =
        lines.filter(QRegularExpression("^" + QRegularExpression::escape(start)));
    return found.size() == 1 ? found.first() : QString();
}

} // namespace

void DesignAgreementTest::initTestCase()
{
    useChineseFont();
}

void DesignAgreementTest::linesTreeAndJsonAgree_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<QStringList>("names");
    // The names stand in the order of the JSON piles, front before back, because both are read
    // with the same index.
    QTest::newRow("default single row") << int(SingleRow) << QStringList{"抗滑桩"};
    QTest::newRow("default double row") << int(DoubleRow) << QStringList{"前桩", "后桩"};
}

void DesignAgreementTest::linesTreeAndJsonAgree()
{
    QFETCH(int, form);
    QFETCH(QStringList, names);
    QTemporaryDir dir;
    const QString file = dir.filePath("project.orv");
    Analysis saved;
    saved.project = defaultProject();
    saved.model = defaultAnalysisModel();
    saved.project.baseData.PileForm = form;
    derivePiles(saved.project);
    deriveBaseForces(saved.project);
    QCOMPARE(ProjectFile().writeFile(saved, ViewState(), file).message(), QString());

    QProcess calc;
    calc.start(QStringLiteral(ORVANE_CALC), {file, "--json"});
    QVERIFY(calc.waitForFinished(60000));
    QCOMPARE(calc.exitCode(), 0);
    const QJsonObject json = QJsonDocument::fromJson(calc.readAllStandardOutput()).object();
    const QJsonObject design = json.value("design").toObject();

    // The window's way: open, analyse, design, build the tree.
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    ViewState shown;
    QCOMPARE(ProjectFile().readFile(dc.project, dc.model, shown, file).message(), QString());
    const int first = dc.lines().size();
    QVERIFY(calculate(dc));
    appendCasesDesign(dc, dc.log);
    shown.status = StatusAnalysed;
    const QStringList lines = dc.lines().mid(first);
    QCOMPARE(json.value("lines").toArray().toVariantList().size(), lines.size());
    for (int n = 0; n < lines.size(); ++n)
        QCOMPARE(json.value("lines").toArray()[n].toString(), lines[n]);
    QTreeWidget tree;
    fillOverviewTree(&tree, dc, shown.status & StatusAnalysed);
    const QMap<QString, QString> rows = groupRows(tree, "设计结果");
    QVERIFY(!rows.isEmpty());
    QCOMPARE(rows.value("设计系数"), QStringLiteral("γ0=1.00, γF=1.35"));
    QVERIFY(lines.filter("γ0=1.00, γF=1.35").size() == 1);

    const QJsonArray piles = design.value("piles").toArray();
    QCOMPARE(piles.size(), names.size());
    bool allOk = true;
    for (int n = 0; n < names.size(); ++n) {
        const QString &name = names[n];
        const QJsonObject pile = piles[n].toObject();
        const QString steel = lineStarting(lines, ">>配筋设计 " + name + ":");
        const QString checks = lineStarting(lines, ">>配筋设计 " + name + "验算:");
        QVERIFY2(!steel.isEmpty() && !checks.isEmpty(), qPrintable(lines.join('\n')));
        const QString forces =
            QString("M=%1kN*m, V=%2kN").arg(fixed(pile["M"], 1), fixed(pile["V"], 1));
        QVERIFY2(steel.contains(forces), qPrintable(steel));
        QCOMPARE(rows.value(name + "内力"), forces);
        const QString bars = QString("%1Φ28").arg(pile["bars"].toInt());
        const QString area = QString("As=%1mm²").arg(fixed(pile["As"], 0));
        QVERIFY2(steel.contains(area + ", 配" + bars + " HRB400"), qPrintable(steel));
        QCOMPARE(rows.value(name + "纵筋"), area + ", " + bars);
        const QString stirrup = QString("Φ12@%1").arg(fixed(pile["spacing"], 0));
        QVERIFY(steel.endsWith("箍筋" + stirrup + " HRB400"));
        QCOMPARE(rows.value(name + "箍筋"), stirrup);
        // The stirrups by zone, the same in the JSON, the tree and the line.
        QStringList zones;
        for (const QJsonValue &z : pile["stirrupZones"].toArray())
            zones << QString("%1~%2m Φ%3@%4")
                         .arg(fixed(z["from"], 2), fixed(z["to"], 2), fixed(z["diameter"], 0),
                              fixed(z["spacing"], 0));
        QVERIFY(!zones.isEmpty());
        QCOMPARE(rows.value(name + "箍筋分段"), zones.join(", "));
        QVERIFY2(lineStarting(lines, ">>配筋设计 " + name + "分段配筋:")
                     .contains("; 箍筋" + zones.join(", ") + "; "),
                 qPrintable(lines.join('\n')));
        const QString sigmaH =
            QString("=%1(%2m)").arg(fixed(pile["sigmaHRatio"], 2), fixed(pile["sigmaHDepth"], 2));
        QVERIFY2(checks.contains("kPa" + sigmaH), qPrintable(checks));
        QCOMPARE(rows.value(name + "嵌固段"), "p/[σH]" + sigmaH);
        QCOMPARE(rows.value(name + "滑面位移"), fixed(pile["dSlide"], 1) + "mm");
        QCOMPARE(rows.value(name + "桩顶位移"), fixed(pile["dHead"], 1) + "mm");
        const QString verdict = pile["ok"].toBool() ? "满足" : "不满足";
        QCOMPARE(rows.value(name + "结论"), verdict);
        QVERIFY(checks.contains("; " + verdict));
        allOk = allOk && pile["ok"].toBool();
    }
    // Every check of the JSON, with its figures, in its member's line.
    for (const QJsonValue &v : design.value("checks").toArray()) {
        const QJsonObject c = v.toObject();
        const QString member = c["member"].toString();
        const QString name = member == "linkBeam"      ? "连梁"
                             : member.startsWith("锚") ? member
                                                       : names[member == "back" ? 1 : 0];
        const QString line = lineStarting(lines, ">>配筋设计 " + name + "验算:");
        // A check not carried out (the crack width of a circle) says so.
        if (c["ok"].isNull()) {
            QVERIFY2(c["ratio"].isNull() && line.contains("裂缝宽度 未验算"), qPrintable(line));
            continue;
        }
        const int places = c["name"].toString() == "crackWidth" ? 2 : 1;
        const QString figures =
            QString(" %1/%2").arg(fixed(c["demand"], places), fixed(c["limit"], places));
        QVERIFY2(line.contains(figures) && line.contains("=" + fixed(c["ratio"], 2)),
                 qPrintable(line));
    }
    // Each anchor's required and entered lengths in its line and its tree row.
    for (const QJsonValue &v : design.value("anchors").toArray()) {
        const QJsonObject a = v.toObject();
        const QString name = a["member"].toString();
        const QString steel = lineStarting(lines, ">>配筋设计 " + name + "(标准组合):");
        const QString bond =
            QString("取%1m/现%2m").arg(fixed(a["lBondRequired"], 2), fixed(a["lBond"], 2));
        const QString free =
            QString("自由段 需%1m/现%2m").arg(fixed(a["lFreeRequired"], 2), fixed(a["lFree"], 2));
        QVERIFY2(steel.contains(QString("Nak=%1kN").arg(fixed(a["Nak"], 1))), qPrintable(steel));
        QVERIFY2(steel.contains(bond) && steel.contains(free), qPrintable(steel));
        QVERIFY2(steel.contains(QString("需%1束").arg(a["strands"].toInt())), qPrintable(steel));
        QVERIFY(rows.value(name + "设计")
                    .contains(QString("锚固段需%1m/现%2m")
                                  .arg(fixed(a["lBondRequired"], 2), fixed(a["lBond"], 2))));
        QCOMPARE(rows.value(name + "结论"), a["ok"].toBool() ? "满足" : "不满足");
        allOk = allOk && a["ok"].toBool();
    }
    if (form == DoubleRow) {
        const QJsonObject beam = design.value("linkBeam").toObject();
        const QString steel = lineStarting(lines, ">>配筋设计 连梁:");
        const QString moments =
            QString("M=%1/-%2kN*m").arg(fixed(beam["M"], 1), fixed(beam["MOther"], 1));
        QVERIFY2(steel.contains(moments), qPrintable(steel));
        QCOMPARE(rows.value("连梁内力"), moments + ", V=" + fixed(beam["V"], 1) + "kN");
        QCOMPARE(rows.value("连梁纵筋"), QString("As=%1/%2mm², %3Φ28/%4Φ28")
                                             .arg(fixed(beam["As"], 0), fixed(beam["AsOther"], 0))
                                             .arg(beam["bars"].toInt())
                                             .arg(beam["barsOther"].toInt()));
        QCOMPARE(rows.value("连梁结论"), beam["ok"].toBool() ? "满足" : "不满足");
        allOk = allOk && beam["ok"].toBool();
    }
    const QString overall = allOk ? "满足" : "不满足";
    QCOMPARE(rows.value("设计结论"), overall);
    QCOMPARE(lines[lines.size() - 2], ">>配筋设计结论: " + overall);
}

// QTEST_MAIN creates the application object that the tree widget needs.
QTEST_MAIN(DesignAgreementTest)
#include "tst_design_agreement.moc"
