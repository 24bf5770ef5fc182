#include <QtTest>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleFactory>
#include <algorithm>
#include <functional>
#include <memory>

#include "engine/Engine.h"
#include "cases/CaseLines.h"
#include "design/DesignText.h"
#include "document/MdiChild.h"
#include "file/ProjectFile.h"
#include "model/Derive.h"
#include "view/FitDrawing.h"
#include "view/ProjectPainter.h"
#include "tests/support/FileChooser.h"
#include "tests/support/WhenShown.h"

using Answer = std::function<void(QWidget *)>;
Q_DECLARE_METATYPE(Answer)

namespace {

// The text must match exactly, because 不保存 contains 保存. Gives null when no button has the text.
QPushButton *buttonWithText(QMessageBox *box, const QString &text)
{
    for (QAbstractButton *button : box->buttons())
        if (button->text() == text)
            return qobject_cast<QPushButton *>(button);
    return nullptr;
}

// The document's project analysed, with its design lines after the
// analysis's, as the window runs them (the view is left as it is).
void analyse(MdiChild &document)
{
    QVERIFY(document.takeAnalysis(analyseDerived(document.project())).ok());
    std::vector<LogEntry> design;
    appendCasesDesign(document.analysed(), design);
    document.appendLog(design);
}

// The document drawn by the painting code onto a pixmap like the one the
// widget grabs into, with the widget's own font for the axis letters.
QImage paint(const MdiChild &document)
{
    QPixmap pixmap(document.size());
    QPainter painter(&pixmap);
    painter.setFont(document.font());
    paintProject(painter, document.analysed(), document.view(), document.size());
    painter.end();
    return pixmap.toImage().convertToFormat(QImage::Format_RGB32);
}

// The application style with the dialog button layout of another platform.
class ButtonLayoutStyle : public QProxyStyle {
public:
    explicit ButtonLayoutStyle(int buttonLayout) : layout(buttonLayout) { }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        // This one hint decides how a dialog button box sorts its buttons; the other hints go to
        // the wrapped style.
        if (hint == SH_DialogButtonLayout)
            return layout;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }

private:
    int layout;
};

} // namespace

// The life of one project document: names, the modified mark, saving,
// reopening, the save prompt and the view events.
class TestMdiChild : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void outputLinesPerDocument();
    void untitledNumbering();
    void construction();
    void saveBindsTheFile();
    void failedSaveKeepsTheMark_data();
    void failedSaveKeepsTheMark();
    void failedLoad();
    void reopenedKeepsViewAndDiagram();
    void askToSave_data();
    void askToSave();
    void promptEscapeCancels();
    void promptButtonOrder_data();
    void promptButtonOrder();
    void unchangedDocumentClosesSilently();
    void saveAsProposal_data();
    void saveAsProposal();
    void saveAsAddsExtension_data();
    void saveAsAddsExtension();
    void nameTypedAndEnterPressed_data();
    void nameTypedAndEnterPressed();
    void showFitsOnce();
    void resizeFitsUntilTheUserMoves_data();
    void resizeFitsUntilTheUserMoves();
    void doubleClick_data();
    void doubleClick();
    void wheel_data();
    void wheel();
    void pointerPosition();

private:
    // Joins the path and creates nothing, so it also serves for files that must be absent.
    QString scratch(const QString &name) const { return dir.filePath(name); }
    // Lives as long as the test object: files saved by one test are still there for the next, so
    // the tests use different names.
    QTemporaryDir dir;
};

void TestMdiChild::initTestCase()
{
    // A dialog nobody answers fails the test instead of hanging it.
    auto *watchdog = new QTimer(this);
    watchdog->setInterval(1000);
    // A dialog is rejected when two ticks in a row find it as the active modal widget, so it has
    // been open for about a second or more. The timer keeps running inside the dialog's own event
    // loop. QPointer goes null when the dialog is deleted, so a new one at the same address is not
    // taken for it.
    connect(watchdog, &QTimer::timeout, [] {
        static QPointer<QWidget> seen;
        QWidget *modal = QApplication::activeModalWidget();
        if (modal && modal == seen) {
            qWarning("unanswered dialog: %s", qPrintable(modal->windowTitle()));
            QMetaObject::invokeMethod(modal, "reject");
        }
        seen = modal;
    });
    watchdog->start();
    // QSettings built without arguments find their store by these two names; saveAsProposal uses
    // such objects.
    QCoreApplication::setOrganizationName(QStringLiteral("Quorrin"));
    QCoreApplication::setApplicationName(QStringLiteral("Orvane"));
    QVERIFY(dir.isValid());
}

// One counter for the whole run: closing documents does not give numbers
// back, and opening a file takes none.
void TestMdiChild::untitledNumbering()
{
    auto first = std::make_unique<MdiChild>();
    first->startUntitled();
    QCOMPARE(first->windowTitle(), QStringLiteral("新文件1.orv[*]"));
    QCOMPARE(first->filePath(), QStringLiteral("新文件1.orv"));
    QVERIFY(first->saveProject(scratch(QStringLiteral("numbered.orv"))));
    first.reset();

    MdiChild opened;
    QVERIFY(opened.loadProject(scratch(QStringLiteral("numbered.orv"))));
    MdiChild second;
    second.startUntitled();
    QCOMPARE(second.filePath(), QStringLiteral("新文件2.orv"));
    QVERIFY(second.isUntitled());
    QVERIFY(second.isWindowModified());
}

void TestMdiChild::construction()
{
    MdiChild document;
    QCOMPARE(document.objectName(), QStringLiteral("MdiChild"));
    QCOMPARE(document.size(), QSize(701, 623));
    QCOMPARE(document.windowTitle(), QStringLiteral("Form"));
    QVERIFY(document.testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(document.isUntitled());
    QVERIFY(!document.isWindowModified());
    QCOMPARE(document.view().status, int(StatusInput));
    QCOMPARE(document.view().pixelsPerMetre, 0.0);
    QVERIFY(!document.project().soilDatas.empty());
}

void TestMdiChild::saveBindsTheFile()
{
    MdiChild document;
    document.startUntitled();
    QVERIFY(document.saveProject(dir.path() + QStringLiteral("/./bound.orv")));
    QCOMPARE(document.filePath(),
             QFileInfo(scratch(QStringLiteral("bound.orv"))).canonicalFilePath());
    QVERIFY(!document.isUntitled());
    QVERIFY(!document.isWindowModified());
    QCOMPARE(document.windowTitle(), QStringLiteral("bound.orv[*]"));
    // A bound document saves to its file without asking for a name.
    document.setWindowModified(true);
    QVERIFY(document.save());
    QVERIFY(!document.isWindowModified());
}

void TestMdiChild::failedSaveKeepsTheMark_data()
{
    QTest::addColumn<bool>("bound");
    QTest::newRow("untitled document") << false;
    QTest::newRow("document bound to a file") << true;
}

// A write that fails shows its message and leaves the document as it was,
// still marked as changed.
void TestMdiChild::failedSaveKeepsTheMark()
{
    QFETCH(bool, bound);
    MdiChild document;
    document.startUntitled();
    if (bound) {
        QVERIFY(document.saveProject(scratch(QStringLiteral("kept.orv"))));
        document.setWindowModified(true);
    }
    const QString path = document.filePath();
    const QString title = document.windowTitle();
    QString shownTitle;
    QString shownText;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        shownTitle = box->windowTitle();
        shownText = box->text();
        box->accept();
    });
    QVERIFY(!document.saveProject(scratch(QStringLiteral("missing/folder/x.orv"))));
    QCOMPARE(shownTitle, QStringLiteral("澄砾抗滑桩"));
    QVERIFY(!shownText.isEmpty());
    QCOMPARE(document.filePath(), path);
    QCOMPARE(document.windowTitle(), title);
    QCOMPARE(document.isUntitled(), !bound);
    QVERIFY(document.isWindowModified());
}

void TestMdiChild::failedLoad()
{
    MdiChild document;
    bool warned = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        warned = box->windowTitle() == QStringLiteral("澄砾抗滑桩");
        box->accept();
    });
    QVERIFY(!document.loadProject(scratch(QStringLiteral("absent.orv"))));
    QVERIFY(warned);
    QVERIFY(document.isUntitled());
}

// Zoom, origin, status word and results are kept in the file; the reopened
// document paints the same diagram without a new analysis, fitted to its
// window rather than to the zoom of the window it was saved from.
void TestMdiChild::reopenedKeepsViewAndDiagram()
{
    MdiChild document;
    document.startUntitled();
    document.show();
    QVERIFY(QTest::qWaitForWindowExposed(&document));
    ViewTransform zoomed = document.view();
    zoomed.zoomIn(QPoint(200, 300));
    zoomed.zoomIn(QPoint(250, 100));
    document.setView(zoomed);
    analyse(document);
    document.setViewStatus(StatusAnalysed | StatusLabels | StatusMoment);
    QVERIFY(document.saveProject(scratch(QStringLiteral("analysed.orv"))));

    Analysis stored;
    ViewTransform storedView;
    QCOMPARE(ProjectFile()
                 .readFile(stored.project, stored.model, storedView,
                           scratch(QStringLiteral("analysed.orv")))
                 .message(),
             QString());
    // The file keeps six significant digits.
    QVERIFY(std::abs(storedView.pixelsPerMetre / document.view().pixelsPerMetre - 1) < 1e-5);
    QVERIFY(std::abs(storedView.fittedPixelsPerMetre / document.view().fittedPixelsPerMetre - 1)
            < 1e-5);
    QCOMPARE(storedView.x0, document.view().x0);
    QCOMPARE(storedView.y0, document.view().y0);

    MdiChild reopened;
    QVERIFY(reopened.loadProject(scratch(QStringLiteral("analysed.orv"))));
    reopened.resize(document.size());
    reopened.show();
    QVERIFY(QTest::qWaitForWindowExposed(&reopened));
    QVERIFY(!document.rect().contains(drawnRect(document.analysed(), document.view())));
    QVERIFY(reopened.rect().contains(drawnRect(reopened.analysed(), reopened.view())));
    QCOMPARE(reopened.view().status, int(StatusAnalysed | StatusLabels | StatusMoment));
    QCOMPARE(reopened.analysis().model.resultDatas.size(),
             document.analysis().model.resultDatas.size());
    QVERIFY(!reopened.isWindowModified());
    // The summary of the analysis is printed again, line for line.
    const auto summary = [](const QStringList &lines) {
        return lines.mid(lines.lastIndexOf(QStringLiteral(">>计算结果如下:")));
    };
    QVERIFY(summary(outputLines(document.log())).size() > 4);
    QCOMPARE(summary(outputLines(reopened.log())), summary(outputLines(document.log())));
    // The widget paints what the painting code draws (the axis letters,
    // in the widget's font, render with the widget's text settings).
    QImage grabbed = reopened.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QImage drawn = paint(reopened);
    const QRect axisIcon(0, reopened.height() - 130, 130, 130);
    for (QImage *image : {&grabbed, &drawn})
        QPainter(image).fillRect(axisIcon, Qt::white);
    QCOMPARE(grabbed, drawn);
    // The same diagram as the saved document shows, fitted alike.
    document.fitToWindow();
    const QImage before = paint(document);
    const QImage after = paint(reopened);
    int differing = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            differing += before.pixel(x, y) != after.pixel(x, y) ? 1 : 0;
    QVERIFY2(differing < before.width() * before.height() / 1000,
             qPrintable(QString::number(differing)));
}

void TestMdiChild::askToSave_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("mayClose");
    QTest::addColumn<bool>("stillModified");

    // stillModified is read only when the document survives, so its value has no effect in rows
    // with mayClose true.
    QTest::newRow("don't save") << true << QStringLiteral("不保存") << true << true;
    QTest::newRow("cancel") << true << QStringLiteral("取消") << false << true;
    QTest::newRow("save a bound document") << true << QStringLiteral("保存") << true << false;
    QTest::newRow("save an untitled one, dialog cancelled")
        << false << QStringLiteral("保存") << false << true;
}

void TestMdiChild::askToSave()
{
    QFETCH(bool, bound);
    QFETCH(QString, button);
    auto *document = new MdiChild;
    QPointer<MdiChild> alive(document);
    document->startUntitled();
    const QString path = scratch(QStringLiteral("prompted.orv"));
    if (bound) {
        QVERIFY(document->saveProject(path));
        document->setWindowModified(true);
    }
    const QString name = QFileInfo(document->filePath()).fileName();
    QStringList buttons;
    QString text;
    bool defaultIsSave = false;
    bool dialogShown = false;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        text = box->text();
        for (QAbstractButton *b : box->buttons())
            buttons << b->text();
        defaultIsSave = box->defaultButton() == buttonWithText(box, QStringLiteral("保存"));
        if (!bound && button == QStringLiteral("保存"))
            whenShown<QFileDialog>([&](QFileDialog *d) {
                dialogShown = true;
                d->reject();
            });
        buttonWithText(box, button)->click();
    });
    // Closing asks the same question; a document that may close is gone.
    document->close();
    QCOMPARE(text, QStringLiteral("是否保存对'%1'的修改?").arg(name));
    buttons.sort();
    QCOMPARE(buttons, (QStringList{QStringLiteral("不保存"), QStringLiteral("保存"),
                                   QStringLiteral("取消")}));
    QVERIFY(defaultIsSave);
    QCOMPARE(dialogShown, !bound && button == QStringLiteral("保存"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QFETCH(bool, mayClose);
    QCOMPARE(alive.isNull(), mayClose);
    if (alive) {
        QTEST(alive->isWindowModified(), "stillModified");
        delete alive;
    }
    // An unchanged document closes without a prompt.
    MdiChild untouched;
    QVERIFY(untouched.askToSave());
}

// An opened file that was only analysed, zoomed and switched between
// diagrams closes without a prompt.
void TestMdiChild::unchangedDocumentClosesSilently()
{
    {
        MdiChild source;
        source.startUntitled();
        QVERIFY(source.saveProject(scratch(QStringLiteral("untouched.orv"))));
    }
    auto *document = new MdiChild;
    QPointer<MdiChild> alive(document);
    QVERIFY(document->loadProject(scratch(QStringLiteral("untouched.orv"))));
    analyse(*document);
    document->setViewStatus(StatusAnalysed | StatusShear);
    ViewTransform zoomed = document->view();
    zoomed.zoomIn(QPoint(10, 10));
    document->setView(zoomed);
    bool prompted = false;
    QPointer<QTimer> watcher = whenShown<QMessageBox>([&](QMessageBox *box) {
        prompted = true;
        buttonWithText(box, QStringLiteral("取消"))->click();
    });
    QVERIFY(document->close());
    delete watcher.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(alive.isNull());
    QVERIFY(!prompted);
}

// The escape key answers the prompt with 取消: the document stays, modified.
void TestMdiChild::promptEscapeCancels()
{
    MdiChild document;
    document.startUntitled();
    bool closed = false;
    QPointer<QTimer> watcher = whenShown<QMessageBox>([&](QMessageBox *box) {
        QTest::keyClick(box, Qt::Key_Escape);
        closed = !box->isVisible();
        if (!closed)
            buttonWithText(box, QStringLiteral("保存"))->click();
    });
    QVERIFY(!document.askToSave());
    QVERIFY(closed);
    QVERIFY(document.isWindowModified());
    QVERIFY(document.isUntitled());
}

void TestMdiChild::promptButtonOrder_data()
{
    QTest::addColumn<int>("layout");
    QTest::newRow("Windows layout") << int(QDialogButtonBox::WinLayout);
    QTest::newRow("KDE layout") << int(QDialogButtonBox::KdeLayout);
    QTest::newRow("GNOME layout") << int(QDialogButtonBox::GnomeLayout);
    QTest::newRow("macOS layout") << int(QDialogButtonBox::MacLayout);
}

// The prompt shows 保存, 不保存 and 取消 from left to right whatever the
// platform's order of button roles.
void TestMdiChild::promptButtonOrder()
{
    QFETCH(int, layout);
    // setStyle deletes the style it replaces, so the name is kept and the style is created afresh
    // from it after the prompt.
    const QString styleName = QApplication::style()->objectName();
    QApplication::setStyle(new ButtonLayoutStyle(layout));
    MdiChild document;
    document.startUntitled();
    QStringList order;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        QList<QAbstractButton *> shown = box->buttons();
        // buttons() does not list the buttons by place on screen. Their positions are mapped to
        // the box, so that the x values share one origin.
        std::sort(shown.begin(), shown.end(), [box](QAbstractButton *a, QAbstractButton *b) {
            return a->mapTo(box, QPoint()).x() < b->mapTo(box, QPoint()).x();
        });
        for (QAbstractButton *b : shown)
            order << b->text();
        buttonWithText(box, QStringLiteral("取消"))->click();
    });
    QVERIFY(!document.askToSave());
    // Put back before the order is compared, since a failing QCOMPARE returns at once and would
    // leave the style to later tests.
    QApplication::setStyle(QStyleFactory::create(styleName));
    QCOMPARE(order, (QStringList{QStringLiteral("保存"), QStringLiteral("不保存"),
                                 QStringLiteral("取消")}));
}

void TestMdiChild::saveAsProposal_data()
{
    QTest::addColumn<bool>("bound");
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("proposedName");
    // fileName plays two parts: for a bound document it is the file to save first, for an untitled
    // one a dash means that no last folder is stored. The proposed name of an untitled document
    // depends on the running counter, so the test works it out.
    QTest::newRow("untitled from the last directory") << false << QString() << QString();
    QTest::newRow("untitled without a last directory") << false << QStringLiteral("-") << QString();
    QTest::newRow("bound keeps its folder, last suffix dropped")
        << true << QStringLiteral("a.b.orv") << QStringLiteral("a.b");
}

// The save dialog proposes the document's folder (or the last folder used)
// and its base name, with the caption and filter of the program; choosing a
// name saves there.
void TestMdiChild::saveAsProposal()
{
    QFETCH(bool, bound);
    QFETCH(QString, fileName);
    QFETCH(QString, proposedName);
    const QString lastDir = scratch(QStringLiteral("last"));
    QVERIFY(QDir().mkpath(lastDir));
    // "-" in the table: no directory remembered; the dialog then starts in
    // the working directory.
    const bool remembered = fileName != QStringLiteral("-");
    if (remembered)
        QSettings().setValue(QStringLiteral("lastpath"), lastDir);
    else
        QSettings().remove(QStringLiteral("lastpath"));

    MdiChild document;
    document.startUntitled();
    QString expectedDir = QFileInfo(remembered ? lastDir : QDir::currentPath()).canonicalFilePath();
    if (bound) {
        QVERIFY(document.saveProject(scratch(fileName)));
        expectedDir = QFileInfo(dir.path()).canonicalFilePath();
    } else {
        proposedName = QFileInfo(document.filePath()).completeBaseName();
    }
    QString caption;
    QString shownDir;
    QString shownName;
    QStringList filters;
    static int saved = 0;
    const QString target = scratch(QStringLiteral("chosen-%1.orv").arg(++saved));
    whenShown<QFileDialog>([&](QFileDialog *d) {
        caption = d->windowTitle();
        shownDir = d->directory().absolutePath();
        if (auto *edit = d->findChild<QLineEdit *>())
            shownName = edit->text();
        filters = d->nameFilters();
        chooseFile(d, target);
        QMetaObject::invokeMethod(d, "accept");
    });
    QVERIFY(document.saveAs());
    QCOMPARE(caption, QStringLiteral("另存"));
    QCOMPARE(shownDir, expectedDir);
    QCOMPARE(shownName, proposedName);
    // All files are "*": a file without a point is a file too.
    QCOMPARE(filters,
             (QStringList{QStringLiteral("数据文件(*.orv)"), QStringLiteral("所有文件(*)")}));
    QCOMPARE(document.filePath(), QFileInfo(target).canonicalFilePath());
    QVERIFY(!document.isUntitled());
}

void TestMdiChild::saveAsAddsExtension_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("allFiles");
    QTest::addColumn<QString>("written");
    QTest::newRow("name without extension")
        << QStringLiteral("typed") << false << QStringLiteral("typed.orv");
    QTest::newRow("name with the extension")
        << QStringLiteral("whole.orv") << false << QStringLiteral("whole.orv");
    QTest::newRow("upper-case extension kept")
        << QStringLiteral("UPPER.ORV") << false << QStringLiteral("UPPER.ORV");
    // The 2 after the point is not taken for an extension, so .orv is added instead of treating
    // the name as complete.
    QTest::newRow("name with a point of its own")
        << QStringLiteral("v1.2") << false << QStringLiteral("v1.2.orv");
    QTest::newRow("Chinese name") << QStringLiteral("某工程") << false
                                  << QStringLiteral("某工程.orv");
    QTest::newRow("all files keeps the name as typed")
        << QStringLiteral("plain") << true << QStringLiteral("plain");
}

// A name typed in the save dialog without an extension is saved as a project
// file that the open dialog's filter shows again.
void TestMdiChild::saveAsAddsExtension()
{
    QFETCH(QString, typed);
    QFETCH(bool, allFiles);
    QFETCH(QString, written);
    QDir(dir.path()).mkdir(QStringLiteral("typed"));
    const QString folder = scratch(QStringLiteral("typed"));
    MdiChild document;
    document.startUntitled();
    whenShown<QFileDialog>([&](QFileDialog *d) {
        if (allFiles)
            d->selectNameFilter(d->nameFilters().value(1));
        chooseFile(d, folder + QLatin1Char('/') + typed);
        QMetaObject::invokeMethod(d, "accept");
    });
    QVERIFY(document.saveAs());
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    QCOMPARE(QFileInfo(document.filePath()).fileName(), written);
    QVERIFY(QFile::remove(document.filePath()));
}

void TestMdiChild::nameTypedAndEnterPressed_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::newRow("name without extension")
        << QStringLiteral("slope1") << QStringLiteral("slope1.orv");
    QTest::newRow("name with a point of its own")
        << QStringLiteral("k12.3") << QStringLiteral("k12.3.orv");
    QTest::newRow("name with the extension")
        << QStringLiteral("whole.orv") << QStringLiteral("whole.orv");
}

// As a user saves: the name typed into the dialog's name field, which keeps
// the focus, and Enter pressed there.
void TestMdiChild::nameTypedAndEnterPressed()
{
    QFETCH(QString, typed);
    QFETCH(QString, written);
    const QString folder = scratch(QStringLiteral("entered-") + typed);
    QVERIFY(QDir().mkpath(folder));
    MdiChild document;
    document.startUntitled();
    bool focused = false;
    whenShown<QFileDialog>([&](QFileDialog *d) {
        d->setDirectory(folder);
        auto *edit = d->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        if (!edit) {
            d->reject();
            return;
        }
        QApplication::setActiveWindow(d);
        edit->setFocus();
        focused = edit->hasFocus();
        edit->clear();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
        if (d->isVisible())
            d->reject();
    });
    QVERIFY(document.saveAs());
    QVERIFY(focused);
    QCOMPARE(QDir(folder).entryList(QDir::Files), QStringList{written});
    QCOMPARE(QFileInfo(document.filePath()).fileName(), written);
}

// The first show fits everything drawn into the widget, filling it on one
// side but for a margin; a stored scale is kept.
void TestMdiChild::showFitsOnce()
{
    MdiChild fresh;
    fresh.resize(520, 380);
    fresh.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fresh));
    const QRect drawn = drawnRect(fresh.analysed(), fresh.view());
    QVERIFY(fresh.rect().contains(drawn));
    QVERIFY(drawn.width() > fresh.width() - 40 || drawn.height() > fresh.height() - 40);

    MdiChild stored;
    ViewTransform placed = stored.view();
    placed.pixelsPerMetre = placed.fittedPixelsPerMetre = 3;
    placed.x0 = 17;
    stored.setView(placed);
    stored.show();
    QVERIFY(QTest::qWaitForWindowExposed(&stored));
    QCOMPARE(stored.view().pixelsPerMetre, 3.0);
    QCOMPARE(stored.view().x0, 17);
}

// A resize (of the window, or of the dock beside it) fits the drawing to the
// new size again, until the user zooms or pans; 适应窗口 then fits it once
// more and lets resizes fit again.
void TestMdiChild::resizeFitsUntilTheUserMoves_data()
{
    QTest::addColumn<int>("move"); // 0 none, 1 wheel, 2 middle drag, 3 right drag
    QTest::addColumn<bool>("refits");
    QTest::newRow("untouched view follows the size") << 0 << true;
    QTest::newRow("zoomed view is kept") << 1 << false;
    QTest::newRow("view panned with the middle button is kept") << 2 << false;
    QTest::newRow("view panned with the right button is kept") << 3 << false;
}

void TestMdiChild::resizeFitsUntilTheUserMoves()
{
    QFETCH(int, move);
    QFETCH(bool, refits);
    MdiChild document;
    document.resize(700, 600);
    document.show();
    QVERIFY(QTest::qWaitForWindowExposed(&document));
    if (move == 1) {
        QWheelEvent wheel(QPointF(300, 300), QPointF(300, 300), QPoint(), QPoint(0, 120),
                          Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(&document, &wheel);
    } else if (move >= 2) {
        const Qt::MouseButton button = move == 2 ? Qt::MiddleButton : Qt::RightButton;
        const int x0 = document.view().x0;
        const int y0 = document.view().y0;
        QTest::mousePress(&document, button, {}, QPoint(300, 300));
        QMouseEvent drag(QEvent::MouseMove, QPointF(340, 290), Qt::NoButton, button,
                         Qt::NoModifier);
        QApplication::sendEvent(&document, &drag);
        QTest::mouseRelease(&document, button, {}, QPoint(340, 290));
        QCOMPARE(document.view().x0, x0 + 40);
        QCOMPARE(document.view().y0, y0 - 10);
    }
    const double before = document.view().pixelsPerMetre;
    document.resize(400, 300);
    QCoreApplication::processEvents();
    QCOMPARE(document.rect().contains(drawnRect(document.analysed(), document.view())), refits);
    QCOMPARE(document.view().pixelsPerMetre != before, refits);

    // Another view of the project keeps the user's placing.
    const double placed = document.view().pixelsPerMetre;
    analyse(document);
    document.setViewStatus(StatusAnalysed | StatusMoment);
    document.repaint();
    QCOMPARE(document.view().pixelsPerMetre != placed, refits);

    document.fitToWindow();
    QVERIFY(document.rect().contains(drawnRect(document.analysed(), document.view())));
    // Unplaced, switching to another view fits that view: centred.
    document.setViewStatus(StatusAnalysed | StatusLabels | StatusShear);
    document.repaint();
    const QRect shear = drawnRect(document.analysed(), document.view());
    QVERIFY(document.rect().contains(shear));
    qDebug() << shear << document.rect();
    QVERIFY(std::abs(shear.center().x() - document.width() / 2) <= 3);
    document.resize(900, 500);
    QCoreApplication::processEvents();
    const QRect drawn = drawnRect(document.analysed(), document.view());
    QVERIFY(document.rect().contains(drawn));
    // Filling the height below the legend of the shear diagram.
    QVERIFY(drawn.height() > 500 - 80);
}

void TestMdiChild::doubleClick_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("fits");
    QTest::newRow("middle button fits again") << int(Qt::MiddleButton) << true;
    QTest::newRow("left button does nothing") << int(Qt::LeftButton) << false;
}

void TestMdiChild::doubleClick()
{
    QFETCH(int, button);
    QFETCH(bool, fits);
    MdiChild document;
    ViewTransform placed = document.view();
    placed.pixelsPerMetre = placed.fittedPixelsPerMetre = 3;
    placed.x0 = 17;
    document.setView(placed);
    QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(50, 50), Qt::MouseButton(button),
                      Qt::MouseButton(button), Qt::NoModifier);
    QApplication::sendEvent(&document, &click);
    QCOMPARE(document.view().x0 != 17, fits);
    QCOMPARE(document.view().pixelsPerMetre != 3.0, fits);
}

void TestMdiChild::wheel_data()
{
    QTest::addColumn<QPoint>("angle");
    QTest::addColumn<int>("zoom"); // 1 in, -1 out, 0 ignored

    // Angles are in eighths of a degree. The rows agree with dividing by 8 and then by 15,
    // rounding to the nearest whole number each time: 60 gives 7.5, then 8, then 0.53, then 1.
    QTest::newRow("one notch away zooms in") << QPoint(0, 120) << 1;
    QTest::newRow("one notch towards zooms out") << QPoint(0, -120) << -1;
    QTest::newRow("horizontal wheel zooms out") << QPoint(120, 0) << -1;
    QTest::newRow("7.5 degrees round up to one step") << QPoint(0, 60) << 1;
    // 56 gives 7 degrees, and 7 / 15 = 0.47 rounds to 0 steps; a turn that is not zero but has no
    // positive step zooms out. A horizontal notch has 0 in y and goes the same way.
    QTest::newRow("7 degrees are no step, zoom out") << QPoint(0, 56) << -1;
    QTest::newRow("half a degree rounds up to one") << QPoint(0, 4) << -1;
    // -4 / 8 = -0.5 rounds up to 0 degrees, so nothing is left to act on, while +0.5 rounds to 1
    // in the row above.
    QTest::newRow("minus half a degree rounds up to none") << QPoint(0, -4) << 0;
    QTest::newRow("below half a degree is ignored") << QPoint(3, 3) << 0;
}

void TestMdiChild::wheel()
{
    QFETCH(QPoint, angle);
    QFETCH(int, zoom);
    MdiChild document;
    ViewTransform placed = document.view();
    placed.pixelsPerMetre = placed.fittedPixelsPerMetre = 12;
    placed.x0 = 300;
    placed.y0 = 60;
    document.setView(placed);
    QWheelEvent event(QPointF(420, 300), QPointF(420, 300), QPoint(), angle, Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setAccepted(false);
    QApplication::sendEvent(&document, &event);
    const double expected = zoom > 0 ? 12 / 0.75 : zoom < 0 ? 12 * 0.75 : 12;
    QCOMPARE(document.view().pixelsPerMetre, expected);
    QCOMPARE(event.isAccepted(), zoom != 0);
    if (zoom > 0)
        QCOMPARE(document.view().x0, 260);
}

void TestMdiChild::pointerPosition()
{
    MdiChild document;
    ViewTransform placed = document.view();
    placed.pixelsPerMetre = 10;
    placed.x0 = 100;
    placed.y0 = 50;
    document.setView(placed);
    QSignalSpy spy(&document, &MdiChild::mousePosition);
    QMouseEvent move(QEvent::MouseMove, QPointF(153, 84), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(&document, &move);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("x=5.3: y=-3.4"));
    // The position follows the pointer without a button held, and is
    // cleared when the pointer leaves the drawing.
    QVERIFY(document.hasMouseTracking());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&document, &leave);
    QCOMPARE(spy.count(), 2);
    QCOMPARE(spy.at(1).at(0).toString(), QString());
}

QTEST_MAIN(TestMdiChild)
// A new document's output holds the welcome line alone; each document keeps
// its own lines and tells of each one added.
void TestMdiChild::outputLinesPerDocument()
{
    MdiChild first;
    MdiChild second;
    QCOMPARE(outputLines(first.log()), QStringList{QStringLiteral(">>欢迎使用澄砾抗滑桩软件")});
    QCOMPARE(second.log().size(), std::size_t(1));
    QStringList told;
    connect(&first, &MdiChild::logAppended, [&told](const LogEntry &e) { told << e.line(); });
    first.appendLog({Severity::Information, QStringLiteral("第1次试算")});
    QCOMPARE(told, QStringList{QStringLiteral(">>第1次试算")});
    QCOMPARE(first.log().size(), std::size_t(2));
    QCOMPARE(second.log().size(), std::size_t(1));

    // An analysis taken in tells the output of every line, the refusal of
    // input that fails its check included.
    told.clear();
    Project shallow = first.project();
    shallow.soilDatas.pop_back();
    const Analysis refused = analyseDerived(derive(shallow));
    QVERIFY(refused.error());
    QVERIFY(!first.takeAnalysis(Analysis(refused)).ok());
    QCOMPARE(told, refused.lines());
    QCOMPARE(told.last(), QStringLiteral(">>错误：土层深度不够"));
}

#include "tst_mdichild.moc"
