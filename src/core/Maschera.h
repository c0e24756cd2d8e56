#pragma once
// A set of lottery numbers 1..90 as a 128-bit mask (bit n = number n); popcount counts hits.
#include <bit>
#include <cstdint>

using Maschera = unsigned __int128;

constexpr Maschera bitNumero(int n) { return Maschera(1) << n; }
constexpr int contaBit(Maschera m)
{
    return std::popcount(std::uint64_t(m)) + std::popcount(std::uint64_t(m >> 64));
}
template <typename It>
constexpr Maschera mascheraDi(It inizio, It fine)
{
    Maschera m = 0;
    for (; inizio != fine; ++inizio)
        if (*inizio >= 1 && *inizio <= 90)
            m |= bitNumero(*inizio);
    return m;
}
