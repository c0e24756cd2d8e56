/*
 * Walks the E-sets of a design depth first, positions in increasing order, to count or collect
 * those that no column holds G times. Each step passes on a copy of the counters, so backtracking
 * needs no undo. A branch ends when its next position would bring a column to G, since every
 * larger set is then covered too.
 */
#include "Verifica.h"
#include "Sezioni.h"
#include <cstdio>

namespace cercaridotti {

namespace {

// Counts the E-sets that no column holds G times: a depth-first walk over increasing positions that
// leaves a branch as soon as some column reaches G.
struct FullCount
{
    const Design &d;
    Bits allowed;
    std::uint64_t walk(int start, int depth, const Counters &c) const
    {
        if (depth == d.e)
            return 1;
        std::uint64_t total = 0;
        // Columns already holding G-1 of the chosen positions: one more shared position covers the
        // set.
        const Bits atEdge = c.equal(d.g - 1) & allowed;
        // The bound leaves room for the positions still to choose: with n = 12, E = 5 and depth 0,
        // p stops at 7.
        for (int p = start; p <= d.n - (d.e - depth); ++p) {
            if (atEdge & d.holders[std::size_t(p)])
                continue;
            Counters next = c;
            next.add(d.holders[std::size_t(p)] & allowed);
            total += walk(p + 1, depth + 1, next);
        }
        return total;
    }
};

} // namespace

std::uint64_t uncovered(const Design &d)
{
    FullCount fc{d, d.allColumns()};
    return fc.walk(0, 0, Counters{});
}

// Start with 0, 0, empty counters and set 0; sets already in `out` count towards `cap`.
void collectUncovered(const Design &d, int start, int depth, const Counters &c, std::uint32_t set,
                      std::vector<std::uint32_t> &out, std::size_t cap)
{
    if (depth == d.e) {
        out.push_back(set);
        return;
    }
    const Bits atEdge = c.equal(d.g - 1);
    for (int p = start; p <= d.n - (d.e - depth) && out.size() < cap; ++p) {
        if (atEdge & d.holders[std::size_t(p)])
            continue;
        Counters next = c;
        next.add(d.holders[std::size_t(p)]);
        collectUncovered(d, p + 1, depth + 1, next, set | (1u << p), out, cap);
    }
}

int verify(const Entry &en, const std::string &path)
{
    Design d;
    d.n = en.n;
    d.g = en.g;
    d.e = en.e;
    d.cols = readColumns(path, en.n);
    d.rebuild();
    const std::uint64_t u = uncovered(d);
    std::printf("%s: %zu columns, %llu uncovered\n", title(en).c_str(), d.cols.size(), (unsigned long long)u);
    return u == 0 ? 0 : 1;
}

} // namespace cercaridotti
