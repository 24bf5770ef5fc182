#include "app/ExportCommands.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinterInfo>
#include <QScreen>
#include <QPrinter>
#include <QSaveFile>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>

#include "app/MainWindow.h"
#include "app/ResultTableDock.h"
#include "cases/CaseAnalysis.h"
#include "design/Design.h"
#include "document/MdiChild.h"
#include "document/SaveDialog.h"
#include "model/Version.h"
#include "report/DocxWriter.h"
#include "report/NodeTable.h"
#include "report/ReportModel.h"
#include "report/ReportWriter.h"
#include "report/SafeWrite.h"
#include "report/ViewExport.h"

namespace {

constexpr int kStatusTimeout = 8000;

Report reportOf(const MdiChild &document)
{
    ReportInfo info;
    info.fileName = QFileInfo(document.filePath()).fileName();
    return buildReport(document.analysed(), info);
}

// The blocking work between a wait cursor and its restoring.
template <typename Work>
auto waiting(Work work)
{
    // The result is held until the cursor is restored, so `work` must return a value. Dialogs
    // belong outside of it, or they would show the wait cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    auto result = work();
    QApplication::restoreOverrideCursor();
    return result;
}

} // namespace

ExportCommands::ExportCommands(MainWindow *owner, QMenu *fileMenu, QAction *before,
                               QMenu *resultMenu)
    : QObject(owner), window(owner)
{
    setObjectName(QStringLiteral("exportCommands"));
    auto make = [&](const char *name, const QString &text, void (ExportCommands::*slot)()) {
        auto *action = new QAction(text, window);
        action->setObjectName(QLatin1String(name));
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    actPreview = make("actPrintPreview", tr("打印预览"), &ExportCommands::printPreview);
    actPrint = make("actPrint", tr("打印"), &ExportCommands::print);
    actPrint->setShortcut(QKeySequence::Print);
    actReport = make("actReport", tr("输出计算书…"), &ExportCommands::writeReport);
    actPicture = make("actExportPicture", tr("导出图片…"), &ExportCommands::exportPicture);
    fileMenu->insertActions(before, {actPreview, actPrint, actReport, actPicture});
    fileMenu->insertSeparator(before);

    table = new ResultTableDock(window);
    window->addDockWidget(Qt::BottomDockWidgetArea, table);
    table->hide();
    connect(table, &ResultTableDock::csvRequested, this, &ExportCommands::exportCsv);
    // The dock takes its room from the document or gives it back: the
    // drawing is fitted to what is left.
    connect(table, &QDockWidget::visibilityChanged, this, [this] {
        if (MdiChild *document = window->activeDocument())
            document->fitToWindow();
    });
    actTable = table->toggleViewAction();
    actTable->setObjectName(QStringLiteral("actResultTable"));
    actTable->setText(tr("结果表"));
    resultMenu->addAction(actTable);
    refresh();
}

MdiChild *ExportCommands::analysedDocument() const
{
    MdiChild *document = window->activeDocument();
    return document && (document->view().status & StatusAnalysed) ? document : nullptr;
}

void ExportCommands::refresh()
{
    MdiChild *document = analysedDocument();
    for (QAction *action : {actPreview, actPrint, actReport, actPicture})
        action->setEnabled(document != nullptr);
    if (!document) {
        table->showProject(nullptr);
        return;
    }
    const AnalysedProject shown = document->shownProject();
    table->showProject(&shown, document->shownCurves());
}

QString ExportCommands::askTarget(const MdiChild &document, const QString &caption,
                                  const QStringList &filters, const QStringList &extensions,
                                  QString *extension)
{
    const QFileInfo info(document.filePath());
    const QString directory = document.isUntitled()
                                  ? QSettings().value(QStringLiteral("lastpath")).toString()
                                  : info.absolutePath();
    const QString base = info.completeBaseName();
    const QString proposal =
        directory.isEmpty() ? base : QDir::toNativeSeparators(directory + QLatin1Char('/') + base);
    SaveDialog dialog(window, caption, proposal, filters, extensions);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (extension)
        *extension = dialog.chosenExtension();
    return dialog.chosenFile();
}

bool ExportCommands::announce(const Expected<void> &written, const QString &path,
                              const QString &what)
{
    if (!written) {
        window->statusBar()->showMessage(written.message(), kStatusTimeout);
        QMessageBox::warning(window, programName(), written.message());
        return false;
    }
    window->rememberLastPath(path);
    window->statusBar()->showMessage(tr("%1已写入 %2").arg(what, QDir::toNativeSeparators(path)),
                                     kStatusTimeout);
    return true;
}

namespace {

void nameThePrint(QPrinter &printer, const MdiChild &document)
{
    // The job and a file printed to are named after the project; where no
    // printer is installed the file is the only choice and is proposed in
    // the project's folder.
    const QFileInfo info(document.filePath());
    printer.setDocName(info.completeBaseName());
    if (QPrinterInfo::availablePrinters().isEmpty()) {
        const QString directory = document.isUntitled()
                                      ? QSettings().value(QStringLiteral("lastpath")).toString()
                                      : info.absolutePath();
        const QString name = info.completeBaseName() + QStringLiteral(".pdf");
        printer.setOutputFileName(directory.isEmpty() ? QDir::home().filePath(name)
                                                      : QDir(directory).filePath(name));
    }
}

} // namespace

void ExportCommands::printPreview()
{
    MdiChild *document = analysedDocument();
    if (!document)
        return;
    const Report report = waiting([&] { return reportOf(*document); });
    QPrinter printer(QPrinter::HighResolution);
    nameThePrint(printer, *document);
    QPrintPreviewDialog dialog(&printer, window);
    dialog.setWindowTitle(tr("打印预览"));
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this,
            [&report](QPrinter *target) { printReport(report, *target); });
    // Most of the screen, the page as wide as the view: a page one can read.
    if (const QScreen *screen = window->screen()) {
        const QRect available = screen->availableGeometry();
        dialog.resize(available.size() * 0.85);
        dialog.move(available.center() - dialog.rect().center());
    }
    if (auto *pages = dialog.findChild<QPrintPreviewWidget *>())
        pages->fitToWidth();
    dialog.exec();
}

void ExportCommands::print()
{
    MdiChild *document = analysedDocument();
    if (!document)
        return;
    QPrinter printer(QPrinter::HighResolution);
    nameThePrint(printer, *document);
    QPrintDialog dialog(&printer, window);
    if (dialog.exec() != QDialog::Accepted)
        return;
    const int pages = waiting([&] { return printReport(reportOf(*document), printer); });
    window->statusBar()->showMessage(pages > 0 ? tr("计算书已送往打印机，共 %1 页").arg(pages)
                                               : tr("计算书无法打印"),
                                     kStatusTimeout);
}

void ExportCommands::writeReport()
{
    MdiChild *document = analysedDocument();
    if (!document)
        return;
    const QString path =
        askTarget(*document, tr("输出计算书"), {tr("PDF 文件(*.pdf)"), tr("Word 文档(*.docx)")},
                  {QStringLiteral("pdf"), QStringLiteral("docx")});
    if (path.isEmpty())
        return;
    // The name's extension decides, as typed or as the chosen type added it.
    const Expected<void> written = waiting([&] {
        const Report report = reportOf(*document);
        return isDocxName(path) ? writeReportDocx(report, path) : writeReportPdf(report, path);
    });
    announce(written, path, tr("计算书"));
}

void ExportCommands::exportPicture()
{
    MdiChild *document = analysedDocument();
    if (!document)
        return;
    const QString path =
        askTarget(*document, tr("导出图片"), {tr("PNG 图片(*.png)"), tr("SVG 图形(*.svg)")},
                  {QStringLiteral("png"), QStringLiteral("svg")});
    if (path.isEmpty())
        return;
    // The name's extension decides: "x.svg" typed under the PNG type is an SVG.
    const bool svg =
        QFileInfo(path).suffix().compare(QLatin1String("svg"), Qt::CaseInsensitive) == 0;
    QSize size = document->size();
    if (!svg) {
        size = askPictureSize(window, size);
        if (!size.isValid())
            return;
    }
    const Expected<void> written = waiting([&] {
        const int status = document->view().status;
        // The case or the envelope shown, as the document draws it.
        const AnalysedProject &shown = document->shownProject();
        const DiagramOverlay *curves = document->shownCurves();
        return svg ? writeViewSvg(shown, status, size, path, curves)
                   : writeViewPng(shown, status, size, path, curves);
    });
    announce(written, path, tr("图片"));
}

void ExportCommands::exportCsv()
{
    MdiChild *document = analysedDocument();
    if (!document)
        return;
    const QString path =
        askTarget(*document, tr("导出 CSV"), {tr("CSV 文件(*.csv)")}, {QStringLiteral("csv")});
    if (path.isEmpty())
        return;
    // UTF-8 with a byte order mark, so that spreadsheets show the Chinese headers.
    const QByteArray bytes =
        QByteArray("\xEF\xBB\xBF")
        + nodeTableCsv(document->analysed(),
                       projectDesign(document->project(), document->analysis().model))
              .toUtf8();
    announce(writeSafely(path, [&](QIODevice &file) { return file.write(bytes) == bytes.size(); }),
             path, tr("结果表"));
}

QSize askPictureSize(QWidget *parent, const QSize &proposal)
{
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("PictureSizeDialog"));
    dialog.setWindowTitle(QObject::tr("图片尺寸"));
    auto *layout = new QFormLayout(&dialog);
    auto spin = [&](const QString &name, int value) {
        auto *box = new QSpinBox(&dialog);
        box->setObjectName(name);
        // The range must be set before the value: a spin box starts with a maximum of 99 and would
        // cut 1200 down to 99. A proposal outside the range is moved to its nearest end, so 12
        // becomes 16.
        box->setRange(16, 10000);
        box->setSuffix(QObject::tr(" 像素"));
        box->setValue(value);
        return box;
    };
    QSpinBox *width = spin(QStringLiteral("spinWidth"), proposal.width());
    QSpinBox *height = spin(QStringLiteral("spinHeight"), proposal.height());
    layout->addRow(QObject::tr("宽度："), width);
    layout->addRow(QObject::tr("高度："), height);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addRow(buttons);
    // A default QSize is invalid, while an accepted one is at least 16 by 16, so callers can tell
    // the two apart with isValid().
    if (dialog.exec() != QDialog::Accepted)
        return QSize();
    return QSize(width->value(), height->value());
}
