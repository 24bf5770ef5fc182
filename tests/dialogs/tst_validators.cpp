#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>
#include <QTreeWidget>

#include "dialogs/Delegates.h"
#include "dialogs/RangePattern.h"
#include "model/InputRanges.h"

// The input patterns refuse what the fields must never hold, and the delegates
// hand them to the editors they create.
class TestValidators : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void wholeRange_data();
    void wholeRange();
    void refusedValueShowsTheRange_data();
    void refusedValueShowsTheRange();
    void invalidPatternOrNoChoicesMakeNoEditor();
    void pileTreeEditors_data();
    void pileTreeEditors();
    void rangePatterns_data();
    void rangePatterns();
};

Q_DECLARE_METATYPE(InputRange)

namespace {

// Whether a cell limited by the pattern commits the text: the delegate must
// create a text field, and its validator must find the text acceptable.
bool commits(const QString &pattern, QString text)
{
    QWidget parent;
    QStandardItemModel model(1, 1);
    DataLimitDelegate delegate(pattern, nullptr);
    auto *edit = qobject_cast<QLineEdit *>(delegate.createEditor(&parent, {}, model.index(0, 0)));
    // A missing editor and an editor of another class both end here, since qobject_cast gives null
    // for either.
    if (!edit)
        return false;
    int position = 0;
    // Intermediate counts as refused: 7 is the beginning of 70, so under V6 it can be typed but
    // not committed.
    return edit->validator()->validate(text, position) == QValidator::Acceptable;
}

} // namespace

void TestValidators::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    const struct {
        const char *name;
        QString pattern;
        QStringList accept;
        QStringList refuse;
    } cases[] = {
        {"V0", Pattern::V0, {}, {"", "1", "a"}},
        {"V1",
         Pattern::V1,
         {"", "岩土层1", "粉质黏土-2|a", "ABC-9", "岩 土", "a_b", "1.5", "K12+300 (左侧) 抗滑桩",
          "滑坡【一】，二、三：“四”", "[a]{b}<c>&'d'"},
         {"a\tb", "a\nb", QString("a") + QChar(0x200b) + "b"}},
        {"Depth",
         rangePattern(InputRanges::Depth),
         {"0", "0.5", "6", "99.9", "100", "100.0"},
         {"101", "-1", "01", ".5"}},
        {"Thrust",
         rangePattern(InputRanges::Thrust),
         {"0", "012.5", "99999.9", "480"},
         {"100000", "-5", "1.25", ".5"}},
        {"DistributionRatio",
         rangePattern(InputRanges::DistributionRatio),
         {"0", "1.5", "2", "2.0"},
         {"2.5", "3"}},
        {"Spacing",
         rangePattern(InputRanges::Spacing),
         {"0.1", "3.5", "19.9", "20", "20.0"},
         {"0", "0.0", "21", "20.1"}},
        {"StiffnessReduction",
         rangePattern(InputRanges::StiffnessReduction),
         {"70", "85", "100"},
         {"69", "100.0", "85.5", "101"}},
        {"PileLength",
         rangePattern(InputRanges::PileLength),
         {"0.1", "16", "99.9", "100"},
         {"0", "0.0", "-5", "100.1"}},
        {"SoilFriction",
         rangePattern(InputRanges::SoilFriction),
         {"0", "20", "49.9", "50", "50.0"},
         {"50.1", "51", "-1"}},
        {"TopElevation",
         rangePattern(InputRanges::TopElevation),
         {"-5", "-100", "0", "2.5", "100"},
         {"-100.5", "101", "--1"}},
        {"SectionSize",
         rangePattern(InputRanges::SectionSize),
         {"0.1", "1.2", "9.9", "10", "10.0"},
         {"0", "0.0", "10.5", "11"}},
        {"Prestress",
         rangePattern(InputRanges::Prestress),
         {"0", "150.5", "999.9"},
         {"1000", "-1", "1.25"}},
        {"GroutDiameter",
         rangePattern(InputRanges::GroutDiameter),
         {"1", "150", "499", "500"},
         {"0", "501", "600", "15.5"}},
        {"AnchorAngle",
         rangePattern(InputRanges::AnchorAngle),
         {"0", "8.9", "9", "9.5", "9.9", "10", "25", "89.9"},
         {"90", "90.0", "-1", "100"}},
        {"ForceValue",
         rangePattern(InputRanges::ForceValue),
         {"-999.9", "0", "50", "999.9"},
         {"1000", "-1000", "1.25"}},
    };
    for (const auto &c : cases) {
        for (const QString &text : c.accept)
            QTest::addRow("%s accepts '%s'", c.name, qPrintable(text)) << c.pattern << text << true;
        for (const QString &text : c.refuse)
            QTest::addRow("%s refuses '%s'", c.name, qPrintable(text))
                << c.pattern << text << false;
    }
}

void TestValidators::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(commits(pattern, text), accepted);
}

// Every value of a pattern's range, at its step, is taken as written (with and
// without a trailing zero decimal), and the values a step beyond either end
// and texts with one decimal more are refused.
void TestValidators::wholeRange_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("least");
    QTest::addColumn<double>("most");
    QTest::addColumn<int>("decimals");
    QTest::newRow("depths and positions") << rangePattern(InputRanges::Depth) << 0.0 << 100.0 << 1;
    QTest::newRow("forces and moduli") << rangePattern(InputRanges::Thrust) << 0.0 << 99999.9 << 1;
    QTest::newRow("ratio") << rangePattern(InputRanges::DistributionRatio) << 0.0 << 2.0 << 1;
    QTest::newRow("spacings") << rangePattern(InputRanges::Spacing) << 0.1 << 20.0 << 1;
    QTest::newRow("stiffness reduction")
        << rangePattern(InputRanges::StiffnessReduction) << 70.0 << 100.0 << 0;
    QTest::newRow("lengths") << rangePattern(InputRanges::PileLength) << 0.1 << 100.0 << 1;
    QTest::newRow("friction angle") << rangePattern(InputRanges::SoilFriction) << 0.0 << 50.0 << 1;
    QTest::newRow("pile top") << rangePattern(InputRanges::TopElevation) << -100.0 << 100.0 << 1;
    QTest::newRow("section sizes") << rangePattern(InputRanges::SectionSize) << 0.1 << 10.0 << 1;
    QTest::newRow("prestress") << rangePattern(InputRanges::Prestress) << 0.0 << 999.9 << 1;
    QTest::newRow("bond diameter") << rangePattern(InputRanges::GroutDiameter) << 1.0 << 500.0 << 0;
    QTest::newRow("anchor angle") << rangePattern(InputRanges::AnchorAngle) << 0.0 << 89.9 << 1;
    QTest::newRow("additional forces")
        << rangePattern(InputRanges::ForceValue) << -999.9 << 999.9 << 1;
}

void TestValidators::wholeRange()
{
    QFETCH(QString, pattern);
    QFETCH(double, least);
    QFETCH(double, most);
    QFETCH(int, decimals);
    const int perUnit = decimals == 1 ? 10 : 1;
    // Counting in whole steps avoids the drift of adding 0.1 over and over. For V13, 89.9 × 10
    // rounds to 899, and the loop runs from -0.3 to 90.2.
    const qint64 first = qRound64(least * perUnit);
    const qint64 last = qRound64(most * perUnit);
    const QRegularExpression expression(pattern);
    QRegularExpressionValidator validator(expression);
    auto takes = [&](QString text) {
        int position = 0;
        return validator.validate(text, position) == QValidator::Acceptable;
    };
    // One value goes through the delegate, which ties the pattern to a real editor before the
    // faster scan below.
    QVERIFY(commits(pattern, QString::number(least, 'f', decimals)));
    for (qint64 n = first - 3; n <= last + 3; ++n) {
        const bool inside = n >= first && n <= last;
        const QString text = QString::number(double(n) / perUnit, 'f', decimals);
        if (takes(text) != inside)
            QFAIL(qPrintable(QStringLiteral("'%1' %2").arg(text, inside ? "refused" : "taken")));
        // A whole value is tried without its decimal too: n = 850 gives 85.0 and then 85 when a
        // unit has ten steps.
        if (n % perUnit == 0) {
            const QString whole = QString::number(n / perUnit);
            if (takes(whole) != inside)
                QFAIL(
                    qPrintable(QStringLiteral("'%1' %2").arg(whole, inside ? "refused" : "taken")));
        }
        // The extra digit is made a 5 for the check, so n = 97 turns 9.70 into 9.75 with one
        // decimal, and 97.0 into 97.5 with none. Taking multiples of 97 keeps the long ranges
        // quick.
        const QString finer = QString::number(double(n) / perUnit, 'f', decimals + 1);
        if (n % 97 == 0 && takes(finer.left(finer.size() - 1) + QLatin1Char('5')))
            QFAIL(qPrintable(QStringLiteral("'%1' taken").arg(finer)));
    }
}

// A text the pattern refuses keeps the editor open on Enter and shows, beside
// it, the range the cell takes.
void TestValidators::refusedValueShowsTheRange_data()
{
    QTest::addColumn<InputRange>("range");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("angle ending in a point") << InputRanges::AnchorAngle << "89."
                                             << "允许 0 到 89.9，最多一位小数";
    QTest::newRow("zero length") << InputRanges::PileLength << "0"
                                 << "允许 0.1 到 100，最多一位小数";
    QTest::newRow("empty depth") << InputRanges::Depth << ""
                                 << "允许 0 到 100，最多一位小数";
    QTest::newRow("reduction of 7") << InputRanges::StiffnessReduction << "7"
                                    << "允许 70 到 100 的整数";
}

void TestValidators::refusedValueShowsTheRange()
{
    QFETCH(InputRange, range);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QTableWidget table(1, 2);
    table.setItem(0, 1, new QTableWidgetItem(QStringLiteral("5")));
    table.setItemDelegateForColumn(1, new DataLimitDelegate(range, &table));
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    table.setCurrentCell(0, 1);
    table.editItem(table.item(0, 1));
    auto *edit = table.viewport()->findChild<QLineEdit *>();
    QVERIFY(edit);
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
    QVERIFY(table.viewport()->findChild<QLineEdit *>());
    QCOMPARE(QToolTip::text(), QStringLiteral("数值无效：") + shown);
    QCOMPARE(table.item(0, 1)->text(), QStringLiteral("5"));
}

void TestValidators::invalidPatternOrNoChoicesMakeNoEditor()
{
    QWidget parent;
    // The group and the bracket are left open, so the expression does not compile. A null editor
    // tells the view that the cell cannot be edited.
    DataLimitDelegate invalid(QStringLiteral("(["), nullptr);
    ComboBoxDelegate noChoices({}, nullptr);
    QStandardItemModel model(1, 1);
    const QModelIndex index = model.index(0, 0);
    QVERIFY(!invalid.createEditor(&parent, {}, index));
    QVERIFY(!noChoices.createEditor(&parent, {}, index));
}

void TestValidators::pileTreeEditors_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QStringList>("choices");
    QTest::newRow("length") << rowCode(PileGroup, 1) << rangePattern(InputRanges::PileLength)
                            << QStringList();
    QTest::newRow("back pile top")
        << rowCode(BackPileGroup, 2) << rangePattern(InputRanges::TopElevation) << QStringList();
    QTest::newRow("diameter") << rowCode(PileGroup, 5) << rangePattern(InputRanges::SectionSize)
                              << QStringList();
    QTest::newRow("link beam width")
        << rowCode(LinkBeamGroup, 2) << rangePattern(InputRanges::SectionSize) << QStringList();
    QTest::newRow("grade") << rowCode(LinkBeamGroup, 3) << QString() << gradeChoices();
    QTest::newRow("section") << rowCode(BackPileGroup, 4) << QString() << sectionChoices();
    QTest::newRow("support") << rowCode(PileGroup, 8) << QString() << supportChoices();
    QTest::newRow("heading row") << 0 << QString() << QStringList();
    QTest::newRow("outside the groups") << rowCode(SoilGroup, 1) << QString() << QStringList();
}

void TestValidators::pileTreeEditors()
{
    QFETCH(int, code);
    QFETCH(QString, pattern);
    QFETCH(QStringList, choices);
    QTreeWidget tree;
    tree.setColumnCount(2);
    auto *item =
        new QTreeWidgetItem(&tree, QStringList{QStringLiteral("row"), QStringLiteral("1.2")});
    // Code 0 is left unset, so the heading row carries no data in that role rather than a stored
    // zero.
    if (code)
        item->setData(1, kCodeRole, code);
    TreePileDelegate delegate(nullptr);
    QWidget *editor = delegate.createEditor(tree.viewport(), {}, tree.model()->index(0, 1));
    if (pattern.isEmpty() && choices.isEmpty()) {
        QVERIFY(!editor);
        return;
    }
    QVERIFY(editor);
    // The editor's class picks the check, yet a wrong class still fails: a combo box on a length
    // row has its entries compared with an empty list, and a text field on a grade row has its
    // pattern compared with an empty one.
    if (auto *combo = qobject_cast<QComboBox *>(editor)) {
        QStringList offered;
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        QCOMPARE(offered, choices);
    } else {
        auto *edit = qobject_cast<QLineEdit *>(editor);
        QVERIFY(edit);
        auto *validator = qobject_cast<const QRegularExpressionValidator *>(edit->validator());
        QVERIFY(validator);
        // Comparing the pattern string is enough here, as patterns() and wholeRange() test what it
        // accepts.
        QCOMPARE(validator->regularExpression().pattern(), pattern);
    }
    delete editor;
}

// The patterns and hints made from the input ranges admit what the dialogs'
// hand-written patterns admitted, text for text; the input check holds files
// to the same ranges.
void TestValidators::rangePatterns_data()
{
    QTest::addColumn<InputRange>("range");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("hint");
    // The dialogs' former hand-written patterns.
    QTest::newRow("depth") << InputRanges::Depth << QString(R"(^((\d|[1-9]\d)(\.\d)?|100(\.0)?)$)")
                           << "允许 0 到 100，最多一位小数";
    QTest::newRow("pile length") << InputRanges::PileLength
                                 << QString(R"(^(0\.[1-9]|[1-9]\d?(\.\d)?|100(\.0)?)$)")
                                 << "允许 0.1 到 100，最多一位小数";
    QTest::newRow("pile top") << InputRanges::TopElevation
                              << QString(R"(^-?((\d|[1-9]\d)(\.\d)?|100(\.0)?)$)")
                              << "允许 -100 到 100，最多一位小数";
    QTest::newRow("section size") << InputRanges::SectionSize
                                  << QString(R"(^(0\.[1-9]|[1-9](\.\d)?|10(\.0)?)$)")
                                  << "允许 0.1 到 10，最多一位小数";
    QTest::newRow("spacing") << InputRanges::Spacing
                             << QString(R"(^(0\.[1-9]|(1?[1-9]|10)(\.\d)?|20(\.0)?)$)")
                             << "允许 0.1 到 20，最多一位小数";
    // The row distance now admits what the input check admits: 0 to 20.
    QTest::newRow("row distance") << InputRanges::RowDistance
                                  << QString(R"(^((1?\d)(\.\d)?|20(\.0)?)$)")
                                  << "允许 0 到 20，最多一位小数";
    QTest::newRow("whole numbers") << InputRange{70, 100, false, 0} << QString(R"(^([7-9]\d|100)$)")
                                   << "允许 70 到 100 的整数";
    // The patterns the base, modify, design and slope dialogs wrote by hand
    // before (the hints of those that had one).
    QTest::newRow("thrust, c and moduli") << InputRanges::Thrust << QString(R"(^\d{1,5}(\.\d)?$)")
                                          << "允许 0 到 99999.9，最多一位小数";
    QTest::newRow("trapezoid ratio")
        << InputRanges::DistributionRatio << QString(R"(^([01](\.\d)?|2(\.0)?)$)")
        << "允许 0 到 2，最多一位小数";
    QTest::newRow("stiffness reduction")
        << InputRanges::StiffnessReduction << QString(R"(^([7-9]\d|100)$)")
        << "允许 70 到 100 的整数";
    QTest::newRow("layer friction angle")
        << InputRanges::SoilFriction << QString(R"(^([1-4]?\d(\.\d)?|50(\.0)?)$)")
        << "允许 0 到 50，最多一位小数";
    QTest::newRow("prestress") << InputRanges::Prestress << QString(R"(^\d{1,3}(\.\d)?$)")
                               << "允许 0 到 999.9，最多一位小数";
    QTest::newRow("least stirrup spacing")
        << InputRanges::StirrupSpacing << QString(R"(^\d{1,3}(\.\d)?$)")
        << "允许 0 到 999.9，最多一位小数";
    QTest::newRow("displacement limit")
        << InputRanges::DisplacementLimit << QString(R"(^\d{1,3}(\.\d)?$)")
        << "允许 0 到 999.9，最多一位小数";
    QTest::newRow("grout diameter")
        << InputRanges::GroutDiameter << QString(R"(^([1-9]\d?|[1-4]\d\d|500)$)")
        << "允许 1 到 500 的整数";
    QTest::newRow("anchor angle") << InputRanges::AnchorAngle << QString(R"(^[1-8]?\d(\.\d)?$)")
                                  << "允许 0 到 89.9，最多一位小数";
    QTest::newRow("additional forces")
        << InputRanges::ForceValue << QString(R"(^-?\d{1,3}(\.\d)?$)")
        << "允许 -999.9 到 999.9，最多一位小数";
    QTest::newRow("moments") << InputRanges::MomentValue << QString(R"(^-?\d{1,3}(\.\d)?$)")
                             << "允许 -999.9 到 999.9，最多一位小数";
    QTest::newRow("bond strength")
        << InputRanges::BondStrength << QString(R"(^(([1-9]\d{1,2}|1\d{3})(\.\d)?|2000(\.0)?)$)")
        << "允许 10 到 2000，最多一位小数";
    QTest::newRow("anchor safety factors")
        << InputRanges::AnchorSafety << QString(R"(^([12](\.\d{1,2})?|3(\.0{1,2})?)$)")
        << "允许 1 到 3，最多两位小数";
    QTest::newRow("strand strength")
        << InputRanges::StrandStrength << QString(R"(^([4-9]\d\d|1[0-4]\d\d|1500)$)")
        << "允许 400 到 1500 的整数";
    QTest::newRow("embedment ratio") << InputRanges::EmbedRatio << QString(R"(^0(\.\d{1,6})?$)")
                                     << "允许 0 到 0.999999，最多六位小数";
    QTest::newRow("block weight") << InputRanges::BlockWeight << QString(R"(^\d{1,6}(\.\d{1,2})?$)")
                                  << "允许 0 到 999999.99，最多两位小数";
    QTest::newRow("block angle") << InputRanges::BlockAngle
                                 << QString(R"(^-?((\d|[1-8]\d)(\.\d{1,2})?|90)$)")
                                 << "允许 -90 到 90，最多两位小数";
    QTest::newRow("block length") << InputRanges::BlockLength << QString(R"(^\d{1,4}(\.\d{1,2})?$)")
                                  << "允许 0 到 9999.99，最多两位小数";
    QTest::newRow("block cohesion")
        << InputRanges::BlockCohesion << QString(R"(^\d{1,4}(\.\d{1,2})?$)")
        << "允许 0 到 9999.99，最多两位小数";
    QTest::newRow("block friction")
        << InputRanges::BlockFriction << QString(R"(^(\d|[1-8]\d)(\.\d{1,2})?$)")
        << "允许 0 到 89.99，最多两位小数";
    QTest::newRow("thrust safety factor")
        << InputRanges::ThrustFactor << QString(R"(^(1(\.\d{1,2})?|2(\.0{1,2})?)$)")
        << "允许 1 到 2，最多两位小数";
}

void TestValidators::rangePatterns()
{
    QFETCH(InputRange, range);
    QFETCH(QString, pattern);
    QFETCH(QString, hint);
    QCOMPARE(allowedText(range), hint);
    const QRegularExpression made(rangePattern(range));
    const QRegularExpression before(pattern);
    QVERIFY2(made.isValid(), qPrintable(made.errorString()));
    QStringList texts{"", "-", "1.", ".5", "05", "1.25", "-0", "-0.0", "100.00", "1e2", " 1"};
    for (int tenths = -1100; tenths <= 1100; ++tenths) {
        texts << QString::number(tenths / 10.0, 'f', 1);
        if (tenths % 10 == 0)
            texts << QString::number(tenths / 10);
    }
    for (int hundredths = -11000; hundredths <= 11000; hundredths += 7)
        texts << QString::number(hundredths / 100.0, 'f', 2);
    // Around either end, with up to two decimals and with zeros ahead.
    for (double end : {range.least, range.most}) {
        for (double step : {0.0, 0.01, 0.1, 1.0}) {
            for (double value : {end - step, end + step}) {
                for (int decimals = 0; decimals <= 2; ++decimals) {
                    const QString text = QString::number(value, 'f', decimals);
                    texts << text << QStringLiteral("0") + text << QStringLiteral("00") + text;
                }
            }
        }
    }
    for (const QString &text : texts)
        QVERIFY2(made.match(text).hasMatch() == before.match(text).hasMatch(), qPrintable(text));
}

QTEST_MAIN(TestValidators)
#include "tst_validators.moc"
