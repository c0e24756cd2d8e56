// cercaridotti: searches the columns of a reduced 10eLotto system and writes its table section.
//
// An entry (n, K, G, E) asks for K columns of ten distinct positions in 1..n such that every set of
// E positions shares at least G positions with some column (a covering design when E = G, a lottery
// design when E > G). The search is simulated annealing over single swaps (one position of one
// column replaced by a position outside it); the cost is the number of E-sets that no column holds
// G times, and a swap's change of cost is counted exactly by walking only the E-sets that the swap
// can affect. Constructions and earlier designs can seed it. Whatever it finds is checked again by
// walking every E-set before it is written. Two other searches: designs built from parts of the
// positions (exhaustive, see "Designs from parts") and the repair of a near design by replacing one or
// two of its columns (see "Repair of a near design"), also after every annealing round.
//
//   cercaridotti N K G E [--colonne C] [--seme S] [--secondi T] [--periodo P] [--t0 X] [--tfin Y]
//                        [--inizio FILE] [--costruzione NOME] [--generatore CICLI] [--orbite B] [--mirate F]
//                        [--nuovi 0|1] [--migliore FILE] [--completa 0|1] [--ripara-giri 1|2]
//                        [--ripara-sotto U] [--uscita FILE]
//   cercaridotti N K G E --parti M [--minparti M0] [--dimensioni S1,S2,...] [--famiglie 0|1] [--nodi L]
//                        [--colonne C] [--secondi T] [--migliore FILE] [--uscita FILE]
//   cercaridotti N K G E --inizio FILE --ripara 1|2 [--secondi T] [--uscita FILE]
//   cercaridotti --verifica N K G E FILE
//   cercaridotti --tabella OUT SEZIONE...
//
// --colonne searches for C columns instead of K (the section still carries the title's K when
// C < K: it is padded with further distinct columns). --uscita receives the section (title, the
// columns, "***", CR LF line ends) once a design with no uncovered set is found. --completa 1: when the
// time runs out first, the best design is completed greedily with further columns (each covering the
// most uncovered sets it can) and written with them: more columns than the title, the guarantee kept.
#include <algorithm>
#include <cctype>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Bits = unsigned __int128; // one bit per column
constexpr int MaxColumns = 128;
constexpr int ColumnSize = 10;

inline Bits bit(int i) { return Bits(1) << i; }

// Per-column counters of how many chosen positions each column holds, kept bit-sliced: plane b holds
// bit b of every column's counter. Counters stay below 16 (at most 13 positions are ever added).
struct Counters
{
    Bits plane[4] = {0, 0, 0, 0};

    // The columns whose counter equals v.
    Bits equal(int v) const
    {
        Bits r = ~Bits(0);
        for (int b = 0; b < 4; ++b)
            r &= ((v >> b) & 1) ? plane[b] : ~plane[b];
        return r;
    }
    void add(Bits m)
    {
        for (int b = 0; b < 4 && m; ++b) {
            const Bits carry = plane[b] & m;
            plane[b] ^= m;
            m = carry;
        }
    }
};

struct Entry
{
    int n = 0, k = 0, g = 0, e = 0;
};

std::string title(const Entry &en)
{
    return std::to_string(en.n) + " numeri in " + std::to_string(en.k) + " decine a garanzia " +
           std::to_string(en.g) + " con " + std::to_string(en.e) + " estratti";
}

// A design: columns as position masks (bit p = position p + 1) and, per position, the columns that
// hold it.
struct Design
{
    int n = 0, g = 0, e = 0;
    std::vector<std::uint32_t> cols;
    std::vector<Bits> holders; // per position

    void rebuild()
    {
        holders.assign(std::size_t(n), 0);
        for (std::size_t c = 0; c < cols.size(); ++c)
            for (int p = 0; p < n; ++p)
                if (cols[c] >> p & 1)
                    holders[std::size_t(p)] |= bit(int(c));
    }
    Bits allColumns() const { return cols.size() == 128 ? ~Bits(0) : bit(int(cols.size())) - 1; }
};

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
        const Bits atEdge = c.equal(d.g - 1) & allowed;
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

std::uint64_t uncovered(const Design &d)
{
    FullCount fc{d, d.allColumns()};
    return fc.walk(0, 0, Counters{});
}

// Collects up to `cap` uncovered E-sets (as position masks) by the same walk.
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

bool isUncovered(const Design &d, std::uint32_t set)
{
    for (std::uint32_t col : d.cols)
        if (__builtin_popcount(col & set) >= d.g)
            return false;
    return true;
}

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

double seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// The E-sets a swap can affect, as index patterns: G - 1 of the nine other positions of the column
// and E - G of the n - 11 positions outside both columns; a pattern becomes positions through pdep.
std::vector<std::uint32_t> patterns(int m, int k)
{
    std::vector<std::uint32_t> out;
    if (k == 0) {
        out.push_back(0);
        return out;
    }
    if (k > m)
        return out;
    std::uint32_t v = (1u << k) - 1;
    while (v < (1u << m)) {
        out.push_back(v);
        const std::uint32_t t = v | (v - 1);
        v = (t + 1) | (((~t & -~t) - 1) >> (__builtin_ctz(v) + 1));
    }
    return out;
}

// ---- Constructions --------------------------------------------------------------------------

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

// ---- Files --------------------------------------------------------------------------------

// Reads the column lines of a file (a section or bare lines): every line of ten numbers in 1..n.
std::vector<std::uint32_t> readColumns(const std::string &path, int n)
{
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::exit(1);
    }
    std::vector<std::uint32_t> out;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream ls(line);
        std::vector<int> v;
        int p;
        while (ls >> p)
            v.push_back(p);
        if (!ls.eof() || v.size() != std::size_t(ColumnSize))
            continue;
        std::uint32_t m = 0;
        bool ok = true;
        for (int q : v) {
            if (q < 1 || q > n || (m >> (q - 1) & 1))
                ok = false;
            else
                m |= 1u << (q - 1);
        }
        if (ok)
            out.push_back(m);
    }
    return out;
}

std::string sectionText(const Entry &en, const std::vector<std::uint32_t> &cols)
{
    std::string s = title(en) + "\r\n";
    for (std::uint32_t m : cols) {
        bool first = true;
        for (int p = 0; p < en.n; ++p)
            if (m >> p & 1) {
                if (!first)
                    s += ' ';
                s += std::to_string(p + 1);
                first = false;
            }
        s += "\r\n";
    }
    return s + "***\r\n";
}

// Pads a design to `k` distinct columns with further distinct columns (lexicographic order).
void padTo(std::vector<std::uint32_t> &cols, int n, int k)
{
    std::vector<int> pos(static_cast<std::size_t>(ColumnSize));
    for (int i = 0; i < ColumnSize; ++i)
        pos[std::size_t(i)] = i;
    while (int(cols.size()) < k) {
        std::uint32_t m = 0;
        for (int p : pos)
            m |= 1u << p;
        if (std::find(cols.begin(), cols.end(), m) == cols.end())
            cols.push_back(m);
        int i = ColumnSize - 1;
        while (i >= 0 && pos[std::size_t(i)] == n - ColumnSize + i)
            --i;
        if (i < 0)
            break;
        ++pos[std::size_t(i)];
        for (int j = i + 1; j < ColumnSize; ++j)
            pos[std::size_t(j)] = pos[std::size_t(j - 1)] + 1;
    }
}

// Pads the design to the entry's column count and writes it to stdout or to `path`.
int emitSection(const Entry &en, std::vector<std::uint32_t> cols, const std::string &path)
{
    padTo(cols, en.n, en.k);
    const std::string text = sectionText(en, cols);
    if (path.empty()) {
        std::fwrite(text.data(), 1, text.size(), stdout);
        return 0;
    }
    std::ofstream out(path, std::ios::binary);
    out << text;
    if (!out) {
        std::fprintf(stderr, "cannot write %s\n", path.c_str());
        return 1;
    }
    return 0;
}

// ---- Search -------------------------------------------------------------------------------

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

inline std::uint32_t deposit(std::uint32_t bits, std::uint32_t mask)
{
#if defined(__BMI2__)
    return __builtin_ia32_pdep_si(bits, mask);
#else
    std::uint32_t r = 0;
    for (std::uint32_t b = 1; mask; b <<= 1) {
        const std::uint32_t low = mask & -mask;
        if (bits & b)
            r |= low;
        mask &= mask - 1;
    }
    return r;
#endif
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

bool repairDesign(const Entry &en, std::vector<std::uint32_t> &cols, int depth, double maxSeconds);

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

// ---- Designs from parts -----------------------------------------------------------------------
//
// The positions are split into parts of chosen sizes and every column is the union of one piece of
// each part: nothing, the whole part or (with --famiglie 1) a block of a small covering design inside
// the part, one column for every combination of blocks. How many positions of a drawn set such a
// column holds depends then only on how many drawn positions fall into each part (for whole parts
// exactly; for a family of blocks the least that its best block holds), so instead of the C(n, E)
// sets the search covers these profiles: a set cover with few elements and few candidate columns,
// searched exhaustively. Parts of equal size are interchangeable, which the search uses to skip
// designs equivalent to ones already tried.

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

inline void setBit(BitRow &r, std::size_t i) { r[i >> 6] |= std::uint64_t(1) << (i & 63); }
inline bool testBit(const BitRow &r, std::size_t i) { return r[i >> 6] >> (i & 63) & 1; }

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
    for (int i = 1; i <= k; ++i)
        r = r * std::uint64_t(n - k + i) / std::uint64_t(i);
    return r;
}

// The least number of positions that some block holds of any d drawn ones, for every d.
std::vector<int> leastHeld(int s, const std::vector<std::uint32_t> &blocks)
{
    std::vector<int> least(std::size_t(s + 1), 0);
    for (int d = 1; d <= s; ++d) {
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
    std::vector<std::uint8_t> open(std::size_t(1) << s, 0);
    std::size_t left = 0;
    for (std::uint32_t m : patterns(s, t)) {
        open[m] = 1;
        ++left;
    }
    const auto candidates = patterns(s, b);
    const auto inner = patterns(b, t);
    std::vector<std::uint32_t> out;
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
            if (p.count > maxCount || p.count < 2)
                continue;
            p.least = leastHeld(s, p.blocks);
            p.name = "C(" + std::to_string(s) + "," + std::to_string(b) + "," + std::to_string(t) + ")";
            found.push_back(p);
        }
    for (std::size_t i = 0; i < found.size(); ++i) {
        bool dominated = false;
        for (std::size_t j = 0; j < found.size() && !dominated; ++j) {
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

struct PartOptions
{
    int maxParts = 8, minParts = 1;
    bool families = false;
    std::uint64_t nodeLimit = 2000000; // per split into parts
    double totalSeconds = 1e18;
    std::vector<int> sizes; // one split only
    std::string output, nearFile;
};

// One split into parts: the candidate columns (a piece per part), the profiles and the search.
class PartSearch
{
public:
    PartSearch(const Entry &en, int k, const std::vector<int> &sizes, const std::vector<std::vector<Piece>> &pieces)
        : en(en), k(k), sizes(sizes), pieces(pieces)
    {
    }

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
                    if (candidates.size() > 20000)
                        overflow = true;
                }
                return;
            }
            if (size + rest[i] < ColumnSize)
                return;
            const auto &ps = pieces[std::size_t(sizes[i])];
            for (std::size_t p = 0; p < ps.size(); ++p) {
                if (size + ps[p].size > ColumnSize || count * ps[p].count > k)
                    continue;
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
                    if (held >= en.g) {
                        setBit(row, c);
                        any = true;
                    }
                }
                if (!any) {
                    hopeless = true; // a profile no candidate covers
                    return;
                }
                std::uint64_t w = 1;
                for (std::size_t j = 0; j < m; ++j)
                    w *= binomial(sizes[j], d[j]);
                profiles.push_back(std::move(row));
                weight.push_back(w);
                return;
            }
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
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return size[a] < size[b] || (size[a] == size[b] && profiles[a] < profiles[b]); });
        for (std::size_t i = 0; i < order.size(); ++i) {
            const BitRow &p = profiles[order[i]];
            if (i > 0 && p == profiles[order[i - 1]])
                continue;
            bool implied = false;
            for (const BitRow &q : constraints)
                if (isSubset(q, p)) {
                    implied = true;
                    break;
                }
            if (!implied)
                constraints.push_back(p);
        }
        wordsR = (constraints.size() + 63) / 64;
        covers.assign(candidates.size(), BitRow(wordsR, 0));
        for (std::size_t r = 0; r < constraints.size(); ++r)
            for (std::size_t c = 0; c < candidates.size(); ++c)
                if (testBit(constraints[r], c))
                    setBit(covers[c], r);
    }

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
        for (std::size_t c = 0; c < candidates.size(); ++c)
            if (!testBit(forbidden, c) && cost[c] <= budget)
                bestRate = std::max(bestRate, double(popAnd(covers[c], open)) / cost[c]);
        if (double(left) > bestRate * budget + 1e-9) {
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

int searchParts(const Entry &en, int k, const PartOptions &o)
{
    const auto begin = std::chrono::steady_clock::now();
    std::vector<std::vector<Piece>> pieces(std::size_t(en.n + 1));
    for (int s = 1; s <= en.n; ++s)
        pieces[std::size_t(s)] = piecesOf(s, o.families, k);
    std::vector<std::vector<int>> all;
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
        if (!ps.nearDesign.empty() && ps.nearOpen < nearOpen) {
            nearOpen = ps.nearOpen;
            nearColumns = ps.columns(ps.nearDesign);
            nearText = sizesText(sizes) + ":" + ps.describe(ps.nearDesign);
            std::fprintf(stderr, "  near miss %llu open: %s\n", (unsigned long long)nearOpen, nearText.c_str());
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
        const std::uint64_t check = cols.size() <= std::size_t(MaxColumns) ? uncovered(d) : 1;
        std::fprintf(stderr, "found with parts %s (%zu columns, %llu uncovered on the full check, %.1f s):%s\n",
                     sizesText(sizes).c_str(), cols.size(), (unsigned long long)check, seconds(begin),
                     ps.describe(ps.solution).c_str());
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

// ---- Repair of a near design ----------------------------------------------------------------
//
// A design that leaves a few E-sets open is often a few columns away from a complete one. For every
// choice of r of its columns (r = 1 or 2), the repair takes them out and looks for r new columns that
// cover what is then open: the first new column among all the columns holding G of the first open set,
// the second among those holding G of the first set still open. Far larger moves than the annealing's
// single swaps, and exhaustive for the given design.

// The columns holding at least G positions of the E-set t.
std::vector<std::uint32_t> columnsHolding(std::uint32_t t, int n, int g)
{
    const std::uint32_t all = (1u << n) - 1;
    const int inside = __builtin_popcount(t);
    std::vector<std::uint32_t> out;
    for (int j = g; j <= std::min(inside, ColumnSize); ++j) {
        if (ColumnSize - j > n - inside)
            continue;
        const auto from = patterns(inside, j);
        const auto rest = patterns(n - inside, ColumnSize - j);
        for (std::uint32_t a : from) {
            const std::uint32_t core = deposit(a, t);
            for (std::uint32_t b : rest)
                out.push_back(core | deposit(b, all & ~t));
        }
    }
    return out;
}

inline bool holds(std::uint32_t col, std::uint32_t set, int g) { return __builtin_popcount(col & set) >= g; }

// Replaces `depth` columns (1 or 2) of `cols` so that no E-set stays open; true with the repaired
// columns in `cols` (possibly fewer: columns whose removal opens nothing are dropped).
bool repairDesign(const Entry &en, std::vector<std::uint32_t> &cols, int depth, double maxSeconds)
{
    const auto begin = std::chrono::steady_clock::now();
    const std::size_t k = cols.size();
    if (k < std::size_t(depth))
        return false;
    // Every E-set with the number of columns that hold G of it.
    std::vector<std::uint32_t> sets;
    std::vector<std::uint8_t> count;
    for (std::uint32_t s : patterns(en.n, en.e)) {
        int c = 0;
        for (std::uint32_t col : cols)
            c += holds(col, s, en.g);
        sets.push_back(s);
        count.push_back(std::uint8_t(std::min(c, 255)));
    }
    std::vector<std::uint32_t> left, still;
    auto without = [&](const std::vector<std::size_t> &out) {
        std::vector<std::uint32_t> r;
        for (std::size_t c = 0; c < k; ++c)
            if (std::find(out.begin(), out.end(), c) == out.end())
                r.push_back(cols[c]);
        return r;
    };
    auto tryOut = [&](const std::vector<std::size_t> &out) -> bool {
        left.clear();
        for (std::size_t i = 0; i < sets.size(); ++i) {
            int lost = 0;
            for (std::size_t c : out)
                lost += holds(cols[c], sets[i], en.g);
            if (count[i] == lost)
                left.push_back(sets[i]);
        }
        if (left.empty()) {
            cols = without(out);
            return true;
        }
        for (std::uint32_t x : columnsHolding(left.front(), en.n, en.g)) {
            still.clear();
            for (std::uint32_t s : left)
                if (!holds(x, s, en.g))
                    still.push_back(s);
            if (still.empty()) {
                auto r = without(out);
                r.push_back(x);
                cols = r;
                return true;
            }
            if (out.size() == 1)
                continue;
            for (std::uint32_t y : columnsHolding(still.front(), en.n, en.g)) {
                bool all = true;
                for (std::uint32_t s : still)
                    if (!holds(y, s, en.g)) {
                        all = false;
                        break;
                    }
                if (!all)
                    continue;
                auto r = without(out);
                r.push_back(x);
                r.push_back(y);
                cols = r;
                return true;
            }
        }
        return false;
    };
    for (std::size_t a = 0; a < k && seconds(begin) < maxSeconds; ++a) {
        if (depth == 1) {
            if (tryOut({a}))
                return true;
            continue;
        }
        for (std::size_t b = a + 1; b < k; ++b)
            if (tryOut({a, b}))
                return true;
    }
    return false;
}

int repair(const Entry &en, const Options &o, int depth)
{
    const auto begin = std::chrono::steady_clock::now();
    Design d;
    d.n = en.n;
    d.g = en.g;
    d.e = en.e;
    d.cols = readColumns(o.start, en.n);
    if (d.cols.empty() || depth < 1 || depth > 2) {
        std::fprintf(stderr, "nothing to repair\n");
        return 2;
    }
    d.rebuild();
    std::fprintf(stderr, "%s: %zu columns, %llu sets open, repairs of %d columns\n", title(en).c_str(), d.cols.size(),
                 (unsigned long long)uncovered(d), depth);
    if (!repairDesign(en, d.cols, depth, o.totalSeconds)) {
        std::fprintf(stderr, "no repair (%.1f s)\n", seconds(begin));
        return 1;
    }
    std::sort(d.cols.begin(), d.cols.end());
    d.cols.erase(std::unique(d.cols.begin(), d.cols.end()), d.cols.end());
    d.rebuild();
    const std::uint64_t check = d.cols.size() <= std::size_t(MaxColumns) ? uncovered(d) : 1;
    std::fprintf(stderr, "repaired: %zu columns, %llu uncovered on the full check (%.1f s)\n", d.cols.size(),
                 (unsigned long long)check, seconds(begin));
    if (check != 0)
        return 1;
    return emitSection(en, d.cols, o.output);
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

// Joins section files into the table, in the order given.
int table(const std::string &out, int argc, char **argv, int first)
{
    std::string all;
    for (int i = first; i < argc; ++i) {
        std::ifstream in(argv[i], std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", argv[i]);
            return 1;
        }
        std::ostringstream s;
        s << in.rdbuf();
        all += s.str();
    }
    std::ofstream o(out, std::ios::binary);
    o << all;
    return o ? 0 : 1;
}

// "8,7,3" as numbers.
std::vector<int> numberList(const std::string &text)
{
    std::vector<int> out;
    std::istringstream in(text);
    std::string item;
    while (std::getline(in, item, ','))
        out.push_back(std::atoi(item.c_str()));
    return out;
}

int usage()
{
    std::fprintf(stderr, "usage: cercaridotti N K G E [--colonne C] [--seme S] [--secondi T] [--periodo P]\n"
                         "                    [--t0 X] [--tfin Y] [--inizio FILE] [--costruzione NOME] [--generatore CICLI]\n"
                         "                    [--orbite B] [--mirate F] [--nuovi 0|1] [--migliore FILE] [--completa 0|1]\n"
                         "                    [--ripara-giri 1|2] [--ripara-sotto U] [--uscita FILE]\n"
                         "       cercaridotti N K G E --parti M [--minparti M0] [--dimensioni S1,S2,...] [--famiglie 0|1]\n"
                         "                    [--nodi L] [--colonne C] [--secondi T] [--migliore FILE] [--uscita FILE]\n"
                         "       cercaridotti N K G E --inizio FILE --ripara 1|2 [--secondi T] [--uscita FILE]\n"
                         "       cercaridotti --verifica N K G E FILE\n"
                         "       cercaridotti --tabella OUT SEZIONE...\n");
    return 2;
}

bool validEntry(const Entry &en)
{
    return en.n >= 11 && en.n <= 31 && en.k >= 1 && en.k <= 1000 && en.g >= 1 && en.g <= ColumnSize &&
           en.e >= en.g && en.e <= en.n && en.e - en.g <= en.n - 11;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc >= 3 && std::strcmp(argv[1], "--tabella") == 0)
        return table(argv[2], argc, argv, 3);
    if (argc == 7 && std::strcmp(argv[1], "--verifica") == 0) {
        const Entry en{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), std::atoi(argv[5])};
        if (!validEntry(en))
            return usage();
        return verify(en, argv[6]);
    }
    if (argc < 5)
        return usage();
    const Entry en{std::atoi(argv[1]), std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4])};
    if (!validEntry(en))
        return usage();
    Options o;
    PartOptions po;
    bool parts = false;
    int repairDepth = 0;
    for (int i = 5; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc)
            return usage();
        const char *v = argv[++i];
        if (a == "--colonne")
            o.columns = std::atoi(v);
        else if (a == "--seme")
            o.seed = std::strtoull(v, nullptr, 10);
        else if (a == "--secondi")
            o.totalSeconds = std::atof(v);
        else if (a == "--periodo")
            o.periodSeconds = std::atof(v);
        else if (a == "--t0")
            o.t0 = std::atof(v);
        else if (a == "--tfin")
            o.tEnd = std::atof(v);
        else if (a == "--inizio")
            o.start = v;
        else if (a == "--costruzione")
            o.constructionName = v;
        else if (a == "--completa")
            o.complete = std::atoi(v) != 0;
        else if (a == "--migliore")
            o.keepBest = v;
        else if (a == "--generatore")
            o.generators.push_back(v);
        else if (a == "--ripara")
            repairDepth = std::atoi(v);
        else if (a == "--ripara-giri")
            o.roundRepair = std::atoi(v);
        else if (a == "--ripara-sotto")
            o.repairBelow = std::atoi(v);
        else if (a == "--orbite")
            o.orbits = std::atoi(v);
        else if (a == "--mirate")
            o.aimed = std::atof(v);
        else if (a == "--nuovi")
            o.freshRounds = std::atoi(v) != 0;
        else if (a == "--uscita")
            o.output = v;
        else if (a == "--parti")
            po.maxParts = std::atoi(v), parts = true;
        else if (a == "--minparti")
            po.minParts = std::atoi(v), parts = true;
        else if (a == "--dimensioni")
            po.sizes = numberList(v), parts = true;
        else if (a == "--famiglie")
            po.families = std::atoi(v) != 0, parts = true;
        else if (a == "--nodi")
            po.nodeLimit = std::strtoull(v, nullptr, 10), parts = true;
        else
            return usage();
    }
    if (repairDepth > 0)
        return o.start.empty() ? usage() : repair(en, o, repairDepth);
    if (parts) {
        po.totalSeconds = o.totalSeconds;
        po.output = o.output;
        po.nearFile = o.keepBest;
        int sum = 0;
        for (int x : po.sizes)
            sum += x < 1 ? en.n + 1 : x;
        if ((!po.sizes.empty() && sum != en.n) || po.minParts < 1 || po.maxParts > 16 || po.minParts > po.maxParts)
            return usage();
        return searchParts(en, o.columns > 0 ? o.columns : en.k, po);
    }
    return search(en, o);
}
