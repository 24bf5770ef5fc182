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
    void fileForms_data();
    void fileForms();
    void unreadableFileSaysWhy_data();
    void unreadableFileSaysWhy();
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
    const Expected<Blocks> read = parseBlockTable(text, separator);
    QVERIFY2(read, qPrintable(read.message()));
    QVERIFY(*read == blocks);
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
    const Expected<Blocks> read = parseBlockTable(text, separator);
    QVERIFY(!read);
    QCOMPARE(read.message(), error);
}

void SlopeTableTest::readsCsvFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("W,β,l,c,φ,U\n696,30,11,6.7,14,0\n950,10,13.6,6.7,11,25\n").toUtf8());
    file.close();
    const Expected<Blocks> read = readBlockCsv(path);
    QVERIFY2(read, qPrintable(read.message()));
    QVERIFY(*read == kTwo);

    const Expected<Blocks> missing = readBlockCsv(dir.filePath(QStringLiteral("missing.csv")));
    QVERIFY(!missing);
    QVERIFY(missing.message().startsWith(QStringLiteral("无法读取文件")));
}

namespace {

const QString kBlocks = QStringLiteral("W,β,l,c,φ,U\n696,30,11,6.7,14,0\n950,10,13.6,6.7,11,25\n");

QByteArray utf16(const QString &text, bool little)
{
    QByteArray bytes = little ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2);
    for (QChar c : text) {
        const char low = char(c.unicode() & 0xFF);
        const char high = char(c.unicode() >> 8);
        bytes.append(little ? low : high).append(little ? high : low);
    }
    return bytes;
}

} // namespace

void SlopeTableTest::fileForms_data()
{
    // The file's bytes, and the error ("" when the two blocks are read); %1
    // stands for the file's name.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QString tabs = kBlocks;
    QString semicolons = kBlocks;
    QString pipes = kBlocks;
    QTest::newRow("commas") << kBlocks.toUtf8() << "";
    QTest::newRow("UTF-8 with its byte-order mark") << "\xEF\xBB\xBF" + kBlocks.toUtf8() << "";
    QTest::newRow("tabs, as a spreadsheet pastes") << tabs.replace(',', '\t').toUtf8() << "";
    QTest::newRow("semicolons") << semicolons.replace(',', ';').toUtf8() << "";
    QTest::newRow("UTF-16 little-endian") << utf16(kBlocks, true) << "";
    QTest::newRow("UTF-16 big-endian, tabs")
        << utf16(QString(kBlocks).replace(',', '\t'), false) << "";
    QTest::newRow("pipes") << pipes.replace(',', '|').toUtf8()
                           << "文件\"%1\"的列应以逗号、制表符或分号分隔(5至6列)，第一行以“|”分隔";
    QTest::newRow("spaces")
        << QByteArray("696 30 11 6.7 14 0\n")
        << "文件\"%1\"的列应以逗号、制表符或分号分隔(5至6列)，第一行以“空格”分隔";
    // "重量" in GBK, as a spreadsheet of a Chinese desktop saves it.
    QTest::newRow("GBK")
        << QByteArray("\xD6\xD8\xC1\xBF,b,l,c,f\n1,2,3,4,5\n")
        << "无法读取文件\"%1\"：文件不是UTF-8编码(如GBK)；请存为UTF-8或Unicode文本后再导入";
    QTest::newRow("UTF-32")
        << QByteArray("\xFF\xFE\0\0", 4) + QByteArray(8, '\0')
        << "无法读取文件\"%1\"：文件为UTF-32编码，应为UTF-8或带字节顺序标记的UTF-16";
    // An 8 MiB field is quoted by its first few dozen characters only.
    QTest::newRow("8 MiB field") << "1," + QByteArray(8 * 1024 * 1024, 'x') + ",3,4,5\n"
                                 << "第1行第2列(β)：“" + QString(40, 'x') + "…”不是数";
}

void SlopeTableTest::fileForms()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("blocks.csv"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const Expected<Blocks> read = readBlockCsv(path);
    if (error.isEmpty()) {
        QVERIFY2(read, qPrintable(read.message()));
        QVERIFY(*read == kTwo);
    } else {
        QVERIFY(!read);
        QCOMPARE(read.message(), error.contains("%1") ? error.arg(path) : error);
    }
}

void SlopeTableTest::unreadableFileSaysWhy_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("reason");
    QTest::newRow("missing") << "missing.csv"
                             << "文件或所在文件夹不存在";
    QTest::newRow("folder") << "folder"
                            << "是一个文件夹";
    QTest::newRow("over the limit") << "large.csv"
                                    << "超过16 MiB";
    // A device has no size to check beforehand: no more than the limit is read.
    QTest::newRow("endless device") << "/dev/zero"
                                    << "超过16 MiB";
}

void SlopeTableTest::unreadableFileSaysWhy()
{
    QFETCH(QString, name);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
    QFile large(dir.filePath(QStringLiteral("large.csv")));
    QVERIFY(large.open(QIODevice::WriteOnly));
    QVERIFY(large.resize(17 * 1024 * 1024));
    large.close();
    const QString path = name.startsWith('/') ? name : dir.filePath(name);
    const Expected<Blocks> read = readBlockCsv(path);
    QVERIFY(!read);
    QCOMPARE(read.message(), QStringLiteral("无法读取文件\"%1\"：%2").arg(path, reason));
}

QTEST_APPLESS_MAIN(SlopeTableTest)
#include "tst_slope_table.moc"
