#include <QCoreApplication>
#include <cmath>

#include "engine/Engine.h"
#include "engine/InputCheck.h"
#include "engine/Trials.h"
#include "model/DataCenter.h"

// A multiple of 0.25 m that keeps the total pile length below 100 elements.
double elementLength(const DataCenter &dc)
{
    double total = dc.pileData.Size_length;
    if (isDoubleRow(dc))
        total += dc.pileBackData.Size_length;
    const double x = total * 0.01;
    if (x < 0.25)
        return 0.25;
    return 0.25 * (1 + std::floor(4 * x));
}

bool analyseProject(DataCenter &dc, TrialLog *log)
{
    if (dc.status == StatusAnalysed)
        return false;
    const int check = checkData(dc);
    if (check != CodeOk) {
        showError(dc, check);
        return false;
    }
    dc.appendOutInfo(QCoreApplication::translate("DataCenter", ">>数据合理性检查正确"));

    dc.baseData.Setting_dl = elementLength(dc);
    if (!createModel(dc))
        return false;
    addNodeForces(dc);
    addAnchorSprings(dc);
    createSupports(dc);
    addDistributedForces(dc);
    if (modelTooLarge(dc)) {
        showError(dc, CodeTooManyNodes);
        return false;
    }
    if (verticalMechanism(dc)) {
        showError(dc, CodeVerticalMechanism);
        return false;
    }
    if (horizontalMechanism(dc)) {
        showError(dc, CodeHorizontalMechanism);
        return false;
    }
    // The solver cannot make sense of a model with a number that is none.
    if (!modelFinite(dc)) {
        showError(dc, CodeSolverFailed);
        return false;
    }

    const int code = interactsThroughSoil(dc) ? trialCoupled(dc, log) : trialIndependent(dc, log);
    if (code != CodeOk) {
        showError(dc, code);
        return false;
    }

    calcSoilPressure(dc);
    calcBetweenPressure(dc);
    calcAnchorForces(dc);
    if (!resultsFinite(dc)) {
        showError(dc, CodeSolverFailed);
        return false;
    }
    showResult(dc);
    return true;
}

bool DataCenter::calculate()
{
    return analyseProject(*this, nullptr);
}
