#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <functional>

#include "tests/support/DialogDriver.h"
#include "cases/CaseProject.h"
#include "dialogs/CaseDialog.h"
#include "dialogs/SlopeDialog.h"
#include "engine/Analysis.h"
#include "model/DefaultProject.h"
#include "model/Derive.h"

using namespace driver;

// The 工况 dialog as the user works it: cases added, copied, removed and
// edited in the table, a thrust from the slope section shown as it is edited,
// a case's own block table, and a case that cannot stand refused on OK with
// what is wrong, the table kept as typed or read.
class CaseDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { useChineseFont(); }
    void addCopyRemoveAndEdit();
    void slopeThrustFollowsTheEdit();
    void ownBlockTable();
    void refusedOnOk_data();
    void refusedOnOk();
    void refusedAsTyped_data();
    void refusedAsTyped();

private:
    static Analysis project();
    static QPushButton *button(CaseDialog &d, const char *name)
    {
        return d.findChild<QPushButton *>(QLatin1String(name));
    }
};

Analysis CaseDialogTest::project()
{
    Analysis dc;
    dc.project = defaultProject();
    dc.model = defaultAnalysisModel();
    dc.project.slopeSection = SlopeSection();
    dc.project.slopeSection->blocks = {{1500, 30, 11, 5, 14, 0}, {1950, 10, 13.6, 5, 11, 20}};
    dc.project = derive(dc.project);
    return dc;
}

void CaseDialogTest::addCopyRemoveAndEdit()
{
    const Analysis dc = project();
    CaseDialog d(dc.project);
    showAndWait(&d);
    QTableWidget *t = d.table();
    clickButton(button(d, "addCase"));
    clickButton(button(d, "addCase"));
    QCOMPARE(t->rowCount(), 2);
    // A new case is the project's own inputs.
    QCOMPARE(d.cases[0].thrust, 480.0);
    QCOMPARE(d.cases[0].gammaF, dc.project.designData.Factor_gammaF);

    QVERIFY(typeInto(t, cell(t, 1, CaseDialog::ColumnName), QStringLiteral("暴雨")));
    QVERIFY(typeInto(t, cell(t, 1, CaseDialog::ColumnThrust), QStringLiteral("620")));
    QVERIFY(typeInto(t, cell(t, 1, CaseDialog::ColumnGammaF), QStringLiteral("1.2")));
    qobject_cast<QComboBox *>(t->cellWidget(1, CaseDialog::ColumnKind))->setCurrentIndex(1);
    qobject_cast<QComboBox *>(t->cellWidget(1, CaseDialog::ColumnShape))->setCurrentIndex(2);
    t->setCurrentCell(1, 0);
    clickButton(button(d, "copyCase"));
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(d.cases[2].name, QStringLiteral("暴雨(复制)"));
    t->setCurrentCell(0, 0);
    clickButton(button(d, "removeCase"));
    QCOMPARE(t->rowCount(), 2);

    pressOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QCOMPARE(int(d.cases.size()), 2);
    const LoadCase &storm = d.cases[0];
    QCOMPARE(storm.name, QStringLiteral("暴雨"));
    QCOMPARE(storm.kind, short(TransientCase));
    QCOMPARE(storm.thrust, 620.0);
    QCOMPARE(storm.gammaF, 1.2);
    QCOMPARE(storm.shape, short(Trapezoid));
    LoadCase copy = storm;
    copy.name = QStringLiteral("暴雨(复制)");
    QVERIFY(d.cases[1] == copy);
}

void CaseDialogTest::slopeThrustFollowsTheEdit()
{
    Analysis dc = project();
    LoadCase quake;
    quake.name = QStringLiteral("地震");
    quake.source = SlopeSectionThrust;
    quake.factor = 1.15;
    dc.project.loadCases = {quake};
    CaseDialog d(dc.project);
    showAndWait(&d);
    QTableWidget *t = d.table();
    const auto shown = [&] { return t->item(0, CaseDialog::ColumnThrust)->text(); };
    const double still = caseThrust(dc.project, quake)->thrust;
    QCOMPARE(shown(), QString::number(still, 'f', 1));
    // The thrust of the slope section is worked out, not typed.
    QVERIFY(!(t->item(0, CaseDialog::ColumnThrust)->flags() & Qt::ItemIsEditable));
    QVERIFY(typeInto(t, cell(t, 0, CaseDialog::ColumnAlphaW), QStringLiteral("0.05")));
    quake.alphaW = 0.05;
    const double seismic = caseThrust(dc.project, quake)->thrust;
    QCOMPARE(shown(), QString::number(seismic, 'f', 1));
    QVERIFY(seismic > still);
    pressOk(&d);
    QCOMPARE(d.cases[0].alphaW, 0.05);
}

void CaseDialogTest::ownBlockTable()
{
    Analysis dc = project();
    LoadCase wet;
    wet.name = QStringLiteral("饱水");
    wet.source = SlopeSectionThrust;
    dc.project.loadCases = {wet};
    CaseDialog d(dc.project);
    showAndWait(&d);
    d.table()->setCurrentCell(0, 0);
    // The block table opens with the project's blocks; a pore-water force
    // on the second block is the case's own.
    QPointer<QTimer> watcher = whenModalOpens([&](QDialog *dialog) {
        auto *slope = qobject_cast<SlopeDialog *>(dialog);
        QVERIFY(slope);
        QCOMPARE(slope->section.blocks, dc.project.slopeSection->blocks);
        auto *blocks = slope->findChild<QTableWidget *>("tableBlocks");
        // The block table numbers its rows in its first column.
        QVERIFY(typeInto(blocks, cell(blocks, 1, ColumnU + 1), QStringLiteral("80")));
        pressOk(slope);
    });
    clickButton(button(d, "editBlocks"));
    delete watcher;
    QVERIFY(d.cases[0].blocks.has_value());
    QCOMPARE(d.cases[0].blocks->at(1).U, 80.0);
    QCOMPARE(dc.project.slopeSection->blocks[1].U, 20.0);
    QCOMPARE(d.table()->item(0, CaseDialog::ColumnBlocks)->text(), QStringLiteral("本工况(2块)"));
    QCOMPARE(d.table()->item(0, CaseDialog::ColumnThrust)->text(),
             QString::number(caseThrust(dc.project, d.cases[0])->thrust, 'f', 1));
}

using CaseChange = std::function<void(LoadCase &)>;
Q_DECLARE_METATYPE(CaseChange)

// A case that cannot stand, read from a file (its numbers are typed only in
// their ranges) or named as another one is, is named on OK and kept as it is.
void CaseDialogTest::refusedOnOk_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<CaseChange>("change");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("problem");
    QTest::newRow("γF of zero") << int(CaseDialog::ColumnGammaF)
                                << CaseChange([](LoadCase &c) { c.gammaF = 0; }) << ""
                                << "工况\"天然\"的荷载分项系数γF=0：须大于0";
    QTest::newRow("γF above its range")
        << int(CaseDialog::ColumnGammaF) << CaseChange([](LoadCase &c) { c.gammaF = 2.5; }) << ""
        << "工况\"天然\"的荷载分项系数γF=2.5：须在1~2之间";
    QTest::newRow("negative thrust")
        << int(CaseDialog::ColumnThrust) << CaseChange([](LoadCase &c) { c.thrust = -5; }) << ""
        << "工况\"天然\"的桩后下滑力=-5：不能为负";
    QTest::newRow("αw of 1") << int(CaseDialog::ColumnAlphaW) << CaseChange([](LoadCase &c) {
        c.source = SlopeSectionThrust;
        c.alphaW = 1;
    }) << ""
                             << "工况\"天然\"的综合水平地震系数αw=1：须在0~1之间(不含1)";
    QTest::newRow("same name as the other") << int(CaseDialog::ColumnName) << CaseChange() << "暴雨"
                                            << "工况名称\"暴雨\"重复";
}

void CaseDialogTest::refusedOnOk()
{
    QFETCH(int, column);
    QFETCH(CaseChange, change);
    QFETCH(QString, text);
    QFETCH(QString, problem);
    Analysis dc = project();
    LoadCase natural;
    natural.name = QStringLiteral("天然");
    LoadCase storm = natural;
    storm.name = QStringLiteral("暴雨");
    if (change)
        change(natural);
    dc.project.loadCases = {natural, storm};
    CaseDialog d(dc.project);
    showAndWait(&d);
    const QString shown = d.table()->item(0, column)->text();
    if (!text.isEmpty())
        QVERIFY(typeInto(d.table(), cell(d.table(), 0, column), text));
    QCOMPARE(d.checkCases().message(), problem);
    QCOMPARE(d.findChild<QLabel *>("caseStatus")->text(), problem);
    bool warned = false;
    QPointer<QTimer> watcher = whenShown<QMessageBox>([&](QMessageBox *box) {
        warned = box->text() == problem;
        box->accept();
    });
    pressOk(&d);
    delete watcher;
    QVERIFY(warned);
    QVERIFY(d.isVisible());
    QCOMPARE(d.table()->item(0, column)->text(), text.isEmpty() ? shown : text);
    if (change) {
        LoadCase read = dc.project.loadCases.front();
        QVERIFY(d.cases.front() == read);
    }
}

// A number cell takes only the texts of its input's range, key by key, and
// says the range while it is edited: what it refuses never reaches the case
// (the cell keeps its value, or the part typed that is in the range).
void CaseDialogTest::refusedAsTyped_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("kept");
    QTest::addColumn<QString>("hint");
    QTest::newRow("γF no number") << int(CaseDialog::ColumnGammaF) << "abc"
                                  << "1.35"
                                  << "允许 1 到 2，最多两位小数";
    QTest::newRow("γF of zero") << int(CaseDialog::ColumnGammaF) << "0"
                                << "1.35"
                                << "允许 1 到 2，最多两位小数";
    QTest::newRow("negative thrust") << int(CaseDialog::ColumnThrust) << "-5"
                                     << "5"
                                     << "允许 0 到 99999.9，最多一位小数";
    QTest::newRow("αw of 1") << int(CaseDialog::ColumnAlphaW) << "1"
                             << "0.05"
                             << "允许 0 到 0.999，最多三位小数";
    QTest::newRow("αw of 0.9995") << int(CaseDialog::ColumnAlphaW) << "0.9995"
                                  << "0.999"
                                  << "允许 0 到 0.999，最多三位小数";
    QTest::newRow("K above 2") << int(CaseDialog::ColumnK) << "2.5"
                               << "1.15"
                               << "允许 1 到 2，最多两位小数";
    QTest::newRow("ratio above 2") << int(CaseDialog::ColumnRatio) << "3"
                                   << "1"
                                   << "允许 0 到 2，最多一位小数";
}

void CaseDialogTest::refusedAsTyped()
{
    QFETCH(int, column);
    QFETCH(QString, text);
    QFETCH(QString, kept);
    QFETCH(QString, hint);
    Analysis dc = project();
    LoadCase quake;
    quake.name = QStringLiteral("地震");
    quake.source = column == CaseDialog::ColumnThrust ? GivenThrust : SlopeSectionThrust;
    quake.shape = Trapezoid;
    quake.factor = 1.15;
    quake.alphaW = 0.05;
    dc.project.loadCases = {quake};
    CaseDialog d(dc.project);
    showAndWait(&d);
    QTableWidget *t = d.table();
    auto *edit = qobject_cast<QLineEdit *>(doubleClick(t, cell(t, 0, column)));
    QVERIFY(edit);
    QCOMPARE(edit->toolTip(), hint);
    t->setFocus();
    QCoreApplication::processEvents();
    QVERIFY(typeInto(t, cell(t, 0, column), text));
    QCOMPARE(t->item(0, column)->text(), kept);
    pressOk(&d);
    QCOMPARE(d.result(), int(QDialog::Accepted));
    const std::pair<int, double LoadCase::*> fields[] = {
        {CaseDialog::ColumnThrust, &LoadCase::thrust},
        {CaseDialog::ColumnK, &LoadCase::factor},
        {CaseDialog::ColumnAlphaW, &LoadCase::alphaW},
        {CaseDialog::ColumnRatio, &LoadCase::ratio},
        {CaseDialog::ColumnGammaF, &LoadCase::gammaF}};
    for (const auto &[at, field] : fields) {
        if (at == column)
            quake.*field = kept.toDouble();
    }
    QVERIFY(d.cases.front() == quake);
}

QTEST_MAIN(CaseDialogTest)
#include "tst_casedialog.moc"
