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

std::vector<AnchorStart> anchorStartsOf(const Project &project)
{
    std::vector<AnchorStart> starts;
    for (int i = 0; i < int(project.anchors.size()); ++i) {
        const AnchorSize size = anchorSizeOf(project, i);
        starts.push_back({size.tendons, size.free, size.bond});
    }
    return starts;
}

void startAnchors(Project &project, const std::vector<AnchorStart> &starts)
{
    if (starts.empty() || starts.size() != project.anchors.size())
        return;
    std::vector<AnchorSize> sizes;
    for (int i = 0; i < int(starts.size()); ++i) {
        const AnchorStart &s = starts[std::size_t(i)];
        sizes.push_back({i, s.tendons, s.free, s.bond});
    }
    applyAnchorSizes(project, sizes);
}
