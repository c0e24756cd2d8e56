#pragma once
// The search by simulated annealing over swaps (one position of one column for one outside it), seeded
// by a file, a construction or a group of permutations; each round's design may go through the repair.
#include "Disegno.h"

namespace cercaridotti {

struct Options
{
    int columns = 0;
    std::uint64_t seed = 1;
    double totalSeconds = 600, periodSeconds = 60;
    double t0 = 0, tEnd = 0.05; // t0 = 0: chosen from the first moves
    double aimed = 0.5;         // share of swaps aimed at an uncovered set
    bool freshRounds = false;   // every round from a new random design instead of the best one
    bool complete = false;      // when no design is found, add columns to the best one until it is
    std::string start, constructionName, output;
    std::string keepBest; // the best design so far, rewritten whenever a round improves it
    std::vector<std::string> generators; // cycle notation on positions 1..n
    int orbits = 0;                      // base blocks under the group (0: as many as fit), the rest free
    int roundRepair = 0;                 // repair each round's final design of few open sets (1 or 2 columns)
    int repairBelow = 4;                 // ... when at most this many sets are open
};

// Searches the entry's columns and writes its section once a design leaves no set uncovered.
int search(const Entry &en, const Options &o);

} // namespace cercaridotti
