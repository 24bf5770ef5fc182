#include <QComboBox>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>

#include "dialogs/Delegates.h"

// The input patterns refuse what the fields must never hold, and the delegates
// hand them to the editors they create.
class TestValidators : public QObject {
    Q_OBJECT
private slots:
    void patterns_data();
    void patterns();
    void invalidPatternOrNoChoicesMakeNoEditor();
    void pileTreeEditors_data();
    void pileTreeEditors();
};

namespace {

// Whether a cell limited by the pattern commits the text: the delegate must
// create a text field, and its validator must find the text acceptable.
bool commits(const QString &pattern, QString text)
{
    QWidget parent;
    QStandardItemModel model(1, 1);
    DataLimitDelegate delegate(pattern, nullptr);
    auto *edit = qobject_cast<QLineEdit *>(delegate.createEditor(&parent, {}, model.index(0, 0)));
    if (!edit)
        return false;
    int position = 0;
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
        const QString &pattern;
        QStringList accept;
        QStringList refuse;
    } cases[] = {
        {"V0", Pattern::V0, {}, {"", "1", "a"}},
        {"V1", Pattern::V1, {"", "岩土层1", "粉质黏土-2|a", "ABC-9"}, {"岩 土", "a_b", "1.5"}},
        {"V2", Pattern::V2, {"0", "0.5", "6", "99.9", "100"}, {"100.0", "101", "-1", "01"}},
        {"V3", Pattern::V3, {"0", "012.5", "99999.9", "480"}, {"100000", "-5", "1.25", ".5"}},
        {"V4", Pattern::V4, {"0", "1.5", "2"}, {"2.0", "2.5", "3"}},
        {"V5", Pattern::V5, {"0", "0.1", "3.5", "19.9", "20"}, {"0.0", "20.0", "21"}},
        {"V6", Pattern::V6, {"70", "85", "100"}, {"69", "100.0", "85.5", "101"}},
        {"V7", Pattern::V7, {"0.1", "16", "99.9", "100"}, {"0", "0.0", "-5", "100.1"}},
        {"V8", Pattern::V8, {"0", "20", "49.9", "50"}, {"50.0", "51", "-1"}},
        {"V9", Pattern::V9, {"-5", "-100", "0", "2.5", "100"}, {"-100.5", "101", "--1"}},
        {"V10", Pattern::V10, {"0", "0.1", "1.2", "9.9", "10"}, {"0.0", "10.0", "10.5", "11"}},
        {"V11", Pattern::V11, {"0", "150.5", "999.9"}, {"1000", "-1", "1.25"}},
        {"V12", Pattern::V12, {"1", "150", "499", "500"}, {"0", "501", "600", "15.5"}},
        {"V13", Pattern::V13, {"0", "8.9", "10", "25", "89.9"}, {"9", "9.5", "90", "-1"}},
        {"V14", Pattern::V14, {"-999.9", "0", "50", "999.9"}, {"1000", "-1000", "1.25"}},
    };
    for (const auto &c : cases) {
        for (const QString &text : c.accept)
            QTest::addRow("%s accepts '%s'", c.name, qPrintable(text)) << c.pattern << text << true;
        for (const QString &text : c.refuse)
            QTest::addRow("%s refuses '%s'", c.name, qPrintable(text)) << c.pattern << text << false;
    }
}

void TestValidators::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QCOMPARE(commits(pattern, text), accepted);
}

void TestValidators::invalidPatternOrNoChoicesMakeNoEditor()
{
    QWidget parent;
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
    QTest::newRow("length") << 1001 << Pattern::V7 << QStringList();
    QTest::newRow("back pile top") << 2002 << Pattern::V9 << QStringList();
    QTest::newRow("diameter") << 1005 << Pattern::V10 << QStringList();
    QTest::newRow("link beam width") << 3002 << Pattern::V10 << QStringList();
    QTest::newRow("grade") << 3003 << QString() << gradeChoices();
    QTest::newRow("section") << 2004 << QString() << sectionChoices();
    QTest::newRow("support") << 1008 << QString() << supportChoices();
    QTest::newRow("heading row") << 0 << QString() << QStringList();
    QTest::newRow("outside the groups") << 4001 << QString() << QStringList();
}

void TestValidators::pileTreeEditors()
{
    QFETCH(int, code);
    QFETCH(QString, pattern);
    QFETCH(QStringList, choices);
    QTreeWidget tree;
    tree.setColumnCount(2);
    auto *item = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("row"), QStringLiteral("1.2")});
    if (code)
        item->setData(1, kCodeRole, code);
    TreePileDelegate delegate(nullptr);
    QWidget *editor =
        delegate.createEditor(tree.viewport(), {}, tree.model()->index(0, 1));
    if (pattern.isEmpty() && choices.isEmpty()) {
        QVERIFY(!editor);
        return;
    }
    QVERIFY(editor);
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
        QCOMPARE(validator->regularExpression().pattern(), pattern);
    }
    delete editor;
}

QTEST_MAIN(TestValidators)
#include "tst_validators.moc"
