#pragma once
// Designs from parts (--parti), searched exhaustively.
//
// The positions are split into parts of chosen sizes and every column is the union of one piece of
// each part: nothing, the whole part or (with --famiglie 1) a block of a small covering design inside
// the part, one column for every combination of blocks. How many positions of a drawn set such a
// column holds depends then only on how many drawn positions fall into each part (for whole parts
// exactly; for a family of blocks the least that its best block holds), so instead of the C(n, E)
// sets the search covers these profiles: a set cover with few elements and few candidate columns,
// searched exhaustively. Parts of equal size are interchangeable, which the search uses to skip
// designs equivalent to ones already tried.
#include "Disegno.h"

namespace cercaridotti {

struct PartOptions
{
    int maxParts = 8, minParts = 1;
    bool families = false;
    std::uint64_t nodeLimit = 2000000; // per split into parts
    double totalSeconds = 1e18;
    std::vector<int> sizes; // one split only
    std::string output, nearFile;
};

// Searches the splits into parts for a design of k columns; writes its section when one is found.
int searchParts(const Entry &en, int k, const PartOptions &o);

} // namespace cercaridotti
