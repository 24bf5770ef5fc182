#include "slope/ApplyThrust.h"

#include "model/Derive.h"
#include "slope/TransferCoefficient.h"

bool applyDesignThrust(Project &project, const Expected<SlopeThrust> &thrust)
{
    if (!thrust)
        return false;
    project.baseData.ActiveForce.PntLoad_F = -thrust->designThrust;
    project = derive(project);
    return true;
}
