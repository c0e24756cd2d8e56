// Built with -O3 -march=native (bench/CMakeLists.txt): what the compiler makes of plain code for the
// processor at hand. With a vector popcount the counters (32 bits wide) become vector code; without one
// the histogram is the faster. Nothing from the standard library is used, so that no inline function
// built for this processor takes the place of another file's.
#include "PuntiPiano.h"

void ContaCategoriePiano(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti, long long *conteggi)
{
    unsigned zero = 0, cinque = 0, sei = 0, sette = 0, otto = 0, nove = 0, dieci = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned punti = unsigned(__builtin_popcount(maschere[i] & sortiti));
        zero += punti == 0;
        cinque += punti == 5;
        sei += punti == 6;
        sette += punti == 7;
        otto += punti == 8;
        nove += punti == 9;
        dieci += punti == 10;
    }
    conteggi[0] += zero;
    conteggi[1] += cinque;
    conteggi[2] += sei;
    conteggi[3] += sette;
    conteggi[4] += otto;
    conteggi[5] += nove;
    conteggi[6] += dieci;
}

void ContaCategoriePianoIstogramma(const std::uint32_t *maschere, std::size_t n, std::uint32_t sortiti,
                                   long long *conteggi)
{
    unsigned istogramma[33] = {};
    for (std::size_t i = 0; i < n; ++i)
        ++istogramma[__builtin_popcount(maschere[i] & sortiti)];
    conteggi[0] += istogramma[0];
    for (int h = 5; h <= 10; ++h)
        conteggi[h - 4] += istogramma[h];
}
