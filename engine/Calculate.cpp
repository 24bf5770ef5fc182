#include "model/DataCenter.h"

// Placeholder until the engine lands.
bool DataCenter::calculate()
{
    return false;
}
