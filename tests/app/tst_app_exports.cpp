#include <QAction>
#include <QClipboard>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QtTest>

#include "app/ExportCommands.h"
#include "app/MainWindow.h"
#include "app/ResultTableDock.h"
#include "design/Design.h"
#include "document/MdiChild.h"
#include "report/NodeTable.h"
#include "tests/support/FileChooser.h"
#include "tests/support/WhenShown.h"

// The report, picture and table commands of the main window: their enabling,
// the results table with its copy, and the files they write.
class ExportsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void commandsFollowTheAnalysis();
    void tableSortsAndCopies_data();
    void tableSortsAndCopies();
    void writesFilesWithExtension_data();
    void writesFilesWithExtension();
    void failedWriteShowsWhy();
    void printProposesTheProject();

private:
    // Shared by every data row, so a file left behind by one row would fail the folder listing
    // checked in the next.
    QTemporaryDir files;
};

namespace {

// Searches all descendants by object name; an unknown name gives null, so callers must pass a name
// the window really has.
QAction *action(QWidget &window, const char *name)
{
    return window.findChild<QAction *>(name);
}

// An analysed new document in the window.
MdiChild *analysedDocument(MainWindow &window)
{
    // The order matters: actNew makes the document active, and actAnalyse works on the active one.
    action(window, "actNew")->trigger();
    action(window, "actAnalyse")->trigger();
    return window.activeDocument();
}

ResultTableDock *table(MainWindow &window)
{
    return window.findChild<ResultTableDock *>();
}

// A file that cannot be opened reads as empty, so a startsWith check on it fails instead of
// crashing.
QByteArray bytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

void ExportsTest::init()
{
    QSettings().clear();
    // Must follow the clear, which would wipe the remembered folder again.
    QSettings().setValue(QStringLiteral("lastpath"), files.path());
}

void ExportsTest::commandsFollowTheAnalysis()
{
    MainWindow window;
    const char *const commands[] = {"actPrintPreview", "actPrint", "actReport", "actExportPicture"};
    for (const char *name : commands)
        QVERIFY2(!action(window, name)->isEnabled(), name);
    action(window, "actNew")->trigger();
    for (const char *name : commands)
        QVERIFY2(!action(window, name)->isEnabled(), name);
    QCOMPARE(table(window)->table()->model()->rowCount(), 0);

    action(window, "actAnalyse")->trigger();
    MdiChild *document = window.activeDocument();
    QVERIFY(document->view().status & StatusAnalysed);
    for (const char *name : commands)
        QVERIFY2(action(window, name)->isEnabled(), name);
    QCOMPARE(table(window)->table()->model()->rowCount(),
             int(pileNodeRows(document->analysed()).size()));

    action(window, "actAnalyse")->trigger();
    for (const char *name : commands)
        QVERIFY2(!action(window, name)->isEnabled(), name);
    QCOMPARE(table(window)->table()->model()->rowCount(), 0);
}

void ExportsTest::tableSortsAndCopies_data()
{
    // The sort column is a view column; rows and columns span the grid of cells to select, and
    // shape gives the field count expected in each copied line, as text.
    QTest::addColumn<int>("column");
    QTest::addColumn<QVector<int>>("rows");
    QTest::addColumn<QVector<int>>("columns");
    QTest::addColumn<QStringList>("shape");
    QTest::newRow("whole rows by moment")
        << 4 << QVector<int>{0, 1, 2} << QVector<int>{0, 1, 2, 3, 4, 5, 6, 7}
        << QStringList{"8", "8", "8"};
    QTest::newRow("two cells of two rows")
        << 2 << QVector<int>{0, 5} << QVector<int>{3, 6} << QStringList{"2", "2"};
}

void ExportsTest::tableSortsAndCopies()
{
    QFETCH(int, column);
    QFETCH(QVector<int>, rows);
    QFETCH(QVector<int>, columns);
    QFETCH(QStringList, shape);
    MainWindow window;
    MdiChild *document = analysedDocument(window);
    QTableView *view = table(window)->table();
    view->sortByColumn(column, Qt::DescendingOrder);
    // The first row holds the largest value of the column.
    double largest = -1e300;
    for (const PileNodeRow &row : pileNodeRows(document->analysed()))
        largest = std::max(largest, rowValues(row)[column - 2]);
    QCOMPARE(view->model()->index(0, column).data().toDouble(), largest);
    // Shown with two decimals, the steel in whole mm² as the report gives it.
    const auto shownText = [&](int c) {
        const QModelIndex at = view->model()->index(0, c);
        const auto *delegate = qobject_cast<QStyledItemDelegate *>(view->itemDelegate(at));
        return delegate ? delegate->displayText(at.data(), QLocale()) : QString();
    };
    QCOMPARE(shownText(2), QString::number(view->model()->index(0, 2).data().toDouble(), 'f', 2));
    const int steel = view->model()->columnCount() - 1;
    QCOMPARE(shownText(steel),
             QString::number(view->model()->index(0, steel).data().toDouble(), 'f', 0));

    for (int r : rows)
        for (int c : columns)
            view->selectionModel()->select(view->model()->index(r, c), QItemSelectionModel::Select);
    const QString text = table(window)->selectionText();
    QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), rows.size() + 1);
    // The header row names the columns copied.
    QStringList header;
    for (int c : columns)
        header << view->model()->headerData(c, Qt::Horizontal).toString();
    QCOMPARE(lines.takeFirst(), header.join('\t'));
    QVERIFY(!header.first().isEmpty());
    for (int k = 0; k < lines.size(); ++k) {
        const QStringList fields = lines[k].split(QLatin1Char('\t'));
        QCOMPARE(QString::number(fields.size()), shape[k]);
        for (int f = 0; f < fields.size(); ++f) {
            const QVariant shown = view->model()->index(rows[k], columns[f]).data();
            // Numbers as the CSV files hold them: 10 significant digits.
            if (shown.type() == QVariant::Double)
                QVERIFY(std::abs(fields[f].toDouble() - shown.toDouble())
                        <= 1e-9 * std::max(1.0, std::abs(shown.toDouble())));
            else
                QCOMPARE(fields[f], shown.toString());
        }
    }
    table(window)->copySelection();
    QCOMPARE(QGuiApplication::clipboard()->text(), text);
}

void ExportsTest::writesFilesWithExtension_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    QTest::addColumn<QByteArray>("start");
    QTest::newRow("report") << "actReport"
                            << "PDF 文件(*.pdf)"
                            << "out"
                            << "out.pdf" << QByteArray("%PDF");
    QTest::newRow("report as docx") << "actReport"
                                    << "Word 文档(*.docx)"
                                    << "out"
                                    << "out.docx" << QByteArray("PK");
    QTest::newRow("docx typed, PDF chosen") << "actReport"
                                            << "PDF 文件(*.pdf)"
                                            << "typed.docx"
                                            << "typed.docx" << QByteArray("PK");
    QTest::newRow("png") << "actExportPicture"
                         << "PNG 图片(*.png)"
                         << "out"
                         << "out.png" << QByteArray("\x89PNG");
    QTest::newRow("svg") << "actExportPicture"
                         << "SVG 图形(*.svg)"
                         << "out"
                         << "out.svg" << QByteArray("<?xml");
    QTest::newRow("svg typed, PNG chosen") << "actExportPicture"
                                           << "PNG 图片(*.png)"
                                           << "x.svg"
                                           << "x.svg" << QByteArray("<?xml");
    QTest::newRow("csv") << "buttonCsv"
                         << "CSV 文件(*.csv)"
                         << "out"
                         << "out.csv" << QByteArray("\xEF\xBB\xBF");
}

void ExportsTest::writesFilesWithExtension()
{
    QFETCH(QString, command);
    QFETCH(QString, filter);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    QFETCH(QByteArray, start);
    MainWindow window;
    MdiChild *document = analysedDocument(window);
    QSize pictureSize;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        dialog->selectNameFilter(filter);
        chooseFile(dialog, files.filePath(typed));
        if (written.endsWith(QLatin1String(".png")))
            whenShown<QDialog>([&](QDialog *size) {
                size->findChild<QSpinBox *>(QStringLiteral("spinWidth"))->setValue(321);
                size->findChild<QSpinBox *>(QStringLiteral("spinHeight"))->setValue(234);
                pictureSize = QSize(321, 234);
                size->accept();
            });
        static_cast<QDialog *>(dialog)->accept();
    });
    if (command == QLatin1String("buttonCsv"))
        window.findChild<ExportCommands *>()->exportCsv();
    else
        action(window, qPrintable(command))->trigger();
    const QString path = files.filePath(written);
    QVERIFY2(bytes(path).startsWith(start), qPrintable(path));
    QVERIFY(window.statusBar()->currentMessage().contains(QDir::toNativeSeparators(path)));
    QCOMPARE(QSettings().value(QStringLiteral("lastpath")).toString(),
             QDir::toNativeSeparators(files.path()));
    if (pictureSize.isValid())
        QCOMPARE(QImage(path).size(), pictureSize);
    if (written.endsWith(QLatin1String(".csv")))
        QCOMPARE(QString::fromUtf8(bytes(path).mid(3)),
                 nodeTableCsv(document->analysed(),
                              designProject(document->project(), document->analysis().model)));
    QCOMPARE(QDir(files.path()).entryList(QDir::Files), QStringList{written});
    QFile::remove(path);
}

void ExportsTest::failedWriteShowsWhy()
{
    MainWindow window;
    analysedDocument(window);
    const QString target = files.filePath(QStringLiteral("missing/report.pdf"));
    QString shown;
    whenShown<QFileDialog>([&](QFileDialog *dialog) {
        // The dialog would refuse a missing folder; the name is set past it.
        chooseFile(dialog, target);
        whenShown<QMessageBox>([&](QMessageBox *box) {
            shown = box->text();
            box->accept();
        });
        static_cast<QDialog *>(dialog)->done(QDialog::Accepted);
    });
    window.findChild<ExportCommands *>()->writeReport();
    QVERIFY2(shown.contains(QDir::toNativeSeparators(target)), qPrintable(shown));
    QCOMPARE(window.statusBar()->currentMessage(), shown);
    QVERIFY(!QFileInfo::exists(target));
    // Saving the project there fails for the same cause in the same words.
    const QString project = files.filePath(QStringLiteral("missing/report.orv"));
    QString saving;
    whenShown<QMessageBox>([&](QMessageBox *box) {
        saving = box->text();
        box->accept();
    });
    QVERIFY(!window.activeDocument()->saveProject(project));
    QCOMPARE(saving, QString(shown).replace("report.pdf", "report.orv"));
}

// The preview opens at most of the screen with the page as wide as the view;
// printing proposes a file named after the project in its folder when no
// printer is installed.
void ExportsTest::printProposesTheProject()
{
    MainWindow window;
    MdiChild *document = analysedDocument(window);
    const QString saved = files.filePath("哈密段.orv");
    QVERIFY(document->saveProject(saved));
    QSize previewSize;
    qreal zoom = 0;
    int mode = -1;
    auto preview = whenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog *dialog) {
        previewSize = dialog->size();
        zoom = dialog->findChild<QPrintPreviewWidget *>()->zoomFactor();
        mode = dialog->findChild<QPrintPreviewWidget *>()->zoomMode();
        dialog->reject();
    });
    action(window, "actPrintPreview")->trigger();
    delete preview;
    const QRect available = window.screen()->availableGeometry();
    QVERIFY2(previewSize.width() >= available.width() * 0.8
                 && previewSize.height() >= available.height() * 0.8,
             qPrintable(QString("%1x%2").arg(previewSize.width()).arg(previewSize.height())));
    QCOMPARE(mode, int(QPrintPreviewWidget::FitToWidth));
    QVERIFY2(zoom > 0.6, qPrintable(QString::number(zoom)));

    QString proposed;
    QString job;
    auto print = whenShown<QPrintDialog>([&](QPrintDialog *dialog) {
        proposed = dialog->printer()->outputFileName();
        job = dialog->printer()->docName();
        dialog->reject();
    });
    action(window, "actPrint")->trigger();
    delete print;
    QCOMPARE(job, QString("哈密段"));
    if (QPrinterInfo::availablePrinters().isEmpty())
        QCOMPARE(proposed, files.filePath("哈密段.pdf"));
}

QTEST_MAIN(ExportsTest)
#include "tst_app_exports.moc"
