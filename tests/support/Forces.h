#pragma once

#include "model/ProjectRecords.h"

// An additional force (额外作用力) as the tests place them: of the given
// kind on a member, its point `distance` below the top (or from the left end
// of the link beam), every value of its kind (F, M, q1 and q2) the one given
// and the width of a distributed one `length`.
inline AddForce makeForce(short type, short direction, short object, double distance, double value,
                          double length = 1.0)
{
    AddForce f;
    f.Proprety_type = type;
    f.Proprety_dirction = direction;
    f.Proprety_object = object;
    f.Position_distance = distance;
    f.PntLoad_F = value;
    f.MomLoad_M = value;
    f.DistLoad_q1 = value;
    f.DistLoad_q2 = value;
    f.DistSize_length = length;
    return f;
}
