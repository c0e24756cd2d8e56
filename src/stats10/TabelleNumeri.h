#pragma once
// The single-number and pair tables of the statistics window, and the statistics of the series of a
// personal table, all computed on one snapshot of the interval (Istantanea10).
#include "stats10/TabelleFormazioni.h"
#include <QStringList>
#include <array>
#include <functional>
#include <vector>

// Delay, historic maximum and hits of every number 1..90 (index 0 unused), counting usable draws only.
// `record(w)` runs for every record of the interval, w from 1, usable or not.
std::array<Contatori, 91> CalcolaEstratti(const Istantanea10 &ist, const std::function<void(int)> &record = {});

// Pair delays and hits. The delay of a pair is the number of records of the interval after the last one
// that held both numbers (records without 10eLotto numbers included), all of them when none did.
struct TabellaAmbi
{
    int totale = 0;                  // N, the records of the interval
    std::vector<qint32> ultimo;      // ordinal of the last record holding the pair, 0 for none
    std::vector<qint32> sortite;
    static int indice(int a, int b) { return a < b ? a * 91 + b : b * 91 + a; }
    qint32 ritardo(int a, int b) const { return totale - ultimo[size_t(indice(a, b))]; }
    qint32 colpi(int a, int b) const { return sortite[size_t(indice(a, b))]; }
};
TabellaAmbi CalcolaAmbi(const Istantanea10 &ist, const std::function<void(int)> &record = {});
// Only the 89 pairs of `capogioco`; the other cells stay empty.
TabellaAmbi CalcolaAmbiCapogioco(const Istantanea10 &ist, int capogioco, const std::function<void(int)> &record = {});

GrigliaDati grigliaEstratti(const std::array<Contatori, 91> &c);
GrigliaDati grigliaAmbi(const TabellaAmbi &t);
GrigliaDati grigliaAmbiCapogioco(const TabellaAmbi &t, int capogioco);

// Personal tables: the item of a series in the lists ("␣5␣12␣33    S.1").
QString voceSerie(const QString &testoSerie, int k);
// The numbers of a series item, slots 1..20 in order; a slot opened without digits holds 0. Nothing past
// the 20th slot is read.
QVector<int> numeriVoce(const QString &voce);

// A series as masks by multiplicity: h is the sum of the hits of every level, so a number written twice
// counts twice.
struct SerieMaschere
{
    std::array<Maschera, 20> livelli{};
    int nLivelli = 0;
    int conta(Maschera estratti) const
    {
        int h = 0;
        for (int i = 0; i < nLivelli; ++i)
            h += contaBit(livelli[size_t(i)] & estratti);
        return h;
    }
};
SerieMaschere maschereSerie(const QVector<int> &numeri);

// The twelve counters of every series item, in order. `inizioSerie(i)` runs before the i-th series'
// pass (i from 1); false abandons the computation and gives an empty result.
QVector<ContatoriGruppo> CalcolaPersonali(const QStringList &voci, const Istantanea10 &ist,
                                          const std::function<bool(int)> &inizioSerie = {});

// The layout of the personal-table grid for `n` series (fixed texts and colours, no counters).
GrigliaDati grigliaPersonaliVuota(int n, const QString &nome);
// The counters written into the layout.
void riempiGrigliaPersonali(GrigliaDati &g, const QVector<ContatoriGruppo> &contatori);

constexpr qint64 ColoreGrigio = 0x808080;
constexpr qint64 ColoreBianco = 0xFFFFFF;
constexpr qint64 ColoreMarrone = 0x800000;
