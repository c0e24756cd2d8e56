#pragma once
// Delay counters of the statistics tables: current delay, historic maximum, hits.
#include <QString>
#include <QtGlobal>
#include <array>

struct Contatori
{
    qint32 Attuale = 0;
    qint32 Storico = 0;
    qint32 Sortite = 0;
};

// One counted draw for one category: a hit of weight `peso`, or one more draw of delay.
inline void aggiornaContatore(Contatori &c, bool colpo, qint32 peso)
{
    if (colpo) {
        if (c.Attuale > c.Storico)
            c.Storico = c.Attuale;
        c.Attuale = 0;
        c.Sortite += peso;
    } else {
        ++c.Attuale;
    }
}

// Ambo, terno, quaterna, cinquina (k = 2..5 at index k - 2).
struct ContatoriGruppo
{
    std::array<Contatori, 4> categoria{};
    Contatori &operator[](int k) { return categoria[size_t(k - 2)]; }
    const Contatori &operator[](int k) const { return categoria[size_t(k - 2)]; }
};

// Weight of a hit of category k (2..5) when h numbers of a group came out: C(min(h,5),k), 0 when no hit.
constexpr qint32 pesoGruppo(int h, int k)
{
    constexpr qint32 tabella[6][4] = {
        {0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {3, 1, 0, 0}, {6, 4, 1, 0}, {10, 10, 5, 1}};
    return tabella[h < 0 ? 0 : (h > 5 ? 5 : h)][k - 2];
}

// Group variant: the four categories together, a draw counting at most five of the group's numbers.
inline void AggiornaRitardi(ContatoriGruppo &g, int h)
{
    for (int k = 2; k <= 5; ++k)
        aggiornaContatore(g[k], h >= k, pesoGruppo(h, k));
}

// "Storico" as shown: its number once the category has hits, "--" before.
inline QString testoStorico(const Contatori &c)
{
    return c.Sortite > 0 ? QString::number(c.Storico) : QStringLiteral("--");
}
// The "Storico" cell is marked when the current delay has gone beyond every delay that ended in a hit.
inline bool storicoSuperato(const Contatori &c) { return c.Sortite > 0 && c.Attuale > c.Storico; }
