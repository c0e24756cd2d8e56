// Nothing included here may bring in the processor's own AVX-512 types: SIMDe gives their portable
// counterparts under the same names.
#define SIMDE_ENABLE_NATIVE_ALIASES
#include <simde/x86/avx512/add.h>
#include <simde/x86/avx512/and.h>
#include <simde/x86/avx512/cmpeq.h>
#include <simde/x86/avx512/load.h>
#include <simde/x86/avx512/popcnt.h>
#include <simde/x86/avx512/sad.h>
#include <simde/x86/avx512/set1.h>
#include <simde/x86/avx512/set4.h>
#include <simde/x86/avx512/setzero.h>
#include <simde/x86/avx512/shuffle.h>
#include <simde/x86/avx512/store.h>

#include "PuntiAvx512Portabile.h"
#include <algorithm>
#include <cstring>

namespace portabile {

#ifndef _mm512_maskz_loadu_epi32
// The masked load, which this version of SIMDe lacks: lanes outside the mask read as zero and their
// memory is never touched.
inline __m512i _mm512_maskz_loadu_epi32(std::uint16_t dentro, const void *p)
{
    alignas(64) std::uint32_t corsie[16] = {};
    for (int i = 0; i < 16; ++i)
        if (dentro >> i & 1)
            std::memcpy(&corsie[i], static_cast<const char *>(p) + 4 * i, 4);
    return _mm512_load_si512(corsie);
}
#endif

#define PUNTI_AVX512
#include "systems/PuntiColonneAvx512.inc"
#undef PUNTI_AVX512

} // namespace portabile

void ContaCategorieAvx512Portabile(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti,
                                   ConteggiCategorie &conteggi)
{
    portabile::contaAvx512(maschere, n, sortiti, conteggi);
}
