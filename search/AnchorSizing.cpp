#include "search/AnchorSizing.h"

#include <algorithm>

#include "model/Project.h"

std::vector<AnchorSize> neededAnchorSizes(const std::vector<AnchorDesign> &anchors)
{
    std::vector<AnchorSize> sizes;
    for (const AnchorDesign &a : anchors) {
        if (const std::optional<AnchorSize> size = anchorSizeNeeded(a))
            sizes.push_back(*size);
    }
    return sizes;
}

AnchorSize anchorSizeOf(const Project &project, int index)
{
    const Anchor &a = project.anchors[std::size_t(index)];
    AnchorSize size;
    size.index = index;
    size.tendons = a.Type_anchor == Cable ? a.Cable_num : a.Rod_num;
    size.free = a.Size_lf;
    size.bond = a.Size_la;
    return size;
}

bool anchorsHaveSizes(const Project &project, const std::vector<AnchorSize> &sizes)
{
    return std::all_of(sizes.begin(), sizes.end(), [&](const AnchorSize &s) {
        return s.index >= 0 && std::size_t(s.index) < project.anchors.size()
               && anchorSizeOf(project, s.index) == s;
    });
}

void applyAnchorSizes(Project &project, const std::vector<AnchorSize> &sizes)
{
    for (const AnchorSize &s : sizes) {
        if (s.index < 0 || std::size_t(s.index) >= project.anchors.size())
            continue;
        Anchor &a = project.anchors[std::size_t(s.index)];
        (a.Type_anchor == Cable ? a.Cable_num : a.Rod_num) = s.tendons;
        a.Size_lf = s.free;
        a.Size_la = s.bond;
    }
}
