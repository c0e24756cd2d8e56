#include "Costruzioni.h"
#include <cstdio>
#include <cstdlib>

namespace cercaridotti {

namespace {

// Columns given as lists of 1-based positions.
std::vector<std::uint32_t> fromLists(const std::vector<std::vector<int>> &lists)
{
    std::vector<std::uint32_t> out;
    for (const auto &l : lists) {
        std::uint32_t m = 0;
        for (int p : l)
            m |= 1u << (p - 1);
        out.push_back(m);
    }
    return out;
}

// Two halves of seven; on each half the seven lines of the Fano plane; each line together with the
// whole other half. Five positions put at most two in one half, a line of that half holds both, and
// its column holds the other half whole.
std::vector<std::uint32_t> fanoDoubled()
{
    static const int fano[7][3] = {{1, 2, 3}, {1, 4, 5}, {1, 6, 7}, {2, 4, 6}, {2, 5, 7}, {3, 4, 7}, {3, 5, 6}};
    std::vector<std::vector<int>> lists;
    for (int half = 0; half < 2; ++half) {
        const int base = half * 7, other = (1 - half) * 7;
        for (const auto &line : fano) {
            std::vector<int> col;
            for (int p : line)
                col.push_back(base + p);
            for (int p = 1; p <= 7; ++p)
                col.push_back(other + p);
            lists.push_back(col);
        }
    }
    return fromLists(lists);
}

// Positions split into parts; every column is the union of some of the parts, with the given part
// sizes (the sizes of the chosen parts must add up to ten). Parts are filled in position order.
std::vector<std::uint32_t> partUnions(const std::vector<int> &sizes, const std::vector<std::vector<int>> &choices)
{
    std::vector<std::uint32_t> parts;
    int next = 0;
    for (int s : sizes) {
        std::uint32_t m = 0;
        for (int i = 0; i < s; ++i)
            m |= 1u << next++;
        parts.push_back(m);
    }
    std::vector<std::uint32_t> out;
    for (const auto &ch : choices) {
        std::uint32_t m = 0;
        for (int i : ch)
            m |= parts[std::size_t(i)];
        out.push_back(m);
    }
    return out;
}

} // namespace

std::vector<std::uint32_t> construction(const std::string &name, const Entry &en)
{
    if (name == "fano-doppio" && en.n == 14)
        return fanoDoubled();
    if (name == "quattro-parti" && en.n == 20) {
        // Four parts of five, every pair of parts: ten drawn put at least six into two parts.
        std::vector<std::vector<int>> ch;
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j)
                ch.push_back({i, j});
        return partUnions({5, 5, 5, 5}, ch);
    }
    if (name == "terne-disgiunte" && en.n == 13) {
        // Complements of four disjoint triples: six drawn meet one triple at most once.
        std::vector<std::uint32_t> out;
        for (int t = 0; t < 4; ++t)
            out.push_back(((1u << 13) - 1) & ~(7u << (3 * t)));
        return out;
    }
    if (name == "sei-piani8" && en.n == 14) {
        // Complements (4-sets) from two parts: every 4-set of a part X of six, and the fourteen planes
        // of the affine space of order 2 on a part Y of eight (the planes hold every triple of Y).
        // Six drawn put at most two in X, leaving a whole 4-set of X undrawn, or at most three in Y,
        // whose complement in Y holds a plane.
        std::vector<std::uint32_t> out;
        const std::uint32_t all = (1u << 14) - 1;
        for (std::uint32_t a : patterns(6, 4))
            out.push_back(all & ~a);
        for (std::uint32_t a : patterns(8, 4)) {
            int x = 0;
            for (std::uint32_t m = a; m; m &= m - 1)
                x ^= __builtin_ctz(m);
            if (x == 0)
                out.push_back(all & ~(a << 6));
        }
        return out;
    }
    std::fprintf(stderr, "unknown construction %s for %d numbers\n", name.c_str(), en.n);
    std::exit(2);
}

} // namespace cercaridotti
