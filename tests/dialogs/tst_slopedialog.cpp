#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

#include "DialogDriver.h"
#include "dialogs/SlopeDialog.h"
#include "tests/FileChooser.h"

// The 滑坡推力 dialog driven as a user drives it: blocks typed, added,
// pasted from a spreadsheet, imported from CSV, moved and deleted; the
// results beside them; what OK and 应用到推力 hand back.

using namespace driver;

Q_DECLARE_METATYPE(SlopeSection)

class SlopeDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedBlocksShowTheirThrust();
    void cellsRefuseValuesOutOfRange_data();
    void cellsRefuseValuesOutOfRange();
    void pasteAppendsSpreadsheetRows();
    void importReplacesTheTable();
    void rowButtonsKeepThePileWithItsBlock();
    void okAndApply_data();
    void okAndApply();

private:
    static QTableWidget *table(SlopeDialog &d)
    {
        return d.findChild<QTableWidget *>("tableBlocks");
    }
    static QString text(SlopeDialog &d, int row, int column)
    {
        return table(d)->item(row, column)->text();
    }
    static QString label(SlopeDialog &d, const char *name)
    {
        return d.findChild<QLabel *>(name)->text();
    }
    static QPushButton *button(SlopeDialog &d, const char *name)
    {
        return d.findChild<QPushButton *>(name);
    }
};

namespace {

// Columns of the table: number, W, β, l, c, φ, U, ψ, sliding, resisting, Fi.
enum { W = 1, Beta, Length, C, Phi, U, Psi, Sliding, Resisting, Thrust, Operation };

SlopeSection twoBlocks(double c)
{
    SlopeSection s;
    s.blocks = {{696, 30, 11, c, 14, 0}, {950, 10, 13.6, c, 11, 0}};
    return s;
}

} // namespace

void SlopeDialogTest::initTestCase()
{
    QCoreApplication::setOrganizationName("Quorrin");
    QCoreApplication::setApplicationName("Orvane");
    useChineseFont();
}

void SlopeDialogTest::typedBlocksShowTheirThrust()
{
    SlopeDialog d;
    d.pileSpacing = 3.5;
    d.fillDialog();
    showAndWait(&d);
    QCOMPARE(label(d, "message"), QString("滑块表为空"));
    clickButton(button(d, "addBlock"));
    clickButton(button(d, "addBlock"));
    QCOMPARE(table(d)->rowCount(), 2);
    const QStringList rows[] = {{"696", "30", "11", "6.7", "14"},
                                {"950", "10", "13.6", "6.7", "11"}};
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < 5; ++k)
            QVERIFY(typeInto(table(d), cell(table(d), row, W + k), rows[row][k]));
    auto *factor = d.findChild<QLineEdit *>("factorEdit");
    factor->selectAll();
    QTest::keyClicks(factor, "1");

    // The published two-block slope just short of its limit state.
    QCOMPARE(text(d, 0, Psi), QString("-"));
    QCOMPARE(text(d, 1, Psi), QString("0.8732"));
    QVERIFY(d.thrust().ok());
    QVERIFY(d.thrust().designThrust > 0 && d.thrust().designThrust < 1);
    QCOMPARE(text(d, 1, Thrust), QString::number(d.thrust().designThrust, 'f', 2));
    QVERIFY2(label(d, "summary")
                 .startsWith(QStringLiteral("设计推力(第2块之下)：%1 kN/m；单桩推力 = %1 × 3.5 m")
                                 .arg(QString::number(d.thrust().designThrust, 'f', 2))),
             qPrintable(label(d, "summary")));
    QVERIFY2(label(d, "summary").contains("稳定系数Fs = 0.999(隐式解法，负推力截断为零)"),
             qPrintable(label(d, "summary")));
    QCOMPARE(label(d, "message"), QString());
    QCOMPARE(d.section.factor, 1.0);
    QVERIFY(d.section.blocks == twoBlocks(6.7).blocks);
}

void SlopeDialogTest::cellsRefuseValuesOutOfRange_data()
{
    // The keys that would leave the range are refused as they are typed:
    // the cell takes what was typed before them.
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("angle above 90") << int(Beta) << "90.5"
                                    << "90";
    QTest::newRow("angle below -90") << int(Beta) << "-91"
                                     << "-9";
    QTest::newRow("friction angle 90") << int(Phi) << "90"
                                       << "9";
    QTest::newRow("negative weight") << int(W) << "-5"
                                     << "5";
    QTest::newRow("negative length") << int(Length) << "-1"
                                     << "1";
    QTest::newRow("text: the cell keeps its value") << int(C) << "abc"
                                                    << "5";
}

void SlopeDialogTest::cellsRefuseValuesOutOfRange()
{
    QFETCH(int, column);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    SlopeDialog d;
    d.section = twoBlocks(5);
    d.fillDialog();
    showAndWait(&d);
    typeInto(table(d), cell(table(d), 1, column), typed);
    QCOMPARE(text(d, 1, column), shown);
    SlopeBlock expected = twoBlocks(5).blocks[1];
    double *fields[] = {&expected.W, &expected.beta, &expected.length,
                        &expected.c, &expected.phi,  &expected.U};
    *fields[column - W] = shown.toDouble();
    QVERIFY(d.section.blocks[1] == expected);
    QVERIFY(d.thrust().ok());
}

void SlopeDialogTest::pasteAppendsSpreadsheetRows()
{
    SlopeDialog d;
    d.section = twoBlocks(5);
    d.fillDialog();
    showAndWait(&d);
    QApplication::clipboard()->setText("2400\t22\t12\t5\t17\t30\r\n2100\t17\t11\t5\t17\r\n");
    clickButton(button(d, "pasteBlocks"));
    QCOMPARE(table(d)->rowCount(), 4);
    QCOMPARE(text(d, 2, U), QString("30"));
    QCOMPARE(text(d, 3, W), QString("2100"));
    QCOMPARE(text(d, 3, 0), QString("4"));
    QVERIFY(d.thrust().ok());

    // A refused paste changes nothing and names its line and column.
    QApplication::clipboard()->setText("1500\t8.5\t10\t5\t17\n1500\t8.5\tx\t5\t17\n");
    clickButton(button(d, "pasteBlocks"));
    QCOMPARE(table(d)->rowCount(), 4);
    QCOMPARE(label(d, "message"), QString("粘贴失败，第2行第3列(l)：“x”不是数"));
    // The next edit clears it.
    typeInto(table(d), cell(table(d), 0, W), "700");
    QCOMPARE(label(d, "message"), QString());
}

void SlopeDialogTest::importReplacesTheTable()
{
    QTemporaryDir dir;
    const QString good = dir.filePath("blocks.csv");
    const QString bad = dir.filePath("bad.csv");
    for (const auto &file :
         {std::make_pair(
              good,
              QByteArray(
                  "W,β,l,c,φ,U\n696,30,11,6.7,14,0\n950,10,13.6,6.7,11,0\n500,5,8,6.7,12,0\n")),
          std::make_pair(bad, QByteArray("696,30,11,6.7,14\n950,10,13.6\n"))}) {
        QFile out(file.first);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(file.second);
    }
    SlopeDialog d;
    d.section = twoBlocks(5);
    d.section.pileBlock = 0;
    d.fillDialog();
    showAndWait(&d);

    // Through the file dialog the button opens.
    auto chooser = whenModalOpens([&](QDialog *dialog) {
        auto *files = qobject_cast<QFileDialog *>(dialog);
        QVERIFY(files);
        chooseFile(files, good);
        static_cast<QDialog *>(files)->accept();
    });
    clickButton(button(d, "importCsv"));
    delete chooser;
    QCOMPARE(table(d)->rowCount(), 3);
    QCOMPARE(text(d, 2, W), QString("500"));
    QCOMPARE(d.section.pileBlock, -1);
    QCOMPARE(d.thrust().pileIndex, 2);

    QVERIFY(!d.importCsv(bad));
    QCOMPARE(label(d, "message"), QString("导入失败，第2行：应有5或6列，实有3列"));
    QCOMPARE(table(d)->rowCount(), 3);
}

void SlopeDialogTest::rowButtonsKeepThePileWithItsBlock()
{
    SlopeDialog d;
    d.section.blocks = {{100, 40, 5, 0, 20, 0}, {200, 30, 5, 0, 20, 0}, {300, 20, 5, 0, 20, 0}};
    d.section.pileBlock = 1;
    d.fillDialog();
    showAndWait(&d);
    auto *pile = d.findChild<QComboBox *>("pileCombo");
    QCOMPARE(pile->currentText(), QString("第2块之下"));
    QCOMPARE(pile->count(), 4);

    clickButton(rowButton(table(d), 1, Operation, "up"));
    QCOMPARE(text(d, 0, W), QString("200"));
    QCOMPARE(d.section.pileBlock, 0);
    clickButton(rowButton(table(d), 2, Operation, "delete"));
    QCOMPARE(table(d)->rowCount(), 2);
    QCOMPARE(d.section.pileBlock, 0);
    clickButton(rowButton(table(d), 0, Operation, "delete"));
    QCOMPARE(text(d, 0, W), QString("100"));
    QCOMPARE(d.section.pileBlock, -1);
    QCOMPARE(pile->currentText(), QString("最后一块之下"));
    QCOMPARE(pile->count(), 2);
}

void SlopeDialogTest::okAndApply_data()
{
    QTest::addColumn<SlopeSection>("section");
    QTest::addColumn<bool>("applicable");
    QTest::addColumn<bool>("okCloses");
    QTest::addColumn<bool>("applyEnabled");
    QTest::newRow("thrust to hold") << twoBlocks(5) << true << true << true;
    QTest::newRow("results shown") << twoBlocks(5) << false << true << false;
    QTest::newRow("stable slope: nothing to hold") << twoBlocks(15) << true << true << false;
    QTest::newRow("empty table") << SlopeSection() << true << false << false;
}

void SlopeDialogTest::okAndApply()
{
    QFETCH(SlopeSection, section);
    QFETCH(bool, applicable);
    QFETCH(bool, okCloses);
    QFETCH(bool, applyEnabled);
    {
        SlopeDialog d;
        d.section = section;
        d.thrustApplicable = applicable;
        d.fillDialog();
        showAndWait(&d);
        QCOMPARE(button(d, "applyThrust")->isEnabled(), applyEnabled);
        // Why the thrust cannot be applied is said under the table.
        if (!applicable)
            QCOMPARE(label(d, "message"), QString("显示分析结果时不能修改推力，请先关闭分析"));
        pressOk(&d);
        QCOMPARE(d.result() == QDialog::Accepted, okCloses);
        QCOMPARE(d.isVisible(), !okCloses);
        QVERIFY(!d.applyRequested());
        if (!okCloses)
            QCOMPARE(label(d, "message"), QString("滑块表为空"));
    }
    if (!applyEnabled)
        return;
    SlopeDialog d;
    d.section = section;
    d.fillDialog();
    showAndWait(&d);
    clickButton(button(d, "applyThrust"));
    QCOMPARE(d.result(), int(QDialog::Accepted));
    QVERIFY(d.applyRequested());
    QVERIFY(d.thrust().designThrust > 0);
}

QTEST_MAIN(SlopeDialogTest)
#include "tst_slopedialog.moc"
