#pragma once

#include <QSize>

#include "cli/Painter.h"
#include "view/RenderImage.h"

// The painter of orvane-calc-export: --png through the view's rendering,
// --svg and --report through the report's writers.
class ExportWriter : public Painter {
public:
    bool prepare(const QCommandLineParser &parser, const ExportOptions &options) override;
    bool showsResults() const override;
    int write(const QCommandLineParser &parser, const ExportOptions &options,
              const AnalysedProject &analysed, const QString &projectPath,
              const CasesAnalysis *cases, int shownCase) const override;

private:
    ViewKind kind = ViewKind::Input;
    QSize imageSize = kDefaultViewSize;
};
