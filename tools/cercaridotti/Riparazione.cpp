/*
 * Repairs a nearly complete design by exhaustive exchange: it takes out one or two columns and
 * looks for as many new ones that close every set left open. The cover counts are taken once from
 * the given columns, so each trial only subtracts what the removed columns held. Candidates come
 * only from columns holding the first open set, since some new column must hold it. The command
 * entry reads a design, runs this exchange, then recounts the result independently before writing
 * it.
 */
#include "Riparazione.h"
#include "Sezioni.h"
#include "Verifica.h"
#include <algorithm>
#include <cstdio>

namespace cercaridotti {

namespace {

// The columns holding at least G positions of the E-set t.
std::vector<std::uint32_t> columnsHolding(std::uint32_t t, int n, int g)
{
    const std::uint32_t all = (1u << n) - 1;
    const int inside = __builtin_popcount(t);
    std::vector<std::uint32_t> out;
    // Splitting by the exact number j of positions shared with t yields each column once: j
    // positions from t, the others from outside it.
    for (int j = g; j <= std::min(inside, ColumnSize); ++j) {
        // Too few positions lie outside t to fill the column. With n = 10 and 6 positions in t
        // only 4 are outside, so j must be at least ColumnSize - 4.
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

} // namespace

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
        // The cap keeps the count in a byte and cannot mislead the later comparison, because at
        // most two columns are removed at once.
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
    // Tries one choice of removed columns. `cols` changes only on success, so `count` stays valid
    // for the next choice.
    auto tryOut = [&](const std::vector<std::size_t> &out) -> bool {
        left.clear();
        for (std::size_t i = 0; i < sets.size(); ++i) {
            int lost = 0;
            for (std::size_t c : out)
                lost += holds(cols[c], sets[i], en.g);
            // A set is open when all its holders are removed: count 2 with lost 2 opens it, count
            // 2 with lost 1 does not. Sets open from the start have 0 and 0 and stay in the list.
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
            // The same argument again: y must hold the first set that x leaves open, so no pair is
            // missed.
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
    // Time is checked only here, so a started column a is paired with every b before the search
    // stops.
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
    // Too many columns count as a failure without a recount.
    const std::uint64_t check = d.cols.size() <= std::size_t(MaxColumns) ? uncovered(d) : 1;
    std::fprintf(stderr, "repaired: %zu columns, %llu uncovered on the full check (%.1f s)\n", d.cols.size(),
                 (unsigned long long)check, seconds(begin));
    if (check != 0)
        return 1;
    return emitSection(en, d.cols, o.output);
}

} // namespace cercaridotti
