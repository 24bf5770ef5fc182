#include <QtTest>
#include <QMessageBox>
#include <QPushButton>
#include <functional>

#include "ProjectFields.h"
#include "document/MdiChild.h"

// Undo steps of one document: every edit undone and redone restores the
// project field by field, derived values included, and the modified mark
// follows the stack's clean state through saving, undoing and closing.

using Edit = std::function<void(Project &)>;

namespace {

// Edits of input records; each is followed by the derived-value update, as
// the input commands do.
const struct {
    // UTF-8 text serving both as the step's name, converted with fromUtf8, and as the plain
    // message of QVERIFY2.
    const char *step;
    Edit edit;
} kEdits[] = {
    {"修改滑面深度", [](Project &d) { d.baseData.SlideDepth_h = 10; }},
    {"修改支护形式", [](Project &d) { d.baseData.PileForm = DoubleRow; }},
    {"增加岩土层",
     [](Project &d) {
         d.soilDatas.push_back(d.soilDatas.back());
         d.soilDatas.back().Name = "基岩";
     }},
    {"修改锚索",
     [](Project &d) {
         d.anchors[0].Size_angle = 30;
         d.anchors[0].Proprety_object = BackPile;
     }},
    {"修改设计参数",
     [](Project &d) {
         d.designData.Factor_gamma0 = 1.1;
         d.designData.Bar_diameter = 32;
     }},
    {"修改滑坡推力",
     [](Project &d) {
         d.slopeSection = SlopeSection{{{1200, 30, 20, 10, 18, 0}, {900, 10, 16, 10, 18, 0}}};
     }},
    {"修改滑块",
     [](Project &d) {
         d.slopeSection->blocks[1].W = 950;
         d.slopeSection->factor = 1.3;
     }},
};

void edit(MdiChild &document, const char *step, const Edit &change)
{
    document.edit(QString::fromUtf8(step), [&change](Project &project) {
        change(project);
        return true;
    });
}

} // namespace

class UndoDocumentTest : public QObject {
    Q_OBJECT
private slots:
    void stepsRestoreEveryField();
    void markFollowsCleanState_data();
    void markFollowsCleanState();
    void editsNeverDeriveFromDerivedValues();
};

void UndoDocumentTest::stepsRestoreEveryField()
{
    MdiChild document;
    document.startUntitled();
    int restored = 0;
    connect(&document, &MdiChild::projectRestored, [&] { ++restored; });
    QList<QStringList> snapshots{savedFields(document.analysed())};
    for (const auto &e : kEdits) {
        edit(document, e.step, e.edit);
        snapshots << savedFields(document.analysed());
        QVERIFY2(snapshots.last() != snapshots[snapshots.size() - 2], e.step);
    }
    QCOMPARE(restored, 0);
    const int last = int(std::size(kEdits));
    QCOMPARE(document.undoStack().count(), last);

    for (int i = last; i > 0; --i) {
        QCOMPARE(document.undoStack().undoText(), QString::fromUtf8(kEdits[i - 1].step));
        document.undo();
        QCOMPARE(savedFields(document.analysed()), snapshots[i - 1]);
    }
    QVERIFY(!document.undoStack().canUndo());
    for (int i = 1; i <= last; ++i) {
        QCOMPARE(document.undoStack().redoText(), QString::fromUtf8(kEdits[i - 1].step));
        document.redo();
        QCOMPARE(savedFields(document.analysed()), snapshots[i]);
    }
    QCOMPARE(restored, 2 * last);

    // An edit after undoing drops the steps undone.
    document.undo();
    document.undo();
    edit(document, "修改桩长", [](Project &d) { d.pileData.Size_length = 20; });
    QVERIFY(!document.undoStack().canRedo());
    QCOMPARE(document.undoStack().count(), last - 1);
    document.undo();
    QCOMPARE(savedFields(document.analysed()), snapshots[last - 2]);
    document.setWindowModified(false);
}

// Operations: e edit, s save, u undo, r redo. After them the document shows
// the mark or not, and closing asks to save exactly while it shows.
void UndoDocumentTest::markFollowsCleanState_data()
{
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("operations");
    QTest::addColumn<bool>("modified");

    QTest::newRow("opened") << true << "" << false;
    QTest::newRow("opened, edited") << true << "e" << true;
    QTest::newRow("opened, edit undone") << true << "eu" << false;
    QTest::newRow("edit undone, redone") << true << "eur" << true;
    QTest::newRow("saved, undone") << true << "esu" << true;
    QTest::newRow("saved, undone, redone") << true << "esur" << false;
    // The save marks position 2 as clean; two undos reach 0 and two redos return to 2, so the mark
    // goes away again.
    QTest::newRow("two undone past the save, redone") << true << "eesuurr" << false;
    QTest::newRow("undone, other edit") << true << "eue" << true;
    QTest::newRow("saved after undo, redone") << true << "eeusr" << true;
    QTest::newRow("new") << false << "" << true;
    // A new document has no saved state to return to, so even an empty stack leaves it modified.
    QTest::newRow("new, edit undone") << false << "eu" << true;
    QTest::newRow("new, saved") << false << "es" << false;
    QTest::newRow("new, saved, undone") << false << "esu" << true;
    QTest::newRow("new, saved, undone, redone") << false << "esur" << false;
}

void UndoDocumentTest::markFollowsCleanState()
{
    QFETCH(bool, opened);
    QFETCH(QString, operations);
    QFETCH(bool, modified);

    QTemporaryDir dir;
    const QString path = dir.filePath("project.orv");
    QPointer<MdiChild> document = new MdiChild;
    if (opened) {
        QVERIFY(document->saveProject(path));
        QVERIFY(document->loadProject(path));
    } else {
        document->startUntitled();
    }
    double depth = 8;
    for (const QChar op : operations) {
        if (op == 'e')
            edit(*document, "修改滑面深度", [&](Project &d) { d.baseData.SlideDepth_h = ++depth; });
        else if (op == 's')
            QVERIFY(document->saveProject(path));
        else if (op == 'u')
            document->undo();
        else
            document->redo();
    }
    QCOMPARE(document->isWindowModified(), modified);
    QCOMPARE(document->undoStack().isClean(), !modified);

    bool asked = false;
    auto *answer = new QTimer(document);
    connect(answer, &QTimer::timeout, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        asked = true;
        for (QAbstractButton *button : box->buttons())
            if (button->text() == QStringLiteral("不保存"))
                button->click();
    });
    answer->start(5);
    QVERIFY(document->close());
    QCOMPARE(asked, modified);
}

// A C50 pile with its modulus reduced: every accepted edit derives the
// modulus from the grade again, so four edits leave E where one leaves it.
void UndoDocumentTest::editsNeverDeriveFromDerivedValues()
{
    MdiChild document;
    document.startUntitled();
    edit(document, "修改桩身混凝土强度等级", [](Project &d) {
        d.pileData.Proprety_grade = 50;
        d.baseData.Setting_reduceE = 0.8f;
    });
    const double once = document.project().pileData.Proprety_E;
    QCOMPARE(once, 3.45e7 * double(0.8f));
    double depth = 8;
    for (int n = 0; n < 4; ++n)
        edit(document, "修改滑面深度", [&](Project &d) { d.baseData.SlideDepth_h = ++depth; });
    QCOMPARE(document.project().pileData.Proprety_E, once);
    document.setWindowModified(false);
}

QTEST_MAIN(UndoDocumentTest)
#include "tst_undo_document.moc"
