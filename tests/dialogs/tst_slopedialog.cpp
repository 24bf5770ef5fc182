#include <QClipboard>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/DialogDriver.h"
#include "dialogs/SlopeDialog.h"
#include "tests/support/FileChooser.h"
#include "tests/support/WhenShown.h"

// The 滑坡推力 dialog driven as a user drives it: blocks typed, added,
// pasted from a spreadsheet, imported from CSV, moved and deleted; the
// results beside them; what OK and 应用到推力 hand back.

using namespace driver;

// okAndApply_data passes whole sections through a test column, and QtTest can store a type there
// only once it is declared as a metatype.
Q_DECLARE_METATYPE(SlopeSection)

class SlopeDialogTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void typedBlocksShowTheirThrust();
    void cellsRefuseValuesOutOfRange_data();
    void cellsRefuseValuesOutOfRange();
    void pasteAndImportAskFirst_data();
    void pasteAndImportAskFirst();
    void pasteIntoAnEmptyTable();
    void refusedPasteAndImport();
    void tabFromTheLastBlockAddsOne();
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

// Cohesion c alone decides the outcome: in these tests 5 leaves a thrust to hand over, 6.7 leaves
// less than 1 kN/m at factor 1, and 15 leaves none. The values stand in the order W, beta, length,
// c, phi, U.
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
    QVERIFY(d.thrust()->designThrust > 0 && d.thrust()->designThrust < 1);
    QCOMPARE(text(d, 1, Thrust), QString::number(d.thrust()->designThrust, 'f', 2));
    QVERIFY2(label(d, "summary")
                 .startsWith(QStringLiteral("设计推力(第2块之下)：%1 kN/m；单桩推力 = %1 × 3.5 m")
                                 .arg(QString::number(d.thrust()->designThrust, 'f', 2))),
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
    // The minus and the 9 are taken, and the 1 would make -91, so -9 stays.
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
    // The pointers follow the column order from W to U, so column - W picks the field: Phi is
    // column 5 and gives index 4, phi. Comparing the whole block then also catches a change in a
    // neighbouring field.
    double *fields[] = {&expected.W, &expected.beta, &expected.length,
                        &expected.c, &expected.phi,  &expected.U};
    *fields[column - W] = shown.toDouble();
    QVERIFY(d.section.blocks[1] == expected);
    QVERIFY(d.thrust().ok());
}

namespace {

// A CSV file of three blocks in a temporary folder.
struct CsvFile {
    QTemporaryDir dir;
    QString path = dir.filePath("blocks.csv");
    explicit CsvFile(const QByteArray &content)
    {
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(content);
    }
};

const QByteArray
    kThreeBlocks("W,β,l,c,φ,U\n696,30,11,6.7,14,0\n950,10,13.6,6.7,11,0\n500,5,8,6.7,12,0\n");

// Answers the question of a paste or an import with the button named.
QPointer<QTimer> answer(const QString &button, QString *question)
{
    return whenShown<QMessageBox>([button, question](QMessageBox *box) {
        *question = box->text();
        for (QAbstractButton *b : box->buttons()) {
            if (b->text() == button)
                b->click();
        }
    });
}

} // namespace

void SlopeDialogTest::pasteAndImportAskFirst_data()
{
    // Two blocks in the table, the pile row at the first; three blocks come
    // in by either command under one rule.
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("answered");
    QTest::addColumn<QStringList>("weights");
    QTest::addColumn<int>("pileBlock");
    const QStringList appended{"696", "950", "2400", "2100", "1500"};
    const QStringList replaced{"2400", "2100", "1500"};
    const QStringList kept{"696", "950"};
    for (const char *command : {"pasteBlocks", "importCsv", "Ctrl+V"}) {
        QTest::addRow("%s: 添加到表末", command) << command << "添加到表末" << appended << 0;
        QTest::addRow("%s: 替换", command) << command << "替换" << replaced << -1;
        QTest::addRow("%s: 取消", command) << command << "取消" << kept << 0;
    }
}

void SlopeDialogTest::pasteAndImportAskFirst()
{
    QFETCH(QString, command);
    QFETCH(QString, answered);
    QFETCH(QStringList, weights);
    QFETCH(int, pileBlock);
    const CsvFile csv("2400,22,12,5,17,30\n2100,17,11,5,17\n1500,8.5,10,5,17\n");
    QApplication::clipboard()->setText(
        "2400\t22\t12\t5\t17\t30\r\n2100\t17\t11\t5\t17\r\n1500\t8.5\t10\t5\t17\r\n");
    SlopeDialog d;
    d.section = twoBlocks(5);
    d.section.pileBlock = 0;
    d.fillDialog();
    showAndWait(&d);
    QString question;
    auto answering = answer(answered, &question);
    QPointer<QTimer> chooser;
    if (command == "importCsv") {
        chooser = whenModalOpens([&](QDialog *dialog) {
            auto *files = qobject_cast<QFileDialog *>(dialog);
            QVERIFY(files);
            chooseFile(files, csv.path);
            static_cast<QDialog *>(files)->accept();
        });
        clickButton(button(d, "importCsv"));
    } else if (command == "pasteBlocks") {
        clickButton(button(d, "pasteBlocks"));
    } else {
        table(d)->setFocus();
        QTest::keyClick(table(d), Qt::Key_V, Qt::ControlModifier);
    }
    delete chooser;
    delete answering;
    QCOMPARE(question, QStringLiteral("滑块表中已有2块。\n用%1的3块替换它们，还是添加到表末？")
                           .arg(command == "importCsv" ? "导入" : "粘贴"));
    QStringList shown;
    for (int row = 0; row < table(d)->rowCount(); ++row)
        shown << text(d, row, W);
    QCOMPARE(shown, weights);
    QCOMPARE(int(d.section.blocks.size()), weights.size());
    QCOMPARE(d.section.pileBlock, pileBlock);
    QCOMPARE(text(d, weights.size() - 1, 0), QString::number(weights.size()));
    QVERIFY(d.thrust().ok());
}

void SlopeDialogTest::pasteIntoAnEmptyTable()
{
    // Nothing to replace or add to: no question.
    const CsvFile csv(kThreeBlocks);
    SlopeDialog d;
    d.fillDialog();
    showAndWait(&d);
    QVERIFY(d.importCsv(csv.path));
    QCOMPARE(table(d)->rowCount(), 3);
    QCOMPARE(text(d, 2, W), QString("500"));
    QCOMPARE(d.thrust()->pileIndex, 2);
}

void SlopeDialogTest::refusedPasteAndImport()
{
    // A refused text changes nothing, asks nothing and names its line and
    // column; the next edit clears the message.
    const CsvFile bad("696,30,11,6.7,14\n950,10,13.6\n");
    SlopeDialog d;
    d.section = twoBlocks(5);
    d.fillDialog();
    showAndWait(&d);
    QApplication::clipboard()->setText("1500\t8.5\t10\t5\t17\n1500\t8.5\tx\t5\t17\n");
    clickButton(button(d, "pasteBlocks"));
    QCOMPARE(table(d)->rowCount(), 2);
    QCOMPARE(label(d, "message"), QString("粘贴失败，第2行第3列(l)：“x”不是数"));
    typeInto(table(d), cell(table(d), 0, W), "700");
    QCOMPARE(label(d, "message"), QString());
    QVERIFY(!d.importCsv(bad.path));
    QCOMPARE(label(d, "message"), QString("导入失败，第2行：应有5或6列，实有3列"));
    QCOMPARE(table(d)->rowCount(), 2);
}

void SlopeDialogTest::tabFromTheLastBlockAddsOne()
{
    SlopeDialog d;
    d.section = twoBlocks(5);
    d.fillDialog();
    showAndWait(&d);
    QTableWidget *t = table(d);
    // Typed into U of the first block, Tab goes on to W of the second.
    QVERIFY(typeInto(t, cell(t, 0, U), "10"));
    t->setCurrentIndex(cell(t, 0, U));
    QTest::keyClick(t, Qt::Key_Tab);
    QCOMPARE(t->currentIndex(), cell(t, 1, W));
    QCOMPARE(t->rowCount(), 2);
    // From U of the last block, a block like it follows, W ready to type.
    t->setCurrentIndex(cell(t, 1, U));
    QTest::keyClick(t, Qt::Key_Tab);
    QCOMPARE(t->rowCount(), 3);
    QCOMPARE(d.section.blocks.size(), std::size_t(3));
    QVERIFY(d.section.blocks[2] == d.section.blocks[1]);
    QCOMPARE(t->currentIndex(), cell(t, 2, W));
    // While a value is being typed, Tab keeps it and adds the block.
    QWidget *editor = doubleClick(t, cell(t, 2, U));
    QVERIFY(editor);
    QTest::keyClicks(editor, "7");
    QTest::keyClick(editor, Qt::Key_Tab);
    QCOMPARE(t->rowCount(), 4);
    QCOMPARE(d.section.blocks[2].U, 7.0);
    QCOMPARE(t->currentIndex(), cell(t, 3, W));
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
    // One entry per block and one for the last block, whichever it is: 3 + 1 here, 1 + 1 at the
    // end.
    QCOMPARE(pile->count(), 4);

    clickButton(rowButton(table(d), 1, Operation, "up"));
    QCOMPARE(text(d, 0, W), QString("200"));
    QCOMPARE(d.section.pileBlock, 0);
    // The row removed lies below the pile's block, so index 0 stays valid; removing row 0 next
    // takes the pile's own block away and falls back to -1.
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
    QVERIFY(d.thrust()->designThrust > 0);
}

QTEST_MAIN(SlopeDialogTest)
#include "tst_slopedialog.moc"
