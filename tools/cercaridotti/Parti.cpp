/*
 * Looks for a design of at most k columns by splitting the positions into parts and building
 * columns from pieces of those parts. searchParts prepares the pieces of every part size and gives
 * each split its own PartSearch. There a candidate takes one piece per part, a profile says how
 * many drawn positions fall in each part, and branch and bound picks candidates that cover the
 * profiles within the budget. The order candidates, profiles, reduction is fixed, as each step
 * reads what the one before it built. The result is expanded to masks and recounted by uncovered
 * before being emitted.
 */
#include "Parti.h"
#include "Sezioni.h"
#include "Verifica.h"
#include <algorithm>
#include <climits>
#include <cstdio>
#include <fstream>

namespace cercaridotti {

namespace {

// One way for a candidate to use a part. The promise in least is about the best block, not about
// each block: two disjoint pairs over four positions have size 2, count 2 and least 0, 1, 1, 2, 2,
// since two drawn positions may fall one in each pair.
struct Piece
{
    int size = 0;                      // positions of its part that a column takes
    int count = 1;                     // columns it multiplies by (its blocks)
    std::vector<int> least;            // least[d]: positions it surely holds when d of its part are drawn
    std::vector<std::uint32_t> blocks; // inside the part: bit i is the part's i-th position
    std::string name;
};

// A dynamic bit set over candidates or profiles.
using BitRow = std::vector<std::uint64_t>;

// The row is not grown here, so it must already have a word for index i; index 70 is bit 6 of word
// 1.
inline void setBit(BitRow &r, std::size_t i) { r[i >> 6] |= std::uint64_t(1) << (i & 63); }
inline bool testBit(const BitRow &r, std::size_t i) { return r[i >> 6] >> (i & 63) & 1; }

// Both rows must have the same width, because the loop runs over the words of a and reads b at the
// same indices. Rows over candidates or profile covers must not be mixed: the first have wordsT
// words, the second wordsR.
std::size_t popAnd(const BitRow &a, const BitRow &b)
{
    std::size_t c = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        c += std::size_t(__builtin_popcountll(a[i] & b[i]));
    return c;
}

bool isSubset(const BitRow &a, const BitRow &b) // a inside b
{
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] & ~b[i])
            return false;
    return true;
}

std::uint64_t binomial(int n, int k)
{
    if (k < 0 || k > n)
        return 0;
    std::uint64_t r = 1;
    // Multiplying before dividing keeps every step whole, because after step i the value is itself
    // a binomial, C(n - k + i, i). For n = 5, k = 2 it goes 4, then 4 * 5 / 2 = 10.
    for (int i = 1; i <= k; ++i)
        r = r * std::uint64_t(n - k + i) / std::uint64_t(i);
    return r;
}

// The least number of positions that some block holds of any d drawn ones, for every d.
std::vector<int> leastHeld(int s, const std::vector<std::uint32_t> &blocks)
{
    std::vector<int> least(std::size_t(s + 1), 0);
    for (int d = 1; d <= s; ++d) {
        // No block can hold more than d of d drawn positions, so d is a neutral start for the
        // minimum.
        int worst = d;
        for (std::uint32_t set : patterns(s, d)) {
            int best = 0;
            for (std::uint32_t b : blocks)
                best = std::max(best, __builtin_popcount(set & b));
            worst = std::min(worst, best);
        }
        least[std::size_t(d)] = worst;
    }
    return least;
}

// A covering of the t-sets of s points by b-sets, built greedily (each block the one that covers
// the most t-sets still open; ties to the first).
std::vector<std::uint32_t> greedyCovering(int s, int b, int t)
{
    // Indexed directly by mask, so it takes 2^s bytes; piecesOf stops at s = 14, which is 16384.
    std::vector<std::uint8_t> open(std::size_t(1) << s, 0);
    std::size_t left = 0;
    for (std::uint32_t m : patterns(s, t)) {
        open[m] = 1;
        ++left;
    }
    const auto candidates = patterns(s, b);
    // Index patterns inside a block, which deposit turns into real t-sets: pattern 101 on block
    // 11010 picks its first and third positions and gives 10010.
    const auto inner = patterns(b, t);
    std::vector<std::uint32_t> out;
    // This ends only if t <= b <= s: then every open t-set lies in some candidate, so each round
    // closes at least one.
    while (left > 0) {
        std::uint32_t best = 0;
        std::size_t bestCount = 0;
        for (std::uint32_t c : candidates) {
            std::size_t k = 0;
            for (std::uint32_t a : inner)
                k += open[deposit(a, c)];
            if (k > bestCount) {
                bestCount = k;
                best = c;
            }
        }
        for (std::uint32_t a : inner) {
            const std::uint32_t m = deposit(a, best);
            left -= open[m];
            open[m] = 0;
        }
        out.push_back(best);
    }
    return out;
}

// The pieces of a part of s positions: nothing, the whole part and, with families, greedy
// coverings (blocks of b positions, every t-set inside one) kept when no other piece of the same
// size holds as much with no more blocks.
std::vector<Piece> piecesOf(int s, bool families, int maxCount)
{
    std::vector<Piece> out;
    Piece none;
    none.least.assign(std::size_t(s + 1), 0);
    // One empty block rather than no blocks: columns() combines the blocks of all parts, and an
    // empty list here would wipe out the whole product.
    none.blocks = {0};
    none.name = "-";
    out.push_back(none);
    Piece whole;
    whole.size = s;
    for (int d = 0; d <= s; ++d)
        whole.least.push_back(d);
    whole.blocks = {(1u << s) - 1};
    whole.name = "tutta";
    out.push_back(whole);
    if (!families || s < 2 || s > 14)
        return out;
    std::vector<Piece> found;
    for (int b = 1; b < s && b <= ColumnSize; ++b)
        for (int t = 1; t <= b; ++t) {
            if (binomial(s, b) > 4000)
                continue;
            Piece p;
            p.size = b;
            p.blocks = greedyCovering(s, b, t);
            p.count = int(p.blocks.size());
            // The block counts of a candidate's pieces are multiplied together, so a piece that
            // alone exceeds the column budget can never be used.
            if (p.count > maxCount || p.count < 2)
                continue;
            p.least = leastHeld(s, p.blocks);
            p.name = "C(" + std::to_string(s) + "," + std::to_string(b) + "," + std::to_string(t) + ")";
            found.push_back(p);
        }
    for (std::size_t i = 0; i < found.size(); ++i) {
        bool dominated = false;
        for (std::size_t j = 0; j < found.size() && !dominated; ++j) {
            // Only pieces of the same size compete, because the sizes in a candidate must add up
            // to exactly ten and a larger piece cannot stand in for a smaller one.
            if (i == j || found[j].size != found[i].size || found[j].count > found[i].count)
                continue;
            bool atLeast = true;
            for (int d = 0; d <= s; ++d)
                atLeast &= found[j].least[std::size_t(d)] >= found[i].least[std::size_t(d)];
            // Equal pieces: the first one stays.
            dominated = atLeast && (found[j].count < found[i].count || found[j].least != found[i].least || j < i);
        }
        if (!dominated)
            out.push_back(found[i]);
    }
    return out;
}

// One split into parts: the candidate columns (a piece per part), the profiles and the search.
class PartSearch
{
public:
    // The entry and the pieces are held by reference, so both must outlive this object; the sizes
    // are copied.
    PartSearch(const Entry &en, int k, const std::vector<int> &sizes, const std::vector<std::vector<Piece>> &pieces)
        : en(en), k(k), sizes(sizes), pieces(pieces)
    {
    }

    // None means that no choice of these candidates covers every profile within the budget; it
    // does not rule out other designs of k columns. Truncated leaves the question open. Skipped
    // means that no search was run: there were no candidates, too many of them, or a profile that
    // none of them covers.
    enum class Result { Found, None, Truncated, Skipped };

    Result run(std::uint64_t nodeLimit)
    {
        limit = nodeLimit;
        if (!buildCandidates() || !buildProfiles())
            return Result::Skipped;
        reduce();
        BitRow open(wordsR, 0), forbidden(wordsT, 0);
        for (std::size_t r = 0; r < constraints.size(); ++r)
            setBit(open, r);
        // The first column: one representative of each class of equivalent candidates; the classes
        // tried before are left out from then on (a design holding one of them was met there).
        std::vector<int> chosen;
        for (std::size_t c = 0; c < candidates.size() && !found; ++c) {
            if (orbitRep[c] != int(c))
                continue;
            if (cost[c] <= k) {
                chosen = {int(c)};
                BitRow next = open;
                for (std::size_t w = 0; w < wordsR; ++w)
                    next[w] &= ~covers[c][w];
                dfs(next, k - cost[c], forbidden, chosen);
            }
            for (std::size_t d = 0; d < candidates.size(); ++d)
                if (orbit[d] == orbit[c])
                    setBit(forbidden, d);
            if (nodes > limit)
                break;
        }
        if (found)
            return Result::Found;
        return nodes > limit ? Result::Truncated : Result::None;
    }

    // The columns of a design of candidates as position masks.
    std::vector<std::uint32_t> columns(const std::vector<int> &design) const
    {
        std::vector<int> start(sizes.size(), 0);
        for (std::size_t i = 1; i < sizes.size(); ++i)
            start[i] = start[i - 1] + sizes[i - 1];
        std::vector<std::uint32_t> out;
        for (int c : design) {
            // Starts from one empty mask and multiplies by the blocks of each part in turn, so
            // pieces with 3, 1 and 2 blocks give 6 columns, the candidate's cost. Blocks are
            // shifted to where their part begins: sizes 5, 5, 4 start at bits 0, 5 and 10.
            std::vector<std::uint32_t> partial = {0};
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const Piece &p = pieceOf(c, i);
                std::vector<std::uint32_t> next;
                for (std::uint32_t m : partial)
                    for (std::uint32_t b : p.blocks)
                        next.push_back(m | (b << start[i]));
                partial.swap(next);
            }
            out.insert(out.end(), partial.begin(), partial.end());
        }
        std::sort(out.begin(), out.end());
        // Different candidates can produce the same column, so the design may end up with fewer
        // columns than the budget spent on it.
        out.erase(std::unique(out.begin(), out.end()), out.end());
        return out;
    }

    std::string describe(const std::vector<int> &design) const
    {
        std::string s;
        for (int c : design) {
            s += "  ";
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const Piece &p = pieceOf(c, i);
                if (p.size == 0)
                    continue;
                // A whole part shows as its letter alone, such as [A]; a covering is preceded by
                // its name, and parts the candidate leaves out are not shown.
                s += (p.blocks.size() == 1 ? "" : p.name) + "[" + std::string(1, char('A' + i)) + "]";
            }
        }
        return s;
    }

    std::vector<int> solution;          // the design found
    std::vector<int> nearDesign;        // the design that left the fewest sets open
    std::uint64_t nearOpen = UINT64_MAX; // by the profile count (exact for whole parts)
    std::uint64_t nodes = 0;
    std::size_t profileCount() const { return profiles.size(); }
    std::size_t candidateCount() const { return candidates.size(); }
    std::size_t constraintCount() const { return constraints.size(); }

private:
    const Piece &pieceOf(int c, std::size_t part) const
    {
        return pieces[std::size_t(sizes[part])][candidates[std::size_t(c)][part]];
    }

    bool buildCandidates()
    {
        std::vector<std::uint8_t> cur(sizes.size(), 0);
        const std::size_t m = sizes.size();
        std::vector<int> rest(m + 1, 0);
        // rest[i] is the number of positions in parts i and later, used below to drop branches
        // that cannot reach ten.
        for (std::size_t i = m; i-- > 0;)
            rest[i] = rest[i + 1] + sizes[i];
        bool overflow = false;
        auto walk = [&](auto &self, std::size_t i, int size, int count) -> void {
            if (overflow)
                return;
            if (i == m) {
                if (size == ColumnSize) {
                    candidates.push_back(cur);
                    cost.push_back(count);
                    // Passing the cap drops the split altogether instead of searching a shortened
                    // list, so a result of None never rests on missing candidates.
                    if (candidates.size() > 20000)
                        overflow = true;
                }
                return;
            }
            // Even the remaining parts taken whole would not fill the column: with parts 7, 4, 3,
            // leaving out the first leaves only 7 positions.
            if (size + rest[i] < ColumnSize)
                return;
            const auto &ps = pieces[std::size_t(sizes[i])];
            for (std::size_t p = 0; p < ps.size(); ++p) {
                if (size + ps[p].size > ColumnSize || count * ps[p].count > k)
                    continue;
                // A byte is enough for the index: piecesOf returns at most 2 + 55 pieces, one for
                // each pair t <= b <= 10 besides the two fixed ones.
                cur[i] = std::uint8_t(p);
                self(self, i + 1, size + ps[p].size, count * ps[p].count);
            }
        };
        walk(walk, 0, 0, 1);
        if (overflow || candidates.empty())
            return false;
        // Classes of equivalent candidates: parts of equal size (adjacent, sizes go down) may
        // trade their pieces.
        std::vector<std::string> keys;
        // With sizes 5, 5, 4 the choices (1, 0, 1) and (0, 1, 1) both get the key (0, 1, 1), since
        // swapping the two parts of five turns one into the other. Equal sizes that are not
        // adjacent are merely kept apart, which costs time but loses no design.
        for (const auto &c : candidates) {
            std::string key(c.begin(), c.end());
            for (std::size_t i = 0; i < m;) {
                std::size_t j = i;
                while (j < m && sizes[j] == sizes[i])
                    ++j;
                std::sort(key.begin() + std::ptrdiff_t(i), key.begin() + std::ptrdiff_t(j));
                i = j;
            }
            keys.push_back(key);
        }
        orbit.assign(candidates.size(), -1);
        orbitRep.assign(candidates.size(), -1);
        std::vector<std::size_t> order(candidates.size());
        for (std::size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        // Ties go by index, so the representative is the lowest index of its class and run() meets
        // it before the other members.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return keys[a] < keys[b] || (keys[a] == keys[b] && a < b); });
        int classes = -1;
        int rep = -1;
        for (std::size_t i = 0; i < order.size(); ++i) {
            if (i == 0 || keys[order[i]] != keys[order[i - 1]]) {
                ++classes;
                rep = int(order[i]);
            }
            orbit[order[i]] = classes;
            orbitRep[order[i]] = rep;
        }
        wordsT = (candidates.size() + 63) / 64;
        return true;
    }

    // Lists every way the E drawn positions can spread over the parts and records which candidates
    // cover each spread. It needs the finished candidate list and wordsT, and gives up at the
    // first spread that no candidate covers, since no choice of candidates could then work.
    bool buildProfiles()
    {
        const std::size_t m = sizes.size();
        std::vector<int> d(m, 0);
        std::vector<int> rest(m + 1, 0);
        for (std::size_t i = m; i-- > 0;)
            rest[i] = rest[i + 1] + sizes[i];
        bool hopeless = false;
        auto walk = [&](auto &self, std::size_t i, int left) -> void {
            if (hopeless)
                return;
            if (i == m) {
                if (left != 0)
                    return;
                BitRow row(wordsT, 0);
                bool any = false;
                for (std::size_t c = 0; c < candidates.size(); ++c) {
                    int held = 0;
                    for (std::size_t j = 0; j < m; ++j)
                        held += pieceOf(int(c), j).least[std::size_t(d[j])];
                    // The blocks are chosen independently in each part and every combination is a
                    // column, so the best blocks of all parts meet in one column. That column
                    // holds at least the sum of the least values, whichever positions of each part
                    // are drawn.
                    if (held >= en.g) {
                        setBit(row, c);
                        any = true;
                    }
                }
                if (!any) {
                    hopeless = true; // a profile no candidate covers
                    return;
                }
                // The number of E-sets with this spread: 4 drawn from a part of ten and 2 from a
                // part of four make 210 * 6 = 1260. Entries of weight and profiles share an index.
                std::uint64_t w = 1;
                for (std::size_t j = 0; j < m; ++j)
                    w *= binomial(sizes[j], d[j]);
                profiles.push_back(std::move(row));
                weight.push_back(w);
                return;
            }
            // The lower bound keeps the later parts able to take the rest: with parts 10 and 4 and
            // six drawn, the first part gets from 2 to 6.
            for (int x = std::max(0, left - rest[i + 1]); x <= std::min(left, sizes[i]); ++x) {
                d[i] = x;
                self(self, i + 1, left - x);
            }
        };
        walk(walk, 0, en.e);
        return !hopeless;
    }

    // Keeps the profiles whose candidate sets are minimal: covering those covers the others.
    void reduce()
    {
        std::vector<std::size_t> order(profiles.size());
        std::vector<std::size_t> size(profiles.size());
        for (std::size_t i = 0; i < order.size(); ++i) {
            order[i] = i;
            size[i] = 0;
            for (std::uint64_t w : profiles[i])
                size[i] += std::size_t(__builtin_popcountll(w));
        }
        // Sorting by size puts a set before its proper supersets, so one pass over the constraints
        // already kept is enough; the second key makes equal rows adjacent.
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return size[a] < size[b] || (size[a] == size[b] && profiles[a] < profiles[b]); });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const BitRow &p = profiles[order[i]];
            if (i > 0 && p == profiles[order[i - 1]])
                continue;
            bool implied = false;
            // If one profile can be covered by candidates {3, 7} and another by {3, 7, 9},
            // whatever covers the first covers the second, so the second is dropped. The full list
            // stays in profiles, because openWeight needs every weight.
            for (const BitRow &q : constraints)
                if (isSubset(q, p)) {
                    implied = true;
                    break;
                }
            if (!implied)
                constraints.push_back(p);
        }
        wordsR = (constraints.size() + 63) / 64;
        // The same table turned around, from candidate to the constraints it covers, so that dfs
        // can close them a word at a time.
        covers.assign(candidates.size(), BitRow(wordsR, 0));
        for (std::size_t r = 0; r < constraints.size(); ++r)
            for (std::size_t c = 0; c < candidates.size(); ++c)
                if (testBit(constraints[r], c))
                    setBit(covers[c], r);
    }

    // Counts over all profiles, not just the reduced constraints. A profile that no chosen
    // candidate covers by itself counts with all its sets, although with coverings several
    // candidates together may hold some of them. The result is therefore an upper bound on the
    // open sets.
    std::uint64_t openWeight(const std::vector<int> &design) const
    {
        BitRow chosen(wordsT, 0);
        for (int c : design)
            setBit(chosen, std::size_t(c));
        std::uint64_t open = 0;
        for (std::size_t p = 0; p < profiles.size(); ++p)
            if (popAnd(profiles[p], chosen) == 0)
                open += weight[p];
        return open;
    }

    // open holds the constraints still to cover and budget the columns still to spend. chosen is
    // shared and restored after each branch, while forbidden comes by value, so marks made here
    // reach the subtrees below but not the caller.
    void dfs(const BitRow &open, int budget, BitRow forbidden, std::vector<int> &chosen)
    {
        if (found || nodes > limit)
            return;
        ++nodes;
        std::size_t left = 0;
        for (std::uint64_t w : open)
            left += std::size_t(__builtin_popcountll(w));
        if (left == 0) {
            found = true;
            solution = chosen;
            return;
        }
        if (budget == 0) {
            const std::uint64_t w = openWeight(chosen);
            if (w < nearOpen) {
                nearOpen = w;
                nearDesign = chosen;
            }
            return;
        }
        // However the budget is spent, no more than budget * (best profiles per column) are covered.
        double bestRate = 0;
        // The rate is measured per column, not per candidate, so expensive candidates compare
        // fairly. Later picks can only find fewer open constraints, so the bound holds for the
        // whole subtree: with 9 open, 4 columns left and at best 2 per column, at most 8 can be
        // covered and the branch ends.
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (!testBit(forbidden, c) && cost[c] <= budget)
                bestRate = std::max(bestRate, double(popAnd(covers[c], open)) / cost[c]);
        if (double(left) > bestRate * budget + 1e-9) {
            // With 3 columns left this admits up to 8 open constraints. The greedy fill also uses
            // forbidden candidates, as it only feeds nearDesign and nearOpen and does not affect
            // what the search has ruled out.
            if (left <= 2 * std::size_t(budget) + 2) {
                // Close enough to be worth a look as a near miss: fill greedily.
                std::vector<int> filled = chosen;
                BitRow still = open;
                int b = budget;
                while (b > 0) {
                    int best = -1;
                    std::size_t bestGain = 0;
                    for (std::size_t c = 0; c < candidates.size(); ++c)
                        if (cost[c] <= b) {
                            const std::size_t g = popAnd(covers[c], still);
                            if (g > bestGain) {
                                bestGain = g;
                                best = int(c);
                            }
                        }
                    // No affordable candidate covers anything still open, so the remaining budget
                    // is left unspent.
                    if (best < 0)
                        break;
                    filled.push_back(best);
                    for (std::size_t w = 0; w < wordsR; ++w)
                        still[w] &= ~covers[std::size_t(best)][w];
                    b -= cost[std::size_t(best)];
                }
                const std::uint64_t w = openWeight(filled);
                if (w < nearOpen) {
                    nearOpen = w;
                    nearDesign = filled;
                }
            }
            return;
        }
        // Branch on the open profile with the fewest candidates left.
        std::size_t pick = SIZE_MAX, fewest = SIZE_MAX;
        // Every open constraint must be covered by some candidate, so branching on just one of
        // them misses no design, and the one with the fewest affordable options gives the
        // narrowest tree. Zero options prove a dead end.
        for (std::size_t w = 0; w < wordsR; ++w)
            for (std::uint64_t bits = open[w]; bits; bits &= bits - 1) {
                const std::size_t r = w * 64 + std::size_t(__builtin_ctzll(bits));
                std::size_t options = 0;
                for (std::size_t x = 0; x < wordsT; ++x) {
                    std::uint64_t v = constraints[r][x] & ~forbidden[x];
                    for (; v; v &= v - 1)
                        options += cost[x * 64 + std::size_t(__builtin_ctzll(v))] <= budget;
                }
                if (options < fewest) {
                    fewest = options;
                    pick = r;
                }
            }
        if (fewest == 0)
            return;
        for (std::size_t x = 0; x < wordsT; ++x) {
            std::uint64_t v = constraints[pick][x] & ~forbidden[x];
            for (; v; v &= v - 1) {
                const std::size_t c = x * 64 + std::size_t(__builtin_ctzll(v));
                if (cost[c] > budget)
                    continue;
                BitRow next = open;
                for (std::size_t w = 0; w < wordsR; ++w)
                    next[w] &= ~covers[c][w];
                chosen.push_back(int(c));
                dfs(next, budget - cost[c], forbidden, chosen);
                chosen.pop_back();
                if (found || nodes > limit)
                    return;
                // Everything that adds c to the current choice has now been tried, so the later
                // siblings leave it out. Without this, the same set of candidates would be visited
                // again in other orders.
                setBit(forbidden, c);
            }
        }
    }

    const Entry &en;
    int k;
    std::vector<int> sizes;
    const std::vector<std::vector<Piece>> &pieces;
    std::vector<std::vector<std::uint8_t>> candidates; // a piece per part
    std::vector<int> cost;                             // columns of each candidate
    std::vector<int> orbit, orbitRep;
    std::vector<BitRow> profiles, constraints, covers;
    std::vector<std::uint64_t> weight;
    std::size_t wordsT = 0, wordsR = 0;
    std::uint64_t limit = 0;
    bool found = false;
};

// The splits of n into m parts, sizes going down.
void splits(int n, int m, int most, std::vector<int> &cur, std::vector<std::vector<int>> &out)
{
    if (m == 0) {
        if (n == 0)
            out.push_back(cur);
        return;
    }
    // The largest part leaves at least one position for each other part, and the loop stops once m
    // parts of size s cannot reach n. For n = 14 and m = 3, s runs from 12 down to 5, as 3 * 4 is
    // only 12.
    for (int s = std::min(n - (m - 1), most); s >= 1; --s) {
        if (s * m < n)
            break;
        cur.push_back(s);
        splits(n - s, m - 1, s, cur, out);
        cur.pop_back();
    }
}

std::string sizesText(const std::vector<int> &sizes)
{
    std::string s;
    for (int x : sizes) {
        if (!s.empty())
            s += ',';
        s += std::to_string(x);
    }
    return s;
}

} // namespace

// Returns what emitSection returns for the first design that passes the full check, or 1 when no
// split yields one.
int searchParts(const Entry &en, int k, const PartOptions &o)
{
    const auto begin = std::chrono::steady_clock::now();
    // Indexed by part size and built once, because all splits draw on the same pieces; index 0
    // stays empty.
    std::vector<std::vector<Piece>> pieces(std::size_t(en.n + 1));
    for (int s = 1; s <= en.n; ++s)
        pieces[std::size_t(s)] = piecesOf(s, o.families, k);
    std::vector<std::vector<int>> all;
    // Sizes given in the options replace the enumeration, and then minParts and maxParts have no
    // effect.
    if (!o.sizes.empty()) {
        all.push_back(o.sizes);
    } else {
        for (int m = o.minParts; m <= o.maxParts; ++m) {
            std::vector<int> cur;
            splits(en.n, m, en.n, cur, all);
        }
    }
    std::fprintf(stderr, "%s: %d columns, %zu splits into parts\n", title(en).c_str(), k, all.size());
    std::uint64_t nearOpen = UINT64_MAX;
    std::vector<std::uint32_t> nearColumns;
    std::string nearText;
    std::size_t done = 0, truncated = 0, skipped = 0;
    int parts = 0;
    for (const auto &sizes : all) {
        // The clock is read only between splits, so a split already running goes on to its end or
        // to the node limit.
        if (seconds(begin) > o.totalSeconds) {
            std::fprintf(stderr, "time out after %zu splits\n", done + truncated + skipped);
            break;
        }
        if (int(sizes.size()) != parts) {
            parts = int(sizes.size());
            std::fprintf(stderr, "%d parts (%.0f s)\n", parts, seconds(begin));
        }
        PartSearch ps(en, k, sizes, pieces);
        const auto r = ps.run(o.nodeLimit);
        if (r == PartSearch::Result::Skipped) {
            ++skipped;
            continue;
        }
        (r == PartSearch::Result::Truncated ? truncated : done)++;
        if (r == PartSearch::Result::Truncated)
            std::fprintf(stderr, "  parts %s: cut at the node limit\n", sizesText(sizes).c_str());
        // nearDesign stays empty when the search recorded no near miss. Each PartSearch starts its
        // own nearOpen afresh, so the best over all splits is kept here.
        if (!ps.nearDesign.empty() && ps.nearOpen < nearOpen) {
            nearOpen = ps.nearOpen;
            nearColumns = ps.columns(ps.nearDesign);
            nearText = sizesText(sizes) + ":" + ps.describe(ps.nearDesign);
            std::fprintf(stderr, "  near miss %llu open: %s\n", (unsigned long long)nearOpen, nearText.c_str());
            // Opening the file discards its old content, so it holds only the best near miss so
            // far, even if the run is stopped early.
            if (!o.nearFile.empty()) {
                std::ofstream out(o.nearFile, std::ios::binary);
                out << sectionText(en, nearColumns);
            }
        }
        if (r != PartSearch::Result::Found)
            continue;
        std::vector<std::uint32_t> cols = ps.columns(ps.solution);
        Design d;
        d.n = en.n;
        d.g = en.g;
        d.e = en.e;
        d.cols = cols;
        d.rebuild();
        // A Bits value has one bit per column, so a design with more than MaxColumns columns is
        // not counted; the 1 makes the test below reject it.
        const std::uint64_t check = cols.size() <= std::size_t(MaxColumns) ? uncovered(d) : 1;
        std::fprintf(stderr, "found with parts %s (%zu columns, %llu uncovered on the full check, %.1f s):%s\n",
                     sizesText(sizes).c_str(), cols.size(), (unsigned long long)check, seconds(begin),
                     ps.describe(ps.solution).c_str());
        // A design that fails the full count is passed over and the search goes on with the next
        // split.
        if (check != 0)
            continue;
        return emitSection(en, cols, o.output);
    }
    std::fprintf(stderr, "%s, %d columns: none found; %zu splits searched to the end, %zu cut at the node limit, "
                         "%zu without a candidate for some profile (%.1f s)\n",
                 title(en).c_str(), k, done, truncated, skipped, seconds(begin));
    if (!nearColumns.empty()) {
        Design d;
        d.n = en.n;
        d.g = en.g;
        d.e = en.e;
        d.cols = nearColumns;
        d.rebuild();
        std::fprintf(stderr, "best near miss: %llu sets open (%llu on the full check) with %s\n",
                     (unsigned long long)nearOpen,
                     (unsigned long long)(nearColumns.size() <= std::size_t(MaxColumns) ? uncovered(d) : 0),
                     nearText.c_str());
    }
    return 1;
}

} // namespace cercaridotti
