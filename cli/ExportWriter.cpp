#include "cli/ExportWriter.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QImage>
#include <QRegularExpression>
#include <cstdio>
#include <optional>

#include "cli/ExportOptions.h"
#include "model/AnalysedProject.h"
#include "report/DocxWriter.h"
#include "report/ReportModel.h"
#include "report/ReportWriter.h"
#include "report/SafeWrite.h"
#include "report/ViewExport.h"
#include "view/CaseView.h"

namespace {

constexpr int kExitWriteFailed = 2;

int failed(const QString &message)
{
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return kExitWriteFailed;
}

bool parseSize(const QString &text, QSize *size)
{
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^(\\d{1,5})x(\\d{1,5})$")).match(text);
    if (!m.hasMatch())
        return false;
    *size = QSize(m.captured(1).toInt(), m.captured(2).toInt());
    return size->width() > 0 && size->height() > 0 && size->width() <= 10000
           && size->height() <= 10000;
}

} // namespace

bool ExportWriter::prepare(const QCommandLineParser &parser, const ExportOptions &options)
{
    if (!parseViewKind(parser.value(options.view), &kind)) {
        failed(QStringLiteral("unknown view \"%1\"").arg(parser.value(options.view)));
        return false;
    }
    if (parser.isSet(options.size) && !parseSize(parser.value(options.size), &imageSize)) {
        failed(QStringLiteral("size \"%1\" is not WxH").arg(parser.value(options.size)));
        return false;
    }
    return true;
}

bool ExportWriter::showsResults() const
{
    return kind != ViewKind::Input;
}

int ExportWriter::write(const QCommandLineParser &parser, const ExportOptions &options,
                        const AnalysedProject &analysed, const QString &projectPath,
                        const CasesAnalysis *cases, int shownCase) const
{
    const bool labels = parser.isSet(options.labels);
    const std::optional<CaseView> pictured =
        cases ? std::optional<CaseView>(caseView(analysed, *cases, shownCase)) : std::nullopt;
    const AnalysedProject drawn = pictured ? pictured->analysed() : analysed;
    const DiagramOverlay *curves = pictured ? pictured->curves() : nullptr;
    if (parser.isSet(options.png)) {
        const QImage image = renderProject(drawn, kind, labels, imageSize, curves);
        const Expected<void> written = writeSafely(
            parser.value(options.png), [&](QIODevice &out) { return image.save(&out, "PNG"); });
        if (!written)
            return failed(written.message());
    }
    if (parser.isSet(options.svg)) {
        const Expected<void> written = writeViewSvg(drawn, viewStatus(kind, labels), imageSize,
                                                    parser.value(options.svg), curves);
        if (!written)
            return failed(written.message());
    }
    if (parser.isSet(options.report)) {
        ReportInfo info;
        info.fileName = QFileInfo(projectPath).fileName();
        const QString path = parser.value(options.report);
        const Report content = buildReport(analysed, info);
        const Expected<void> written =
            isDocxName(path) ? writeReportDocx(content, path) : writeReportPdf(content, path);
        if (!written)
            return failed(written.message());
    }
    return 0;
}
