#pragma once

#include "model/Project.h"

// The default project's anchor made one that holds whatever pile the tests
// put under it: its free length reaches past the slide surface 8 m below its
// head, fourteen strands carry its force and it is bonded over 18 m of dense
// gravel (a 0.2 m grout body), enough also for a pile held up by it alone. The
// default anchor (15 m free length, six strands, frbk 50 kPa) fails its own
// checks, and so every design of the project would.
inline void holdingAnchors(Project &project)
{
    for (Anchor &a : project.anchors) {
        a.Size_lf = 22;
        a.Size_la = 18;
        a.Cable_num = 14;
        a.Cement_Dc = 0.2;
        a.Design_frbk = 300;
    }
}
