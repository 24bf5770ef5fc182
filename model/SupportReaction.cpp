#include "model/SupportReaction.h"

#include "model/Project.h"

SupportReaction supportReaction(const AnalysisModel &model, int node)
{
    SupportReaction reaction;
    if (node < 0 || node >= int(model.nodeDatas.size()))
        return reaction;
    for (std::size_t k = 0; k < model.resultDatas.size() && k < model.beamDatas.size(); ++k) {
        const ResultInfo &r = model.resultDatas[k];
        const BeamInfo &e = model.beamDatas[k];
        if (r.i == node) {
            reaction.H += e.c * r.Ni - e.s * r.Qi;
            reaction.M += r.Mi;
        }
        if (r.j == node) {
            reaction.H += e.c * r.Nj - e.s * r.Qj;
            reaction.M += r.Mj;
        }
    }
    const Node &n = model.nodeDatas[std::size_t(node)];
    double spring = 0;
    if (n.RorL == RightSpring)
        spring = -n.Kr * n.Dx;
    else if (n.RorL == LeftSpring)
        spring = -n.Kl * n.Dx;
    reaction.H -= n.FX + spring;
    reaction.M -= n.FM;
    return reaction;
}
