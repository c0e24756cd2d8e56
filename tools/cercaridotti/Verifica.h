#pragma once
// The exhaustive check: every E-set of the design's positions walked, the sets that no column holds G
// times counted or collected. Every design the generator writes has passed it.
#include "Disegno.h"

namespace cercaridotti {

// The E-sets that no column holds G times.
std::uint64_t uncovered(const Design &d);
// Collects up to `cap` uncovered E-sets (as position masks) by the same walk.
void collectUncovered(const Design &d, int start, int depth, const Counters &c, std::uint32_t set,
                      std::vector<std::uint32_t> &out, std::size_t cap);

inline bool isUncovered(const Design &d, std::uint32_t set)
{
    for (std::uint32_t col : d.cols)
        if (__builtin_popcount(col & set) >= d.g)
            return false;
    return true;
}

// --verifica: the columns of a file against the entry; 0 when no set is left uncovered.
int verify(const Entry &en, const std::string &path);

} // namespace cercaridotti
