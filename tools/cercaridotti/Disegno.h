#pragma once
// What every part of the generator shares: an entry, a design (columns as position masks), the counters
// of the walks over E-sets, the index patterns and the bit deposit.
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace cercaridotti {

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

// The title of the entry's section, as the catalogue spells it.
std::string title(const Entry &en);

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

// Seconds since `since`.
double seconds(std::chrono::steady_clock::time_point since);

// The E-sets a swap can affect, as index patterns: G - 1 of the nine other positions of the column
// and E - G of the n - 11 positions outside both columns; a pattern becomes positions through pdep.
std::vector<std::uint32_t> patterns(int m, int k);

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

} // namespace cercaridotti
