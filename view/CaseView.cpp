#include "view/CaseView.h"

#include <algorithm>
#include <cmath>
#include <limits>

CaseView caseView(const AnalysedProject &analysed, const CasesAnalysis &cases, int index)
{
    const std::vector<CaseResult> &all = cases.cases;
    const bool envelope = index < 0 || index >= int(all.size());
    const CaseResult &shown = all[envelope ? 0 : std::size_t(index)];
    CaseView v;
    v.project = envelope ? analysed.project : shown.project;
    v.project.loadCases = analysed.project.loadCases;
    v.model = shown.model;
    v.envelope = envelope;
    if (!envelope)
        v.overlay.caseName = shown.loadCase.name;
    if (envelope) {
        // The model the envelope's model view draws is the first case's: its
        // springs, and so its thrust and resistance.
        v.project.baseData.ActiveForce = shown.project.baseData.ActiveForce;
        v.project.baseData.PassiveForce = shown.project.baseData.PassiveForce;
        v.overlay.modelCase = shown.loadCase.name;
        v.model.resultDatas = cases.envelope.upper;
        v.model.maxAndMin = cases.envelope.maxAndMin;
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
