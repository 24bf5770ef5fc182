#include "cli/ExportOptions.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <cstdio>
#include <cstring>

#include "model/DataCenter.h"
#include "report/DocxWriter.h"
#include "report/ReportModel.h"
#include "report/ReportWriter.h"
#include "report/ViewExport.h"

namespace {

constexpr int kExitWriteFailed = 2;

int failed(const QString &message)
{
    std::fputs((message + QLatin1Char('\n')).toUtf8().constData(), stderr);
    return kExitWriteFailed;
}

} // namespace

void ExportOptions::addTo(QCommandLineParser &parser) const
{
    parser.addOption(report);
    parser.addOption(svg);
}

bool ExportOptions::picture(const QCommandLineParser &parser) const
{
    return parser.isSet(svg);
}

bool ExportOptions::reportSet(const QCommandLineParser &parser) const
{
    return parser.isSet(report);
}

int ExportOptions::write(const QCommandLineParser &parser, DataCenter &dc,
                         const QString &projectPath, int viewStatus, const QSize &size) const
{
    if (parser.isSet(svg)) {
        const QString message = writeViewSvg(dc, viewStatus, size, parser.value(svg));
        if (!message.isEmpty())
            return failed(message);
    }
    if (parser.isSet(report)) {
        ReportInfo info;
        info.fileName = QFileInfo(projectPath).fileName();
        const QString path = parser.value(report);
        const Report content = buildReport(dc, info);
        const QString message =
            isDocxName(path) ? writeReportDocx(content, path) : writeReportPdf(content, path);
        if (!message.isEmpty())
            return failed(message);
    }
    return 0;
}

bool paintsOnCommandLine(int argc, char **argv)
{
    for (int k = 1; k < argc; ++k) {
        for (const char *option : {"--png", "--svg", "--report"}) {
            const std::size_t n = std::strlen(option);
            if (std::strncmp(argv[k], option, n) == 0 && (argv[k][n] == '\0' || argv[k][n] == '='))
                return true;
        }
    }
    return false;
}
