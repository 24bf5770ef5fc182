#pragma once

#include <QString>
#include <functional>

struct CasesAnalysis;
struct Project;

// The text of one value of the project the view shows. With `envelope`, the
// load cases whose envelope is shown, it is the value's least and largest
// over those cases ("least~ largest", or the one value they share);
// without, the shown project's own value (a case's, or the project's).
QString shownValue(const Project &shown, const CasesAnalysis *envelope,
                   const std::function<double(const Project &)> &value);
