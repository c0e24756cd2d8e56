#pragma once
// Hits of developed columns by prize category, the columns held as 32-bit position masks (bit b is the
// b-th chosen number) and the drawn numbers as a mask over the same positions. The scrutiny of a
// development and the archive scrutiny count through here; the loops use the processor's vector
// instructions where it has them.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

// Columns by category: 0, 5, 6, 7, 8, 9 and 10 hits, in that order.
using ConteggiCategorie = std::array<long long, 7>;

// Adds the categories of n columns against one set of drawn positions.
void ContaCategorie(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, ConteggiCategorie &conteggi);

// The same against several sets (conteggi[k] for sortiti[k]), the columns read in blocks that stay in
// the processor's cache while every set passes over them.
void ContaCategorieMolte(const std::uint32_t *maschere, std::size_t n, const std::uint32_t *sortiti,
                         std::size_t quanti, ConteggiCategorie *conteggi);

// Appends the winning columns among n (a category, the 0 hits included) as (line << 3) | category,
// in column order; the first column is line `primaRiga`.
void AggiungiVincenti(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, std::uint32_t primaRiga,
                      std::vector<std::uint32_t> &vincenti);

// One counting loop: ContaCategorie's work with the instructions it is named after.
struct NucleoPunti
{
    const char *nome; // "avx512", "avx2", "popcnt" or "scalare"
    void (*conta)(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, ConteggiCategorie &conteggi);
};

// The loops this processor runs, the widest first: the first is the one ContaCategorie uses, the last is
// always the scalar one. Tests and benchmarks call each.
const std::vector<NucleoPunti> &NucleiPunti();

// Which loop ContaCategorie uses: the name of the first of NucleiPunti() (benchmarks report it).
const char *IstruzioniPunti();
