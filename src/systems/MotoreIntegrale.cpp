#include "systems/MotoreIntegrale.h"
#include "systems/ColonneSviluppate.h"
#include <bit>
#include <chrono>

namespace {

// Columns run in lexicographic order of positions, that is descending column masks (the first number is
// the highest bit); their complements, the n - 10 positions left out, then ascend, and the next one is
// the next larger mask with as many bits.
inline std::uint64_t successivo(std::uint64_t c)
{
    const std::uint64_t t = c | (c - 1);
    return (t + 1) | (((~t & (t + 1)) - 1) >> (std::countr_zero(c) + 1));
}

struct Enumerazione
{
    std::uint64_t pieno, primo, limite;
    bool soloUna; // n = 10: one column, nothing left out
    explicit Enumerazione(int n)
        : pieno((std::uint64_t(1) << n) - 1), primo((std::uint64_t(1) << (n - 10)) - 1),
          limite(std::uint64_t(1) << n), soloUna(n == 10)
    {
    }
    std::uint64_t avanza(std::uint64_t c) const { return soloUna ? limite : successivo(c); }
};

} // namespace

EsitoMotore Integrale(const FiltroCompilato &filtro, int n, ColonneSviluppate *colonne, const GanciMotore &ganci)
{
    EsitoMotore esito;
    if (n < 10 || n > 30)
        return esito;
    using Orologio = std::chrono::steady_clock;
    const auto budget = std::chrono::milliseconds(ganci.budgetMs);
    auto ultimiEventi = Orologio::now();
    int passi = 0;
    const bool *interrompi = ganci.interrompi;

    const Enumerazione e(n);
    qint32 candidati = 0;
    qint32 accettate = 0;
    for (std::uint64_t c = e.primo; c < e.limite; c = e.avanza(c)) {
        const std::uint32_t m = std::uint32_t(~c & e.pieno);
        if (filtro.passa(m)) {
            ++accettate;
            if ((accettate & 15) == 15 && ganci.contatore)
                ganci.contatore(accettate);
            if (colonne)
                colonne->aggiungiMaschera(m);
        }
        if (interrompi && *interrompi) {
            esito.interrotto = true;
            break;
        }
        if (ganci.eventi && ++passi == 2048) {
            passi = 0;
            const auto ora = Orologio::now();
            if (ora - ultimiEventi >= budget) {
                ganci.eventi();
                ultimiEventi = Orologio::now();
            }
        }
        ++candidati;
        if ((candidati & 255) == 255 && ganci.progresso)
            ganci.progresso(candidati);
    }
    esito.candidati = candidati;
    esito.ContaColonne = accettate;
    return esito;
}

qint64 ContaIntegrale(const FiltroCompilato &filtro, int n)
{
    if (n < 10 || n > 30)
        return 0;
    const Enumerazione e(n);
    qint64 accettate = 0;
    for (std::uint64_t c = e.primo; c < e.limite; c = e.avanza(c))
        accettate += filtro.passa(std::uint32_t(~c & e.pieno));
    return accettate;
}
