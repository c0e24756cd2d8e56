#pragma once
// The repair of a near design (--ripara, --ripara-giri).
//
// A design that leaves a few E-sets open is often a few columns away from a complete one. For every
// choice of r of its columns (r = 1 or 2), the repair takes them out and looks for r new columns that
// cover what is then open: the first new column among all the columns holding G of the first open set,
// the second among those holding G of the first set still open. Far larger moves than the annealing's
// single swaps, and exhaustive for the given design.
#include "Ricottura.h"

namespace cercaridotti {

// Replaces `depth` columns (1 or 2) of `cols` so that no E-set stays open; true with the repaired
// columns in `cols` (possibly fewer: columns whose removal opens nothing are dropped).
bool repairDesign(const Entry &en, std::vector<std::uint32_t> &cols, int depth, double maxSeconds);
// --ripara: the design of the file --inizio, repaired; its section written when complete.
int repair(const Entry &en, const Options &o, int depth);

} // namespace cercaridotti
