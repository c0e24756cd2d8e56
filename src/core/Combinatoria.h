#pragma once
#include <cstdint>

// C(n,k) in 64 bits; 0 outside 0 <= k <= n. Exact up to n = 60 (systems use n <= 30, series k <= 20).
constexpr std::uint64_t CalcolaFattoriale(int n, int k)
{
    if (k < 0 || n < 0 || k > n)
        return 0;
    if (k > n - k)
        k = n - k;
    std::uint64_t r = 1;
    for (int i = 1; i <= k; ++i)
        r = r * std::uint64_t(n - k + i) / std::uint64_t(i); // exact: r*(..) is C(n-k+i, i) * i
    return r;
}
static_assert(CalcolaFattoriale(24, 10) == 1961256);
