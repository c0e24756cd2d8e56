#pragma once
// The counting loop of systems/PuntiColonne written plainly, in its two obvious forms: the yardsticks of
// its loops in bench_spoglio. Each adds to conteggi[0..6] the columns with 0, 5, 6, 7, 8, 9 and 10 hits;
// n below 2^32.
#include <cstddef>
#include <cstdint>

// A counter per category.
void ContaCategoriePiano(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, long long *conteggi);
// A histogram of the hit counts.
void ContaCategoriePianoIstogramma(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti,
                                   long long *conteggi);
