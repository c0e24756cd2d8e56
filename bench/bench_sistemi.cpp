// The integral engine: candidates per second under each condition, and the engine side of a whole
// 24-number development with its peak memory.
#include "MemoriaProcesso.h"
#include "core/Stato.h"
#include "systems/Catalogo.h"
#include "systems/Sviluppo.h"
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

static std::vector<int> ventiquattro()
{
    std::vector<int> v;
    // a mix of even, odd and consecutive numbers
    return {1, 2, 3, 5, 8, 9, 12, 14, 15, 17, 20, 22, 23, 26, 29, 30, 33, 35, 36, 40, 44, 45, 50, 60};
}

enum Caso { Nessuna, Fisse, PariDispari, Consecutivi, Gruppi, Tutte };

static StatoCondizioni condizioni(int caso)
{
    const std::vector<int> el = ventiquattro();
    StatoCondizioni s;
    if (caso == Fisse || caso == Tutte)
        s.SalvaPresenze({QString::number(el[3]), QString::number(el[17])}, true);
    if (caso == PariDispari || caso == Tutte) {
        s.CondizionePariDispari = true;
        for (int e : {3, 4, 5, 6})
            s.PariDispariAmmessi[std::size_t(e)] = true;
    }
    if (caso == Consecutivi || caso == Tutte) {
        s.CondizioneConsecutivi = true;
        for (int c : {2, 3, 4})
            s.ConsecutiviAmmessi[std::size_t(c)] = true;
    }
    if (caso == Gruppi || caso == Tutte) {
        auto def = [&](int da) {
            QString d;
            for (int i = da; i < da + 8; ++i)
                d += QLatin1Char('-') + QString::number(el[std::size_t(i)]);
            return d;
        };
        s.SalvaGruppi(3, {def(0), def(8), def(16)}, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("1")},
                      {QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("6")}, true);
    }
    return s;
}

static const char *nomi[] = {"nessuna", "fisse", "pari_dispari", "consecutivi", "gruppi", "tutte"};

// The tight loop: enumeration and compiled filter only.
static void BM_CandidatiFiltro(benchmark::State &state)
{
    const std::vector<int> el = ventiquattro();
    FiltroCompilato f;
    f.compila(condizioni(int(state.range(0))), el);
    qint64 accettate = 0;
    for (auto _ : state) {
        accettate = ContaIntegrale(f, 24);
        benchmark::DoNotOptimize(accettate);
    }
    state.SetLabel(nomi[state.range(0)]);
    state.counters["accettate"] = double(accettate);
    state.SetItemsProcessed(state.iterations() * 1961256);
}
BENCHMARK(BM_CandidatiFiltro)->DenseRange(Nessuna, Tutte)->Unit(benchmark::kMillisecond);

// The engine as a run drives it: stop flag, hooks at their counts, events on a time budget, store.
static void BM_CandidatiMotore(benchmark::State &state)
{
    const std::vector<int> el = ventiquattro();
    FiltroCompilato f;
    f.compila(condizioni(int(state.range(0))), el);
    bool stop = false;
    qint64 chiamate = 0;
    GanciMotore g;
    g.interrompi = &stop;
    g.eventi = [&] { ++chiamate; };
    g.progresso = [&](qint32) { ++chiamate; };
    g.contatore = [&](qint32) { ++chiamate; };
    EsitoMotore e;
    for (auto _ : state) {
        ColonneSviluppate c(el);
        e = Integrale(f, 24, &c, g);
        benchmark::DoNotOptimize(c.righe());
    }
    state.SetLabel(nomi[state.range(0)]);
    state.counters["accettate"] = double(e.ContaColonne);
    state.SetItemsProcessed(state.iterations() * 1961256);
}
BENCHMARK(BM_CandidatiMotore)->DenseRange(Nessuna, Tutte)->Unit(benchmark::kMillisecond);

// The engine side of "Elabora" for 24 numbers without conditions: 1,961,256 columns, the work file
// created and deleted, the results for the tab "Sviluppo"; and the text of every line once, as a view
// scrolled through the whole development would ask for it. picco_MB is the development's own peak: the
// memory it takes at most above what was resident as it started (the result of the run before dropped).
static void BM_Sviluppo24(benchmark::State &state)
{
    QTemporaryDir dir;
    QDir(dir.path()).mkpath(QStringLiteral("Impostazioni"));
    App().impostaCartella(dir.path());
    App().FileSviluppo = FileLavoroRelativo;
    IstantaneaSviluppo s;
    s.elementi = ventiquattro();
    s.voce = Catalogo::VoceIntegrale(24);
    s.CostoColonna = 200;
    bool stop = false;
    GanciMotore g;
    g.interrompi = &stop;
    g.eventi = [] {};
    g.progresso = [](qint32) {};
    g.contatore = [](qint32) {};
    RisultatoSviluppo r;
    double picco = 0;
    for (auto _ : state) {
        state.PauseTiming();
        r = {};
        const PiccoProprio proprio;
        if (!proprio.azzerato())
            state.SkipWithError("the system does not reset the peak of resident memory");
        state.ResumeTiming();
        r = EseguiSviluppo(s, g);
        benchmark::DoNotOptimize(r.ContaColonne);
        if (state.range(0)) {
            qsizetype caratteri = 0;
            for (int i = 0; i < r.colonne->righe(); ++i)
                caratteri += r.colonne->riga(i).size();
            benchmark::DoNotOptimize(caratteri);
        }
        state.PauseTiming();
        picco = std::max(picco, proprio.mb());
        state.ResumeTiming();
    }
    state.SetLabel(state.range(0) ? "run + every line as text" : "run");
    state.counters["colonne"] = double(r.ContaColonne);
    state.counters["archivio_MB"] = double(r.colonne ? r.colonne->byteOccupati() : 0) / 1048576.0;
    state.counters["picco_MB"] = picco;
}
BENCHMARK(BM_Sviluppo24)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
