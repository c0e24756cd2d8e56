#include "systems/PuntiColonne.h"
#include <algorithm>
#include <bit>

#if defined(__GNUC__) && defined(__x86_64__)
#include <immintrin.h>
#define PUNTI_X86 1
#endif

namespace {

// Category of a hit count, -1 for none: 0 -> 0, 5..10 -> 1..6.
constexpr std::array<int, 33> CategoriaDi = [] {
    std::array<int, 33> c{};
    c.fill(-1);
    c[0] = 0;
    for (int h = 5; h <= 10; ++h)
        c[std::size_t(h)] = h - 4;
    return c;
}();

void aggiungiIstogramma(const std::array<std::uint32_t, 33> &istogramma, ConteggiCategorie &conteggi)
{
    conteggi[0] += istogramma[0];
    for (int h = 5; h <= 10; ++h)
        conteggi[std::size_t(h - 4)] += istogramma[std::size_t(h)];
}

[[gnu::always_inline]] inline void contaIstogrammi(const std::uint32_t *m, std::size_t n, std::uint32_t d,
                                                  ConteggiCategorie &conteggi)
{
    // Four histograms in turn, so that consecutive columns never wait on the same counter.
    std::array<std::array<std::uint32_t, 33>, 4> h{};
    std::size_t i = 0;
    for (; i + 4 <= n; i += 4) {
        ++h[0][std::size_t(std::popcount(m[i] & d))];
        ++h[1][std::size_t(std::popcount(m[i + 1] & d))];
        ++h[2][std::size_t(std::popcount(m[i + 2] & d))];
        ++h[3][std::size_t(std::popcount(m[i + 3] & d))];
    }
    for (; i < n; ++i)
        ++h[0][std::size_t(std::popcount(m[i] & d))];
    for (const auto &x : h)
        aggiungiIstogramma(x, conteggi);
}

void contaScalare(const std::uint32_t *m, std::size_t n, std::uint32_t d, ConteggiCategorie &conteggi)
{
    contaIstogrammi(m, n, d, conteggi);
}

#ifdef PUNTI_X86
// The same with the processor's instruction for the bits of a word, which the scalar loop, built for
// every x86-64 processor, does without.
[[gnu::target("popcnt")]] void contaPopcnt(const std::uint32_t *m, std::size_t n, std::uint32_t d,
                                           ConteggiCategorie &conteggi)
{
    contaIstogrammi(m, n, d, conteggi);
}

// Eight columns at a time: the bits of each byte counted through a table of nibbles, the bytes of each
// column summed and spread over the four bytes of its lane, and compared there with the categories, a
// byte per category.
struct CostantiAvx2
{
    __m256i sortiti;
    __m256i tabella;
    __m256i nibble;
    __m256i uni8;
    __m256i uni16;
    __m256i diffondi; // the low byte of each 32-bit lane into all four of its bytes
    __m256i categorieA; // by byte: 0, 5, 6 and 7 hits
    __m256i categorieB; // by byte: 8, 9 and 10 hits, and a count no column reaches
};

// One step over eight loaded columns; `fuori` raises the count of lanes past the last column out of
// every category (zero where all eight are columns). a and b count by byte.
[[gnu::target("avx2"), gnu::always_inline]] inline void passoAvx2(__m256i colonne, __m256i fuori, const CostantiAvx2 &c,
                                                               __m256i &a, __m256i &b)
{
    const __m256i v = _mm256_and_si256(colonne, c.sortiti);
    const __m256i basso = _mm256_and_si256(v, c.nibble);
    const __m256i alto = _mm256_and_si256(_mm256_srli_epi16(v, 4), c.nibble);
    const __m256i byte = _mm256_add_epi8(_mm256_shuffle_epi8(c.tabella, basso), _mm256_shuffle_epi8(c.tabella, alto));
    const __m256i somma = _mm256_madd_epi16(_mm256_maddubs_epi16(byte, c.uni8), c.uni16);
    const __m256i punti = _mm256_or_si256(_mm256_shuffle_epi8(somma, c.diffondi), fuori);
    a = _mm256_sub_epi8(a, _mm256_cmpeq_epi8(punti, c.categorieA));
    b = _mm256_sub_epi8(b, _mm256_cmpeq_epi8(punti, c.categorieB));
}

// `passi` steps (1 to 255), the last one over `ultime` columns (1 to 8), read with a masked load: a
// byte counts at most 255 columns, so at the end each category's bytes are added to its 64-bit totals.
// Not inlined, so that the totals stay in memory and the registers hold the constants and the counters.
[[gnu::target("avx2"), gnu::noinline]] void bloccoAvx2(const std::uint32_t *m, std::size_t passi, unsigned ultime,
                                                      std::uint32_t d, __m256i *totali)
{
    CostantiAvx2 c;
    c.sortiti = _mm256_set1_epi32(int(d));
    c.tabella = _mm256_setr_epi8(0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4, 0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3,
                                 2, 3, 3, 4);
    c.nibble = _mm256_set1_epi8(0x0f);
    c.uni8 = _mm256_set1_epi8(1);
    c.uni16 = _mm256_set1_epi16(1);
    c.diffondi = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0, 0, 0, 4, 4, 4, 4, 8, 8,
                                  8, 8, 12, 12, 12, 12);
    c.categorieA = _mm256_set1_epi32(0x07060500);
    c.categorieB = _mm256_set1_epi32(int(0xff0a0908u));
    const __m256i zero = _mm256_setzero_si256();
    __m256i a = zero;
    __m256i b = zero;
    for (std::size_t s = 1; s < passi; ++s, m += 8)
        passoAvx2(_mm256_loadu_si256(reinterpret_cast<const __m256i *>(m)), zero, c, a, b);
    const __m256i dentro = _mm256_cmpgt_epi32(_mm256_set1_epi32(int(ultime)), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
    passoAvx2(_mm256_maskload_epi32(reinterpret_cast<const int *>(m), dentro),
              _mm256_andnot_si256(dentro, _mm256_set1_epi8(0x40)), c, a, b);
    for (int k = 0; k < 4; ++k) {
        const __m256i byte = _mm256_set1_epi32(int(0xffu << (8 * k)));
        totali[k] = _mm256_add_epi64(totali[k], _mm256_sad_epu8(_mm256_and_si256(a, byte), zero));
        if (k < 3)
            totali[4 + k] = _mm256_add_epi64(totali[4 + k], _mm256_sad_epu8(_mm256_and_si256(b, byte), zero));
    }
}

[[gnu::target("avx2")]] void contaAvx2(const std::uint32_t *m, std::size_t n, std::uint32_t d, ConteggiCategorie &conteggi)
{
    __m256i totali[7];
    for (__m256i &t : totali)
        t = _mm256_setzero_si256();
    constexpr std::size_t blocco = 255 * 8;
    for (std::size_t i = 0; i < n; i += blocco) {
        const std::size_t quante = std::min(blocco, n - i);
        bloccoAvx2(m + i, (quante + 7) / 8, unsigned((quante - 1) % 8 + 1), d, totali);
    }
    for (std::size_t k = 0; k < 7; ++k) {
        alignas(32) std::uint64_t corsie[4];
        _mm256_store_si256(reinterpret_cast<__m256i *>(corsie), totali[k]);
        for (std::uint64_t x : corsie)
            conteggi[k] += static_cast<long long>(x);
    }
}

#define PUNTI_AVX512 [[gnu::target("avx512f,avx512bw,avx512vpopcntdq")]]
#include "systems/PuntiColonneAvx512.inc"
#undef PUNTI_AVX512
#endif

} // namespace

const std::vector<NucleoPunti> &NucleiPunti()
{
    static const std::vector<NucleoPunti> nuclei = [] {
        std::vector<NucleoPunti> v;
#ifdef PUNTI_X86
        __builtin_cpu_init();
        // The compiler's test of each set also asks the system whether it keeps the wide registers.
        if (__builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw")
            && __builtin_cpu_supports("avx512vpopcntdq"))
            v.push_back({"avx512", contaAvx512});
        if (__builtin_cpu_supports("avx2"))
            v.push_back({"avx2", contaAvx2});
        if (__builtin_cpu_supports("popcnt"))
            v.push_back({"popcnt", contaPopcnt});
#endif
        v.push_back({"scalare", contaScalare});
        return v;
    }();
    return nuclei;
}

void ContaCategorie(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, ConteggiCategorie &conteggi)
{
    static const auto conta = NucleiPunti().front().conta;
    conta(maschere, n, sortiti, conteggi);
}

void ContaCategorieMolte(const std::uint32_t *maschere, std::size_t n, const std::uint32_t *sortiti,
                         std::size_t quanti, ConteggiCategorie *conteggi)
{
    // 4,096 columns (16 KB) stay in the first-level cache while every set passes over them.
    constexpr std::size_t blocco = 4096;
    for (std::size_t inizio = 0; inizio < n; inizio += blocco) {
        const std::size_t quante = std::min(blocco, n - inizio);
        for (std::size_t k = 0; k < quanti; ++k)
            ContaCategorie(maschere + inizio, quante, sortiti[k], conteggi[k]);
    }
}

void AggiungiVincenti(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, std::uint32_t primaRiga,
                      std::vector<std::uint32_t> &vincenti)
{
    // Room for every column, each written and kept only when it wins: no branch on the verdict.
    const std::size_t prima = vincenti.size();
    vincenti.resize(prima + n);
    std::uint32_t *out = vincenti.data() + prima;
    std::size_t j = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const int k = CategoriaDi[std::size_t(std::popcount(maschere[i] & sortiti))];
        out[j] = ((primaRiga + std::uint32_t(i)) << 3) | std::uint32_t(k & 7);
        j += std::size_t(k >= 0);
    }
    vincenti.resize(prima + j);
}

const char *IstruzioniPunti()
{
    return NucleiPunti().front().nome;
}
