/*
 * Stores an accepted calculation's design thrust with its sign reversed, then updates the values
 * derived from it.
 */
#include "slope/ApplyThrust.h"

#include "model/DataCenter.h"
#include "slope/TransferCoefficient.h"

bool applyDesignThrust(DataCenter &dc, const SlopeThrust &thrust)
{
    if (!thrust.ok())
        return false;
    dc.baseData.ActiveForce.PntLoad_F = -thrust.designThrust;
    dc.updateDerivedValues();
    return true;
}
