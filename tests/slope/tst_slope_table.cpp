/*
 * Feeds literal text to parseBlockTable and a temporary file to readBlockCsv, and compares the
 * outcome with fixed block lists or error messages. The accepting and the refusing test are each
 * driven by rows that give the text, the separator and the expected result. The file test then
 * covers what the text tests leave out: reading from disk and a path that does not exist.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "slope/BlockTable.h"

// Blocks read from CSV files and from cells copied out of a spreadsheet:
// what is taken, and the line and column named for what is refused.

using Blocks = std::vector<SlopeBlock>;
// QTest columns hold their values in a QVariant, so the list type has to be declared as a metatype
// before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(Blocks)

class SlopeTableTest : public QObject {
    Q_OBJECT
private slots:
    void readsBlocks_data();
    void readsBlocks();
    void refusesWithLineAndColumn_data();
    void refusesWithLineAndColumn();
    void readsCsvFile();
};

namespace {

// The first block has U = 0, so a line with five fields or an empty sixth one must read as equal
// to it. The second has U = 25, which shows that the sixth column is taken when present.
const Blocks kTwo = {{696, 30, 11, 6.7, 14, 0}, {950, 10, 13.6, 6.7, 11, 25}};

} // namespace

void SlopeTableTest::readsBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<Blocks>("blocks");

    QTest::newRow("csv without header, five and six columns")
        << "696,30,11,6.7,14\n950,10,13.6,6.7,11,25\n"
        << QChar(',') << kTwo;
    QTest::newRow("csv with header, CRLF and blank lines")
        << "W,β,l,c,φ,U\r\n696,30,11,6.7,14,0\r\n\r\n950,10,13.6,6.7,11,25\r\n"
        << QChar(',') << kTwo;
    // The mark stands before the quote that opens the header. The comma after 14 leaves an empty
    // sixth field, which reads as U = 0, and the last line ends without a line break.
    QTest::newRow("csv with byte-order mark, quotes, spaces and empty U")
        << QString(QChar(0xFEFF))
               + "\"W (kN/m)\",\"β(°)\",l,c,φ,U\n 696 ,\"30\",11,6.7,14,\n950,10,13.6,6.7,11,25"
        << QChar(',') << kTwo;
    QTest::newRow("clipboard from a spreadsheet")
        << "696\t30\t11\t6.7\t14\t0\n950\t10\t13.6\t6.7\t11\t25\n"
        << QChar('\t') << kTwo;
    QTest::newRow("clipboard with negative angle and exponent")
        << "1.2e3\t-5\t8\t0\t20" << QChar('\t') << Blocks{{1200, -5, 8, 0, 20, 0}};
}

void SlopeTableTest::readsBlocks()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(Blocks, blocks);
    Blocks read;
    // Filled beforehand, so the check below shows that a successful parse clears an old message.
    QString error = QStringLiteral("stale");
    QVERIFY2(parseBlockTable(text, separator, &read, &error), qPrintable(error));
    QVERIFY(error.isEmpty());
    QVERIFY(read == blocks);
}

void SlopeTableTest::refusesWithLineAndColumn_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("separator");
    QTest::addColumn<QString>("error");

    QTest::newRow("text in a number column after a header")
        << "W,beta,l,c,phi\n696,30,11,6.7,14\n950,ten,13.6,6.7,11\n"
        << QChar(',') << "第3行第2列(β)：“ten”不是数";
    QTest::newRow("text in the first line is no header when it holds numbers")
        << "W,30,11,6.7,14\n"
        << QChar(',') << "第1行第1列(W)：“W”不是数";
    QTest::newRow("four columns") << "696,30,11,6.7\n"
                                  << QChar(',') << "第1行：应有5或6列，实有4列";
    QTest::newRow("seven columns") << "696,30,11,6.7,14,0,1\n"
                                   << QChar(',') << "第1行：应有5或6列，实有7列";
    // Commas do not split when the separator is a tab, so the whole line counts as one field.
    QTest::newRow("commas in a tab-separated paste") << "696,30,11,6.7,14\n"
                                                     << QChar('\t') << "第1行：应有5或6列，实有1列";
    // An empty field is refused here, while an empty U is accepted as zero.
    QTest::newRow("empty field") << "696\t\t11\t6.7\t14\n"
                                 << QChar('\t') << "第1行第2列(β)：缺少数值";
    QTest::newRow("angle out of range") << "696,30,11,6.7,14\n950,95,13.6,6.7,11\n"
                                        << QChar(',') << "第2行第2列(β)：底面倾角须在-90°~90°之间";
    QTest::newRow("friction angle out of range")
        << "696,30,11,6.7,91\n"
        << QChar(',') << "第1行第5列(φ)：内摩擦角须在0°~90°之间(不含90°)";
    QTest::newRow("negative weight") << "-696,30,11,6.7,14\n"
                                     << QChar(',') << "第1行第1列(W)：重量不能为负";
    QTest::newRow("negative length") << "696,30,-11,6.7,14\n"
                                     << QChar(',') << "第1行第3列(l)：底面长度不能为负";
    // "inf" gets the message for a number that is not finite, not the one for text that is no
    // number.
    QTest::newRow("infinite pore water") << "696,30,11,6.7,14,inf\n"
                                         << QChar(',') << "第1行第6列(U)：不是有限的数";
    QTest::newRow("header only") << "W,β,l,c,φ\n" << QChar(',') << "没有滑块数据";
    QTest::newRow("empty text") << "" << QChar('\t') << "没有滑块数据";
}

void SlopeTableTest::refusesWithLineAndColumn()
{
    QFETCH(QString, text);
    QFETCH(QChar, separator);
    QFETCH(QString, error);
    // Starts with blocks in it, so a refusal that cleared or partly overwrote the list would show.
    Blocks read = kTwo;
    QString message;
    QVERIFY(!parseBlockTable(text, separator, &read, &message));
    QCOMPARE(message, error);
    QVERIFY(read == kTwo); // nothing taken
}

void SlopeTableTest::readsCsvFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("W,β,l,c,φ,U\n696,30,11,6.7,14,0\n950,10,13.6,6.7,11,25\n").toUtf8());
    // Closing flushes the buffered bytes, so readBlockCsv finds the whole text when it opens the
    // path.
    file.close();
    Blocks read;
    QString error;
    QVERIFY2(readBlockCsv(path, &read, &error), qPrintable(error));
    QVERIFY(read == kTwo);

    QVERIFY(!readBlockCsv(dir.filePath(QStringLiteral("missing.csv")), &read, &error));
    QVERIFY(error.startsWith(QStringLiteral("无法读取文件")));
}

QTEST_APPLESS_MAIN(SlopeTableTest)
#include "tst_slope_table.moc"
