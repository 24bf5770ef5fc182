/*
 * Tells whether loads and anchor heads fit on their member: both checks look up the member's
 * length and hand it to one shared interval test.
 */
#include "model/MemberExtent.h"

double memberLength(const Project &project, short object)
{
    switch (object) {
    case BackPile: return project.pileBackData.Size_length;
    case LinkBeam: return project.baseData.Position_row;
    default: return project.pileData.Size_length;
    }
}

bool liesOnMember(double distance, double width, double length)
{
    // Comparisons with NaN are false, so NaN fails; a 2 m wide load at 13 m just fits a 15 m pile.
    return distance >= -kTolerance && width >= 0 && distance + width <= length + kTolerance;
}

bool forceOnMember(const Project &project, const AddForce &force)
{
    const double width = force.Proprety_type == Distributed ? force.DistSize_length : 0.0;
    return liesOnMember(force.Position_distance, width,
                        memberLength(project, force.Proprety_object));
}

bool anchorOnMember(const Project &project, const Anchor &anchor)
{
    return liesOnMember(anchor.Position_distance, 0.0,
                        memberLength(project, anchor.Proprety_object));
}
