#include "view/CaseView.h"

#include <algorithm>
#include <cmath>
#include <limits>

CaseView caseView(const DataCenter &dc, const CasesAnalysis &cases, int index)
{
    const std::vector<CaseResult> &all = cases.cases;
    const bool envelope = index < 0 || index >= int(all.size());
    const CaseResult &shown = all[envelope ? 0 : std::size_t(index)];
    CaseView v;
    static_cast<Project &>(v.project) = envelope ? static_cast<const Project &>(dc) : shown.project;
    v.project.loadCases = dc.loadCases;
    static_cast<AnalysisModel &>(v.project) = shown.model;
    v.envelope = envelope;
    if (!envelope)
        v.overlay.caseName = shown.loadCase.name;
    if (envelope) {
        v.project.resultDatas = cases.envelope.upper;
        v.project.maxAndMin = cases.envelope.maxAndMin;
        v.overlay.lower = cases.envelope.lower;
        for (const CaseResult &c : all)
            v.overlay.cases.push_back(c.model.resultDatas);
        // Each anchor with the largest force over the cases, as it is designed.
        std::vector<Anchor> &anchors = v.project.anchors;
        for (std::size_t k = 0; k < anchors.size(); ++k) {
            double largest = -std::numeric_limits<double>::infinity();
            for (const CaseResult &c : all) {
                if (k < c.project.anchors.size())
                    largest = std::max(largest, c.project.anchors[k].Result_forceH);
            }
            if (std::isfinite(largest))
                anchors[k].Result_forceH = largest;
        }
    }
    return v;
}
