#include "Ricottura.h"
#include "Costruzioni.h"
#include "Riparazione.h"
#include "Sezioni.h"
#include "Verifica.h"
#include <algorithm>
#include <array>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>

namespace cercaridotti {

namespace {

// The change of cost of replacing position x of column c by position y (x in it, y not).
//
// Only E-sets with exactly G positions in the old or the new column can change: those that hold x
// (and not y) may lose their cover, those that hold y (and not x) may gain it. Both kinds are
// x or y, plus G - 1 positions of the column other than x, plus E - G positions outside both
// columns; a walk counts those that no other column covers. The losses can be counted up to a
// limit only: the walk stops once they pass it.
struct SwapDelta
{
    const Design &d;
    int c = 0, x = 0, y = 0;
    Bits others = 0;
    std::array<Bits, 32> pool{}; // the other columns holding each outside position
    int poolSize = 0;
    std::array<Bits, 16> inside{};
    int insideSize = 0;
    Bits added = 0; // the other columns holding x (losses) or y (gains)
    std::int64_t found = 0, limit = INT64_MAX;

    SwapDelta(const Design &design, int column, int out, int in) : d(design), c(column), x(out), y(in)
    {
        others = d.allColumns() & ~bit(c);
        const std::uint32_t col = d.cols[std::size_t(c)];
        for (int p = 0; p < d.n; ++p) {
            if (col >> p & 1) {
                if (p != x)
                    inside[std::size_t(insideSize++)] = d.holders[std::size_t(p)] & others;
            } else if (p != y) {
                pool[std::size_t(poolSize++)] = d.holders[std::size_t(p)] & others;
            }
        }
    }

    // The E - G outside positions; the last one is only counted.
    void outside(int start, int depth, const Counters &cs)
    {
        const Bits edge = cs.equal(d.g - 1);
        const int need = d.e - d.g - depth;
        if (need == 1) {
            for (int i = start; i < poolSize; ++i)
                found += !(edge & pool[std::size_t(i)]);
            return;
        }
        for (int i = start; i <= poolSize - need && found <= limit; ++i) {
            const Bits h = pool[std::size_t(i)];
            if (edge & h)
                continue;
            Counters next = cs;
            next.add(h);
            outside(i + 1, depth + 1, next);
        }
    }

    // Choose the G - 1 positions inside the column, then add x or y.
    void insideWalk(int start, int depth, const Counters &cs)
    {
        if (depth == d.g - 1) {
            if (cs.equal(d.g - 1) & added)
                return;
            if (d.e == d.g) {
                ++found;
                return;
            }
            Counters next = cs;
            next.add(added);
            outside(0, 0, next);
            return;
        }
        for (int i = start; i <= insideSize - (d.g - 1 - depth) && found <= limit; ++i) {
            Counters next = cs;
            next.add(inside[std::size_t(i)]);
            insideWalk(i + 1, depth + 1, next);
        }
    }

    std::int64_t count(int p, std::int64_t cap)
    {
        added = d.holders[std::size_t(p)] & others;
        found = 0;
        limit = cap;
        insideWalk(0, 0, Counters{});
        return found;
    }

    // The change of cost; when it exceeds `stopAbove` it may be reported as any larger value.
    std::int64_t run(std::int64_t stopAbove = INT64_MAX)
    {
        const std::int64_t gain = count(y, INT64_MAX);
        const std::int64_t cap = stopAbove >= INT64_MAX - gain ? INT64_MAX : gain + stopAbove;
        return count(x, cap) - gain;
    }
};

void applySwap(Design &d, int c, int x, int y)
{
    d.cols[std::size_t(c)] = (d.cols[std::size_t(c)] & ~(1u << x)) | (1u << y);
    d.holders[std::size_t(x)] &= ~bit(c);
    d.holders[std::size_t(y)] |= bit(c);
}

std::uint32_t randomColumn(int n, std::mt19937_64 &rng)
{
    std::vector<int> p(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        p[std::size_t(i)] = i;
    std::shuffle(p.begin(), p.end(), rng);
    std::uint32_t m = 0;
    for (int i = 0; i < ColumnSize; ++i)
        m |= 1u << p[std::size_t(i)];
    return m;
}

int randomMember(std::uint32_t mask, std::mt19937_64 &rng)
{
    const int count = __builtin_popcount(mask);
    int k = int(rng() % std::uint64_t(count));
    while (k-- > 0)
        mask &= mask - 1;
    return __builtin_ctz(mask);
}

// A permutation group on the positions, given by generators, and the designs it keeps: every base
// block stands for its whole orbit (one column per group element, repeats allowed) and a few free
// columns stand for themselves.
struct Symmetry
{
    std::vector<std::array<std::uint8_t, 32>> perm, inverse; // element 0 is the identity
    int order() const { return int(perm.size()); }

    static bool parse(const std::string &text, int n, std::array<std::uint8_t, 32> &p)
    {
        for (int i = 0; i < 32; ++i)
            p[std::size_t(i)] = std::uint8_t(i);
        std::size_t i = 0;
        while (i < text.size()) {
            if (text[i] != '(') {
                ++i;
                continue;
            }
            std::vector<int> cycle;
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != ')') {
                if (std::isdigit(static_cast<unsigned char>(text[j]))) {
                    int v = 0;
                    while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                        v = v * 10 + (text[j++] - '0');
                    if (v < 1 || v > n)
                        return false;
                    cycle.push_back(v - 1);
                } else {
                    ++j;
                }
            }
            for (std::size_t c = 0; c < cycle.size(); ++c)
                p[std::size_t(cycle[c])] = std::uint8_t(cycle[(c + 1) % cycle.size()]);
            i = j + 1;
        }
        return true;
    }

    bool build(const std::vector<std::string> &gens, int n)
    {
        std::array<std::uint8_t, 32> id{};
        for (int i = 0; i < 32; ++i)
            id[std::size_t(i)] = std::uint8_t(i);
        std::vector<std::array<std::uint8_t, 32>> g;
        for (const auto &t : gens) {
            std::array<std::uint8_t, 32> p{};
            if (!parse(t, n, p))
                return false;
            g.push_back(p);
        }
        perm = {id};
        for (std::size_t i = 0; i < perm.size() && perm.size() <= 4096; ++i)
            for (const auto &h : g) {
                std::array<std::uint8_t, 32> q{};
                for (int x = 0; x < 32; ++x)
                    q[std::size_t(x)] = h[perm[i][std::size_t(x)]];
                if (std::find(perm.begin(), perm.end(), q) == perm.end())
                    perm.push_back(q);
            }
        inverse.resize(perm.size());
        for (std::size_t i = 0; i < perm.size(); ++i)
            for (int x = 0; x < 32; ++x)
                inverse[i][perm[i][std::size_t(x)]] = std::uint8_t(x);
        return perm.size() <= 4096;
    }

    std::uint32_t image(std::size_t j, std::uint32_t m) const
    {
        std::uint32_t r = 0;
        for (; m; m &= m - 1)
            r |= 1u << perm[j][std::size_t(__builtin_ctz(m))];
        return r;
    }
};

// Drops columns one at a time, each time the one whose loss uncovers the fewest sets.
void shrinkTo(Design &d, int k)
{
    while (int(d.cols.size()) > k) {
        std::size_t best = 0;
        std::uint64_t bestCost = ~std::uint64_t(0);
        for (std::size_t c = 0; c < d.cols.size(); ++c) {
            Design t = d;
            t.cols.erase(t.cols.begin() + std::ptrdiff_t(c));
            t.rebuild();
            const std::uint64_t u = uncovered(t);
            if (u < bestCost) {
                bestCost = u;
                best = c;
            }
        }
        d.cols.erase(d.cols.begin() + std::ptrdiff_t(best));
        d.rebuild();
    }
}

// The cost of a design under swaps. Up to 22 positions every E-set has a cover counter of its own,
// indexed by its position mask, and the uncovered sets are listed exactly; beyond, the counts come
// from the walks above and the uncovered sets from a sample.
class Cost
{
public:
    Cost(Design &d, std::mt19937_64 &rng) : d(d), rng(rng)
    {
        direct = d.n <= 22;
        inner = patterns(ColumnSize - 1, d.g - 1);
        outer = patterns(d.n - ColumnSize - 1, d.e - d.g);
        reset();
    }

    void reset()
    {
        d.rebuild();
        if (!direct) {
            value = std::int64_t(uncovered(d));
            sample.clear();
            return;
        }
        const std::size_t size = std::size_t(1) << d.n;
        count.assign(size, 0);
        where.assign(size, -1);
        list.clear();
        std::uint32_t v = (1u << d.e) - 1;
        const std::uint32_t end = 1u << d.n;
        while (v < end) {
            int c = 0;
            for (std::uint32_t col : d.cols)
                c += __builtin_popcount(col & v) >= d.g;
            count[v] = std::uint8_t(std::min(c, 255));
            if (c == 0) {
                where[v] = std::int32_t(list.size());
                list.push_back(v);
            }
            const std::uint32_t t = v | (v - 1);
            v = (t + 1) | (((~t & -~t) - 1) >> (__builtin_ctz(v) + 1));
        }
        value = std::int64_t(list.size());
    }

    std::int64_t cost() const { return value; }

    // The change of cost of a swap; a change above `stopAbove` may be reported as any larger value.
    std::int64_t delta(int c, int x, int y, std::int64_t stopAbove = INT64_MAX)
    {
        if (!direct)
            return SwapDelta(d, c, x, y).run(stopAbove);
        std::uint32_t in, out;
        masks(c, x, y, in, out);
        std::int64_t loss = 0, gain = 0;
        for (std::uint32_t a : inner) {
            const std::uint32_t s1 = deposit(a, in);
            for (std::uint32_t b : outer) {
                const std::uint32_t s = s1 | deposit(b, out);
                loss += count[s | (1u << x)] == 1;
                gain += count[s | (1u << y)] == 0;
            }
        }
        return loss - gain;
    }

    void apply(int c, int x, int y, std::int64_t delta)
    {
        if (direct) {
            std::uint32_t in, out;
            masks(c, x, y, in, out);
            for (std::uint32_t a : inner) {
                const std::uint32_t s1 = deposit(a, in);
                for (std::uint32_t b : outer) {
                    const std::uint32_t s = s1 | deposit(b, out);
                    const std::uint32_t l = s | (1u << x), g = s | (1u << y);
                    if (--count[l] == 0)
                        add(l);
                    if (count[g]++ == 0)
                        remove(g);
                }
            }
        }
        applySwap(d, c, x, y);
        value += delta;
    }

    // A random uncovered set, 0 when none is known.
    std::uint32_t pickUncovered()
    {
        if (direct)
            return list.empty() ? 0 : list[std::size_t(rng() % list.size())];
        for (int refill = 0; refill < 2; ++refill) {
            while (!sample.empty()) {
                const std::size_t i = std::size_t(rng() % sample.size());
                const std::uint32_t t = sample[i];
                if (isUncovered(d, t))
                    return t;
                sample[i] = sample.back();
                sample.pop_back();
            }
            collectUncovered(d, 0, 0, Counters{}, 0, sample, 4096);
        }
        return 0;
    }

private:
    void masks(int c, int x, int y, std::uint32_t &in, std::uint32_t &out) const
    {
        const std::uint32_t col = d.cols[std::size_t(c)];
        in = col & ~(1u << x);
        out = ((1u << d.n) - 1) & ~col & ~(1u << y);
    }
    void add(std::uint32_t s)
    {
        where[s] = std::int32_t(list.size());
        list.push_back(s);
    }
    void remove(std::uint32_t s)
    {
        const std::int32_t i = where[s];
        const std::uint32_t last = list.back();
        list[std::size_t(i)] = last;
        where[last] = i;
        list.pop_back();
        where[s] = -1;
    }

    Design &d;
    std::mt19937_64 &rng;
    bool direct = false;
    std::vector<std::uint32_t> inner, outer;
    std::vector<std::uint8_t> count;
    std::vector<std::int32_t> where;
    std::vector<std::uint32_t> list, sample;
    std::int64_t value = 0;
};

// Adds columns until every E-set is covered: each time, of the columns that would hold G of a random
// uncovered set (all of them, or a sample where there are many), the one that covers most of the
// uncovered sets.
void complete(Design &d, std::mt19937_64 &rng)
{
    const std::uint32_t all = (1u << d.n) - 1;
    for (;;) {
        d.rebuild();
        std::vector<std::uint32_t> open;
        collectUncovered(d, 0, 0, Counters{}, 0, open, 200000);
        if (open.empty())
            return;
        const std::uint32_t t = open[std::size_t(rng() % open.size())];
        std::uint32_t bestCol = 0;
        std::size_t bestCount = 0;
        const auto rest = patterns(d.n - d.g, ColumnSize - d.g);
        for (std::uint32_t a : patterns(d.e, d.g)) {
            const std::uint32_t core = deposit(a, t);
            const bool every = rest.size() <= 4000;
            for (std::size_t i = 0; i < (every ? rest.size() : 4000); ++i) {
                const std::uint32_t b = every ? rest[i] : rest[std::size_t(rng() % rest.size())];
                const std::uint32_t col = core | deposit(b, all & ~core);
                std::size_t covered = 0;
                for (std::uint32_t u : open)
                    covered += __builtin_popcount(col & u) >= d.g;
                if (covered > bestCount) {
                    bestCount = covered;
                    bestCol = col;
                }
            }
        }
        d.cols.push_back(bestCol);
    }
}

} // namespace

int search(const Entry &en, const Options &o)
{
    const auto begin = std::chrono::steady_clock::now();
    std::mt19937_64 rng(o.seed);
    const int k = o.columns > 0 ? o.columns : en.k;
    if (k > MaxColumns) {
        std::fprintf(stderr, "at most %d columns\n", MaxColumns);
        return 2;
    }
    Design d;
    d.n = en.n;
    d.g = en.g;
    d.e = en.e;
    if (!o.start.empty())
        d.cols = readColumns(o.start, en.n);
    if (!o.constructionName.empty()) {
        const auto extra = construction(o.constructionName, en);
        d.cols.insert(d.cols.end(), extra.begin(), extra.end());
    }
    d.rebuild();
    if (int(d.cols.size()) > k)
        shrinkTo(d, k);

    // Under a group the first bases * order columns are the orbits of the base blocks, in group
    // order; the rest are free.
    Symmetry sym;
    int bases = 0;
    if (!o.generators.empty()) {
        if (!sym.build(o.generators, en.n)) {
            std::fprintf(stderr, "bad group\n");
            return 2;
        }
        bases = o.orbits > 0 ? std::min(o.orbits, k / sym.order()) : k / sym.order();
        std::vector<std::uint32_t> freeCols(d.cols.begin(), d.cols.end());
        d.cols.clear();
        for (int i = 0; i < bases; ++i) {
            const std::uint32_t b = randomColumn(en.n, rng);
            for (int j = 0; j < sym.order(); ++j)
                d.cols.push_back(sym.image(std::size_t(j), b));
        }
        for (std::uint32_t c : freeCols)
            if (int(d.cols.size()) < k)
                d.cols.push_back(c);
        std::fprintf(stderr, "group of order %d: %d orbits, %d free columns\n", sym.order(), bases,
                     k - bases * sym.order());
    }
    while (int(d.cols.size()) < k)
        d.cols.push_back(randomColumn(en.n, rng));
    const int orbitColumns = bases * sym.order();

    Cost cost(d, rng);
    Design best = d;
    std::int64_t bestCost = cost.cost();
    std::fprintf(stderr, "%s: %d columns, start cost %lld\n", title(en).c_str(), k, (long long)bestCost);

    const std::uint32_t all = (1u << en.n) - 1;
    auto randomSwap = [&](int &c, int &x, int &y) {
        c = int(rng() % std::uint64_t(k));
        const std::uint32_t col = d.cols[std::size_t(c)];
        x = randomMember(col, rng);
        y = randomMember(all & ~col, rng);
    };
    // A swap aimed at an uncovered set: a column holding most of it (G - 1 at best) takes one more.
    std::vector<int> near;
    auto aimedSwap = [&](int &c, int &x, int &y) {
        const std::uint32_t t = cost.pickUncovered();
        if (!t) {
            randomSwap(c, x, y);
            return;
        }
        near.clear();
        int most = -1;
        for (int cc = 0; cc < k; ++cc) {
            const int h = __builtin_popcount(d.cols[std::size_t(cc)] & t);
            if (h > most) {
                most = h;
                near.clear();
            }
            if (h == most)
                near.push_back(cc);
        }
        c = near[std::size_t(rng() % near.size())];
        const std::uint32_t col = d.cols[std::size_t(c)];
        x = randomMember(col & ~t, rng);
        y = randomMember(t & ~col, rng);
    };

    // A swap in a column of an orbit is made in every image of its base block (undo: the reverse
    // swaps in reverse order). Returns the change of cost.
    auto orbitSwap = [&](int c, int x, int y, bool undo) {
        const int base = c / sym.order() * sym.order();
        const std::size_t j0 = std::size_t(c % sym.order());
        const int bx = sym.inverse[j0][std::size_t(x)], by = sym.inverse[j0][std::size_t(y)];
        std::int64_t total = 0;
        for (int i = 0; i < sym.order(); ++i) {
            const int j = undo ? sym.order() - 1 - i : i;
            int gx = sym.perm[std::size_t(j)][std::size_t(bx)], gy = sym.perm[std::size_t(j)][std::size_t(by)];
            if (undo)
                std::swap(gx, gy);
            const std::int64_t dj = cost.delta(base + j, gx, gy);
            cost.apply(base + j, gx, gy, dj);
            total += dj;
        }
        return total;
    };

    // The starting temperature: a share of the mean rise of a sample of random swaps.
    double t0 = o.t0;
    if (t0 <= 0) {
        double sum = 0;
        int rises = 0;
        for (int i = 0; i < 200; ++i) {
            int c, x, y;
            randomSwap(c, x, y);
            std::int64_t delta;
            if (c < orbitColumns) {
                delta = orbitSwap(c, x, y, false);
                orbitSwap(c, x, y, true);
            } else {
                delta = cost.delta(c, x, y);
            }
            if (delta > 0) {
                sum += double(delta);
                ++rises;
            }
        }
        t0 = rises ? std::max(1.0, 0.3 * sum / rises) : 1.0;
    }

    std::uint64_t moves = 0;
    int round = 0;
    std::int64_t reportedBest = INT64_MAX;
    while (bestCost > 0 && seconds(begin) < o.totalSeconds) {
        ++round;
        const auto roundBegin = std::chrono::steady_clock::now();
        const double period = std::min(o.periodSeconds, o.totalSeconds - seconds(begin));
        double temperature = t0;
        if (round > 1) {
            if (o.freshRounds) {
                for (int c = 0; c < k; ++c)
                    d.cols[std::size_t(c)] = c < orbitColumns && c % sym.order()
                                                 ? sym.image(std::size_t(c % sym.order()), d.cols[std::size_t(c - c % sym.order())])
                                                 : randomColumn(en.n, rng);
            } else {
                d = best;
            }
            cost.reset();
        }
        for (;;) {
            for (int i = 0; i < 1024; ++i) {
                int c, x, y;
                if (cost.cost() > 0 && std::generate_canonical<double, 53>(rng) < o.aimed)
                    aimedSwap(c, x, y);
                else
                    randomSwap(c, x, y);
                ++moves;
                if (c < orbitColumns) {
                    const std::int64_t total = orbitSwap(c, x, y, false);
                    if (total > 0 && std::generate_canonical<double, 53>(rng) >= std::exp(-double(total) / temperature)) {
                        orbitSwap(c, x, y, true);
                        continue;
                    }
                    if (cost.cost() < bestCost) {
                        bestCost = cost.cost();
                        best = d;
                        if (bestCost == 0)
                            break;
                    }
                    continue;
                }
                // Accepted when the rise stays within the threshold drawn for it; a rise known to
                // exceed it need not be counted to the end.
                const double u = std::generate_canonical<double, 53>(rng);
                const double threshold = -temperature * std::log(std::max(u, 1e-300));
                const std::int64_t allowed = threshold >= 9e18 ? INT64_MAX : std::int64_t(threshold);
                const std::int64_t delta = cost.delta(c, x, y, allowed);
                if (delta <= allowed) {
                    cost.apply(c, x, y, delta);
                    if (cost.cost() < bestCost) {
                        bestCost = cost.cost();
                        best = d;
                        if (bestCost == 0)
                            break;
                    }
                }
            }
            if (bestCost == 0)
                break;
            const double f = seconds(roundBegin) / period;
            if (f >= 1)
                break;
            temperature = t0 * std::pow(o.tEnd / t0, f);
        }
        if (std::getenv("CERCARIDOTTI_CONTROLLO") && std::uint64_t(cost.cost()) != uncovered(d))
            std::fprintf(stderr, "cost drift: %lld kept, %llu counted\n", (long long)cost.cost(), (unsigned long long)uncovered(d));
        if (!o.keepBest.empty() && bestCost < reportedBest) {
            reportedBest = bestCost;
            std::ofstream out(o.keepBest, std::ios::binary);
            out << sectionText(en, best.cols);
        }
        std::fprintf(stderr, "round %d: now %lld, best %lld after %.0f s, %llu swaps\n", round, (long long)cost.cost(),
                     (long long)bestCost, seconds(begin), (unsigned long long)moves);
        if (o.roundRepair > 0 && bestCost > 0 && cost.cost() > 0 && cost.cost() <= o.repairBelow) {
            std::vector<std::uint32_t> cols = d.cols;
            if (repairDesign(en, cols, o.roundRepair, 120)) {
                std::fprintf(stderr, "round %d repaired with %zu columns\n", round, cols.size());
                best.cols = cols;
                bestCost = 0;
            }
        }
    }

    best.rebuild();
    std::uint64_t check = uncovered(best);
    std::fprintf(stderr, "%s: best %llu uncovered with %d columns (%.1f s)\n", title(en).c_str(),
                 (unsigned long long)check, k, seconds(begin));
    if (check != 0 && o.complete) {
        complete(best, rng);
        check = uncovered(best);
        std::fprintf(stderr, "completed with %zu columns, %llu uncovered\n", best.cols.size(), (unsigned long long)check);
    }
    if (check != 0)
        return 1;
    std::vector<std::uint32_t> cols = best.cols;
    std::sort(cols.begin(), cols.end());
    cols.erase(std::unique(cols.begin(), cols.end()), cols.end());
    return emitSection(en, cols, o.output);
}

} // namespace cercaridotti
